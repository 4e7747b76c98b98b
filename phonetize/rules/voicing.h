// Voicing and consonant assimilation inside one word: final devoicing,
// voicing and devoicing before obstruents, softness spreading leftwards over
// dentals and velars, and long consonants.  Every rule here looks only at
// the first segment of the framed word, from position 1 up to the first "*".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "phonetize/rules/softness.h"

namespace phonetize {

// The long-soft mark: stands after a long soft consonant in place of "'".
inline constexpr char kLongSoftMark = '"';

// Position of the "*" that closes the first segment (the first "*" after
// position 1), or the length of the buffer when there is none.
std::size_t first_segment_end(std::string_view word);

// A voiced consonant at the end of the word loses its voice: дуб → дуп.
void devoice_final_consonant(std::string& word);
// Walks leftwards from the last letter of the first segment: voiced
// obstruents voice the voiceless ones before them (про+сьба → про+з'ба),
// voiceless ones devoice the voiced ones before them (ло+жка → ло+шка).
void assimilate_voicing(std::string& word);
// The same walk entered at an irregular soft or hard sign instead of the end.
void assimilate_voicing_from(std::string& word, IrregularSign sign);
// сс' → с": two equal consonants before "'" are one long soft consonant.
void merge_long_soft_consonants(std::string& word);
// Softness spreads leftwards over dentals before a soft dental (сн'эг →
// с'н'эг) and before "ч", "щ" after "н" (ко+нч'ик → ко+н'ч'ик).
void spread_softness_over_dentals(std::string& word);
// Softness spreads leftwards over velars before a soft velar: м'ахк'ий' → м'ах'к'ий'.
void spread_softness_over_velars(std::string& word);
// Doubled consonants not after a full vowel are long: ка+сса → ка+с^а,
// оч'ч'от → оч"от; "рр" stays.
void mark_long_consonants(std::string& word);

}  // namespace phonetize
