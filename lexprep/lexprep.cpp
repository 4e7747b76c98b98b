#include "lexprep/lexprep.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/output_file.h"
#include "common/phone_set.h"
#include "common/status.h"
#include "common/trim.h"
#include "lexprep/dictionary_line.h"
#include "lexprep/htk_limits.h"
#include "lexprep/options.h"
#include "lexprep/phone_table.h"
#include "lexprep/transcripts.h"
#include "lexprep/utterance_names.h"
#include "lexprep/word_lexicon.h"

namespace lexprep {
namespace {

// Dictionary lines are read whole, however long: a dictionary that
// phonetize writes holds lines far longer than its entries (numbers read
// out), and each line is one utterance.
constexpr std::size_t kWholeLine = std::string::npos;
constexpr std::string_view kProgram = "lexprep";
constexpr const char* kStatFile = "stat.txt";
constexpr std::string_view kSilence = "sil";

// Appends `value` in decimal, padded on the left with `fill` to `width`.
void append_number(std::string& out, std::int64_t value, std::size_t width, char fill) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto length = static_cast<std::size_t>(end - digits.data());
  if (length < width) out.append(width - length, fill);
  out.append(digits.data(), length);
}

// A file in UTF-16 is refused before anything is written: read as bytes, its
// lines would be cut at every NUL.
std::optional<int> refuse_utf16(InputFile& file, const std::string& name) {
  const auto utf16 = opening_utf16(file);
  if (utf16 == encoding::Utf16::kNo) return std::nullopt;
  return cli::refuse(kProgram, encoding::utf16_refusal(name, utf16));
}

// Scratch space reused from line to line, and each phone's label line as the
// MLFs write it, by its position in the phone table.
struct Buffers {
  std::string word;
  std::string phone;
  std::string record;
  std::string label_file;  // the label file line of both MLFs, from the names
  std::vector<std::string> labels;
};

// Writes one utterance: its phone labels framed by silence to the phone-level
// MLF, its word to the word-level MLF and to the grammar's word loop, and
// counts its phones.  `word` is the entry's word as read; the phones are read
// from the line one by one, and one that reads as empty is dropped.
// With `named`, both MLFs take the label file line of buffers.label_file.
void write_entry(std::string_view phones, const std::string& word, std::int64_t number, bool named,
                 const TrainingSinks& files, PhoneTable& table, Buffers& buffers, HtkLimits* limits,
                 phone_set::Spelling spelling) {
  std::string& record = buffers.record;
  if (named) {
    record = buffers.label_file;
  } else {
    record = "\"wavs/t";
    append_number(record, number, 4, '0');
    record += ".lab\"\n";
  }
  record += "sil\n";
  for_each_phone(phones, [&](std::string_view written) {
    auto at = table.count_if_known(written);
    if (!at) {
      htk::read_name(written, buffers.phone);
      if (buffers.phone.empty()) return;
      // The name as the outputs write it is what HTK reads.
      const std::string name = phone_set::spelled(buffers.phone, spelling);
      if (limits != nullptr) limits->phone(name);
      at = table.count(buffers.phone);
      if (*at == buffers.labels.size()) {
        std::string& label = buffers.labels.emplace_back();
        htk::append_label(label, name);
        label += '\n';
      }
    }
    record += buffers.labels[*at];
  });
  record += "sil\n.\n";
  files.phone_mlf.write(record);

  // The label file pattern matches the file of that name in any directory.
  if (named) {
    record = buffers.label_file;
  } else {
    record = "\"*/KelN2";
    append_number(record, number, 3, '0');
    record += ".lab\"\n";
  }
  htk::append_label(record, word);
  record += "\n.\n";
  files.word_mlf.write(record);

  record = number == 0 ? "" : "|\n";
  htk::append_grammar_word(record, word);
  record += " \t";
  files.grammar.write(record);
}

}  // namespace

DictionaryCounts write_training_files(InputFile& dictionary, const TrainingSinks& out, PhoneTable& table,
                                      std::FILE* progress, UtteranceNames* names, HtkLimits* limits,
                                      phone_set::Spelling spelling) {
  out.phone_mlf.write("#!MLF!#\n");
  out.word_mlf.write("#!MLF!#\n");
  out.grammar.write("$wrd =\n");

  // The dictionary's bytes are taken as they stand, whatever its encoding.
  LineReader::Settings whole_lines;
  whole_lines.max_chars = kWholeLine;
  LineReader lines(dictionary, whole_lines);
  std::string text;
  Buffers buffers;
  DictionaryCounts counts;
  std::int64_t& entries = counts.entries;
  while (lines.read(text)) {
    trim_whitespace(text);
    counts.any_line = counts.any_line || !text.empty();
    const auto line = split_dictionary_line(text);
    if (!line) continue;
    // A word that reads as nothing cannot be a label; "sil" closes the
    // dictionary.
    htk::read_name(line->word, buffers.word);
    if (buffers.word.empty()) continue;
    // One is enough: the text of the others is not looked at.
    if (!counts.any_dictionary_line) counts.any_dictionary_line = is_dictionary_text(text);
    if (buffers.word == kSilence) continue;
    if (limits != nullptr) limits->word(buffers.word);
    bool named = false;
    if (names != nullptr) {
      buffers.label_file.clear();
      const std::string* name = names->next(buffers.label_file);
      if (name != nullptr && limits != nullptr) limits->utterance(*name);
      named = name != nullptr;
    }
    write_entry(line->phones, buffers.word, entries, named, out, table, buffers, limits, spelling);
    if (entries++ % 100 == 0 && progress != nullptr) std::fprintf(progress, "%" PRId64 "\r", entries);
  }
  out.grammar.write(";\n( sil $wrd sil )\n");

  std::string& monophones = buffers.record;
  monophones.clear();
  for (const auto& name : table.names()) {
    htk::append_name(monophones, phone_set::spelled(name, spelling));
    monophones += '\n';
  }
  monophones += "sil\n";
  out.monophones.write(monophones);
  return counts;
}

std::string stat_table(const PhoneTable& table, phone_set::Spelling spelling) {
  return stat_table(table, table.counts(), spelling);
}

std::string stat_table(const PhoneTable& table, std::vector<std::int64_t> counts, phone_set::Spelling spelling) {
  std::vector<std::size_t> permutation;
  sort_counts(counts, permutation);
  std::string text;
  for (std::size_t i = counts.size(); i-- > 0;) {
    phone_set::spell(table.names()[permutation[i]], spelling, text);
    text += '\t';
    append_number(text, counts[i], 5, ' ');
    text += '\n';
  }
  return text;
}

namespace {

// Puts the four training files in place, all of them or none when one
// cannot be written, and then stat.txt, which replaces its target whatever
// became of them.
int commit_training_files(TemporaryFiles& temporaries, std::initializer_list<OutputFile*> files,
                          const std::function<std::string()>& stat_text) {
  OutputSet outputs(temporaries);
  for (OutputFile* file : files) outputs.add(*file);
  if (const OutputFile* failed = outputs.commit_all()) return cli::cannot_write(kProgram, *failed);
  OutputFile stat(temporaries);
  if (!stat.open(kStatFile)) return cli::cannot_open(kProgram, stat);
  stat.write(stat_text());
  if (!stat.commit()) return cli::cannot_write(kProgram, stat);
  std::fflush(stdout);
  return kExitSuccess;
}

// Opens an input file and refuses one in UTF-16; a value when the run ends
// here.
std::optional<int> open_input(InputFile& file, const std::string& name) {
  if (!file.open(name)) return fail("Can't open file " + name + "\n", kProgram, name, file.error());
  return refuse_utf16(file, name);
}

int cannot_read(const InputFile& file, const std::string& name) {
  return fail("Can't read file " + name + "\n", kProgram, name, file.error());
}

// Opens the four training files at the paths the command line gives after
// its input.
std::optional<int> open_training_files(char** argv, OutputFile& monophones, OutputFile& phone_mlf,
                                       OutputFile& word_mlf, OutputFile& grammar) {
  for (auto [file, name] : {std::pair{&monophones, argv[2]}, std::pair{&phone_mlf, argv[3]},
                            std::pair{&word_mlf, argv[4]}, std::pair{&grammar, argv[5]}}) {
    if (!file->open(name)) return cli::cannot_open(kProgram, *file);
  }
  return std::nullopt;
}

// An input of which no line is a dictionary line is refused before anything
// is written.
int refuse_no_dictionary_line(const std::string& name) {
  std::fflush(stdout);
  return cli::refuse(kProgram, name + ": no line is a dictionary line (a word, a blank or a tab, and its phones); "
                                      "the outputs are left as they were");
}

// lexprep --transcripts: one utterance per recording, from its transcript
// and the word lexicon (see lexprep/transcripts.h).
int run_with_transcripts(const Options& options, char** argv, TemporaryFiles& temporaries) {
  const std::string lexicon_name = argv[1];
  InputFile lexicon_file, transcripts, names_file;
  if (const auto status = open_input(lexicon_file, lexicon_name)) return *status;
  if (const auto status = open_input(transcripts, options.transcripts_file)) return *status;
  if (const auto status = open_input(names_file, options.names_file)) return *status;
  OutputFile monophones(temporaries), phone_mlf(temporaries), word_mlf(temporaries), grammar(temporaries);
  if (const auto status = open_training_files(argv, monophones, phone_mlf, word_mlf, grammar)) return *status;
  std::printf("Word lexicon %s and transcripts %s to HTK monophones %s phones.mlf %s words.mlf %s gram %s\n",
              argv[1], options.transcripts_file.c_str(), argv[2], argv[3], argv[4], argv[5]);

  HtkLimits limits;
  WordLexicon lexicon;
  lexicon.read(lexicon_file, &limits, options.phones);
  if (lexicon_file.failed()) return cannot_read(lexicon_file, lexicon_name);
  if (lexicon.none_is_a_dictionary_line()) return refuse_no_dictionary_line(lexicon_name);
  UtteranceNames names(names_file, options.names_file);
  FileSink monophones_sink(monophones), phone_mlf_sink(phone_mlf), word_mlf_sink(word_mlf),
      grammar_sink(grammar);
  const TranscriptCounts counts = write_word_training_files(
      transcripts, options.transcripts_file, lexicon, lexicon_name,
      TrainingSinks{monophones_sink, phone_mlf_sink, word_mlf_sink, grammar_sink}, names, stdout, &limits,
      options.phones);
  if (transcripts.failed()) return cannot_read(transcripts, options.transcripts_file);
  std::fflush(stdout);
  if (!counts.error.empty()) return cli::refuse(kProgram, counts.error);
  const std::string where = "with words in " + options.transcripts_file;
  const bool paired = names.finish(static_cast<std::uint64_t>(counts.utterances), "recording", "recordings", where);
  if (names_file.failed()) return cannot_read(names_file, options.names_file);
  if (!paired) return cli::refuse(kProgram, names.error());
  std::printf("%" PRId64 " recordings, %" PRId64 " words with %" PRId64 " pronunciations\n", counts.utterances,
              lexicon.words(), lexicon.pronunciations());
  if (counts.without_words != 0) {
    std::fprintf(stderr, "lexprep: %" PRId64 " %s without words left out (set aside by phonetize); the first: %s\n",
                 counts.without_words, counts.without_words == 1 ? "recording" : "recordings",
                 counts.first_without_words.c_str());
  }
  if (const std::string warnings = limits.report(kProgram); !warnings.empty()) {
    std::fwrite(warnings.data(), 1, warnings.size(), stderr);
  }

  return commit_training_files(temporaries, {&monophones, &phone_mlf, &word_mlf, &grammar},
                               [&] { return stat_table(lexicon.phones(), counts.phone_counts, options.phones); });
}

}  // namespace

int run(int argc, char** argv, TemporaryFiles& temporaries) {
  Options options;
  if (const auto status = parse_options(argc, argv, options)) return *status;
  argc -= optind - 1;
  argv += optind - 1;
  if (argc < 6) {
    fail("Dict to monophones phones.mlf word.mlf gram\nNo parameters!\n");
    return cli::bad_usage(kProgram);
  }
  if (!options.transcripts_file.empty()) {
    if (options.names_file.empty()) {
      return cli::usage_error(kProgram, "--transcripts needs --names (the names phonetize --ids wrote)");
    }
    return run_with_transcripts(options, argv, temporaries);
  }
  const std::string dictionary_name = argv[1];

  InputFile dictionary;
  if (const auto status = open_input(dictionary, dictionary_name)) return *status;
  InputFile names_file;
  std::optional<UtteranceNames> names;
  if (!options.names_file.empty()) {
    if (const auto status = open_input(names_file, options.names_file)) return *status;
    names.emplace(names_file, options.names_file);
  }
  OutputFile monophones(temporaries), phone_mlf(temporaries), word_mlf(temporaries), grammar(temporaries);
  if (const auto status = open_training_files(argv, monophones, phone_mlf, word_mlf, grammar)) return *status;
  std::printf("Dict %s to HTK monophones %s phones.mlf %s gram %s\n", argv[1], argv[2], argv[3], argv[5]);

  FileSink monophones_sink(monophones), phone_mlf_sink(phone_mlf), word_mlf_sink(word_mlf),
      grammar_sink(grammar);
  PhoneTable table;
  HtkLimits limits;
  const DictionaryCounts counts =
      write_training_files(dictionary, TrainingSinks{monophones_sink, phone_mlf_sink, word_mlf_sink, grammar_sink},
                           table, stdout, names ? &*names : nullptr, &limits, options.phones);
  const std::int64_t entries = counts.entries;
  if (dictionary.failed()) return cannot_read(dictionary, dictionary_name);
  if (counts.none_is_a_dictionary_line()) return refuse_no_dictionary_line(dictionary_name);
  std::printf("%" PRId64 " strings\n", entries);
  if (names) {
    const bool paired = names->finish(static_cast<std::uint64_t>(entries));
    if (names_file.failed()) return cannot_read(names_file, options.names_file);
    if (!paired) return cli::refuse(kProgram, names->error());
  }
  if (const std::string warnings = limits.report(kProgram); !warnings.empty()) {
    std::fwrite(warnings.data(), 1, warnings.size(), stderr);
  }

  // These four are complete now and replace their targets whatever becomes
  // of "stat.txt"; all of them, or none when one cannot be written.
  return commit_training_files(temporaries, {&monophones, &phone_mlf, &word_mlf, &grammar},
                               [&] { return stat_table(table, options.phones); });
}

}  // namespace lexprep
