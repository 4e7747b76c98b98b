/*
 * Answers how a part of a hyphenated word is stressed by linear search in the header's constant
 * tables, comparing bytes exactly, so a capital letter or a mark prevents a match.
 */
#include "phonetize/stress/particles.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace phonetize {

const EncliticParticle* enclitic_particle(std::string_view part) {
  const auto* found = std::find_if(std::begin(kEncliticParticles), std::end(kEncliticParticles),
                                   [part](const EncliticParticle& p) { return p.particle == part; });
  // Points into the constant table, so the caller does not own it.
  return found == std::end(kEncliticParticles) ? nullptr : found;
}

bool is_unstressed_first_part(std::string_view part) {
  return std::find(std::begin(kUnstressedFirstParts), std::end(kUnstressedFirstParts), part) !=
         std::end(kUnstressedFirstParts);
}

std::optional<std::size_t> stressed_part_of_preposition(std::string_view first, std::string_view second) {
  // Spans let one loop walk two arrays of different lengths; "из" and "под" give 1.
  for (const auto& table : {std::span<const HyphenatedPreposition>(kHyphenatedPrepositions),
                            std::span<const HyphenatedPreposition>(kPossessiveAdverbs)}) {
    for (const HyphenatedPreposition& preposition : table) {
      if (preposition.first == first && preposition.second == second) return preposition.stressed_part;
    }
  }
  return std::nullopt;
}

}  // namespace phonetize
