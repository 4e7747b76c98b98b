/*
 * Restores "ё" by brute force, looking up each way of turning some "е" of the word into "ё", and
 * turns to the learned guess only when that yields nothing. An ambiguous result is final and is
 * never handed to the guess.
 */
#include "phonetize/stress/yo_restoration.h"

#include <array>
#include <bit>
#include <utility>

#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"

namespace phonetize {

YoRestoration restore_yo(const StressLexicon& lexicon, std::string_view word, std::string& scratch) {
  YoRestoration result;
  if (word.size() > kMaxYoWordLetters) return result;
  std::array<std::size_t, kMaxYoCandidates> ye{};
  std::size_t candidates = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != "е"_ch) continue;
    // Caps the work at 255 look-ups; a word with more "е" is returned as kNone without any.
    if (candidates == kMaxYoCandidates) return result;
    ye[candidates++] = i;
  }
  std::size_t matches = 0;
  // Each bit of `choice` stands for one "е"; 0, the word as written, is skipped. With "е" at
  // letters 0 and 4, choice 2 changes only letter 4 and gives the mask 16.
  for (std::uint32_t choice = 1; choice < (1u << candidates); ++choice) {
    scratch.assign(word);
    std::uint64_t letters = 0;
    for (std::size_t c = 0; c < candidates; ++c) {
      if ((choice & (1u << c)) == 0) continue;
      scratch[ye[c]] = "ё"_ch;
      letters |= std::uint64_t{1} << ye[c];
    }
    const StressLexicon::Stress stress = lexicon.find(scratch);
    if (stress.kind == StressLexicon::Stress::Kind::kAbsent) continue;
    if (++matches > 1 || stress.kind == StressLexicon::Stress::Kind::kAmbiguous) {
      result = YoRestoration{YoRestoration::Kind::kAmbiguous, 0, 0, {}, {}};
      return result;
    }
    result = YoRestoration{YoRestoration::Kind::kRestored, letters, stress.vowel, {}, {}};
  }
  return result;
}

YoRestoration restore_yo(const StressLexicon& lexicon, const YoGuessModel* guess, std::string_view word,
                         std::string& scratch) {
  YoRestoration result = restore_yo(lexicon, word, scratch);
  if (result.kind != YoRestoration::Kind::kNone || guess == nullptr || word.size() > kMaxYoWordLetters) return result;
  YoGuess guessed = guess->guess(word);
  if (guessed.rule == YoGuess::Rule::kNone) return result;
  // A rule other than kNone comes with a nonzero mask, so the difference cannot go below 0. Bits 2
  // and 6 leave 57 leading zeros, which gives letter 6.
  const auto last_yo = static_cast<std::size_t>(63 - std::countl_zero(guessed.yo_letters));
  return {YoRestoration::Kind::kGuessed, guessed.yo_letters, last_yo, guessed.rule, std::move(guessed.evidence)};
}

}  // namespace phonetize
