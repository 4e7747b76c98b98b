/*
 * Numbers phones by first appearance and orders their counts. A phone's position indexes both
 * names_ and counts_, so the two grow together; sort_counts reorders only the counts and reports
 * the permutation that leads back to the names.
 */
#include "lexprep/phone_table.h"

#include <algorithm>
#include <numeric>

namespace lexprep {

std::size_t PhoneTable::count(std::string_view phone) {
  // An empty phone goes to the map, because short_key reads its first byte.
  if (!phone.empty() && phone.size() <= 2) {
    auto& slot = short_index_[short_key(phone)];
    if (slot != 0) {
      ++counts_[slot - 1];
      return slot - 1;
    }
    // Writes through the reference into short_index_: the first phone stores 1, since 0 means
    // unseen.
    slot = static_cast<std::uint32_t>(names_.size() + 1);
  } else if (const auto found = index_.find(phone); found != index_.end()) {
    ++counts_[found->second];
    return found->second;
  } else {
    index_.emplace(std::string(phone), names_.size());
  }
  names_.emplace_back(phone);
  counts_.push_back(1);
  return names_.size() - 1;
}

void sort_counts(std::vector<std::int64_t>& counts, std::vector<std::size_t>& permutation) {
  permutation.resize(counts.size());
  std::iota(permutation.begin(), permutation.end(), std::size_t{0});
  std::stable_sort(permutation.begin(), permutation.end(),
                   [&counts](std::size_t a, std::size_t b) { return counts[a] < counts[b]; });
  std::vector<std::int64_t> sorted(counts.size());
  // Counts 5, 2, 2 give the permutation 1, 2, 0 and the sorted counts 2, 2, 5.
  for (std::size_t i = 0; i < permutation.size(); ++i) sorted[i] = counts[permutation[i]];
  counts = std::move(sorted);
}

}  // namespace lexprep
