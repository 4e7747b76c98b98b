#include "phonetize/rules/voicing.h"

#include <vector>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

// Voiced obstruents that lose their voice at the end of a word or before a
// voiceless one.
constexpr LetterClass kDevoicing{"дзбгжв"_cp};
// Voiced obstruents that voice a voiceless one before them ("в" does not).
constexpr LetterClass kVoicing{"дзбгж"_cp};

char voiceless_of(char c) { return counterpart(c, kVoicedPartners, kVoiceless); }
char voiced_of(char c) { return counterpart(c, kVoiceless, kVoicedPartners); }

// The last position of the first segment (E), or 0 when the segment is empty.
std::size_t last_of_first_segment(std::string_view word) {
  const auto end = first_segment_end(word);
  return end > 1 ? end - 1 : 0;
}

// Position i - 1, or i - 2 when i - 1 holds the softness mark of that consonant.
std::size_t consonant_before(std::string_view word, std::size_t i) {
  return i >= 2 && word[i - 1] == '\'' ? i - 2 : i - 1;
}

// Devoices the voiced consonants standing left of the voiceless one at
// `obstruent`, one after another; returns the first position that is not one.
std::size_t devoice_leftwards(std::string& word, std::size_t obstruent) {
  auto i = consonant_before(word, obstruent);
  while (i > 0 && is_one_of(word[i], kDevoicing)) {
    word[i] = voiceless_of(word[i]);
    i = consonant_before(word, i);
  }
  return i;
}

// The voicing walk from position `i` leftwards to the leading "*".
void walk_voicing(std::string& word, std::size_t i) {
  while (i > 0) {
    const char c = word[i];
    if (c == '\'') {
      --i;
    } else if (is_one_of(c, kVoicing)) {
      i = consonant_before(word, i);
      if (is_one_of(word[i], kVoiceless)) word[i] = voiced_of(word[i]);
    } else if (is_one_of(c, kVoiceless)) {
      i = devoice_leftwards(word, i);
    } else {
      --i;
    }
  }
}

// The leftward scan shared by the two softness-spreading rules: at every "'"
// whose consonant qualifies, each `spreading` letter standing directly
// before that consonant gets "'" too, in a chain.  The scan reads only what
// lies left of the marks it has placed, so the marks are collected and
// written in one pass at the end.
template <typename Qualifies>
void spread_softness(std::string& word, const LetterClass& spreading, Qualifies qualifies) {
  std::vector<std::size_t> marks;  // each "'" goes before word[mark]; descending
  for (auto i = last_of_first_segment(word); i > 0; --i) {
    if (word[i] != '\'' || !qualifies(word, i - 1)) continue;
    auto consonant = i - 1;
    while (consonant > 0 && is_one_of(word[consonant - 1], spreading)) {
      marks.push_back(consonant);
      --consonant;
    }
    // A qualifying consonant at the very start (an unframed word) ends the scan.
    if (consonant == 0) break;
    i = consonant;
  }
  if (marks.empty()) return;
  std::string out;
  out.reserve(word.size() + marks.size());
  std::size_t copied = 0;
  for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
    out.append(word, copied, *mark - copied);
    out += '\'';
    copied = *mark;
  }
  out.append(word, copied);
  word = std::move(out);
}

// The first segment ends at the first "*" after position 1; no rule here
// writes a "*" before it, so the scan stops at the first one it meets.
bool in_first_segment(const RemovingScan& scan) { return !scan.at_end() && scan.ahead(0) != '*'; }

}  // namespace

std::size_t first_segment_end(std::string_view word) {
  const auto end = word.find('*', 1);
  return end == npos ? word.size() : end;
}

void devoice_final_consonant(std::string& word) {
  const auto last = last_of_first_segment(word);
  if (last == 0) return;
  if (is_one_of(word[last], kDevoicing)) {
    word[last] = voiceless_of(word[last]);
  } else if (word[last] == '\'' && is_one_of(word[last - 1], kDevoicing)) {
    word[last - 1] = voiceless_of(word[last - 1]);
  }
}

void assimilate_voicing(std::string& word) { walk_voicing(word, last_of_first_segment(word)); }

void assimilate_voicing_from(std::string& word, IrregularSign sign) {
  if (last_of_first_segment(word) == 0 || sign.position == 0 || sign.position >= word.size()) return;
  if (sign.acts_as == IrregularSign::ActsAs::voiceless_obstruent) {
    walk_voicing(word, devoice_leftwards(word, sign.position));
  } else {
    walk_voicing(word, sign.position);
  }
}

void merge_long_soft_consonants(std::string& word) {
  // Nothing changes before the first merge: the scan starts there.
  const std::size_t end = first_segment_end(word);
  std::size_t first = 2;
  while (first < end && !(word[first] == '\'' && word[first - 2] == word[first - 1])) ++first;
  if (first >= end) return;
  RemovingScan scan(word, first);
  // In a word without its closing "*" the scan stops at the end of the text:
  // there each merge could leave another "'" behind the end to merge with.
  while (in_first_segment(scan) && !scan.past_text()) {
    if (scan.ahead(0) == '\'' && scan.behind(2) == scan.behind(1)) {
      // сс' → с": one consonant goes, the mark becomes the long one.
      scan.set_ahead(0, kLongSoftMark);
      scan.remove_behind(2);
    }
    scan.keep();
  }
}

void spread_softness_over_dentals(std::string& word) {
  spread_softness(word, kDentals, [](std::string_view w, std::size_t consonant) {
    const char x = w[consonant];
    return is_one_of(x, kDentals) || ((x == "ч"_ch || x == "щ"_ch) && consonant > 0 && w[consonant - 1] == "н"_ch);
  });
}

void spread_softness_over_velars(std::string& word) {
  spread_softness(word, kVelars,
                  [](std::string_view w, std::size_t consonant) { return is_one_of(w[consonant], kVelars); });
}

void mark_long_consonants(std::string& word) {
  // Up to the first removal the letters are rewritten in place.
  const std::size_t end = first_segment_end(word);
  std::size_t i = 1;
  for (; i < end; ++i) {
    if (is_one_of(word[i - 1], kFullVowels)) continue;
    if (word[i] == word[i - 1] && word[i] != "р"_ch) word[i] = '^';
    if (word[i] == '\'' && i + 2 < word.size() && word[i + 1] == word[i - 1] && word[i + 2] == '\'') break;
  }
  if (i >= end) return;
  RemovingScan scan(word, i);
  while (in_first_segment(scan)) {
    const char previous = scan.behind(1);
    if (is_one_of(previous, kFullVowels)) {
      scan.keep();
      continue;
    }
    if (scan.ahead(0) == previous && previous != "р"_ch) scan.set_ahead(0, '^');
    // A soft consonant written twice, each time with its mark: ч'ч' → ч".
    if (scan.ahead(0) == '\'' && scan.position() + 2 < scan.size() && scan.ahead(1) == previous &&
        scan.ahead(2) == '\'') {
      scan.set_ahead(2, kLongSoftMark);
      scan.remove(2);
    }
    scan.keep();
  }
}

}  // namespace phonetize
