#include "phonetize/rules/reduction.h"

#include <algorithm>
#include <array>

#include "phonetize/rules/notation.h"
#include "phonetize/rules/voicing.h"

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

// Whether any pattern of a list occurs in the word.  A short word is simply
// searched each time; in a long one, where the reduction may ask once per
// vowel, the occurrences are counted when first asked for and kept up to
// date while single letters change: a change recounts only those that
// overlap the changed letter.
template <std::size_t N>
class Occurrences {
 public:
  explicit Occurrences(const std::array<std::string_view, N>& patterns) : patterns_(patterns) {}

  bool any(std::string_view word) {
    if (!counted_ && word.size() < kCountFrom) return contains_any(word, patterns_);
    if (!counted_) {
      for (const auto p : patterns_) {
        for (auto at = word.find(p); at != npos; at = word.find(p, at + 1)) ++count_;
      }
      counted_ = true;
    }
    return count_ > 0;
  }
  // Around a change of the letter at `pos`.
  void before_change(std::string_view word, std::size_t pos) {
    if (counted_) count_ -= around(word, pos);
  }
  void after_change(std::string_view word, std::size_t pos) {
    if (counted_) count_ += around(word, pos);
  }

 private:
  std::size_t around(std::string_view word, std::size_t pos) const {
    std::size_t n = 0;
    for (const auto p : patterns_) {
      for (std::size_t at = pos + 1 >= p.size() ? pos + 1 - p.size() : 0; at <= pos && at + p.size() <= word.size();
           ++at) {
        if (matches_at(word, at, p)) ++n;
      }
    }
    return n;
  }

  static constexpr std::size_t kCountFrom = 64;

  const std::array<std::string_view, N>& patterns_;
  bool counted_ = false;
  std::size_t count_ = 0;
};

// The word being reduced and what the word lists say about it.
class ReducedWord {
 public:
  explicit ReducedWord(std::string& word)
      : word_(word), keep_strong_o_(kKeepStrongO), keep_weak_o_(kKeepWeakO), weak_a_read_y_(kWeakAReadY) {}

  std::string& text() { return word_; }
  bool keeps_strong_o() { return keep_strong_o_.any(word_); }
  bool keeps_weak_o() { return keep_weak_o_.any(word_); }
  bool reads_weak_a_as_y() { return weak_a_read_y_.any(word_); }

  void set(std::size_t pos, char c) {
    keep_strong_o_.before_change(word_, pos);
    keep_weak_o_.before_change(word_, pos);
    weak_a_read_y_.before_change(word_, pos);
    word_[pos] = c;
    keep_strong_o_.after_change(word_, pos);
    keep_weak_o_.after_change(word_, pos);
    weak_a_read_y_.after_change(word_, pos);
  }
  // A "*" after the word: no pattern holds one.
  void keep_u() { phonetize::keep_u(word_); }

 private:
  std::string& word_;
  Occurrences<kKeepStrongO.size()> keep_strong_o_;
  Occurrences<kKeepWeakO.size()> keep_weak_o_;
  Occurrences<kWeakAReadY.size()> weak_a_read_y_;
};

void reduce_vowel(Reduction mode, ReducedWord& reduced, std::size_t pos) {
  const std::string& word = reduced.text();
  const char vowel = word[pos];
  const char b = pos > 0 ? word[pos - 1] : '\0';
  const bool after_soft = is_soft_mark(b);
  const bool after_vowel = is_one_of(before_through_stress(word, pos), kTranscribedVowels);
  const bool after_consonant = !after_vowel && b != '*';
  const bool is_final = at(word, pos + 1) == '*';

  if (vowel == "у"_ch) {
    reduced.keep_u();
    return;
  }
  if (mode == Reduction::strong) {
    if (vowel == "о"_ch && reduced.keeps_strong_o()) return;
    // An "и" right after the stressed vowel is reduced as if it followed a
    // soft consonant.
    reduced.set(pos, after_soft || (vowel == "и"_ch && b == '+') ? "ь"_ch : "ъ"_ch);
    return;
  }
  if (vowel == "а"_ch) {
    if (is_final) return;
    if (after_soft) {
      reduced.set(pos, "и"_ch);
    } else if (after_consonant && reduced.reads_weak_a_as_y()) {
      reduced.set(pos, "ы"_ch);
    }
  } else if (vowel == "о"_ch) {
    if (is_final && after_vowel) return;
    if (after_soft) {
      reduced.set(pos, "и"_ch);
    } else if (!reduced.keeps_weak_o()) {
      reduced.set(pos, "а"_ch);
    }
  } else if (vowel == "э"_ch) {
    if (is_final) return;
    if (after_soft) {
      reduced.set(pos, "и"_ch);
    } else if (after_consonant) {
      reduced.set(pos, "ы"_ch);
    }
  }
}

}  // namespace

void reduce_vowel(Reduction mode, std::string& word, std::size_t pos) {
  ReducedWord reduced(word);
  reduce_vowel(mode, reduced, pos);
}

void reduce_unstressed_vowels(std::string& word) {
  const auto stress = word.find('+');
  if (stress == npos) return;
  ReducedWord reduced(word);

  // After the stress: a vowel is reduced strongly unless it ends the word or
  // follows another vowel (reduced ones count, they are to its left).
  const auto end = word.find('*', stress + 1);
  for (auto i = stress + 1; i < std::min(end, word.size()); ++i) {
    if (!is_one_of(word[i], kFullVowels)) continue;
    const bool weak = at(word, i + 1) == '*' || is_one_of(before_through_stress(word, i), kTranscribedVowels);
    reduce_vowel(weak ? Reduction::weak : Reduction::strong, reduced, i);
  }

  // Before the stress, from right to left: the vowel next to the stressed one
  // is reduced weakly, those further left strongly; a vowel that begins the
  // word or follows another vowel always weakly.
  if (stress < 3) return;
  auto mode = Reduction::weak;
  for (auto pos = stress - 2; pos >= 1; --pos) {
    if (!is_one_of(word[pos], kFullVowels)) continue;
    if (word[pos - 1] == '*') {
      reduce_vowel(Reduction::weak, reduced, pos);
      continue;
    }
    const bool after_vowel = is_one_of(before_through_stress(word, pos), kFullVowels);
    reduce_vowel(after_vowel ? Reduction::weak : mode, reduced, pos);
    mode = Reduction::strong;
  }
}

}  // namespace phonetize
