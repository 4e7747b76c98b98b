// Which stresses of a spelling the lexicon keeps, by how often the sources
// attest each: a reading that one dictionary gives once against a hundred
// times the other is a slip of that dictionary ("се+бе" 2 times, "себе+"
// 219 times), while "за+мок" and "замо+к" are both words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stresslex/source_forms.h"

namespace stresslex {

// The line between a second reading and a slip: the reading needs at least
// kMinAttestations attestations and at least kMinPercentOfMajor per cent of
// the most attested reading's.  Measured on the two Debian dictionaries
// (mueller7accent-dict and festvox-ru), summed per stressed form:
//  - A single attestation tells nothing: of the second readings attested
//    once against two or more, about half are slips ("ту+да" 1 against 36,
//    "голову+" 1 against 87, "и+дёт" 1 against 33, "ко+го" 1 against 733)
//    and half rare readings ("нача+л", "кру+гом", "а+тлас").  The one-off
//    readings go, which leaves 459 of the 960 spellings with two common
//    readings ambiguous.
//  - Of the second readings attested twice or more, all but one are words:
//    the smallest shares are "се+бе" (2 against 220, 0.9 %, a slip), then
//    "ве+сти" (3.6 %), "ре+ки" (3.7 %), "до+ма" (4.3 %), "тупи+к"/"ту+пик",
//    "зе+мли", all words.  Any line between 1 % and 3.5 % tells them
//    apart; 2 % lies between the two with room on each side, and leaves 455
//    spellings ambiguous (замок 4:20, мука 7:17, стоит 51:8, хлопок 4:5,
//    руки 51:14, слова 36:63, воды 15:79, берегу 20:11, дома 92:4).
// Readings with equal counts are all kept, however few: neither is the
// dominant one (of 312 such spellings, 298 are attested once each way).
inline constexpr std::uint32_t kMinAttestations = 2;
inline constexpr std::uint32_t kMinPercentOfMajor = 2;

// True when a reading attested `count` times stands beside the most attested
// one, attested `major` times.
bool well_attested(std::uint32_t count, std::uint32_t major);

// The readings of one spelling (the same letters, each stress once) that
// the lexicon keeps: a name's reading only where the spelling has no common
// one; of those, the most attested and every other well attested one.
// Returns their indices in `readings`, and sets `counts[i]` to the count
// that decided for each: its common attestations, or its name attestations
// for a spelling known only as a name.
std::vector<std::size_t> kept_readings(const std::vector<Attestations>& readings,
                                       std::vector<std::uint32_t>& counts);

}  // namespace stresslex
