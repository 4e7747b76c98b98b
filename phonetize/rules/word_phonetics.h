#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "phonetize/rules/softness.h"
#include "phonetize/rules/state.h"

namespace phonetize {

// Turns one phonetic word, in place, into its framed transcription: "*",
// transcription, "*" (further "*" may follow).  Reads and may reset
// state.word_end_marker.
void transcribe_word(std::string& word, TranscriberState& state);

// The stages transcribe_word runs one after another, for callers that need
// the word as it stands between them.

// Frames the word as "*" + word + "*" and applies the whole-word rules and
// the consonant clusters.  Returns false for an empty word, which becomes
// "**" and needs nothing more.
bool rewrite_spelling(std::string& word, TranscriberState& state);
// Softness marks, "й" and hard-series vowels; answers the first irregular
// soft or hard sign, after which the remaining softness rules do not run.
std::optional<IrregularSign> rewrite_softness(std::string& word);
// Voicing, softness spreading and long consonants.  After an irregular sign
// the final devoicing does not run and the voicing walk starts at the sign.
void rewrite_assimilation(std::string& word, std::optional<IrregularSign> irregular_sign);

// The single rules of rewrite_spelling, on the framed word.

// Keeps `state.word_end_marker` only while the word holds it; otherwise it
// is reset to "*".
void check_word_end_marker(std::string_view word, TranscriberState& state);
// лу+чше, лу+чший are read with "т": лу+тше.
void rewrite_luchsh(std::string& word);
// Hands the word to resolve_loanword_e when it has an "е" at all.
void mark_loanword_e(std::string& word);
// Genitive endings "ого", "его" are read with "в": кра+сного, его+, сего+дня.
void rewrite_genitive_endings(std::string& word);

}  // namespace phonetize
