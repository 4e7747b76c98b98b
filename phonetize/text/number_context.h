// The form a number of running text takes from the words around it: the
// case a preposition before it governs, the case and number the ending of
// the noun after it shows, a date ("8 марта": восьмо+го), a year ("в 1956
// году": шесто+м) or a century ("в XIX веке") that makes it an ordinal, and
// the gender of the counted noun that "1" and "2" agree with ("1 книга":
// одна+, "2 окна": два+).  The counted noun itself is left as written.
//
// The tables (prepositions, month names, the year and century nouns, the
// noun endings, the genders of common nouns) are in number_context.cpp,
// one line each.  Where the words around a number decide nothing, there is
// no form: the number is read in the nominative, as the numeral rules read
// it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "phonetize/text/counted_forms.h"
#include "phonetize/text/numeral_forms.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {

// What the number reader found after the numbers and took with them.
enum class TakenAfter : std::uint8_t {
  kNothing,   // the words after them are the sentence's own ("5 книг", "8 марта")
  kUnit,      // a unit, a symbol or a multiplier said after them ("5 кг", "5%")
  kYears,     // "г." or "гг."
  kCenturies  // "в." or "вв."
};

// One number, or numbers joined by a dash, as the number reader sees them.
struct NumberInText {
  std::size_t first = 0;     // the token of its first digits
  std::size_t follower = 0;  // the token after the numbers and what it took after them
  std::uint64_t value = 0;   // the last number's value (its whole part)
  std::size_t digits = 0;    // how many digits the last number's whole part has
  bool whole = true;         // no decimal or common fraction
  bool joined = false;       // numbers joined by a dash ("1941–1945")
  bool roman = false;        // a Roman numeral: an ordinal, named by a century after it or by nothing
  TakenAfter taken = TakenAfter::kNothing;
  bool taken_plural = false;    // "гг.", "вв."
  bool taken_feminine = false;  // a feminine unit ("мин.", "тыс.")
  bool taken_declines = false;  // a unit that counted_in_case says in every case ("%", "км", "млн")
};

// The form the context gives: the number's form, and the case and number
// of the year or century noun it took ("в 1956 г.": году+).
struct ContextForm {
  NumberForm form;
  Case noun_case = Case::nominative;
  bool noun_plural = false;
};

// The form of `number` in its sentence, or nothing where the words around
// it decide nothing.  `second`, when given, is the number that a word
// after `number` joins to it (see joins_second): the words after the
// second say what both count or name.
std::optional<ContextForm> form_in_context(std::span<const Token> tokens, const NumberInText& number,
                                           const NumberInText* second = nullptr);

// Whether tokens[at], after the number whose first token is
// tokens[number_first], joins it to a number after it: "до" or "по" closing
// a range that "с" or "от" before it opens ("с 36 до 45 лет", "с 1 по 5
// мая"), "и" or "или" ("между 5 и 10 домами", "в 1941 и 1945 годах"), a
// comma before such a pair ("от 92, 94 и 95 годов").
bool joins_second(std::span<const Token> tokens, std::size_t number_first, std::size_t at);

// A unit or multiplier said after a number in a case its counted forms do
// not hold: the dative, the instrumental and the prepositional, singular
// after 1 and plural after any other number ("к сорока+ проце+нтам"), and
// the accusative singular of a feminine one ("за одну+ мину+ту").  Nothing
// for a unit the table lacks and for the cases the counted forms hold.
std::optional<std::string_view> counted_in_case(const CountedForms& forms, Case grammatical_case, bool singular);

// The noun of "г." ("го+д") or "в." ("ве+к") in a case and number: "году+",
// "века+", "го+дах".
std::string_view era_noun(bool century, bool plural, Case grammatical_case);

}  // namespace phonetize::text
