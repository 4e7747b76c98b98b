// A pronunciation dictionary, as phonetize writes it, in the layout of
// another toolkit's lexicon.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "common/phone_set.h"
#include "common/text_sink.h"
#include "lexexport/phone_lists.h"
#include "lexexport/pronunciations.h"
#include "lexexport/targets.h"

class LineReader;

namespace lexexport {

struct Settings {
  Target target = Target::kKaldi;
  encoding::Encoding encoding = encoding::Encoding::kCp1251;
  phone_set::Spelling spelling = phone_set::Spelling::kNotation;  // Sphinx always spells in ASCII
  bool plain_words = false;
  bool blank_words = false;  // with plain_words, where the target holds blanks
  bool keep_unknown_phones = false;
};

struct Counts {
  std::uint64_t entries = 0;   // lines that hold an entry (the closing "sil" line is none)
  std::uint64_t written = 0;   // lexicon lines written for them
  std::uint64_t repeated = 0;  // pronunciations that a word had already
  std::uint64_t refused = 0;
};

// Called for every refused entry with its line number and why.
using RefusalReport = std::function<void(std::uint64_t line, std::string_view reason)>;

class Exporter {
 public:
  Exporter(const Settings& settings, TextSink& lexicon, RefusalReport report);

  // One line of the dictionary as read, without its line feed, in the
  // dictionary's encoding.  Lines are numbered from 1 in the order given.
  void add_line(std::string_view line);

  // The other files of the target, once every line is in: for the Kaldi
  // folder nonsilence_phones.txt, silence_phones.txt, optional_silence.txt
  // and extra_questions.txt; for Sphinx the phone list; none for the aligner.
  std::vector<std::string> phone_files() const;

  const Counts& counts() const { return counts_; }

 private:
  // The lexicon line of the entry at hand as it is built (UTF-8): the word,
  // one separator, the phones separated by blanks; and the phones it holds.
  struct Line {
    std::string text;
    std::size_t word_size = 0;
    std::uint64_t known = 0;           // the phones of the set, a bit per position
    std::vector<std::string> unknown;  // the others, as written

    std::size_t phones_start() const { return word_size + 1; }
    bool has_phones() const { return text.size() > phones_start(); }
    // A blank before every phone but the first.
    void separate() {
      if (has_phones()) text += ' ';
    }
    std::string_view first_phone() const {
      const std::size_t start = phones_start();
      return std::string_view(text).substr(start, text.find(' ', start) - start);
    }
  };

  // The entry of a line that holds one (trimmed, Windows-1251): writes its
  // lexicon line or answers why not.
  std::optional<std::string> add_entry(std::string_view word, std::string_view phones);
  std::string_view lexicon_word(std::string_view read_word);
  void start_line(std::string_view word);
  std::optional<std::string> add_phones(std::string_view phones);
  std::optional<std::string> add_other_phone(std::string_view written);
  void add_known(std::size_t position);
  std::optional<std::string> add_unknown(std::string_view name);
  std::optional<std::string> line_problem() const;
  void record_line();
  void refuse(std::string_view reason);

  Settings settings_;
  TextSink& lexicon_;
  RefusalReport report_;
  std::vector<std::string> spelled_;  // each phone of the set as the lexicon writes it (UTF-8)
  // The position of each phone of the set of one or two bytes, by its bytes;
  // -1 for other bytes.
  std::vector<std::int8_t> short_phones_ = std::vector<std::int8_t>(1 << 16, -1);
  Pronunciations pronunciations_;
  PhonesUsed used_;
  Counts counts_;
  std::uint64_t line_number_ = 0;
  // Scratch space reused from line to line.
  std::string text_, word_, plain_, phone_, unknown_name_;
  Line line_;
};

// Reads the whole dictionary into the exporter.  `dictionary` reads whole
// lines in the exporter's encoding and hands on the lines that are not UTF-8
// for the exporter to refuse (LineReader::Check::kNone).  False on a read
// error.
bool read_dictionary(LineReader& dictionary, Exporter& exporter);

// The fixed table of the phone set's ASCII names, or with kIpa of its IPA
// names: per phone its name (UTF-8), a tab, its name in that spelling.
std::string phone_table(phone_set::Spelling spelling);

}  // namespace lexexport
