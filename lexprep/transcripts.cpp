#include "lexprep/transcripts.h"

#include <cinttypes>
#include <string_view>
#include <unordered_set>

#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/trim.h"
#include "lexprep/dictionary_line.h"
#include "lexprep/htk_limits.h"
#include "lexprep/utterance_names.h"
#include "lexprep/word_lexicon.h"

namespace lexprep {
namespace {

// The items of a transcript line (one line, so without a line feed): the
// blanks and tabs between them are separators, however many, as between
// the phones of a dictionary line.
void split_items(std::string_view line, std::vector<std::string_view>& items) {
  items.clear();
  for_each_phone(line, [&items](std::string_view item) { items.push_back(item); });
}

// Each phone's label line as the phone MLF writes it, by its position in the
// lexicon's phone table.
std::vector<std::string> phone_labels(const PhoneTable& phones, phone_set::Spelling spelling) {
  std::vector<std::string> labels;
  labels.reserve(phones.names().size());
  for (const auto& phone : phones.names()) {
    std::string& label = labels.emplace_back();
    htk::append_label(label, phone_set::spelled(phone, spelling));
    label += '\n';
  }
  return labels;
}

std::string line_of(const std::string& file, std::uint64_t line) { return file + ", line " + std::to_string(line); }

}  // namespace

TranscriptCounts write_word_training_files(InputFile& transcripts, const std::string& transcripts_name,
                                           const WordLexicon& lexicon, const std::string& lexicon_name,
                                           const TrainingSinks& out, UtteranceNames& names, std::FILE* progress,
                                           HtkLimits* limits, phone_set::Spelling spelling) {
  TranscriptCounts counts;
  counts.phone_counts.assign(lexicon.phones().names().size(), 0);
  const std::vector<std::string> labels = phone_labels(lexicon.phones(), spelling);
  out.phone_mlf.write("#!MLF!#\n");
  out.word_mlf.write("#!MLF!#\n");

  LineReader::Settings whole_lines;
  whole_lines.max_chars = std::string::npos;
  LineReader lines(transcripts, whole_lines);
  std::string text, label_file, phone_record, word_record;
  std::vector<std::string_view> items;
  // The grammar's words: each transcript word once, in order of appearance.
  std::unordered_set<std::string> in_grammar;
  std::string grammar = "$wrd =\n";
  std::uint64_t line_number = 0;
  while (lines.read(text)) {
    ++line_number;
    trim_whitespace(text);
    split_items(text, items);
    if (items.empty()) continue;
    if (items.size() == 1) {
      if (counts.without_words++ == 0) counts.first_without_words = items.front();
      continue;
    }
    label_file.clear();
    const std::string* name = names.next(label_file);
    if (name == nullptr) {
      // A bad name (names.error() says which) or none left: the run fails,
      // and only the count of recordings still matters.
      ++counts.utterances;
      continue;
    }
    if (*name != items.front()) {
      counts.error = line_of(transcripts_name, line_number) + ": the recording " + std::string(items.front()) +
                     ", where " + names.file_name() + " has " + *name;
      break;
    }
    if (limits != nullptr) limits->utterance(*name);
    phone_record = label_file;
    phone_record += "sil\n";
    word_record = label_file;
    for (std::size_t i = 1; i < items.size(); ++i) {
      const std::string_view word = items[i];
      const auto* pronunciation = lexicon.first_pronunciation(word);
      if (pronunciation == nullptr) {
        counts.error = line_of(transcripts_name, line_number) + ": the word " + std::string(word) + " of " +
                       *name + " is not in " + lexicon_name;
        break;
      }
      for (const std::size_t phone : *pronunciation) {
        phone_record += labels[phone];
        ++counts.phone_counts[phone];
      }
      htk::append_label(word_record, word);
      word_record += '\n';
      if (in_grammar.emplace(word).second) {
        if (in_grammar.size() > 1) grammar += "|\n";
        htk::append_grammar_word(grammar, word);
        grammar += " \t";
      }
    }
    if (!counts.error.empty()) break;
    phone_record += "sil\n.\n";
    word_record += ".\n";
    out.phone_mlf.write(phone_record);
    out.word_mlf.write(word_record);
    if (counts.utterances++ % 100 == 0 && progress != nullptr) {
      std::fprintf(progress, "%" PRId64 "\r", counts.utterances);
    }
  }
  // A word loop: any number of the words, at least one, between silences.
  grammar += ";\n( sil < $wrd > sil )\n";
  out.grammar.write(grammar);

  std::string monophones;
  for (const auto& phone : lexicon.phones().names()) {
    htk::append_name(monophones, phone_set::spelled(phone, spelling));
    monophones += '\n';
  }
  monophones += "sil\n";
  out.monophones.write(monophones);
  return counts;
}

}  // namespace lexprep
