#include "lexexport/pronunciations.h"

#include <algorithm>
#include <cstring>

namespace lexexport {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

}  // namespace

std::string_view Pronunciations::keep(std::string_view text) {
  if (blocks_.empty() || block_size_ - block_used_ < text.size()) {
    block_size_ = std::max(kBlockSize, text.size());
    blocks_.push_back(std::make_unique<char[]>(block_size_));
    block_used_ = 0;
  }
  char* at = blocks_.back().get() + block_used_;
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  block_used_ += text.size();
  return {at, text.size()};
}

std::size_t Pronunciations::add(std::string_view word, std::string_view pronunciation) {
  key_.assign(word);
  key_ += '\0';
  key_ += pronunciation;
  if (lines_.contains(key_)) return 0;
  const std::string_view kept = keep(key_);
  lines_.insert(kept);
  const auto [at, is_new] = counts_.try_emplace(kept.substr(0, word.size()), 0);
  return ++at->second;
}

}  // namespace lexexport
