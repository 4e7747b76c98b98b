// The stress lexicon file: one stressed word form a line, "+" right after the
// stressed vowel ("молоко+", "за+мок").  phonetize reads it (StressLexicon)
// and stresslex writes it.
//
// A form is Russian letters, in Windows-1251 inside the programs; a file is
// in Windows-1251 or in UTF-8.  A line holds one form and at most one mark; a
// form of one vowel may go without it.  Leading and trailing blanks and tabs,
// and a carriage return before the line feed, are no part of the form.  Case
// does not matter: a form is kept in lower case.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/encoding.h"
#include "phonetize/rules/notation.h"

namespace phonetize::lexicon_format {

// The mark after the stressed vowel.
inline constexpr char kStressMark = '+';

// The longest form a lexicon holds, in letters.
inline constexpr std::size_t kMaxLetters = 254;

// The letters of a form: the Russian alphabet in both cases, and its vowels.
constexpr bool is_letter(char c) { return is_russian_letter(c); }
constexpr bool is_vowel(char c) { return is_vowel_letter(c); }
constexpr char to_lower(char c) { return to_lower_case(c); }
// "ё" and "е" of either case: the letters that stresslex tells apart where a
// dictionary writes "е" for "ё".
constexpr bool is_yo(char c) { return to_lower_case(c) == "ё"_ch; }
constexpr bool is_ye(char c) { return to_lower_case(c) == "е"_ch; }

// A stressed form: lower-case letters without the mark, and the position of
// the stressed vowel among them.  Forms order by their letters, then by the
// stress.
struct Form {
  std::string letters;
  std::size_t stressed = 0;
  auto operator<=>(const Form&) const = default;
};

// The optional second column of a line: after a tab, how often the sources
// attest the form with this stress, a decimal number from 1 to kMaxCount
// ("за+мок\t37").  stresslex writes it on the lines of a form listed with two
// stresses, so that the more frequent reading can be chosen; 0 stands for a
// line without it.
inline constexpr std::uint32_t kMaxCount = 4294967295u;

// Reads one line, without its line feed, in Windows-1251 (a line of a UTF-8
// file converted first).  False when it is not one stressed form: empty,
// another byte than a Russian letter or the mark (a blank, "-" or "_" inside
// makes several words), a mark that does not follow a vowel, two marks, no
// mark on a form of several vowels, more than kMaxLetters letters.  `form`
// is reused: its letters keep their room from line to line.
bool read_line(std::string_view line, Form& form);
// The same, for a line that may carry a count: `count` is set to it, or to 0
// when the line has none.  False also for a count that is not a number from
// 1 to kMaxCount.
bool read_line(std::string_view line, Form& form, std::uint32_t& count);

// The form as a line writes it, without the line feed, in Windows-1251:
// its letters with the mark after the stressed vowel.
std::string written(const Form& form);

// A whole lexicon file of `forms` in `encoding`: a line a form, the lines
// sorted by their bytes in that encoding, each once.
std::string lexicon_text(std::span<const Form> forms, encoding::Encoding encoding);
// The same with the count column: `counts` holds a count per form (0 for
// none), and the line of forms[i] ends in a tab and counts[i] where that is
// not 0.  A form given twice keeps the larger count.
std::string lexicon_text(std::span<const Form> forms, std::span<const std::uint32_t> counts,
                         encoding::Encoding encoding);

}  // namespace phonetize::lexicon_format
