// Numbers of running text with what belongs to them, and Roman numerals
// where the context shows them.  A number is said in the form the words
// around it give (phonetize/text/number_context.h: "до 1000" до ты+сячи, "8
// марта" восьмо+го, "в 1956 году" шесто+м) and spelled from the numerals'
// case forms (phonetize/text/numeral_forms.h); where they give none, it is
// read as the rules' numeral expansion reads it (phonetize/rules/numerals.h),
// in the nominative.
//
// Which tokens make one number:
//   - a digit run, with the groups of a thousands separator: a first group
//     of one to three digits (not starting with 0) and after it, each after
//     white space, groups of exactly three digits ("1 000 000", "15 000").
//     So "в 1 2 3" stays three numbers; a list of three-digit numbers
//     ("100 200") would be joined, which running text rarely writes;
//   - a decimal fraction with a comma or a full stop, no white space around
//     it ("3,5", "3.14"); a common fraction ("2/3"); an ordinal written with a
//     hyphen ending of one to three letters ("5-й", "1-го"), read as the
//     full word it abbreviates (phonetize/text/ordinal_endings.h); a number,
//     a hyphen and a longer word, read as one compound ("100-летие",
//     phonetize/text/compound_numbers.h);
//   - read part by part, each as a whole number: a time ("10:30", and "7.05"
//     after "в", "к", "до", "с", "около"), a date or another chain of three
//     or more numbers joined by full stops or slashes ("12.05.2020"), a
//     telephone-like chain of three or more digit groups joined by hyphens
//     ("8-800-555-35-35") and a code in brackets before digit groups
//     ("7 (495) 123-45-67");
//   - two numbers joined by a dash (a hyphen, en or em dash with white space
//     on both sides or on neither: "5–7", "1941 — 1945") are a range, both
//     read and nothing between; a hyphen before an "=" is a minus
//     ("5 - 3 = 2"); "×" (written "*") or the letter "x"/"х" between numbers
//     is "на" ("3×4").
// Leading zeros are read one by one ("007": но+ль но+ль се+мь), as the rules
// read them, except after a decimal comma.  After the number come a
// multiplier ("млн"), a unit or symbol counted by it ("5 кг", "3,5%"; a
// feminine one makes the number say "одна+" and "две+": "2 мин.") or, after
// a year or a century, "г."/"гг."/"в."/"вв.", which make the numbers
// ordinals ("1945 г.": ... со+рок пя+тый го+д) and are said in their case
// ("в 1945 г.": ... со+рок пя+том году+).
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "phonetize/text/counted_forms.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {

// Reads the number that starts at tokens[at] (a number token) and what
// belongs to it; `currency`, when given, was written before it ("$100") and
// is said after it, counted.  Appends the words and returns the tokens used.
// A number with a hyphen that makes no form the rules know ("5-ка",
// "1500-летие", "30- и") is read as written and, when `as_written` is
// given, counted there.
std::size_t read_number(std::span<const Token> tokens, std::size_t at, std::string& words,
                        const CountedForms* currency = nullptr, std::size_t* as_written = nullptr);

// A Roman numeral (Latin I V X L C D M, and the Cyrillic look-alikes "Х" and
// "І") that the context shows: before a word beginning with "век",
// "столет", "съезд", "глав", "том", "класс" and the like or before "в."/"вв.";
// after "глава", "часть", "том"; after a capitalised name when it is written
// with I, V and X alone ("Пётр I", "Людовик XIV").  It is read as an ordinal
// in the nominative masculine ("XX век": двадца+тый), or in the case of a
// century noun after it ("в XIX веке": девятна+дцатом); two of them joined by
// a dash are a range.  Returns the tokens used, or 0 where the context does
// not show a numeral.
std::size_t read_roman_numeral(std::span<const Token> tokens, std::size_t at, std::string& words);

}  // namespace phonetize::text
