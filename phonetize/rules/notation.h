// The phonetic notation of phonetize: the letter classes every rule tests and
// the byte-string primitives every rewriting step edits a buffer with.
//
// All text is Windows-1251, one byte per letter.  Literals are written in
// UTF-8 with the _cp / _ch suffixes (common/cp1251.h), which re-encode them at
// compile time.  Marks used in the notation:
//   "+"   stress, right after the stressed vowel
//   "\"   emphasis, in place of "+" in an entry
//   "'"   soft consonant;  the double quote: long soft consonant
//   "^"   long hard consonant (replaces the second of two equal consonants)
//   "*"   frame of a phonetic word;  blank and "#": phrase string
//   "h", "z", "j"   voiced х, ц, ч;  "ъ", "ь" after transcription: reduced vowels
//   "1"   after a word-final у reduced before an unstressed word;  "2" in "ну2"
//   "|"   ё inside number words
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/cp1251.h"

namespace phonetize {

using namespace cp1251::literals;

inline constexpr std::size_t npos = std::string::npos;

// ---- Letter classes.  Each is an ordered string: some rules use positions. ----

// A class of letters: its string, and a table of its bytes so that testing a
// letter costs one look-up.  Converts to its string.
class LetterClass {
 public:
  constexpr explicit LetterClass(std::string_view letters) : letters_(letters) {
    for (const char c : letters) bits_[index(c)] |= bit(c);
  }
  constexpr operator std::string_view() const { return letters_; }
  constexpr std::string_view letters() const { return letters_; }
  // True when `c` is one of the letters (never for NUL).
  constexpr bool has(char c) const { return c != '\0' && (bits_[index(c)] & bit(c)) != 0; }

 private:
  static constexpr std::size_t index(char c) { return static_cast<unsigned char>(c) >> 6; }
  static constexpr std::uint64_t bit(char c) { return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63u); }

  std::string_view letters_;
  std::array<std::uint64_t, 4> bits_{};
};

// First vowel of a word (default stress) and the vowel tests of word phonetics.
inline constexpr LetterClass kVowelLetters{"оаэыиуеёюя"_cp};
// Vowels as they stand after transcription: six full vowels, then the reduced ones.
inline constexpr LetterClass kTranscribedVowels{"оаэыиуьъ"_cp};
inline constexpr LetterClass kFullVowels{"оаэыиу"_cp};
// Vowels that start with [j]: the hard sign after a preposition.
inline constexpr LetterClass kIotatedVowels{"яюеё"_cp};
inline constexpr LetterClass kConsonants{"пбтдкгвфсзрмнлхцжшщчй"_cp};
// A word-initial "и" after one of these is read "ы" (the first 18 consonants).
inline constexpr LetterClass kHardeningConsonants{kConsonants.letters().substr(0, 18)};
// Voiceless obstruents and, position by position, their voiced partners.
inline constexpr LetterClass kVoiceless{"тспкшфщхцч"_cp};
inline constexpr LetterClass kVoicedPartners{"дзбгжвжhzj"_cp};
// Consonants with a hard and a soft form.
inline constexpr LetterClass kPairedConsonants{"пбтдкгвфсзрмнлх"_cp};
inline constexpr LetterClass kHardOnlyConsonants{"цжш"_cp};
inline constexpr LetterClass kSoftOnlyConsonants{"чщ"_cp};
inline constexpr LetterClass kDentals{"тдсзн"_cp};
inline constexpr LetterClass kVelars{"кгх"_cp};
// Soft-series vowels and, position by position, their hard counterparts.
inline constexpr LetterClass kSoftSeriesVowels{"яёюеи"_cp};
inline constexpr LetterClass kHardSeriesVowels{"аоуэы"_cp};

// The Russian alphabet in both cases, position by position, and the vowel
// letters among the capitals: for reading the words of a word list as they
// are written, before normalisation.
inline constexpr LetterClass kCapitalLetters{"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp};
inline constexpr LetterClass kLowerCaseLetters{"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_cp};
inline constexpr LetterClass kCapitalVowelLetters{"ОАЭЫИУЕЁЮЯ"_cp};

// True when `c` is one of the letters of `letter_class`.
constexpr bool is_one_of(char c, const LetterClass& letter_class) { return letter_class.has(c); }
constexpr bool is_one_of(char c, std::string_view letters) {
  return c != '\0' && letters.find(c) != std::string_view::npos;
}

// The letter at the same position of `to` as `c` has in `from`; `c` itself
// when it is not in `from`.
constexpr char counterpart(char c, std::string_view from, std::string_view to) {
  const auto i = from.find(c);
  return i == std::string_view::npos ? c : to[i];
}

// A Russian letter of either case.
constexpr bool is_russian_letter(char c) { return kLowerCaseLetters.has(c) || kCapitalLetters.has(c); }
// A vowel letter of either case.
constexpr bool is_vowel_letter(char c) { return kVowelLetters.has(c) || kCapitalVowelLetters.has(c); }
// The lower-case form of a Russian capital; any other byte as it is.  (In
// the code page "А" to "Я" lie 32 places before "а" to "я", and "Ё" 16
// before "ё".)
constexpr char to_lower_case(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= static_cast<unsigned char>("А"_ch) && byte <= static_cast<unsigned char>("Я"_ch)) {
    return static_cast<char>(byte + 32);
  }
  return c == "Ё"_ch ? "ё"_ch : c;
}
static_assert([] {
  for (std::size_t i = 0; i < kCapitalLetters.letters().size(); ++i) {
    if (to_lower_case(kCapitalLetters.letters()[i]) != kLowerCaseLetters.letters()[i]) return false;
  }
  return true;
}());

// ---- Byte-string primitives with the buffer rules of the rewriting steps. ----
//
// A buffer is a std::string; its end is the terminator of the C texts these
// rules were written for.  Inserting moves the tail, terminator included, to
// the right.  Removing n characters moves the text behind them n places to
// the left but leaves the terminator where it was: the buffer keeps its
// length and its last n characters appear twice.

// Inserts `piece` so that its first character lands at `pos`.
void insert_string(std::string& text, std::string_view piece, std::size_t pos);
inline void insert_char(std::string& text, char c, std::size_t pos) {
  text.insert(text.begin() + static_cast<std::ptrdiff_t>(pos), c);
}

// Removes `count` characters at `pos` the way the rewriting steps do: the
// length stays, the last `count` characters appear twice.
void remove_chars(std::string& text, std::size_t pos, std::size_t count = 1);

// A pass over a buffer from the front, for the rules that remove characters
// where they scan: removing with remove_chars moves the rest of the buffer at
// each removal, this scan moves each character once.  The buffer behaves
// exactly as under remove_chars: it keeps its length, and each removal of n
// characters leaves the n characters that were last in the buffer behind its
// end once more.  The characters before the scan position are final; those
// from it on may still be read, changed and removed.  The buffer is complete
// again when the scan is destroyed.
class RemovingScan {
 public:
  // Starts at `start` (at most the size of `text`).
  RemovingScan(std::string& text, std::size_t start) : text_(text), written_(start), read_(start) {}
  RemovingScan(const RemovingScan&) = delete;
  RemovingScan& operator=(const RemovingScan&) = delete;
  ~RemovingScan();

  bool at_end() const { return written_ == text_.size(); }
  // True once the scan has read the whole text and reads what removals left
  // behind its end.
  bool past_text() const { return read_ == text_.size(); }
  // The scan position, as an index into the buffer.
  std::size_t position() const { return written_; }
  std::size_t size() const { return text_.size(); }
  // The character `k` places after the scan position, NUL past the end.
  char ahead(std::size_t k) const {
    return k < unread() ? text_[read_ + k] : ahead_in_tail(k - unread());
  }
  void set_ahead(std::size_t k, char c) {
    (k < unread() ? text_[read_ + k] : tail_[tail_read_ + (k - unread())]) = c;
  }
  // The character `k` places before the scan position (1 <= k <= position()).
  char behind(std::size_t k) const { return text_[written_ - k]; }
  // The character at the scan position becomes `c` and the scan moves past it.
  void take(char c) {
    if (read_ < text_.size()) {
      ++read_;
    } else {
      ++tail_read_;
    }
    text_[written_++] = c;
  }
  void keep() { take(ahead(0)); }
  // remove_chars(buffer, position(), count).
  void remove(std::size_t count);
  // remove_chars(buffer, position() - k): the characters between move one
  // place to the left, and so does the scan position.
  void remove_behind(std::size_t k);

 private:
  // The unread characters in the buffer: text_[read_, size).  Behind them
  // come those the removals left, tail_[tail_read_, tail_.size()).
  std::size_t unread() const { return text_.size() - read_; }
  char ahead_in_tail(std::size_t k) const {
    return tail_read_ + k < tail_.size() ? tail_[tail_read_ + k] : '\0';
  }
  // The last `count` characters of the buffer as it stands, appended to the tail.
  void repeat_last(std::size_t count);
  void advance(std::size_t count);

  std::string& text_;
  std::size_t written_;
  std::size_t read_;
  std::string tail_;
  std::size_t tail_read_ = 0;
};

// True when `pattern` stands in `text` at `pos` (which must leave room for it).
constexpr bool matches_at(std::string_view text, std::size_t pos, std::string_view pattern) {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (text[pos + k] != pattern[k]) return false;
  }
  return true;
}

// Position of the first occurrence of `pattern` at or after `from`, or npos.
constexpr std::size_t find(std::string_view text, std::string_view pattern, std::size_t from = 0) {
  return text.find(pattern, from);
}
constexpr bool contains(std::string_view text, std::string_view pattern) { return find(text, pattern) != npos; }

// Position of the last occurrence of `pattern` (overlapping occurrences
// count), or npos.
constexpr std::size_t find_last(std::string_view text, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > text.size()) return npos;
  // The last character first: the patterns searched from the end are endings
  // whose last character ("*", "+") is rare in a word.
  const std::size_t tail = pattern.size() - 1;
  for (std::size_t i = text.size() - pattern.size() + 1; i-- > 0;) {
    if (text[i + tail] == pattern.back() && matches_at(text, i, pattern)) return i;
  }
  return npos;
}

// The later of the last occurrence of `pattern` and the last occurrence of
// `pattern` with every "+" removed: the stressed and the unstressed form of
// an ending in one search.  npos when neither occurs.
std::size_t find_last_either(std::string_view text, std::string_view pattern);

// Removes every occurrence of `c` from `text`, keeping the order of the rest
// (the text gets shorter).
void remove_char(std::string& text, char c);

// True when any of `patterns` occurs in `text`.
bool contains_any(std::string_view text, std::span<const std::string_view> patterns);

// A list of patterns with an index by their first two bytes, built at
// compile time, to find in one pass over a text the pattern that comes first
// in the list among those that occur in it: what looping over the list with
// find() answers, without a search per pattern.  Every pattern has at least
// two bytes.
template <std::size_t N>
class PatternList {
 public:
  struct Match {
    std::size_t pattern;  // position in the list
    std::size_t at;       // its first occurrence in the text
  };

  constexpr explicit PatternList(const std::array<std::string_view, N>& patterns) : patterns_(patterns) {
    for (const auto pattern : patterns) {
      if (pattern.size() < 2) throw "every pattern of a PatternList has two bytes or more";
      const auto b = bucket_of(pattern, 0);
      ++bucket_begin_[b + 1];
      occupied_[b / 64] |= std::uint64_t{1} << (b % 64);
    }
    for (std::size_t b = 1; b < bucket_begin_.size(); ++b) bucket_begin_[b] += bucket_begin_[b - 1];
    auto next = bucket_begin_;
    for (std::size_t p = 0; p < N; ++p) by_bucket_[next[bucket_of(patterns[p], 0)]++] = static_cast<std::uint16_t>(p);
  }

  constexpr std::string_view operator[](std::size_t p) const { return patterns_[p]; }

  // The first pattern in list order that occurs in `text`, with the position
  // of its first occurrence.
  constexpr std::optional<Match> first_occurring(std::string_view text) const {
    std::optional<Match> best;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      const auto b = bucket_of(text, i);
      if ((occupied_[b / 64] >> (b % 64) & 1u) == 0) continue;
      // A bucket holds its patterns in list order: the first that matches
      // here is the best candidate from this position.
      for (auto k = bucket_begin_[b]; k < bucket_begin_[b + 1]; ++k) {
        const std::size_t p = by_bucket_[k];
        if (best && p >= best->pattern) break;
        if (patterns_[p].size() <= text.size() - i && matches_at(text, i, patterns_[p])) {
          best = Match{p, i};
          break;
        }
      }
      if (best && best->pattern == 0) break;
    }
    return best;
  }

 private:
  // The bucket of the two bytes at `i`: the low five bits of each, which
  // tell the 32 lower-case Russian letters apart.
  static constexpr std::size_t kBuckets = 1024;
  static constexpr std::size_t bucket_of(std::string_view s, std::size_t i) {
    return (static_cast<unsigned char>(s[i]) & 0x1Fu) << 5 | (static_cast<unsigned char>(s[i + 1]) & 0x1Fu);
  }

  std::array<std::string_view, N> patterns_;
  std::array<std::uint16_t, kBuckets + 1> bucket_begin_{};  // bucket b: by_bucket_[begin[b], begin[b + 1])
  std::array<std::uint16_t, N> by_bucket_{};
  // One bit per bucket that holds a pattern: most positions of a text end
  // with a look-up in these 128 bytes.
  std::array<std::uint64_t, kBuckets / 64> occupied_{};
};

// True when `text` ends with `suffix`.
inline bool ends_with(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

// How many letters `a` and `b` share from their beginning.
constexpr std::size_t common_prefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

}  // namespace phonetize
