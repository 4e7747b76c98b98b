// The pronunciations written so far, word by word: a repeated one is written
// once, and each further one of a word gets its number.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lexexport {

class Pronunciations {
 public:
  // Adds `pronunciation` of `word` (a word holds no NUL byte).  Returns 0
  // when the word has that pronunciation already, else the pronunciation's
  // number among the word's (1 for its first).
  std::size_t add(std::string_view word, std::string_view pronunciation);

 private:
  // Copies text into blocks that never move, so that the sets below can
  // refer to it.
  std::string_view keep(std::string_view text);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t block_used_ = 0;
  std::size_t block_size_ = 0;
  std::unordered_set<std::string_view> lines_;                 // word, NUL, pronunciation
  std::unordered_map<std::string_view, std::size_t> counts_;  // word -> its pronunciations
  std::string key_;
};

}  // namespace lexexport
