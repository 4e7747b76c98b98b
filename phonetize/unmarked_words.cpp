/*
 * Copies an entry to the output, adding "+" after the vowels that get a stress here. Each stretch
 * between blanks or "_" is cut at its hyphens into parts, which are measured, then stressed on
 * their own, then looked at together from right to left, and only then written. All positions
 * count bytes of the entry, so marks already written never shift them.
 */
#include "phonetize/unmarked_words.h"

#include <algorithm>
#include <optional>

#include "phonetize/notation.h"
#include "phonetize/stress_lexicon.h"

namespace phonetize {

// Defined here because the header only declares it; the scratch's constructor and destructor
// follow it since the vector needs the complete type.
struct UnmarkedWordScratch::Part {
  std::size_t begin = 0;  // in the entry
  std::size_t end = 0;
  std::size_t core_begin = 0;  // the word without the punctuation around it
  std::size_t core_end = 0;
  std::size_t vowels = 0;
  std::size_t first_vowel = 0;  // in the entry
  bool considered = false;  // unmarked, no digit, not in capitals only
  std::optional<std::size_t> stress;  // a vowel given its stress here, in the entry
  bool guessed = false;
  bool ambiguous = false;
};

UnmarkedWordScratch::UnmarkedWordScratch() = default;
UnmarkedWordScratch::~UnmarkedWordScratch() = default;

namespace {

using Part = UnmarkedWordScratch::Part;

bool separates_words(char c) { return c == '_' || c == ' '; }

// A part without a Russian letter ends with an empty core at its end, and is not considered.
Part read_part(std::string_view entry, std::size_t begin, std::size_t end) {
  Part part;
  part.begin = begin;
  part.end = end;
  part.core_begin = begin;
  part.core_end = end;
  while (part.core_begin < end && !is_russian_letter(entry[part.core_begin])) ++part.core_begin;
  while (part.core_end > part.core_begin && !is_russian_letter(entry[part.core_end - 1])) --part.core_end;
  const std::string_view whole = entry.substr(begin, end - begin);
  // Returning early leaves considered false, so such a part is neither stressed nor reported as
  // guessed.
  if (whole.find_first_of("+\\0123456789") != std::string_view::npos) return part;
  bool lower_case = false;
  for (std::size_t i = part.core_begin; i < part.core_end; ++i) {
    const char c = entry[i];
    if (kLowerCaseLetters.has(c)) lower_case = true;
    if (is_vowel_letter(c) && part.vowels++ == 0) part.first_vowel = i;
  }
  part.considered = lower_case;
  return part;
}

// The first "ё" of the word, if any.
std::optional<std::size_t> first_yo(std::string_view entry, const Part& part) {
  for (std::size_t i = part.core_begin; i < part.core_end; ++i) {
    if (entry[i] == "ё"_ch || entry[i] == "Ё"_ch) return i;
  }
  return std::nullopt;
}

void give_stress(std::string_view entry, const UnmarkedWordRules& rules, Part& part, std::string& scratch) {
  if (!part.considered || part.vowels < 2) return;
  const std::string_view core = entry.substr(part.core_begin, part.core_end - part.core_begin);
  // A core with any other character inside skips the look-up but can still be stressed on its "ё".
  if (rules.lexicon != nullptr && std::all_of(core.begin(), core.end(), is_russian_letter)) {
    scratch.assign(core);
    for (char& c : scratch) c = to_lower_case(c);
    const auto stress = rules.lexicon->find(scratch);
    if (stress.kind == StressLexicon::Stress::Kind::kStressed) {
      // Lower-casing replaces byte for byte, so the vowel's offset in the look-up key holds in the
      // entry too.
      part.stress = part.core_begin + stress.vowel;
      return;
    }
    part.ambiguous = stress.kind == StressLexicon::Stress::Kind::kAmbiguous;
  }
  if (rules.stress_yo) {
    if (const auto yo = first_yo(entry, part)) {
      part.stress = *yo;
      return;
    }
  }
  part.guessed = true;
}

}  // namespace

void mark_unmarked_words(std::string_view entry, const UnmarkedWordRules& rules, std::string& out,
                         std::vector<GuessedSpan>& guessed, UnmarkedWordScratch& scratch) {
  // The output is emptied before the entry is read, so the entry must not be a view of it.
  out.clear();
  std::vector<Part>& parts = scratch.parts;
  std::size_t i = 0;
  while (i < entry.size()) {
    if (separates_words(entry[i])) {
      out += entry[i++];
      continue;
    }
    // One blank-separated stretch, and its parts between hyphens.
    std::size_t end = i;
    while (end < entry.size() && !separates_words(entry[end])) ++end;
    parts.clear();
    // Running up to and including the end gives a trailing hyphen an empty last part, so that
    // hyphen is written back.
    for (std::size_t begin = i; begin <= end;) {
      const std::size_t hyphen = std::min(entry.find('-', begin), end);
      parts.push_back(read_part(entry, begin, hyphen));
      give_stress(entry, rules, parts.back(), scratch.lower_case);
      begin = hyphen + 1;
    }
    // Before a part stressed here, each unmarked part of one vowel takes
    // its stress, so that the hyphen between them separates words.
    bool later_stressed = false;
    // Going from the right, one stressed part is enough to mark all one-vowel parts before it, not
    // those after.
    for (std::size_t p = parts.size(); p-- > 0;) {
      Part& part = parts[p];
      if (part.stress) {
        later_stressed = true;
      } else if (later_stressed && part.considered && part.vowels == 1) {
        part.stress = part.first_vowel;
      }
    }
    for (const Part& part : parts) {
      if (part.guessed) guessed.push_back({part.core_begin, part.core_end - part.core_begin, part.ambiguous});
      if (part.stress) {
        // In "кто-нибудь" with the stress at 7, the second part is written as bytes 4 to 7, "+",
        // then bytes 8 and 9: "нибу+дь".
        out.append(entry.substr(part.begin, *part.stress + 1 - part.begin));
        out += '+';
        out.append(entry.substr(*part.stress + 1, part.end - *part.stress - 1));
      } else {
        out.append(entry.substr(part.begin, part.end - part.begin));
      }
      if (part.end < end) out += '-';
    }
    i = end;
  }
}

}  // namespace phonetize
