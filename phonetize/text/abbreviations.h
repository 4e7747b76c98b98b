// Abbreviations and short forms of running text and the words they stand
// for: "т.е." is said "то+ е+сть", "5 км" "пя+ть киломе+тров".
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "phonetize/text/counted_forms.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {

// Where an abbreviation is said as its words.
enum class AbbreviationPlace {
  kAnywhere,      // "т.е.", "см.", "ул."
  kBeforeNumber,  // "д. 5" (до+м), "с. 12" (страни+ца): only before a number
  kBeforeName,    // "г. Москва" (го+род): only before a capitalised word
  kUnit,          // "5 км": counted by the number before it
  kMultiplier,    // "5 млн руб.": counted, and a unit after it is in the genitive plural
  kYear,          // "1945 г." (го+д), "1941–1945 гг." (го+ды): the year an ordinal
  kCentury,       // "20 в." (ве+к), "XIX–XX вв." (века+): the century an ordinal
};

struct Abbreviation {
  // As written: runs of letters, "." for a full stop right after a word,
  // "/" for a slash between two words ("км/ч"), a blank for white space
  // that must stand before the next word ("и др.").  After an inner full
  // stop the next word may stand with or without white space ("т.е.",
  // "т. е.").
  std::string_view written;
  AbbreviationPlace place;
  // kUnit and kMultiplier: the three counted forms; elsewhere the words
  // said, the same in all three.
  CountedForms forms;
  // kUnit and kMultiplier: said, in the nominative singular, also where no
  // number stands before it ("цена за кг").
  bool said_alone = false;
};

// The table, in the order it is written.
std::span<const Abbreviation> abbreviations();

// How many tokens from tokens[at] on spell `abbreviation`, or 0.  The first
// letter may be a capital (a sentence starts: "Т.е.", "См.") where the
// abbreviation is said anywhere or before a number or a name and is more than
// one letter or has several parts; the letters of a unit are matched as
// written ("В" is a volt).  The final full stop may be left out ("5 мин",
// "т.е") except where the word without it is a word or another abbreviation:
// a one-part abbreviation said anywhere ("см." and "см"), before a number
// ("с. 5" and "с 5"), before a name, and the year and century.
std::size_t abbreviation_length(std::span<const Token> tokens, std::size_t at, const Abbreviation& abbreviation);

// The longest abbreviation of `place` written at tokens[at].
struct AbbreviationMatch {
  const Abbreviation* abbreviation = nullptr;  // none found
  std::size_t used = 0;
};
AbbreviationMatch find_abbreviation(std::span<const Token> tokens, std::size_t at, AbbreviationPlace place);

// The abbreviation said where no number stands before it (kAnywhere, a
// kBeforeNumber one before a number, a kBeforeName one before a capitalised
// word, a unit or multiplier said alone) written at tokens[at]: appends its
// words to `words` and returns the tokens used, or returns 0.
std::size_t read_abbreviation(std::span<const Token> tokens, std::size_t at, std::string& words);

}  // namespace phonetize::text
