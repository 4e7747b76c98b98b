// Windows-1251 text literals.
//
// Source files are UTF-8, but every text this project handles is Windows-1251,
// one byte per letter.  The literal operators below re-encode a UTF-8 string
// literal at compile time, so "кафе+"_cp is the five bytes E0 E1 F4 E5 2B in
// the program and no conversion ever runs.  A character outside ASCII and the
// Russian alphabet does not compile.
//
// The operators take the literal as a pack of chars (a GNU extension that
// g++ and clang++ share) rather than as a class-type template argument: clang
// 14 crashes when a failed constant evaluation has to name an object whose
// template argument is a class holding an array, which the standard form
// runs into as soon as a std::string is built from a literal.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cp1251 {
namespace detail {

// Returns the Windows-1251 byte for the UTF-8 sequence at text[i] and sets
// `length` to the number of UTF-8 bytes it used.  Throws (which makes the
// literal ill-formed in a constant expression) for anything not encodable.
constexpr unsigned char encode_at(const char* text, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  if ((lead & 0xE0) != 0xC0) throw "only ASCII and Russian letters are allowed";
  const auto trail = static_cast<unsigned char>(text[i + 1]);
  if ((trail & 0xC0) != 0x80) throw "broken UTF-8 sequence";
  const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
  length = 2;
  if (code >= 0x0410 && code <= 0x044F) return static_cast<unsigned char>(0xC0 + (code - 0x0410));
  if (code == 0x0401) return 0xA8;  // Ё
  if (code == 0x0451) return 0xB8;  // ё
  throw "only ASCII and Russian letters are allowed";
}

// The Windows-1251 form of the UTF-8 text Utf8..., NUL-terminated.
template <char... Utf8>
struct Encoded {
  static constexpr char kText[] = {Utf8..., '\0'};

  static constexpr std::size_t size = [] {
    std::size_t n = 0;
    for (std::size_t i = 0; i < sizeof...(Utf8); ++n) {
      std::size_t length = 0;
      encode_at(kText, i, length);
      i += length;
    }
    return n;
  }();

  static constexpr std::array<char, size + 1> data = [] {
    std::array<char, size + 1> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i < sizeof...(Utf8);) {
      std::size_t length = 0;
      out[o++] = static_cast<char>(encode_at(kText, i, length));
      i += length;
    }
    return out;
  }();
};

}  // namespace detail

inline namespace literals {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif

// "слово"_cp: the Windows-1251 bytes of the literal (NUL-terminated storage).
template <typename CharT, CharT... Utf8>
consteval std::string_view operator""_cp() {
  return std::string_view(detail::Encoded<Utf8...>::data.data(), detail::Encoded<Utf8...>::size);
}

// "х"_ch: one Windows-1251 byte.
template <typename CharT, CharT... Utf8>
consteval char operator""_ch() {
  static_assert(detail::Encoded<Utf8...>::size == 1, "_ch takes exactly one letter");
  return detail::Encoded<Utf8...>::data[0];
}

#pragma GCC diagnostic pop

}  // namespace literals
}  // namespace cp1251
