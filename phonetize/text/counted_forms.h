// The form a counted word takes after a number: "оди+н проце+нт",
// "два+ проце+нта", "пя+ть проце+нтов", "три+ це+лых пя+ть деся+тых проце+нта".
#pragma once

#include <string_view>

namespace phonetize::text {

// What a number asks of the word it counts, in the nominative: the
// nominative singular after a last digit 1, the genitive singular after a
// last digit 2 to 4 and after a decimal or common fraction, the genitive
// plural after a last digit 0 or 5 to 9 and after 11 to 14.
enum class Count { kOne, kFew, kMany };

// The count of a whole number written in digits (not empty).
constexpr Count count_of_digits(std::string_view digits) {
  const char last = digits.back();
  const char tens = digits.size() >= 2 ? digits[digits.size() - 2] : '0';
  if (tens == '1') return Count::kMany;
  if (last == '1') return Count::kOne;
  if (last >= '2' && last <= '4') return Count::kFew;
  return Count::kMany;
}

// A counted word in its three forms, in the notation ("+" after the stressed
// vowel); a word that is not counted has the same text in all three.  A
// feminine word makes the number before it say "одна+" and "две+" ("две+
// копе+йки", "два+цать одна+ ты+сяча").
struct CountedForms {
  std::string_view one, few, many;
  bool feminine = false;

  constexpr std::string_view of(Count count) const {
    switch (count) {
      case Count::kOne:
        return one;
      case Count::kFew:
        return few;
      case Count::kMany:
        break;
    }
    return many;
  }
};

constexpr CountedForms counted(std::string_view one, std::string_view few, std::string_view many) {
  return {one, few, many, false};
}
constexpr CountedForms counted_feminine(std::string_view one, std::string_view few, std::string_view many) {
  return {one, few, many, true};
}
// The forms of a word said the same whatever counts it.
constexpr CountedForms said_as(std::string_view words) { return {words, words, words, false}; }

}  // namespace phonetize::text
