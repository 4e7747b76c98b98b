// Windows-1251 and UTF-8 at the edges of the programs.
//
// Every rule works on Windows-1251 bytes; a file in UTF-8 is converted when
// it is read and written back when written, and only when an option asks
// for it.  The one byte of Windows-1251 that has no character (0x98) is
// carried as U+0098, so that any Windows-1251 text goes to UTF-8 and back
// unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace encoding {

enum class Encoding { kCp1251, kUtf8 };

// "cp1251" (also "windows-1251") or "utf-8" (also "utf8"), in any case.
std::optional<Encoding> parse_encoding(std::string_view name);

// What every program says of a name parse_encoding does not know:
// "unknown encoding 'koi8-r': give utf-8 or cp1251".
std::string unknown_encoding(std::string_view name);

// The character of a Windows-1251 byte.
char32_t cp1251_to_char(unsigned char byte);

// The Windows-1251 byte of a character, if it has one.
std::optional<unsigned char> char_to_cp1251(char32_t c);

// Appends the UTF-8 form of Windows-1251 text.
void append_utf8_of_cp1251(std::string_view cp1251, std::string& out);
std::string utf8_of_cp1251(std::string_view cp1251);

// The same for one byte, inline for the common letters: ASCII, and "А" to
// "я" (U+0410 to U+044F, two bytes).
inline void append_utf8_of_cp1251(char c, std::string& out) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x80) {
    out += c;
  } else if (byte >= 0xC0) {
    out += static_cast<char>(byte < 0xF0 ? 0xD0 : 0xD1);
    out += static_cast<char>(byte < 0xF0 ? byte - 0x30 : byte - 0x70);
  } else {
    append_utf8_of_cp1251(std::string_view(&c, 1), out);
  }
}

// Appends the UTF-8 form of one character.
void append_utf8(char32_t c, std::string& out);

// Decodes the UTF-8 character at text[at] and moves `at` past it.  Nothing
// when the bytes there are not well-formed UTF-8 (a stray continuation byte,
// a cut sequence, an overlong form, a surrogate, a value above U+10FFFF);
// `at` is then left as it was.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& at);

// True when the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// What converting UTF-8 to Windows-1251 met.
struct Conversion {
  enum class Status { kOk, kBadUtf8, kNoCp1251Form } status = Status::kOk;
  std::size_t offset = 0;  // where in the input the problem starts
  char32_t character = 0;  // for kNoCp1251Form: the character
};

// Appends the Windows-1251 form of UTF-8 text; stops at the first byte that
// is not well-formed UTF-8 or the first character without a Windows-1251
// form (what came before it has been appended).
Conversion append_cp1251_of_utf8(std::string_view utf8, std::string& out);

// True when `sample`, the first lines of a file, reads as UTF-8 text in
// Cyrillic: it is well-formed UTF-8 (a sequence cut at its very end aside)
// and holds two Cyrillic letters in a row somewhere.  Windows-1251 Russian
// text never does: two of its letters in a row are never well-formed UTF-8.
bool looks_like_utf8_cyrillic(std::string_view sample);

// A byte-order mark, as it may open a UTF-8 file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What the opening bytes of a file tell of UTF-16, which no program reads.
enum class Utf16 {
  kNo,
  kByteOrderMark,  // FF FE or FE FF: the mark of UTF-16 (FF FE 00 00 too, of UTF-32)
  kUnmarked,       // no mark, but text of the Latin and Cyrillic blocks in UTF-16
};

// How many opening bytes utf16_of looks at.
inline constexpr std::size_t kUtf16SampleBytes = 512;

// Tells UTF-16 from the opening bytes of a file (at most kUtf16SampleBytes
// are looked at).  Without a byte-order mark the bytes must plainly be
// UTF-16 text: at least two code units, none of them U+0000, at least one in
// ASCII, and all but one in sixteen in the blocks U+0000 to U+00FF and
// U+0400 to U+04FF, so that one byte of each pair is 0x00 or 0x04.
// Windows-1251 and UTF-8 text holds neither byte; a word list with a stray
// NUL here and there is not taken for UTF-16.
Utf16 utf16_of(std::string_view opening);

// The refusal of a UTF-16 file: "FILE is in UTF-16 (it opens with the
// byte-order mark of UTF-16); convert it to UTF-8 or Windows-1251", or
// "FILE looks like UTF-16 (...)" without the mark.  `found` is not kNo.
std::string utf16_refusal(std::string_view file, Utf16 found);

}  // namespace encoding
