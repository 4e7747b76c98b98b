#include "phonetize/rules/softness.h"

#include <algorithm>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

using ActsAs = IrregularSign::ActsAs;

// The character at `i`, or NUL past the end (where the C text has its terminator).
char at(std::string_view word, std::size_t i) { return i < word.size() ? word[i] : '\0'; }
char before(std::string_view word, std::size_t i) { return i > 0 ? word[i - 1] : '\0'; }

bool is_soft_series_except_i(char c) { return c != "и"_ch && is_one_of(c, kSoftSeriesVowels); }

char hard_counterpart(char vowel) { return counterpart(vowel, kSoftSeriesVowels, kHardSeriesVowels); }

}  // namespace

// Each rule goes over the word once, and no insertion or removal moves the
// rest of the word: the removals are made by a RemovingScan, and the rules
// that insert either count their insertions and write the word from its end
// or write the part they have scanned into a new string (and then read what
// stands before the scan position there).

std::optional<IrregularSign> soften_before_soft_sign(std::string& word) {
  const auto first = find(word, "ь"_cp);
  if (first == npos) return std::nullopt;
  RemovingScan scan(word, first);
  while (!scan.at_end()) {
    if (scan.ahead(0) != "ь"_ch) {
      scan.keep();
      continue;
    }
    const char b = scan.position() > 0 ? scan.behind(1) : '\0';
    const char a = scan.ahead(1);
    if (b == "й"_ch) return IrregularSign{scan.position(), ActsAs::ordinary_character};
    if (is_one_of(b, kPairedConsonants) || is_one_of(b, kSoftOnlyConsonants)) {
      if (a == '*' || is_one_of(a, kConsonants)) scan.set_ahead(0, '\'');
    } else if (is_one_of(b, kHardOnlyConsonants)) {
      // After "ж", "ш", "ц" the sign is only spelling: мышь, ешьте.
      if (a == '*') {
        scan.set_ahead(0, '*');
      } else if (is_one_of(a, kConsonants)) {
        scan.remove(1);  // the consonant moves into the sign's place
      }
    }
    scan.keep();
  }
  return std::nullopt;
}

namespace {

// The character put before a soft-series vowel after `b` ("'" or "й", NUL
// for none), with `p` the character before `b`.
char inserted_before(char vowel, char b, char p) {
  if (is_one_of(b, kPairedConsonants)) return '\'';
  if (is_one_of(b, kHardOnlyConsonants) || vowel == "и"_ch) return '\0';
  if (b != '+') p = b;
  return is_one_of(p, kVowelLetters) || p == '*' ? "й"_ch : '\0';
}

// The letter of a soft-series vowel after `b`: "и" stays "и" except after
// "ж", "ш", "ц"; after a sign the vowel is left to the sign rules.
char rewritten_vowel(char vowel, char b) {
  const bool keeps_letter = (vowel == "и"_ch && !is_one_of(b, kHardOnlyConsonants)) || b == "ь"_ch || b == "ъ"_ch;
  return keeps_letter ? vowel : hard_counterpart(vowel);
}

}  // namespace

void rewrite_soft_series_vowels(std::string& word) {
  const std::size_t n = word.size();
  std::size_t vowels = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (is_one_of(word[i], kSoftSeriesVowels)) ++vowels;
  }
  if (vowels == 0) return;
  // Each vowel may get a character before it: the word moves to the back of
  // a buffer with that much room and is written again from the front, each
  // character once.  The unread part stays ahead of the written one, since
  // the room left is never less than the vowels still to come.
  word.resize(n + vowels);
  std::copy_backward(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(n), word.end());
  std::size_t w = 1;
  for (std::size_t r = vowels + 1; r < word.size(); ++r) {
    const char vowel = word[r];
    if (!is_one_of(vowel, kSoftSeriesVowels)) {
      word[w++] = vowel;
      continue;
    }
    const char b = word[w - 1];
    const char inserted = inserted_before(vowel, b, before(word, w - 1));
    if (inserted != '\0') word[w++] = inserted;
    word[w++] = rewritten_vowel(vowel, b);
  }
  word.resize(w);
}

namespace {

// The word from `from` on appended to `out`, which then replaces it.
void finish_into(std::string& word, std::size_t from, std::string& out) {
  out.append(word, from);
  word = std::move(out);
}

}  // namespace

std::optional<IrregularSign> rewrite_soft_sign_before_vowel(std::string& word) {
  // No rule here turns a character before a sign into another sign, so each
  // sign is met once, from left to right.
  auto first = find(word, "ь"_cp);
  if (first == npos) return std::nullopt;
  std::string out;
  out.reserve(word.size() + word.size() / 4);
  out.append(word, 0, first);
  for (std::size_t r = first; r < word.size(); ++r) {
    if (word[r] != "ь"_ch) {
      out += word[r];
      continue;
    }
    const char b = out.empty() ? '\0' : out.back();
    const char a = at(word, r + 1);
    if (is_one_of(b, kPairedConsonants) || is_one_of(b, kSoftOnlyConsonants)) {
      out += '\'';
      if (!is_one_of(a, kVowelLetters)) {
        const std::size_t sign = out.size();
        finish_into(word, r, out);
        return IrregularSign{sign, ActsAs::ordinary_character};
      }
      if (is_soft_series_except_i(a)) word[r + 1] = hard_counterpart(a);
    } else if (is_one_of(b, kHardOnlyConsonants)) {
      if (!is_one_of(a, kSoftSeriesVowels)) {
        const std::size_t sign = out.size();
        finish_into(word, r, out);
        return IrregularSign{sign, ActsAs::voiceless_obstruent};
      }
      if (a != "и"_ch) word[r + 1] = hard_counterpart(a);
    } else {
      const std::size_t sign = out.size();
      finish_into(word, r, out);
      return IrregularSign{sign, ActsAs::ordinary_character};
    }
    out += "й"_ch;
  }
  word = std::move(out);
  return std::nullopt;
}

std::optional<IrregularSign> rewrite_hard_sign(std::string& word) {
  // As with the soft sign, each hard sign is met once, from left to right.
  auto first = find(word, "ъ"_cp);
  if (first == npos) return std::nullopt;
  std::string out;
  out.reserve(word.size() + word.size() / 4);
  out.append(word, 0, first);
  for (std::size_t r = first; r < word.size(); ++r) {
    if (word[r] != "ъ"_ch) {
      out += word[r];
      continue;
    }
    const char b = out.empty() ? '\0' : out.back();
    const char a = at(word, r + 1);
    // The vowel loses its "й" part to the sign whatever comes of the sign.
    if (is_soft_series_except_i(a)) word[r + 1] = hard_counterpart(a);
    if (!is_one_of(b, kPairedConsonants) && b != "ж"_ch) {
      const std::size_t sign = out.size();
      finish_into(word, r, out);
      return IrregularSign{sign, ActsAs::ordinary_character};
    }
    if (!is_one_of(a, kSoftSeriesVowels)) {
      const std::size_t sign = out.size();
      finish_into(word, r, out);
      return IrregularSign{sign, ActsAs::voiceless_obstruent};
    }
    // Labials and velars turn soft before "ъ"; dentals and "ж" stay hard.
    if (!is_one_of(b, kDentals) && b != "ж"_ch) out += '\'';
    out += "й"_ch;
  }
  word = std::move(out);
  return std::nullopt;
}

void mark_always_soft_consonants(std::string& word) {
  const auto needs_mark = [](char c, char next) {
    return (c == "ч"_ch || c == "щ"_ch || c == "й"_ch) && next != '\'';
  };
  // Counted first, then the word is written from its end, each character
  // once; whether a mark follows depends on the word as it was.
  const std::size_t n = word.size();
  std::size_t marks = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (needs_mark(word[i], at(word, i + 1))) ++marks;
  }
  if (marks == 0) return;
  word.resize(n + marks);
  char next = '\0';
  for (std::size_t r = n, w = n + marks; r-- > 1;) {
    const char c = word[r];
    if (needs_mark(c, next)) word[--w] = '\'';
    word[--w] = c;
    next = c;
  }
}

}  // namespace phonetize
