// One stress lexicon from the forms of several dictionaries.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "stresslex/source_forms.h"

namespace stresslex {

struct Lexicon {
  // Sorted, each once; a spelling with two stresses is there twice.
  std::vector<StressedForm> forms;
  // Forms with "е" left out because another dictionary writes "ё" there.
  std::size_t yo_restored = 0;
  // Spellings with more than one stress.
  std::size_t ambiguous = 0;
};

// All forms of all the dictionaries, except a form with "е" where another
// dictionary writes the same word with "ё" in that place and the same
// stress, and no dictionary that writes the "ё" form lists the "е" form as a
// word of its own ("елка" is "ёлка", while "все" and "всё" are two words).
Lexicon merge_sources(const std::vector<const SourceForms*>& sources);

// The lexicon file of the forms, as phonetize reads it: one form a line,
// "+" after the stressed vowel, in `encoding`, the lines sorted by their
// bytes (see phonetize/stress/lexicon_format.h).
std::string lexicon_text(const Lexicon& lexicon, encoding::Encoding encoding);

}  // namespace stresslex
