// The pronunciations written so far, word by word: a repeated one is written
// once, and each further one of a word gets its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace lexexport {

class Pronunciations {
 public:
  // Without `numbered`, every new pronunciation is answered with 1, and the
  // words are not indexed.
  explicit Pronunciations(bool numbered) : numbered_(numbered) {}

  // Adds a lexicon line: its first `word_size` bytes are the word, which
  // holds none of the separator byte after it; the rest is the separator and
  // the pronunciation.  Returns 0 when the word has that pronunciation
  // already, else the pronunciation's number among the word's (1 for its
  // first).
  std::size_t add(std::string_view line, std::size_t word_size);

 private:
  struct NoCount {};
  // An open-addressing hash index of texts kept in the blocks below.  A
  // slot without data is free.
  template <typename Count>
  class Index {
   public:
    struct Slot {
      const char* data = nullptr;
      std::uint32_t size = 0;
      std::uint32_t hash = 0;
      [[no_unique_address]] Count count{};
    };
    // The slot of `key`, or the free slot where it goes.
    Slot& find(std::string_view key, std::uint32_t hash);
    // Takes the free slot returned by find() for `kept`, which stays where
    // it is; the slot is not to be used afterwards.
    void fill(Slot& slot, std::string_view kept, std::uint32_t hash);

   private:
    void grow();
    std::vector<Slot> slots_ = std::vector<Slot>(1024);
    std::size_t used_ = 0;
  };

  // Copies `text` into blocks that never move.
  std::string_view keep(std::string_view text);

  bool numbered_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t block_used_ = 0;
  std::size_t block_size_ = 0;
  Index<NoCount> lines_;
  Index<std::size_t> words_;
};

}  // namespace lexexport
