// Which stresses of a spelling stresslex keeps, by their attestations.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "stresslex/variant_weighing.h"

namespace {

using stresslex::Attestations;

// Name attestations weigh only when no reading has a common one: {3, 7} beside {2, 0} counts 3
// against 2, {0, 5} beside {0, 1} counts 5 against 1. A lone attestation falls beside 36 although
// its share is above 2 of 100.
TEST(StresslexWeighing, KeepsTheDominantReadingAndTheWellAttestedOthers) {
  const struct {
    const char* what;
    std::vector<Attestations> readings;  // {common, name}
    // Indices into readings, in their order; counts has an entry for the dropped ones too.
    std::vector<std::size_t> kept;
    std::vector<std::uint32_t> counts;
  } cases[] = {
      {"a slip beside a hundred", {{2, 0}, {220, 0}}, {1}, {2, 220}},
      {"a single attestation", {{1, 0}, {36, 0}}, {1}, {1, 36}},
      {"two words", {{4, 0}, {20, 0}}, {0, 1}, {4, 20}},
      {"right at the line: 2 of 100", {{100, 0}, {2, 0}}, {0, 1}, {100, 2}},
      {"below it: 2 of 101", {{101, 0}, {2, 0}}, {0}, {101, 2}},
      {"a tie of single attestations", {{1, 0}, {1, 0}}, {0, 1}, {1, 1}},
      {"a name beside a common word", {{0, 1}, {9, 0}}, {1}, {0, 9}},
      {"a name beside the same stress of a common word", {{3, 7}, {2, 0}}, {0, 1}, {3, 2}},
      {"names only", {{0, 5}, {0, 1}}, {0}, {5, 1}},
      {"two names", {{0, 1}, {0, 1}}, {0, 1}, {1, 1}},
      {"no attestations (a form of the word list)", {{0, 0}}, {0}, {0}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> counts;
    // This call fills counts, so it comes before the check of them.
    EXPECT_EQ(stresslex::kept_readings(c.readings, counts), c.kept) << c.what;
    EXPECT_EQ(counts, c.counts) << c.what;
  }
}

TEST(StresslexWeighing, CountsStopAtTheLargestTheFileHolds) {
  // Five below the 32-bit maximum: a wrapping sum with 10 would give 4.
  Attestations a{4294967290u, 0};
  a.add(stresslex::Reading::kCommon, 10);
  EXPECT_EQ(a.common, 4294967295u);
  a += Attestations{0, 4294967295u};
  // Both fields are full here; a wrapping 32-bit sum would give 4294967294.
  EXPECT_EQ(a.total(), 4294967295u);
}

}  // namespace
