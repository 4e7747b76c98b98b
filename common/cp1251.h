// Windows-1251 text literals.
//
// Source files are UTF-8, but every text this project handles is Windows-1251,
// one byte per letter.  The literal operators below re-encode a UTF-8 string
// literal at compile time, so "кафе+"_cp is the five bytes E0 E1 F4 E5 2B in
// the program and no conversion ever runs.  A character outside ASCII and the
// Russian alphabet does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cp1251 {

// A UTF-8 string literal captured as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&text)[N]) {  // NOLINT: implicit on purpose
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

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

template <std::size_t N>
constexpr std::size_t encoded_size(const Utf8Literal<N>& s) {
  std::size_t size = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    std::size_t length = 0;
    encode_at(s.bytes, i, length);
    i += length;
    ++size;
  }
  return size;
}

template <Utf8Literal S>
constexpr auto encode() {
  std::array<char, encoded_size(S) + 1> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.bytes);) {
    std::size_t length = 0;
    out[o++] = static_cast<char>(encode_at(S.bytes, i, length));
    i += length;
  }
  return out;  // NUL-terminated
}

template <Utf8Literal S>
inline constexpr auto encoded = encode<S>();

}  // namespace detail

inline namespace literals {

// "слово"_cp: the Windows-1251 bytes of the literal, NUL-terminated storage.
template <Utf8Literal S>
constexpr std::string_view operator""_cp() {
  return std::string_view(detail::encoded<S>.data(), detail::encoded<S>.size() - 1);
}

// "х"_ch: one Windows-1251 byte.
template <Utf8Literal S>
constexpr char operator""_ch() {
  static_assert(detail::encoded<S>.size() == 2, "_ch takes exactly one letter");
  return detail::encoded<S>[0];
}

}  // namespace literals
}  // namespace cp1251
