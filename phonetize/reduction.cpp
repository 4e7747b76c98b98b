#include "phonetize/reduction.h"

#include <algorithm>
#include <array>

#include "phonetize/notation.h"
#include "phonetize/voicing.h"

namespace phonetize {
namespace {

// The lists are written as the word stands when vowels are reduced: with
// softness marks, "^" for a long consonant and "э" for "е".

// Words whose unstressed "о" is kept even where it would be reduced to "ъ".
constexpr std::array kKeepStrongO = {"бонв'ива+н"_cp, "рококо+"_cp};
// Words whose unstressed "о" is kept even where it would become "а".
constexpr std::array kKeepWeakO = {"боа+"_cp, "бонто+н"_cp, "п'эр'и+од"_cp, "пала+ц^о"_cp, "рококо+"_cp};
// Words whose pre-tonic "а" after a hard consonant is read "ы": лошаде+й, жале+ть.
constexpr std::array kWeakAReadY = {"жал'э+"_cp,   "жав'э+л"_cp, "жасм'и+н"_cp,
                                    "лошад"_cp, "тр'итцат"_cp, "дватцат"_cp};

char at(std::string_view word, std::size_t i) { return i < word.size() ? word[i] : '\0'; }

// The character before `pos`, looking through one stress mark.
char before_through_stress(std::string_view word, std::size_t pos) {
  if (pos == 0) return '\0';
  if (word[pos - 1] == '+' && pos >= 2) return word[pos - 2];
  return word[pos - 1];
}

bool is_soft_mark(char c) { return c == '\'' || c == kLongSoftMark; }

void keep_u(std::string& word) { word += '*'; }

}  // namespace

void reduce_vowel(Reduction mode, std::string& word, std::size_t pos) {
  const char vowel = word[pos];
  const char b = pos > 0 ? word[pos - 1] : '\0';
  const bool after_soft = is_soft_mark(b);
  const bool after_vowel = is_one_of(before_through_stress(word, pos), kTranscribedVowels);
  const bool after_consonant = !after_vowel && b != '*';
  const bool is_final = at(word, pos + 1) == '*';

  if (vowel == "у"_ch) {
    keep_u(word);
    return;
  }
  if (mode == Reduction::strong) {
    if (vowel == "о"_ch && contains_any(word, kKeepStrongO)) return;
    // An "и" right after the stressed vowel is reduced as if it followed a
    // soft consonant.
    word[pos] = after_soft || (vowel == "и"_ch && b == '+') ? "ь"_ch : "ъ"_ch;
    return;
  }
  if (vowel == "а"_ch) {
    if (is_final) return;
    if (after_soft) {
      word[pos] = "и"_ch;
    } else if (after_consonant && contains_any(word, kWeakAReadY)) {
      word[pos] = "ы"_ch;
    }
  } else if (vowel == "о"_ch) {
    if (is_final && after_vowel) return;
    if (after_soft) {
      word[pos] = "и"_ch;
    } else if (!contains_any(word, kKeepWeakO)) {
      word[pos] = "а"_ch;
    }
  } else if (vowel == "э"_ch) {
    if (is_final) return;
    if (after_soft) {
      word[pos] = "и"_ch;
    } else if (after_consonant) {
      word[pos] = "ы"_ch;
    }
  }
}

void reduce_unstressed_vowels(std::string& word) {
  const auto stress = word.find('+');
  if (stress == npos) return;

  // After the stress: a vowel is reduced strongly unless it ends the word or
  // follows another vowel (reduced ones count, they are to its left).
  const auto end = word.find('*', stress + 1);
  for (auto i = stress + 1; i < std::min(end, word.size()); ++i) {
    if (!is_one_of(word[i], kFullVowels)) continue;
    const bool weak = at(word, i + 1) == '*' || is_one_of(before_through_stress(word, i), kTranscribedVowels);
    reduce_vowel(weak ? Reduction::weak : Reduction::strong, word, i);
  }

  // Before the stress, from right to left: the vowel next to the stressed one
  // is reduced weakly, those further left strongly; a vowel that begins the
  // word or follows another vowel always weakly.
  if (stress < 3) return;
  auto mode = Reduction::weak;
  for (auto pos = stress - 2; pos >= 1; --pos) {
    if (!is_one_of(word[pos], kFullVowels)) continue;
    if (word[pos - 1] == '*') {
      reduce_vowel(Reduction::weak, word, pos);
      continue;
    }
    const bool after_vowel = is_one_of(before_through_stress(word, pos), kFullVowels);
    reduce_vowel(after_vowel ? Reduction::weak : mode, word, pos);
    mode = Reduction::strong;
  }
}

}  // namespace phonetize
