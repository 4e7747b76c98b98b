// One stress lexicon from the forms of several dictionaries and the forms
// with "ё" of a word list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "stresslex/aspell_word_list.h"
#include "stresslex/source_forms.h"

namespace stresslex {

struct Lexicon {
  // Sorted, each once; a spelling with two stresses is there twice.
  std::vector<StressedForm> forms;
  // Parallel to `forms`: how often the sources attest the form, on the forms
  // of a spelling kept with two stresses or more; 0 on the others.
  std::vector<std::uint32_t> counts;
  // Forms with "е" written with "ё" or left out, because the word is
  // written with "ё" and the "е" spelling is no word of its own.
  std::size_t yo_restored = 0;
  // Readings left out as slips, too rarely attested beside the spelling's
  // most attested one (see variant_weighing.h).
  std::size_t slips_dropped = 0;
  // Names' readings left out for the common word of the same letters.
  std::size_t names_dropped = 0;
  // Forms of the word list with "ё" that no dictionary gives, added stressed
  // on their "ё"; compounds among them whose stress could not be found,
  // left out.
  std::size_t yo_added = 0;
  std::size_t compounds_left_out = 0;
  // Spellings with more than one stress.
  std::size_t ambiguous = 0;
};

// All forms of all the dictionaries, weighed: of the stresses of a spelling,
// the most attested one and those well attested beside it (a name's stress
// only where the spelling is no common word's).  Where a word is written
// with "ё" (in a dictionary, or in `words`) and its "е" spelling is no word
// of its own, the forms that write it with "е" are written with "ё" ("елка"
// is "ёлка"; "все" and "всё" are two words).  The forms of `words` with "ё"
// that no dictionary gives are added, stressed on their "ё" (yo_spellings.h).
Lexicon merge_sources(const std::vector<const SourceForms*>& sources, const WordList* words = nullptr);

// The lexicon file of the forms, as phonetize reads it: one form a line,
// "+" after the stressed vowel, in `encoding`, the lines sorted by their
// bytes, the lines of a spelling with several stresses with their counts
// (see phonetize/stress/lexicon_format.h).
std::string lexicon_text(const Lexicon& lexicon, encoding::Encoding encoding);

}  // namespace stresslex
