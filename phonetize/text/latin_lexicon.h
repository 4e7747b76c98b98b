// Russian spellings of words written in Latin script ("Windows" is said
// "ви+ндоус"): a file of "word<TAB>Russian spelling" lines.
//
//   Windows	ви+ндоус
//   iPhone	айфо+н
//   e-mail	и+мэйл
//   Wi-Fi	вайфа+й
//
// Words are looked up as written and, failing that, in lower case.  The
// spelling is in the notation ("+" after the stressed vowel, or the acute
// accent in UTF-8) and may hold several words, separated by blanks or "_";
// the Latin side is one word.  Blanks around either field and a carriage
// return before the line feed are ignored.  A line that is not two
// non-empty fields separated by one tab, whose Latin side is not one word
// of Latin letters (inner hyphens and apostrophes allowed) or whose Russian
// side is not Russian words (a character outside Windows-1251, a Latin
// letter, a digit, a mark that follows no vowel) is skipped and counted.
// A file in UTF-8 may open with a byte-order mark; one in UTF-16 is refused.
// When a word is listed twice, its first line counts.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/encoding.h"

namespace phonetize::text {

class LatinLexicon {
 public:
  struct Load {
    enum class Status { kOk, kCannotOpen, kCannotRead, kBadUtf8, kUtf16 };
    Status status = Status::kOk;
    std::shared_ptr<const LatinLexicon> lexicon;  // kOk
    int error = 0;                                // kCannotOpen, kCannotRead: errno
    std::size_t line = 0;                         // kBadUtf8: counted from 1
    encoding::Utf16 utf16 = encoding::Utf16::kNo;  // kUtf16
  };

  // Reads the file in `encoding` (the spellings are kept in Windows-1251).
  // In UTF-8 a line that is not well-formed UTF-8 ends the reading
  // (kBadUtf8, with its line).
  static Load load_file(const std::string& path, encoding::Encoding encoding);
  // The same from the text of a file (tests, Python); here a line that is
  // not well-formed UTF-8 is one more skipped line, and UTF-16 text gives an
  // empty lexicon with every line skipped.
  static std::shared_ptr<const LatinLexicon> from_text(std::string_view text, encoding::Encoding encoding,
                                                       std::size_t* skipped = nullptr);

  // The Windows-1251 spelling of a Latin word, or nothing: lower-case
  // Russian words with their marks, single blanks between them.
  std::optional<std::string_view> spelling(std::string_view latin_word) const;

  std::size_t size() const { return spellings_.size(); }
  std::size_t skipped_lines() const { return skipped_; }
  std::size_t first_skipped_line() const { return first_skipped_; }

 private:
  // Adds line `number` (in `encoding`, its line feed perhaps still on it)
  // or counts it skipped.
  void add_line(std::string_view line, std::size_t number, encoding::Encoding encoding);
  void skip(std::size_t number);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Spellings = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
  Spellings spellings_;           // by the Latin word as written
  Spellings lower_case_;          // by the Latin word in lower case
  std::size_t skipped_ = 0;
  std::size_t first_skipped_ = 0;
};

}  // namespace phonetize::text
