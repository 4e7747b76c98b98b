/*
 * Tells whether a lexicon line is new and, when numbering, which pronunciation of its word it is.
 * Each new line is copied once into a block, and both indexes point into that copy, the word being
 * its first bytes. An index is used in two steps, find() and then fill() on the free slot it gave,
 * with no other change to that index between them.
 */
#include "lexexport/pronunciations.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace lexexport {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

std::uint32_t hash_of(std::string_view text) {
  const std::uint64_t h = std::hash<std::string_view>{}(text);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

template <typename Count>
typename Pronunciations::Index<Count>::Slot& Pronunciations::Index<Count>::find(std::string_view key,
                                                                                std::uint32_t hash) {
  // The slot count starts at 1024 and only doubles, so it stays a power of two and the mask works
  // as a remainder.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    // Nothing is ever removed, so a free slot proves the key absent; fill() keeps some slots free,
    // which ends the loop.
    if (slot.data == nullptr) return slot;
    if (slot.hash == hash && slot.size == key.size() && std::memcmp(slot.data, key.data(), key.size()) == 0) {
      return slot;
    }
  }
}

template <typename Count>
void Pronunciations::Index<Count>::fill(Slot& slot, std::string_view kept, std::uint32_t hash) {
  slot.data = kept.data();
  slot.size = static_cast<std::uint32_t>(kept.size());
  slot.hash = hash;
  // At most seven slots in ten are taken, so that a search ends soon.
  if (++used_ * 10 >= slots_.size() * 7) grow();
}

template <typename Count>
void Pronunciations::Index<Count>::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.data == nullptr) continue;
    // The old keys are all different, so the stored hash is enough to place them and no text is
    // compared.
    std::size_t at = slot.hash & mask;
    while (slots_[at].data != nullptr) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

std::string_view Pronunciations::keep(std::string_view text) {
  // What is left of the last block is given up when the text does not fit; a text above the block
  // size gets a block of its own length.
  if (blocks_.empty() || block_size_ - block_used_ < text.size()) {
    block_size_ = std::max(kBlockSize, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block_size_));
    block_used_ = 0;
  }
  char* at = blocks_.back().get() + block_used_;
  std::memcpy(at, text.data(), text.size());
  block_used_ += text.size();
  return {at, text.size()};
}

std::size_t Pronunciations::add(std::string_view line, std::size_t word_size) {
  const std::uint32_t line_hash = hash_of(line);
  auto& slot = lines_.find(line, line_hash);
  if (slot.data != nullptr) return 0;
  const std::string_view kept = keep(line);
  lines_.fill(slot, kept, line_hash);
  if (!numbered_) return 1;

  const std::string_view word = kept.substr(0, word_size);
  const std::uint32_t word_hash = hash_of(word);
  auto& entry = words_.find(word, word_hash);
  if (entry.data != nullptr) return ++entry.count;
  // Set before fill(), which may move the slots and carries the count along.
  entry.count = 1;
  words_.fill(entry, word, word_hash);
  return 1;
}

}  // namespace lexexport
