/*
 * Puts one "*" on each side of the word, in place; an empty word becomes "**".
 */
#include "phonetize/word_phonetics.h"

namespace phonetize {

void transcribe_word(std::string& word, TranscriberState& /*state*/) { word = "*" + word + "*"; }

}  // namespace phonetize
