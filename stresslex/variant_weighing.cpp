/*
 * Judges a spelling's readings by one kind of attestation, finds the highest count, then keeps the
 * readings that stand up to it.
 */
#include "stresslex/variant_weighing.h"

#include <algorithm>

namespace stresslex {

bool well_attested(std::uint32_t count, std::uint32_t major) {
  if (count >= major) return true;
  // Cross-multiplied in 64 bits, so nothing is rounded or overflows: 2 against 100 passes (200 >=
  // 200), 2 against 101 does not.
  return count >= kMinAttestations &&
         static_cast<std::uint64_t>(count) * 100 >= static_cast<std::uint64_t>(major) * kMinPercentOfMajor;
}

std::vector<std::size_t> kept_readings(const std::vector<Attestations>& readings,
                                       std::vector<std::uint32_t>& counts) {
  const bool common = std::any_of(readings.begin(), readings.end(), [](const Attestations& a) { return a.common > 0; });
  counts.assign(readings.size(), 0);
  std::uint32_t major = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    counts[i] = common ? readings[i].common : readings[i].name;
    major = std::max(major, counts[i]);
  }
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    // Without any attestation every reading stays; otherwise a zero count drops out.
    if (major == 0 || (counts[i] > 0 && well_attested(counts[i], major))) kept.push_back(i);
  }
  return kept;
}

}  // namespace stresslex
