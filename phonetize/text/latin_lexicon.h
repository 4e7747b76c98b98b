// Russian spellings of words written in Latin script ("Windows" is said
// "ви+ндоус"): a file of "word<TAB>Russian spelling" lines.
//
// Words are looked up as written and, failing that, in lower case.  The
// spelling is in the notation ("+" after the stressed vowel) and may hold
// several words; the Latin side is one word.  A line that is not two fields separated by one tab, whose
// Latin side is not one word of Latin letters (inner hyphens and
// apostrophes allowed) or whose Russian side holds a character outside
// Windows-1251 is skipped and counted.
#pragma once

#include <cstddef>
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
    std::size_t line = 0;                         // kBadUtf8
    encoding::Utf16 utf16 = encoding::Utf16::kNo;  // kUtf16
  };

  // Reads the file in `encoding` (the spellings are kept in Windows-1251).
  static Load load_file(const std::string& path, encoding::Encoding encoding);
  // The same from the text of a file (tests, Python).
  static std::shared_ptr<const LatinLexicon> from_text(std::string_view text, encoding::Encoding encoding,
                                                       std::size_t* skipped = nullptr);

  // The Windows-1251 spelling of a Latin word, or nothing.
  std::optional<std::string_view> spelling(std::string_view latin_word) const;

  std::size_t size() const { return spellings_.size(); }
  std::size_t skipped_lines() const { return skipped_; }
  std::size_t first_skipped_line() const { return first_skipped_; }

 private:
  std::unordered_map<std::string, std::string> spellings_;
  std::size_t skipped_ = 0;
  std::size_t first_skipped_ = 0;
};

}  // namespace phonetize::text
