#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/htk_names.h"

namespace lexprep {

// The distinct phones of a dictionary in the order of their first
// appearance, each with the number of times it occurs.
class PhoneTable {
 public:
  // Counts one occurrence of `phone`, adding it at the end when it is new.
  // Returns its position.
  std::size_t count(std::string_view phone);

  // The fast path for a phone as a dictionary writes it: when `written` is
  // one or two bytes that read as themselves (no backslash, no NUL, no
  // leading quote) and that phone is already in the table, counts it and
  // returns its position.
  std::optional<std::size_t> count_if_known(std::string_view written) {
    if (written.empty() || written.size() > 2 || !htk::reads_as_itself(written)) return std::nullopt;
    const auto slot = short_index_[short_key(written)];
    if (slot == 0) return std::nullopt;
    ++counts_[slot - 1];
    return slot - 1;
  }

  const std::vector<std::string>& names() const { return names_; }
  const std::vector<std::int64_t>& counts() const { return counts_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  // Names of one or two bytes (nearly every phone) are found by their bytes
  // in a direct table: position + 1, or 0 when not seen yet.  A name holds no
  // NUL byte, so the one-byte name "a" and the two-byte names differ.
  static std::size_t short_key(std::string_view name) {
    return static_cast<unsigned char>(name[0]) |
           (name.size() == 2 ? static_cast<std::size_t>(static_cast<unsigned char>(name[1])) << 8 : 0);
  }
  std::vector<std::uint32_t> short_index_ = std::vector<std::uint32_t>(1 << 16);
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;  // longer names -> position
  std::vector<std::string> names_;
  std::vector<std::int64_t> counts_;
};

// Sorts `counts` into ascending order and sets `permutation` so that
// permutation[i] is the original position of the count now at position i.
// The sort is stable: among equal counts the original order is kept.  (The
// result is that of a bubble sort that swaps only a count greater than its
// successor.)
void sort_counts(std::vector<std::int64_t>& counts, std::vector<std::size_t>& permutation);

}  // namespace lexprep
