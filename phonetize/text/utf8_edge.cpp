#include "phonetize/text/utf8_edge.h"

#include <cstddef>

#include "common/cp1251.h"
#include "phonetize/stress/accent_marks.h"

namespace phonetize::text {
namespace {

using namespace cp1251::literals;

// The em dash of Windows-1251.
constexpr std::string_view kEmDash = "\x97";

// A typographic character outside Windows-1251 (its UTF-8 bytes) and what
// it is read as.
struct Replacement {
  std::string_view utf8;
  std::string_view cp1251;
};

constexpr Replacement kTypographicCharacters[] = {
    {"\xE2\x88\x92", "-"},           // U+2212 minus sign
    {"\xE2\x80\x90", "-"},           // U+2010 hyphen
    {"\xE2\x80\x91", "-"},           // U+2011 non-breaking hyphen
    {"\xE2\x80\x92", kEmDash},       // U+2012 figure dash
    {"\xE2\x80\x95", kEmDash},       // U+2015 horizontal bar
    {"\xC3\x97", "*"},               // U+00D7 multiplication sign
    {"\xE2\x82\xBD", " руб."_cp},    // U+20BD rouble sign
};

// Every replaced character begins with one of these bytes.
bool may_begin_replacement(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == 0xE2 || byte == 0xC3;
}

const Replacement* replacement_at(std::string_view utf8, std::size_t at) {
  for (const Replacement& replacement : kTypographicCharacters) {
    if (utf8.substr(at, replacement.utf8.size()) == replacement.utf8) return &replacement;
  }
  return nullptr;
}

}  // namespace

encoding::Conversion append_text_of_utf8(std::string_view utf8, std::string& out) {
  // The stretches between replaced characters are read as a word list is;
  // a replaced character is no vowel, so an accent right after one is as
  // misplaced as it would be after its replacement.
  std::size_t stretch = 0;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    if (!may_begin_replacement(utf8[at])) continue;
    const Replacement* replacement = replacement_at(utf8, at);
    if (replacement == nullptr) continue;
    encoding::Conversion read = append_notation_of_utf8(utf8.substr(stretch, at - stretch), out);
    if (read.status != encoding::Conversion::Status::kOk) {
      read.offset += stretch;
      return read;
    }
    out += replacement->cp1251;
    at += replacement->utf8.size() - 1;
    stretch = at + 1;
  }
  encoding::Conversion read = append_notation_of_utf8(utf8.substr(stretch), out);
  if (read.status != encoding::Conversion::Status::kOk) read.offset += stretch;
  return read;
}

}  // namespace phonetize::text
