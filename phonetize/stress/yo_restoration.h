// "ё" written as "е": texts often write "елка" for "ёлка".  A word that the
// stress lexicon does not hold as written is tried with its "е" read as "ё",
// one or several at a time; when exactly one such spelling is a form of the
// lexicon, the word is that form.  With a "ё" guess (phonetize/stress/yo_guess.h),
// a word that no such spelling matches takes the "ё" its relatives in the
// lexicon have, stressed on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "phonetize/stress/yo_guess.h"

namespace phonetize {

class StressLexicon;

struct YoRestoration {
  enum class Kind {
    kNone,       // no spelling with "ё" is in the lexicon (or the word has no "е")
    kRestored,   // exactly one is, with one stress
    kAmbiguous,  // two are, or the one is listed with two stresses: left alone
    kGuessed,    // none is, and the "ё" guess gives the word a "ё"
  } kind = Kind::kNone;
  // kRestored, kGuessed: a bit per letter of the word (bit i for letter i)
  // that is "ё".
  std::uint64_t yo_letters = 0;
  // kRestored: the stressed vowel, as the lexicon gives it; kGuessed: the
  // last "ё" (in a compound such as "трёхзвёздный" the last part carries the
  // main stress).
  std::size_t stressed = 0;
  // kGuessed: the rule that gave the "ё" and the related form of the
  // lexicon it went by ("ёлочка" for "елочками").
  YoGuess::Rule rule = YoGuess::Rule::kNone;
  std::string evidence;
};

// The most letters "е" a word may have to be tried (each combination is a
// look-up), and the longest word tried.
inline constexpr std::size_t kMaxYoCandidates = 8;
inline constexpr std::size_t kMaxYoWordLetters = 64;

// `word` in lower-case Windows-1251 letters, not held by `lexicon` as
// written; `scratch` is working space.
YoRestoration restore_yo(const StressLexicon& lexicon, std::string_view word, std::string& scratch);

// The same, and when no spelling with "ё" is a form of the lexicon (kNone),
// the "ё" that `guess` gives the word (kGuessed), if any; a null `guess`
// guesses nothing.
YoRestoration restore_yo(const StressLexicon& lexicon, const YoGuessModel* guess, std::string_view word,
                         std::string& scratch);

}  // namespace phonetize
