// The unstressed parts of hyphenated words: the enclitic particles after a
// hyphen, the proclitic "кое-", and the compound prepositions whose stress
// falls on their second part.
//
// A particle written after a hyphen ("кто-нибудь", "где-то", "какой-либо",
// "скажи-ка", "всё-таки") has no stress of its own: the word is said with
// its host's stress alone, "кто+нибудь", whatever a dictionary lists for
// "нибудь" on its own ("ни+будь").  "кое-" before a pronoun or an adverb
// ("кое-что", "кое-как", "кое-где") is unstressed too, and the stress is the
// host's: "кое-что+".  The compound prepositions "из-за" and "из-под" are
// stressed on their second part, "из-за+", "из-по+д".
//
// The word stage glues a hyphen particle to the stressed word before it
// only in the spelling its own table of particles holds, stressed as the
// first-vowel rule stresses it ("-либо" as "ли+бо"), except "нибудь", which
// it knows as "нибу+дь": a particle after a stressed host is written with
// the mark the word stage expects, and loses it when glued.
//
// The words are lower-case Windows-1251 letters without marks.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "common/cp1251.h"

namespace phonetize {

using namespace cp1251::literals;

struct EncliticParticle {
  std::string_view particle;
  // The letter after which the word stage wants the mark to glue the
  // particle to a stressed host; npos: none, the first-vowel rule gives it.
  std::size_t glue_mark = std::string::npos;
};

// The particles said with the word before the hyphen.  "-с" (the polite
// "да-с") has no vowel and is left out.
inline constexpr EncliticParticle kEncliticParticles[] = {
    {"нибудь"_cp, 3}, {"либо"_cp}, {"то"_cp}, {"ка"_cp}, {"таки"_cp}, {"де"_cp},
};

// The unstressed first parts said with the word after the hyphen.
inline constexpr std::string_view kUnstressedFirstParts[] = {"кое"_cp};

// Hyphenated prepositions of one-vowel parts and the part that carries
// their stress, counted from 0.
struct HyphenatedPreposition {
  std::string_view first;
  std::string_view second;
  std::size_t stressed_part = 1;
};
inline constexpr HyphenatedPreposition kHyphenatedPrepositions[] = {
    {"из"_cp, "за"_cp},
    {"из"_cp, "под"_cp},
};

// The adverbs of "по-" and a possessive pronoun are stressed on the first
// vowel of the pronoun's stem, "по-мо+ему", "по-сво+ему", where the pronoun
// alone is stressed on its ending, "моему+".  Their "по" is unstressed, as
// the first part of a hyphenated preposition.
inline constexpr HyphenatedPreposition kPossessiveAdverbs[] = {
    {"по"_cp, "моему"_cp},
    {"по"_cp, "твоему"_cp},
    {"по"_cp, "своему"_cp},
};

// The particle `part` is, when it is one after a hyphen.
const EncliticParticle* enclitic_particle(std::string_view part);
// Whether `part`, the first of a hyphenated word, is unstressed before its host.
bool is_unstressed_first_part(std::string_view part);
// The part that carries the stress of the hyphenated preposition (or
// possessive adverb) `first`-`second`.
std::optional<std::size_t> stressed_part_of_preposition(std::string_view first, std::string_view second);

}  // namespace phonetize
