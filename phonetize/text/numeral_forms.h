// The case forms of the Russian numerals: a whole number spelled as a
// cardinal or an ordinal in a given case, gender and number, and the
// combining form a number takes in front of a compound ("тридцатиле+тний",
// "двухко+мнатная").
//
// The words are written as the numeral rules write theirs: lower-case
// Windows-1251, "+" after the stressed vowel, "|" for "ё", and spelled as
// pronounced where the letter rules would not hear it ("двена+цать",
// "пядеся+т", "шессо+т"), so that a nominative here is byte for byte the
// word those rules give.  The forms themselves are tables in
// numeral_forms.cpp.
#pragma once

#include <cstdint>
#include <string>

namespace phonetize::text {

enum class Case : std::uint8_t { nominative, genitive, dative, accusative, instrumental, prepositional };

enum class Gender : std::uint8_t { masculine, feminine, neuter };

// The form a number is spelled in.  A cardinal agrees in gender only in its
// last word, where that is 1 or 2 ("два+цать одна+", "две+"), and `plural`
// gives the 1 of a plural-only noun ("одни+ су+тки"); the thousands of a
// cardinal are feminine and the millions and billions masculine whatever
// the form.  An ordinal agrees with its noun in case, gender and number.
//
// The accusative is that of an inanimate noun ("два+ до+ма", "пе+рвый
// день").  Before an animate noun, Russian takes the genitive instead for
// 1 to 4 standing alone and for the masculine and plural ordinals ("двух
// друзе+й", "пе+рвого ученика+"); a caller that knows its noun is animate
// asks for the genitive.
struct NumberForm {
  bool ordinal = false;
  Case grammatical_case = Case::nominative;
  Gender gender = Gender::masculine;
  bool plural = false;
};

// The greatest number spelled: twelve digits, as the numeral rules read.
inline constexpr std::uint64_t kLargestSpelledNumber = 999'999'999'999;

// Appends the words of `value` in `form` to `out`: single blanks between the
// words and none at either end.  In a cardinal every word declines ("с
// трицати+ шести+", "к дву+м ты+сячам"); in an ordinal only the last word,
// the words before it are the nominative cardinal ("в ты+сяча девятсо+т
// пядеся+т шесто+м"), and an ordinal of whole thousands, millions or
// billions is one word ("двухты+сячный", "миллио+нного").  A leading one
// before a scale word is left out, as it is said ("ты+сяча две+сти",
// "миллио+на").  Returns false, and writes nothing, for a value above
// kLargestSpelledNumber.
bool append_number_words(std::uint64_t value, NumberForm form, std::string& out);

// Appends the case form of "оба" (masculine and neuter "о+ба", feminine
// "о+бе"); `form.ordinal` and `form.plural` are not read.
void append_both(NumberForm form, std::string& out);

// Appends the combining form of `value`, the first part of a compound word
// written without a blank before its second part: "трицати" (30-летний),
// "двух", "тр|х", "четыр|х", "пяти", "одно" (1-комнатная), "сто" (100-летие),
// "сорока", "девяносто", "двацатипяти", "двухсот", "тысяче" (1000-летие),
// "двухтысяче".  It carries no stress mark: the stress of the compound is
// that of its second part.  Returns false, and writes nothing, for 0 and
// for a number that has no such form (a thousands count with a remainder,
// a million or more).
bool append_combining_form(std::uint64_t value, std::string& out);

}  // namespace phonetize::text
