#include "phonetize/softness.h"

#include "phonetize/notation.h"

namespace phonetize {
namespace {

using ActsAs = IrregularSign::ActsAs;

// The character at `i`, or NUL past the end (where the C text has its terminator).
char at(std::string_view word, std::size_t i) { return i < word.size() ? word[i] : '\0'; }
char before(std::string_view word, std::size_t i) { return i > 0 ? word[i - 1] : '\0'; }

bool is_soft_series_except_i(char c) { return c != "и"_ch && is_one_of(c, kSoftSeriesVowels); }

char hard_counterpart(char vowel) { return counterpart(vowel, kSoftSeriesVowels, kHardSeriesVowels); }

}  // namespace

std::optional<IrregularSign> soften_before_soft_sign(std::string& word) {
  for (auto sign = find(word, "ь"_cp); sign != npos; sign = find(word, "ь"_cp, sign + 1)) {
    const char b = before(word, sign);
    const char a = at(word, sign + 1);
    if (b == "й"_ch) return IrregularSign{sign, ActsAs::ordinary_character};
    if (is_one_of(b, kPairedConsonants) || is_one_of(b, kSoftOnlyConsonants)) {
      if (a == '*' || is_one_of(a, kConsonants)) word[sign] = '\'';
    } else if (is_one_of(b, kHardOnlyConsonants)) {
      // After "ж", "ш", "ц" the sign is only spelling: мышь, ешьте.
      if (a == '*') {
        word[sign] = '*';
      } else if (is_one_of(a, kConsonants)) {
        remove_chars(word, sign);
      }
    }
  }
  return std::nullopt;
}

void rewrite_soft_series_vowels(std::string& word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char vowel = word[i];
    if (!is_one_of(vowel, kSoftSeriesVowels)) continue;
    const char b = word[i - 1];
    if (is_one_of(b, kPairedConsonants)) {
      insert_char(word, '\'', i++);
    } else if (!is_one_of(b, kHardOnlyConsonants) && vowel != "и"_ch) {
      const char p = b == '+' ? before(word, i - 1) : b;
      if (is_one_of(p, kVowelLetters) || p == '*') insert_char(word, "й"_ch, i++);
    }
    // "и" stays "и" except after "ж", "ш", "ц"; after a sign the vowel is left
    // to the sign rules.
    const bool keeps_letter = (vowel == "и"_ch && !is_one_of(b, kHardOnlyConsonants)) || b == "ь"_ch || b == "ъ"_ch;
    if (!keeps_letter) word[i] = hard_counterpart(vowel);
  }
}

std::optional<IrregularSign> rewrite_soft_sign_before_vowel(std::string& word) {
  for (auto sign = find(word, "ь"_cp); sign != npos; sign = find(word, "ь"_cp)) {
    const char b = before(word, sign);
    if (is_one_of(b, kPairedConsonants) || is_one_of(b, kSoftOnlyConsonants)) {
      insert_char(word, '\'', sign++);
      const char a = at(word, sign + 1);
      if (!is_one_of(a, kVowelLetters)) return IrregularSign{sign, ActsAs::ordinary_character};
      if (is_soft_series_except_i(a)) word[sign + 1] = hard_counterpart(a);
    } else if (is_one_of(b, kHardOnlyConsonants)) {
      const char a = at(word, sign + 1);
      if (!is_one_of(a, kSoftSeriesVowels)) return IrregularSign{sign, ActsAs::voiceless_obstruent};
      if (a != "и"_ch) word[sign + 1] = hard_counterpart(a);
    } else {
      return IrregularSign{sign, ActsAs::ordinary_character};
    }
    word[sign] = "й"_ch;
  }
  return std::nullopt;
}

std::optional<IrregularSign> rewrite_hard_sign(std::string& word) {
  for (auto sign = find(word, "ъ"_cp); sign != npos; sign = find(word, "ъ"_cp)) {
    const char b = before(word, sign);
    const char a = at(word, sign + 1);
    // The vowel loses its "й" part to the sign whatever comes of the sign.
    if (is_soft_series_except_i(a)) word[sign + 1] = hard_counterpart(a);
    if (!is_one_of(b, kPairedConsonants) && b != "ж"_ch) return IrregularSign{sign, ActsAs::ordinary_character};
    if (!is_one_of(a, kSoftSeriesVowels)) return IrregularSign{sign, ActsAs::voiceless_obstruent};
    // Labials and velars turn soft before "ъ"; dentals and "ж" stay hard.
    if (!is_one_of(b, kDentals) && b != "ж"_ch) insert_char(word, '\'', sign++);
    word[sign] = "й"_ch;
  }
  return std::nullopt;
}

void mark_always_soft_consonants(std::string& word) {
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char c = word[i];
    if ((c == "ч"_ch || c == "щ"_ch || c == "й"_ch) && at(word, i + 1) != '\'') insert_char(word, '\'', ++i);
  }
}

}  // namespace phonetize
