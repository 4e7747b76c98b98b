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
  // Kept only when run_word_stage is asked to trace the words (both empty
  // otherwise): where each slot's word begins in the text, and the slot its
  // letters went to when it was consumed (the slot itself while it is not).
  std::vector<std::size_t> starts;
  std::vector<std::size_t> joined_into;
};

inline bool is_consumed(std::string_view slot) { return !slot.empty() && slot.front() == '*'; }

// Splits the text (from its first non-blank character up to its first ".")
// into words, places stress, marks emphasis and joins clitics and particles.
// Each enclitic attached sets state.word_end_marker to its letters followed
// by "*"; the marker is left alone otherwise.  Answers nothing when a word has no vowel and is
// not one of the consonant-only prepositions and particles.  With `trace`
// the store also keeps where each word began and where its letters went
// (WordStore::starts, joined_into); the words are the same either way.
std::optional<WordStore> run_word_stage(std::string_view text, TranscriberState& state, bool trace = false);

// The texts of the slots that are not consumed, in order.
std::vector<std::string> phonetic_words(const WordStore& store);

// For each slot of a traced store, the phonetic word its letters ended in:
// its place among the slots that are not consumed ("в саду ли" gives 0, 0,
// 0: the preposition and the particle joined "саду").  Empty for a store
// that was not traced.
std::vector<std::size_t> phonetic_word_of_slots(const WordStore& store);

}  // namespace phonetize
