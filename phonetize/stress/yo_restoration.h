// "ё" written as "е": texts often write "елка" for "ёлка".  A word that the
// stress lexicon does not hold as written is tried with its "е" read as "ё",
// one or several at a time; when exactly one such spelling is a form of the
// lexicon, the word is that form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace phonetize {

class StressLexicon;

struct YoRestoration {
  enum class Kind {
    kNone,       // no spelling with "ё" is in the lexicon (or the word has no "е")
    kRestored,   // exactly one is, with one stress
    kAmbiguous,  // two are, or the one is listed with two stresses: left alone
  } kind = Kind::kNone;
  // kRestored: a bit per letter of the word (bit i for letter i) that is "ё".
  std::uint64_t yo_letters = 0;
  std::size_t stressed = 0;  // kRestored: the stressed vowel
};

// The most letters "е" a word may have to be tried (each combination is a
// look-up), and the longest word tried.
inline constexpr std::size_t kMaxYoCandidates = 8;
inline constexpr std::size_t kMaxYoWordLetters = 64;

// `word` in lower-case Windows-1251 letters, not held by `lexicon` as
// written; `scratch` is working space.
YoRestoration restore_yo(const StressLexicon& lexicon, std::string_view word, std::string& scratch);

}  // namespace phonetize
