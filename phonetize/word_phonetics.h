#pragma once

#include <string>

#include "phonetize/state.h"

namespace phonetize {

// Turns one phonetic word, in place, into its framed transcription: "*",
// transcription, "*" (further "*" may follow).  Reads and may reset
// state.word_end_marker.
void transcribe_word(std::string& word, TranscriberState& state);

}  // namespace phonetize
