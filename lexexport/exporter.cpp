#include "lexexport/exporter.h"

#include <cstdio>
#include <utility>

#include "common/dictionary_line.h"
#include "common/htk_names.h"
#include "common/line_reader.h"
#include "common/trim.h"
#include "lexexport/plain_words.h"

namespace lexexport {
namespace {

using phone_set::Phone;
using phone_set::Spelling;

// The closing line of a dictionary: the word "sil" with the output symbol
// "[]" and the phone "sil".
constexpr std::string_view kClosingWord = "sil";
constexpr std::string_view kClosingSymbol = "[]";

// The entries that Kaldi-style recipes expect besides the words: optional
// silence and the unknown word.
constexpr std::string_view kKaldiSilenceWord = "!SIL";
constexpr std::string_view kKaldiUnknownWord = "<UNK>";

// A name in a message: in double quotes, UTF-8, white space as the
// dictionary escapes it.
std::string quoted(std::string_view name) {
  std::string escaped;
  htk::append_name(escaped, name);
  return "\"" + encoding::utf8_of_cp1251(escaped) + "\"";
}

// One or two bytes (a phone holds no NUL byte) as one number.
std::size_t short_key(std::string_view name) {
  return static_cast<unsigned char>(name[0]) |
         (name.size() == 2 ? static_cast<std::size_t>(static_cast<unsigned char>(name[1])) << 8 : 0);
}

std::string why_not_converted(const encoding::Conversion& conversion) {
  if (conversion.status == encoding::Conversion::Status::kBadUtf8) {
    return "not UTF-8 (byte " + std::to_string(conversion.offset + 1) + " of the line)";
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(conversion.character));
  return std::string("the character ") + code + " has no Windows-1251 form";
}

}  // namespace

Exporter::Exporter(const Settings& settings, TextSink& lexicon, RefusalReport report)
    : settings_(settings),
      lexicon_(lexicon),
      report_(std::move(report)),
      pronunciations_(settings.target == Target::kSphinx) {
  if (settings_.target == Target::kSphinx) settings_.spelling = Spelling::kAscii;
  if (!holds_blank_words(settings_.target)) settings_.blank_words = false;
  for (const Phone& phone : phone_set::inventory()) {
    if (phone.kind == phone_set::Kind::kSilence && settings_.target == Target::kSphinx) {
      spelled_.emplace_back(kSphinxSilence);
    } else {
      spelled_.push_back(phone_set::spelled(phone.name, settings_.spelling, encoding::Encoding::kUtf8));
    }
  }
  // The names of the set read as themselves, so their bytes find them.
  for (std::size_t i = 0; i < phone_set::inventory().size(); ++i) {
    const std::string_view name = phone_set::inventory()[i].name;
    if (name.size() <= 2) short_phones_[short_key(name)] = static_cast<std::int8_t>(i);
  }
  if (settings_.target == Target::kKaldi) {
    for (const auto& [word, phone] :
         {std::pair{kKaldiSilenceWord, kKaldiSilence}, std::pair{kKaldiUnknownWord, kKaldiSpoken}}) {
      const std::string line = std::string(word) + " " + std::string(phone);
      pronunciations_.add(line, word.size());
      lexicon_.write(line + "\n");
    }
  }
}

void Exporter::refuse(std::string_view reason) {
  ++counts_.refused;
  report_(line_number_, reason);
}

void Exporter::add_line(std::string_view line) {
  ++line_number_;
  if (settings_.encoding == encoding::Encoding::kUtf8) {
    text_.clear();
    const auto conversion = encoding::append_cp1251_of_utf8(line, text_);
    if (conversion.status != encoding::Conversion::Status::kOk) {
      ++counts_.entries;
      refuse(why_not_converted(conversion));
      return;
    }
  } else {
    text_.assign(line);
  }
  trim_whitespace(text_);
  if (text_.empty()) return;
  const auto cut = htk::split_dictionary_line(text_);
  if (cut) {
    htk::read_name(cut->word, word_);
    if (word_ == kClosingWord) {
      // The closing line is no entry; any other line of that word is one
      // that no target can take.
      std::size_t position = 0;
      bool closing = true;
      htk::for_each_phone(cut->phones, [&](std::string_view written) {
        htk::read_name(written, phone_);
        closing = closing && phone_ == (position++ == 0 ? kClosingSymbol : phone_set::kSilence);
      });
      if (closing && position == 2) return;
    }
  }
  ++counts_.entries;
  if (!cut) {
    refuse("no phones");
    return;
  }
  if (word_ == kClosingWord) {
    refuse("the word \"sil\" is the dictionary's silence entry");
    return;
  }
  if (auto reason = add_entry(word_, cut->phones)) refuse(*reason);
}

// The entry's four jobs in turn: its word, its phones, the checks of the
// whole line, and the line recorded.
std::optional<std::string> Exporter::add_entry(std::string_view read_word, std::string_view phones) {
  const std::string_view word = lexicon_word(read_word);
  if (auto problem = word_problem(settings_.target, word)) return problem;
  start_line(word);
  if (auto problem = add_phones(phones)) return problem;
  if (auto problem = line_problem()) return problem;
  record_line();
  return std::nullopt;
}

// With --plain-words the word as transcripts hold it, otherwise as read.
std::string_view Exporter::lexicon_word(std::string_view read_word) {
  if (!settings_.plain_words) return read_word;
  plain_.clear();
  append_plain_word(read_word, settings_.blank_words, plain_);
  return plain_;
}

// The line is built as it is written, in UTF-8: the word, the separator,
// the phones.
void Exporter::start_line(std::string_view word) {
  line_.text.clear();
  encoding::append_utf8_of_cp1251(word, line_.text);
  line_.word_size = line_.text.size();
  line_.text += settings_.target == Target::kMfa ? '\t' : ' ';
  line_.known = 0;
  line_.unknown.clear();
}

// Every phone of the entry, up to the first one that the line cannot take.
std::optional<std::string> Exporter::add_phones(std::string_view phones) {
  std::optional<std::string> problem;
  htk::for_each_phone(phones, [&](std::string_view written) {
    if (problem) return;
    // Nearly every phone is one of the set as the dictionary writes it.
    if (written.size() <= 2) {
      if (const int position = short_phones_[short_key(written)]; position >= 0) {
        add_known(static_cast<std::size_t>(position));
        return;
      }
    }
    problem = add_other_phone(written);
  });
  return problem;
}

// A phone that is escaped, longer than two bytes or outside the set.
std::optional<std::string> Exporter::add_other_phone(std::string_view written) {
  // A phone that needs no escape is read as it stands.
  std::string_view name = written;
  if (!htk::reads_as_itself(written)) {
    htk::read_name(written, phone_);
    if (phone_.empty()) return std::nullopt;  // an escape that reads as nothing names no phone
    name = phone_;
  }
  if (const Phone* phone = phone_set::find(name)) {
    add_known(static_cast<std::size_t>(phone - phone_set::inventory().data()));
    return std::nullopt;
  }
  return add_unknown(name);
}

// A phone of the set, by its position in it.
void Exporter::add_known(std::size_t position) {
  line_.separate();
  line_.known |= std::uint64_t{1} << position;
  line_.text += spelled_[position];
}

// A phone outside the set leaves its entry out, unless such phones are kept;
// a kept one must still be a phone name that the target can hold.
std::optional<std::string> Exporter::add_unknown(std::string_view name) {
  if (!settings_.keep_unknown_phones) return "the phone " + quoted(name) + " is outside the notation";
  // Windows-1251 still: the target's limits are tested on it.
  unknown_name_.clear();
  phone_set::spell(name, settings_.spelling, unknown_name_);
  if (auto reason = phone_problem(settings_.target, unknown_name_)) return std::move(*reason) + ": " + quoted(name);
  line_.unknown.push_back(encoding::utf8_of_cp1251(unknown_name_));
  line_.separate();
  line_.text += line_.unknown.back();
  return std::nullopt;
}

// What the whole line must be besides its phones each: it holds one (the
// phones may all have read as nothing), and for the aligner its first phone
// is no number, which the aligner would take for the probability of the
// pronunciation.
std::optional<std::string> Exporter::line_problem() const {
  if (!line_.has_phones()) return "no phones";
  if (settings_.target == Target::kMfa && reads_as_probability(line_.first_phone())) {
    return "the first phone would be read as a probability by " + std::string(lexicon_name(settings_.target));
  }
  return std::nullopt;
}

// A pronunciation that the word has already is counted and left out; for
// Sphinx a word's further pronunciations are WORD(2), WORD(3) and so on.
void Exporter::record_line() {
  const std::size_t number = pronunciations_.add(line_.text, line_.word_size);
  if (number == 0) {
    ++counts_.repeated;
    return;
  }
  if (settings_.target == Target::kSphinx && number > 1) {
    line_.text.insert(line_.word_size, "(" + std::to_string(number) + ")");
  }
  line_.text += '\n';
  lexicon_.write(line_.text);
  ++counts_.written;
  used_.add_known(line_.known);
  for (const auto& name : line_.unknown) used_.add_unknown(name);
}

std::vector<std::string> Exporter::phone_files() const {
  switch (settings_.target) {
    case Target::kKaldi: {
      auto files = kaldi_phone_files(used_, settings_.spelling);
      return {std::move(files.nonsilence), std::move(files.silence), std::move(files.optional_silence),
              std::move(files.extra_questions)};
    }
    case Target::kSphinx:
      return {sphinx_phone_list(used_)};
    case Target::kMfa:
      break;
  }
  return {};
}

bool read_dictionary(LineReader& dictionary, Exporter& exporter) {
  std::string line;
  while (dictionary.read(line)) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    exporter.add_line(line);
  }
  return !dictionary.failed();
}

std::string phone_table(Spelling spelling) {
  if (spelling != Spelling::kIpa) spelling = Spelling::kAscii;
  std::string table;
  for (const Phone& phone : phone_set::inventory()) {
    phone_set::spell(phone.name, Spelling::kNotation, table, encoding::Encoding::kUtf8);
    table += '\t';
    phone_set::spell(phone.name, spelling, table);
    table += '\n';
  }
  return table;
}

}  // namespace lexexport
