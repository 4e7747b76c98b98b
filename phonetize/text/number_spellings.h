// The number words as they are written.
//
// The numeral tables spell some words as they are said, so that the letter
// rules hear them right ("двена+цать", "пядеся+т", "шессо+т"); a transcript
// wants them as they are written ("двена+дцать", "пятьдеся+т", "шестьсо+т").
#pragma once

#include <cstddef>
#include <string>

namespace phonetize::text {

// Rewrites, in the word that starts at `from` and runs to the end of
// `words`, every spelling of the numeral tables that is not the written
// one.  Lower-case Windows-1251 with "ё" for "|"; stress marks stay.
void restore_number_spelling(std::string& words, std::size_t from);

}  // namespace phonetize::text
