// Hard consonants before "е" in loanwords (кафе, тест, модель, интернет).
#pragma once

#include <span>

namespace phonetize {

// Looks for the loanword patterns in `word` (the letters of a phonetic word
// followed by its closing "*") and overwrites the "е" letters the first
// pattern that applies names with "э", so that the softness rules keep the
// consonant before them hard.  Returns true when it has written an "э"; on
// false the word is untouched.  Never changes the length of the word.
bool resolve_loanword_e(std::span<char> word);

}  // namespace phonetize
