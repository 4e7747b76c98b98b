#include "lexprep/phone_table.h"

#include <algorithm>
#include <numeric>

namespace lexprep {

void PhoneTable::count(std::string_view phone) {
  const auto found = index_.find(phone);
  if (found != index_.end()) {
    ++counts_[found->second];
    return;
  }
  index_.emplace(std::string(phone), names_.size());
  names_.emplace_back(phone);
  counts_.push_back(1);
}

void sort_counts(std::vector<long>& counts, std::vector<std::size_t>& permutation) {
  permutation.resize(counts.size());
  std::iota(permutation.begin(), permutation.end(), std::size_t{0});
  std::stable_sort(permutation.begin(), permutation.end(),
                   [&counts](std::size_t a, std::size_t b) { return counts[a] < counts[b]; });
  std::vector<long> sorted(counts.size());
  for (std::size_t i = 0; i < permutation.size(); ++i) sorted[i] = counts[permutation[i]];
  counts = std::move(sorted);
}

}  // namespace lexprep
