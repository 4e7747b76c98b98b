#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "phonetize/rules/state.h"

namespace phonetize {

// Where the words of a sentence went, as transcribe_sentence traces them on
// request: each word the word stage split the normalised text into (a
// hyphenated word after a stressed part is two: "кто+-то" stays one only
// because the particle is glued back), where it begins in that text, and the
// phonetic word its letters ended in; and the transcription of each phonetic
// word, as the phrase string holds it.
struct SentenceTrace {
  std::size_t text_size = 0;  // the size of the normalised text the offsets are in
  std::vector<std::size_t> word_starts;
  std::vector<std::size_t> word_phonetic_words;
  std::vector<std::string> transcriptions;
};

// Transcribes one prepared entry: `text` holds the entry with "_" turned into
// blanks and a final ".".  Answers 'y' and leaves the phrase string in `text`
// ("#", a blank, each phonetic word followed by a blank, "#"), or answers 'n'
// for a word without a vowel and leaves the normalised entry in `text`.
// With `trace`, also fills it (on 'y'); the phrase string is the same.
char transcribe_sentence(std::string& text, TranscriberState& state, SentenceTrace* trace = nullptr);

}  // namespace phonetize
