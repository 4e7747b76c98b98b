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

std::optional<std::string> Exporter::add_entry(std::string_view read_word, std::string_view phones) {
  std::string_view word = read_word;
  if (settings_.plain_words) {
    plain_.clear();
    append_plain_word(read_word, settings_.blank_words, plain_);
    word = plain_;
  }
  if (auto problem = word_problem(settings_.target, word)) return problem;

  // The line is built as it is written, in UTF-8: the word, the separator,
  // the phones.
  line_.clear();
  encoding::append_utf8_of_cp1251(word, line_);
  const std::size_t word_size = line_.size();
  line_ += settings_.target == Target::kMfa ? '\t' : ' ';
  const std::size_t first_phone = line_.size();
  known_ = 0;
  unknown_.clear();
  std::optional<std::string> problem;
  htk::for_each_phone(phones, [&](std::string_view written) {
    if (problem) return;
    // Nearly every phone is one of the set as the dictionary writes it.
    if (written.size() <= 2) {
      if (const int position = short_phones_[short_key(written)]; position >= 0) {
        if (line_.size() > first_phone) line_ += ' ';
        known_ |= std::uint64_t{1} << position;
        line_ += spelled_[static_cast<std::size_t>(position)];
        return;
      }
    }
    // A phone that needs no escape is read as it stands.
    std::string_view name = written;
    if (!htk::reads_as_itself(written)) {
      htk::read_name(written, phone_);
      if (phone_.empty()) return;  // an escape that reads as nothing names no phone
      name = phone_;
    }
    if (line_.size() > first_phone) line_ += ' ';
    if (const Phone* phone = phone_set::find(name)) {
      const auto position = static_cast<std::size_t>(phone - phone_set::inventory().data());
      known_ |= std::uint64_t{1} << position;
      line_ += spelled_[position];
      return;
    }
    if (!settings_.keep_unknown_phones) {
      problem = "the phone " + quoted(name) + " is outside the notation";
      return;
    }
    // Windows-1251 still: the target's limits are tested on it.
    unknown_name_.clear();
    phone_set::spell(name, settings_.spelling, unknown_name_);
    if (auto reason = phone_problem(settings_.target, unknown_name_)) {
      problem = std::move(*reason) + ": " + quoted(name);
      return;
    }
    unknown_.push_back(encoding::utf8_of_cp1251(unknown_name_));
    line_ += unknown_.back();
  });
  if (problem) return problem;
  if (line_.size() == first_phone) return "no phones";
  if (settings_.target == Target::kMfa &&
      reads_as_probability(std::string_view(line_).substr(first_phone, line_.find(' ', first_phone) - first_phone))) {
    return "the first phone would be read as a probability by " + std::string(lexicon_name(settings_.target));
  }

  const std::size_t number = pronunciations_.add(line_, word_size);
  if (number == 0) {
    ++counts_.repeated;
    return std::nullopt;
  }
  if (settings_.target == Target::kSphinx && number > 1) line_.insert(word_size, "(" + std::to_string(number) + ")");
  line_ += '\n';
  lexicon_.write(line_);
  ++counts_.written;
  used_.add_known(known_);
  for (const auto& name : unknown_) used_.add_unknown(name);
  return std::nullopt;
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
