// The phrase stage of the sentence transcriber: every phonetic word is
// transcribed (or replaced by the fixed form of an unstressed particle), the
// final consonant and the final vowel of each word are adjusted to the word
// after it, and the phrase string is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "phonetize/rules/state.h"
#include "phonetize/rules/words_and_clitics.h"

namespace phonetize {

// One phonetic word of the phrase after transcription.
struct PhoneticWord {
  // "*", transcription, "*"; further "*" may follow and are not part of it.
  std::string framed;
  // A function word heard without stress: its final vowel is never reduced.
  bool unstressed = false;
};

// Turns one word, in place, into its framed transcription.
using WordTranscriber = void (*)(std::string& word, TranscriberState& state);

// The transcription inside a framed word: from the character after the
// opening "*" up to the next "*".
std::string_view transcription_of(std::string_view framed);

// Transcribes, in order, each slot of the store that is not consumed (the
// slots are used up), or puts in its place the fixed form of an unstressed
// "ведь", "не", "ну".  `transcribe` is the word phonetics.
std::vector<PhoneticWord> transcribe_phonetic_words(WordStore& store, TranscriberState& state,
                                                    WordTranscriber transcribe);

// Voicing of a final consonant cluster before a voiced obstruent, and
// reduction of a final vowel before an unstressed syllable, for every word
// but the last.
void apply_cross_word_rules(std::vector<PhoneticWord>& words);

// Replaces `text` by the phrase string: "#", a blank, each transcription
// followed by a blank, "#"; "#" and two blanks when there is no word.
void write_phrase_string(const std::vector<PhoneticWord>& words, std::string& text);

}  // namespace phonetize
