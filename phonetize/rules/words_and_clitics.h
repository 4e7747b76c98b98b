// The word stage of the sentence transcriber: the normalised text is split
// into words, every word gets a stress, and clitics and particles are joined
// to their hosts so that each stress group becomes one phonetic word.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "phonetize/rules/state.h"

namespace phonetize {

// The words of one entry, one slot per word of the text.  A slot whose first
// character is "*" is consumed: its text went to a neighbour and it yields
// no phonetic word.
struct WordStore {
  std::vector<std::string> slots;
  // The word that carries the phrase stress.
  std::size_t focus = 0;
  // True when the entry marks a word with a backslash (or is a single
  // stressed word): then an enclitic in focus stays a word of its own.
  bool emphasis = false;
};

inline bool is_consumed(std::string_view slot) { return !slot.empty() && slot.front() == '*'; }

// Splits the text (from its first non-blank character up to its first ".")
// into words, places stress, marks emphasis and joins clitics and particles.
// Each enclitic attached sets state.word_end_marker to its letters followed
// by "*"; the marker is left alone otherwise.  Answers nothing when a word has no vowel and is
// not one of the consonant-only prepositions and particles.
std::optional<WordStore> run_word_stage(std::string_view text, TranscriberState& state);

// The texts of the slots that are not consumed, in order.
std::vector<std::string> phonetic_words(const WordStore& store);

}  // namespace phonetize
