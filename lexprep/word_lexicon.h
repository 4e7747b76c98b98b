// A word lexicon: a pronunciation dictionary with one line per pronunciation,
// a word repeated for each further one (the first is the word said alone,
// the others what it becomes beside its neighbours).  HVite reads such a
// dictionary as it stands: it gathers every line of a word as one more
// pronunciation, in any order, so the file lexprep reads is also the
// dictionary of forced alignment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/phone_set.h"
#include "lexprep/phone_table.h"

class InputFile;

namespace lexprep {

class HtkLimits;

class WordLexicon {
 public:
  // Reads the lexicon to its end (a read error shows in file.failed()).
  // Every phone of every pronunciation goes into phones() in the order of
  // first appearance; `limits`, when given, sees every word and phone as the
  // outputs name it in `spelling`.  The bytes are taken as they stand; the
  // closing "sil" line is not a word.
  void read(InputFile& file, HtkLimits* limits, phone_set::Spelling spelling);

  // The first pronunciation of `word` (as meant, escapes read), as positions
  // in phones(); null for a word the lexicon does not hold.
  const std::vector<std::size_t>* first_pronunciation(std::string_view word) const;

  const PhoneTable& phones() const { return phones_; }
  std::int64_t words() const { return static_cast<std::int64_t>(first_.size()); }
  std::int64_t pronunciations() const { return pronunciations_; }

  // As DictionaryCounts: lines, but not one a dictionary line.
  bool none_is_a_dictionary_line() const { return any_line_ && !any_dictionary_line_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::vector<std::size_t>, Hash, std::equal_to<>> first_;
  PhoneTable phones_;
  std::int64_t pronunciations_ = 0;
  bool any_line_ = false;
  bool any_dictionary_line_ = false;
};

}  // namespace lexprep
