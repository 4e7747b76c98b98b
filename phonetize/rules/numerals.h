// Numbers read out as Russian words: cardinals up to twelve digits (a longer
// run is read digit by digit), ordinals written with a hyphen ending ("5-ый", "1000-ая"), decimal fractions with a
// comma ("3,25") and common fractions with a slash ("2/3").
#pragma once

#include <cstddef>
#include <string>

namespace phonetize {

// True when low <= value <= high, compared as signed integers.
constexpr bool in_range(int value, int low, int high) { return low <= value && value <= high; }

// A decimal digit.  The byte is taken as signed, so a Windows-1251 letter
// (above 0x7F, negative) is never one.
constexpr bool is_digit(char c) { return in_range(static_cast<signed char>(c), '0', '9'); }

// How the parts of a fraction are read.  A numerator and the two numbers of a
// decimal fraction are feminine ("одна+ це+лая", "две+ тре+тьих"); a
// denominator is an ordinal whose ending agrees with the numerator: singular
// after a numerator ending in 1 but not in 11 ("одна+ тре+тья", "два+цать
// одна+ пя+тая"), plural after any other ("две+ тре+тьих", "оди+ннацать
// пя+тых").  The numerator is given by its last two digits (0 to 99).
// Entries are read plain.
struct NumberMode {
  enum class Kind { plain, feminine, denominator };
  Kind kind = Kind::plain;
  int numerator_last_two_digits = 0;

  static constexpr NumberMode plain() { return {}; }
  static constexpr NumberMode feminine() { return {Kind::feminine, 0}; }
  static constexpr NumberMode denominator(int numerator_last_two_digits) {
    return {Kind::denominator, numerator_last_two_digits};
  }
};

// Reads the number that starts with the digit at `pos` of the sentence text
// and appends its words to `out`: lower-case Windows-1251 with "+" after the
// stressed vowel and "|" for "ё", a blank at the start of each integer and
// after every word ("7" gives " се+мь  ", "1000" "  ты+сяча ").  A run of
// more than twelve digits is read digit by digit ("1234567890123" gives
// " оди+н два+ ... три+ "), and an ordinal ending after it is left out.
// Chains of fractions ("1,2,3", "1/2/3") of any length are read without
// recursion.
//
// Returns the end of the form it read: the digits, and for an ordinal the
// hyphen and the ending up to the next blank, "." or digit; for a fraction
// the separator and everything the second number read.  The caller replaces
// that form by the words.  The text itself changes only where an ending is
// rewritten in place: the stress move onto a stressless ending ("2-ой"
// becomes "2о+й") and the "." right after a one-letter ending, which becomes
// a blank while a "." is appended to the text ("1-я." becomes "1-я .").
//
// When `pos` holds no digit nothing is written and `pos` is returned.
std::size_t expand_number(std::string& text, std::size_t pos, std::string& out,
                          NumberMode mode = NumberMode::plain());

}  // namespace phonetize
