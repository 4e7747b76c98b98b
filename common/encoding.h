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

// The character of a Windows-1251 byte.
char32_t cp1251_to_char(unsigned char byte);

// The Windows-1251 byte of a character, if it has one.
std::optional<unsigned char> char_to_cp1251(char32_t c);

// Appends the UTF-8 form of Windows-1251 text.
void append_utf8_of_cp1251(std::string_view cp1251, std::string& out);
std::string utf8_of_cp1251(std::string_view cp1251);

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

}  // namespace encoding
