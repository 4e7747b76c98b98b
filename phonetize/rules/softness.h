// Softness: moves what the vowel letters and the soft and hard signs say
// about the consonant before them onto the consonant itself ("'" after a soft
// consonant, "й" where a vowel letter stands for two sounds), and leaves only
// hard-series vowel letters behind.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace phonetize {

// A soft or hard sign that stands where no rule applies (after "й", before a
// letter it cannot soften, ...).  It stays in the word; the voicing walk starts
// at it and either steps over it or treats it as a voiceless obstruent, so
// that the voiced consonants before it are devoiced.
struct IrregularSign {
  enum class ActsAs { ordinary_character, voiceless_obstruent };
  std::size_t position;
  ActsAs acts_as;
  friend bool operator==(const IrregularSign&, const IrregularSign&) = default;
};

// The softness rules each work on the whole framed buffer.  Those that meet
// signs answer the first irregular one they find and then stop.

// "ь" before a consonant or at the end of the word: мать → мат', мышь → мыш*.
std::optional<IrregularSign> soften_before_soft_sign(std::string& word);
// "я", "ё", "ю", "е", "и": "'" after a paired consonant, "й" at the start of
// the word or after a vowel, the hard-series letter in their place.
void rewrite_soft_series_vowels(std::string& word);
// "ь" before a vowel: пью+ → п'йу+.
std::optional<IrregularSign> rewrite_soft_sign_before_vowel(std::string& word);
// "ъ": объё+м → об'йо+м, съе+л → сйэ+л.
std::optional<IrregularSign> rewrite_hard_sign(std::string& word);
// "'" after every "ч", "щ" and "й".
void mark_always_soft_consonants(std::string& word);

}  // namespace phonetize
