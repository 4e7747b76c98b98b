// Numbers, abbreviations and symbols of running text read as words.
//
// The tables (abbreviations, units with their counted forms, symbols) are in
// phonetize/text/abbreviations.cpp and phonetize/text/symbols.cpp.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "phonetize/text/tokens.h"

namespace phonetize::text {

// When the tokens from tokens[at] on start a number (with what belongs to
// it: a decimal or a fraction, a time, a range, an ordinal ending, a unit or
// a sign before it), a Roman numeral that the context shows, an abbreviation
// or a symbol that is said: appends its words to `words` (lower-case
// Windows-1251 notation, single blanks between words and none at either
// end, "+" and "|" as the numeral tables write them) and returns how many
// tokens it used, the full stops of an abbreviation included.  Otherwise
// returns 0 and leaves `words` alone.  The tokens before `at` may be looked
// at for context ("Пётр I").  A number form read as written because the
// rules know no reading of it ("5-ка", "1500-летие") adds one to
// `as_written`, when given.
std::size_t read_spoken_form(std::span<const Token> tokens, std::size_t at, std::string& words,
                             std::size_t* as_written = nullptr);

}  // namespace phonetize::text
