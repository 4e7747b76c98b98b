#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexprep {

// The distinct phones of a dictionary in the order of their first
// appearance, each with the number of times it occurs.
class PhoneTable {
 public:
  // Counts one occurrence of `phone`, adding it at the end when it is new.
  void count(std::string_view phone);

  const std::vector<std::string>& names() const { return names_; }
  const std::vector<long>& counts() const { return counts_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;  // name -> position
  std::vector<std::string> names_;
  std::vector<long> counts_;
};

// Sorts `counts` into ascending order and sets `permutation` so that
// permutation[i] is the original position of the count now at position i.
// The sort is stable: among equal counts the original order is kept.  (The
// result is that of a bubble sort that swaps only a count greater than its
// successor.)
void sort_counts(std::vector<long>& counts, std::vector<std::size_t>& permutation);

}  // namespace lexprep
