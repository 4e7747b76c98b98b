#pragma once

#include <string>

#include "phonetize/rules/state.h"

namespace phonetize {

// Transcribes one prepared entry: `text` holds the entry with "_" turned into
// blanks and a final ".".  Answers 'y' and leaves the phrase string in `text`
// ("#", a blank, each phonetic word followed by a blank, "#"), or answers 'n'
// for a word without a vowel and leaves the normalised entry in `text`.
char transcribe_sentence(std::string& text, TranscriberState& state);

}  // namespace phonetize
