// UTF-8 text of a word list read into the notation.
//
// Dictionaries mark stress with a combining acute accent after the stressed
// vowel ("ма́ма") and secondary stress with a combining grave.  Read from
// UTF-8, an acute accent after a vowel letter becomes "+", a grave accent is
// dropped (also in the precomposed letters "ѐ" and "ѝ"), and "й" and "ё"
// written as "и" and "е" with a combining breve or diaeresis become the one
// letter.  Every other character goes to its Windows-1251 byte.
#pragma once

#include <string>
#include <string_view>

#include "common/encoding.h"

namespace phonetize {

// The combining accents.
inline constexpr char32_t kCombiningAcute = 0x0301;
inline constexpr char32_t kCombiningGrave = 0x0300;

// Appends the notation of UTF-8 text to `out`.  Stops at the first byte that
// is not well-formed UTF-8 (kBadUtf8) or the first character that has no
// place in the notation (kNoCp1251Form: a character outside the code page,
// or an acute accent that does not follow a vowel); the status says where.
encoding::Conversion append_notation_of_utf8(std::string_view utf8, std::string& out);

}  // namespace phonetize
