// Deterministic generator of realistic stressed Russian word lists in
// Windows-1251, for benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

enum class EntryKind { kWord, kPhrase, kNumber, kAbbreviation, kLoanword, kSeveralStresses };

// Share of each kind of entry in a generated list, in percent (they add up
// to 100).  A word is half the time one of about ninety common words and
// half the time made of one to four syllables from onset, vowel and coda
// tables, a third of those with an ending ("-ого", "-ться", ...).  In a
// phrase each word is preceded by a preposition with chance 1/5, by a
// particle with chance 1/10, or replaced by a hyphenated word ("кто+-то")
// with chance 1/10; only its first word keeps a stress mark.  Numbers are in
// equal parts large cardinals (up to nine digits), small cardinals, ordinals
// with an ending, decimal fractions and common fractions before a word.
struct Mix {
  int word = 55;              // one stressed word, real or made of syllables
  int phrase = 25;            // 2 to 5 words joined by "_", with prepositions and particles
  int number = 8;             // cardinals, ordinals ("5-ый"), fractions ("3,25", "2/3")
  int abbreviation = 4;       // capitals spelled out ("МГУ") or lower-cased ("Москва")
  int loanword = 6;           // words whose consonant stays hard before "е"
  int several_stresses = 2;   // set aside by phonetize
};

class WordListGenerator {
 public:
  explicit WordListGenerator(std::uint64_t seed, Mix mix = {}) : state_(seed ? seed : 1), mix_(mix) {}

  // Appends one entry (without line feed) of a kind drawn by the mix.
  void append_entry(std::string& out);
  // Appends one entry of the given kind.
  void append_entry(EntryKind kind, std::string& out);
  // Appends a phrase of at least `bytes` bytes: phrases joined by "_", only
  // the first of them with its stress mark.
  void append_long_phrase(std::size_t bytes, std::string& out);

 private:
  std::uint64_t next();  // xorshift64*: the same sequence on every platform
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  void append_word(std::string& out);
  void append_made_up_word(std::string& out);

  std::uint64_t state_;
  Mix mix_;
};

}  // namespace bench
