// Stress for the words of an entry that carry no mark, before the first-vowel
// rule of the word stage gives them one.
//
// The words are the parts of the entry between "_", blanks and hyphens, as
// written: a mark placed here counts as if the user had written it, so the
// normalisation and the word stage treat the word exactly as a marked word.
// A word is left alone when it carries a "+" or a backslash, holds a digit
// (numbers are read out with their own stress), is written in capitals only
// (an abbreviation is spelled out letter by letter) or has fewer than two
// vowels (its stress is not in question).  Punctuation around a word does
// not belong to it.  The others take, in this order:
//   - the stress the lexicon gives the word in lower case, when it gives one;
//   - with stress_yo, the stress on its first "ё";
//   - otherwise the first-vowel rule stresses it later: it is a guessed word.
// In a hyphenated word that got a stress here, every part of one vowel
// before that part is stressed on its vowel, so that the word stage splits
// the parts where the hyphens are ("кто-нибудь" with "нибу+дь" from the
// lexicon becomes "кто+-нибу+дь", read "кто+нибудь").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace phonetize {

class StressLexicon;

struct UnmarkedWordRules {
  const StressLexicon* lexicon = nullptr;  // none: no look-up
  bool stress_yo = false;
};

// A word left to the first-vowel rule: where it stands in the entry, and
// whether the lexicon lists it with two stresses.
struct GuessedSpan {
  std::size_t at = 0;
  std::size_t length = 0;
  bool ambiguous = false;
};

// Working space of mark_unmarked_words, kept from call to call.
struct UnmarkedWordScratch {
  struct Part;
  std::vector<Part> parts;
  std::string lower_case;
  UnmarkedWordScratch();
  ~UnmarkedWordScratch();
};

// Writes to `out` the entry (Windows-1251 notation, "_" as written) with the
// marks these rules add, and appends to `guessed` the words left to the
// first-vowel rule, positions counted in `entry`.
void mark_unmarked_words(std::string_view entry, const UnmarkedWordRules& rules, std::string& out,
                         std::vector<GuessedSpan>& guessed, UnmarkedWordScratch& scratch);

}  // namespace phonetize
