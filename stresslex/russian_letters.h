// The Russian alphabet in Windows-1251, as the stress dictionaries are read.
#pragma once

#include <string_view>

#include "common/cp1251.h"

namespace stresslex {

using namespace cp1251::literals;

// "а" to "я" fill 0xE0 to 0xFF in Windows-1251, so the range needs no upper bound; "ё" (0xB8) lies
// outside it and is tested by itself.
inline bool is_lower_russian(unsigned char c) { return c >= 0xE0 || c == static_cast<unsigned char>("ё"_ch); }
inline bool is_upper_russian(unsigned char c) {
  return (c >= 0xC0 && c < 0xE0) || c == static_cast<unsigned char>("Ё"_ch);
}
inline bool is_russian_letter(unsigned char c) { return is_lower_russian(c) || is_upper_russian(c); }

// "Ё" (0xA8) stands 0x10 below "ё" (0xB8), while the other capitals stand 0x20 below their small
// letters ("Ж" 0xC6, "ж" 0xE6), so it is mapped first; a byte that is no Russian capital comes
// back unchanged.
inline unsigned char to_lower_russian(unsigned char c) {
  if (c == static_cast<unsigned char>("Ё"_ch)) return static_cast<unsigned char>("ё"_ch);
  if (c >= 0xC0 && c < 0xE0) return static_cast<unsigned char>(c + 0x20);
  return c;
}

// "аеёиоуыэюя" and their capitals.
inline bool is_russian_vowel(unsigned char c) {
  const unsigned char lower = to_lower_russian(c);
  for (const char vowel : "аеёиоуыэюя"_cp) {
    if (lower == static_cast<unsigned char>(vowel)) return true;
  }
  return false;
}

inline bool is_yo(unsigned char c) { return to_lower_russian(c) == static_cast<unsigned char>("ё"_ch); }
inline bool is_ye(unsigned char c) { return to_lower_russian(c) == static_cast<unsigned char>("е"_ch); }

}  // namespace stresslex
