/*
 * Finds and rewrites "ё" in Windows-1251 words, where a letter is one byte, so indices hold across
 * both spellings. The stress rule starts from those positions and asks the caller's lookup only
 * about compounds with a single "ё".
 */
#include "stresslex/yo_spellings.h"

#include "phonetize/stress/lexicon_format.h"

namespace stresslex {

namespace lexicon_format = phonetize::lexicon_format;

std::vector<std::size_t> yo_positions(std::string_view letters) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (lexicon_format::is_yo(letters[i])) positions.push_back(i);
  }
  return positions;
}

std::string ye_spelling(std::string_view letters) {
  std::string ye(letters);
  for (char& c : ye) {
    if (lexicon_format::is_yo(c)) c = "е"_ch;
  }
  return ye;
}

bool spells_with_ye(std::string_view yo, std::string_view ye) {
  if (yo.size() != ye.size() || yo == ye) return false;
  for (std::size_t i = 0; i < yo.size(); ++i) {
    // Equal strings were turned away above, so passing this loop means at least one "ё" was
    // replaced.
    if (yo[i] != ye[i] && !(lexicon_format::is_yo(yo[i]) && lexicon_format::is_ye(ye[i]))) return false;
  }
  return true;
}

std::size_t word_list_stress(const std::string& letters,
                             const std::function<std::size_t(const std::string&)>& stress_of) {
  const std::vector<std::size_t> yo = yo_positions(letters);
  if (yo.empty()) return std::string::npos;
  if (yo.size() > 1) return yo.back();
  for (const std::string_view first : kUnstressedYoFirstParts) {
    if (!letters.starts_with(first)) continue;
    const std::string_view second = std::string_view(letters).substr(first.size());
    bool vowel = false;
    for (const char c : second) vowel |= lexicon_format::is_vowel(c);
    if (!vowel) break;  // the numeral itself, "трёх": stressed on its "ё"
    for (const std::string_view relative_first : kRelativeFirstParts) {
      const std::string relative = std::string(relative_first) + std::string(second);
      const std::size_t stressed = stress_of(relative);
      // npos is the largest value and would pass the second test alone. A relative stressed in its
      // own first part tells nothing about the second.
      if (stressed != std::string::npos && stressed >= relative_first.size()) {
        // For "четырёхэтажный", "двухэта+жный" gives 6, hence 7 + (6 - 4) = 9, the "а".
        return first.size() + (stressed - relative_first.size());
      }
    }
    // Leaving the loop instead would stress the numeral's "ё".
    return std::string::npos;
  }
  return yo.front();
}

}  // namespace stresslex
