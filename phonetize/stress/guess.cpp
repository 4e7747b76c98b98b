#include "phonetize/stress/guess.h"

#include <algorithm>
#include <array>
#include <utility>

#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"

namespace phonetize {
namespace {

constexpr std::size_t kMaxEnding = 9;     // letters packed into an ending key, six bits each
constexpr std::size_t kMaxClass = 15;     // stresses counted from the end fit in four bits
constexpr std::size_t kMaxStemWord = 255;  // stresses are kept in one byte

bool is_vowel(char c) { return kVowelLetters.has(c); }

std::size_t count_vowels(std::string_view word) {
  return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), is_vowel));
}

// Six bits for a letter of an ending: the lower-case Russian letters and
// the hyphen have codes of their own, every other byte shares one.
std::uint64_t letter_code(char c) {
  // Plain char may be signed, so the range test below needs the unsigned value.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0xE0) return byte - 0xE0 + 1;  // а to я: 1 to 32
  if (c == "ё"_ch) return 33;
  if (c == '-') return 34;
  // Endings that differ only in such bytes get the same key and are counted together.
  return 63;
}

// The last `length` letters of `word` and their number in one key (58 bits).
std::uint64_t ending_key(std::string_view word, std::size_t length) {
  std::uint64_t key = 0;
  for (const char c : word.substr(word.size() - length)) key = (key << 6) | letter_code(c);
  // Nine letters fill bits 0 to 53, so the length goes above them. The constructor builds its keys
  // in this same layout; change both together or lookups stop matching.
  return key | (static_cast<std::uint64_t>(length) << 54);
}

// Sorts 64-bit values by their 16-bit digits, lowest first (a few values
// by comparisons).  A digit that every value shares leaves the order as it
// is and is skipped: the short endings fill only the lower digits.
void radix_sort(std::vector<std::uint64_t>& values) {
  if (values.size() < (1 << 16)) {
    std::sort(values.begin(), values.end());
    return;
  }
  std::vector<std::uint64_t> buffer(values.size());
  std::vector<std::size_t> start(1 << 16);
  for (unsigned shift = 0; shift < 64; shift += 16) {
    std::fill(start.begin(), start.end(), 0);
    for (const std::uint64_t v : values) ++start[(v >> shift) & 0xFFFF];
    if (start[(values.front() >> shift) & 0xFFFF] == values.size()) continue;
    std::size_t sum = 0;
    for (std::size_t& s : start) sum += std::exchange(s, sum);
    for (const std::uint64_t v : values) buffer[start[(v >> shift) & 0xFFFF]++] = v;
    values.swap(buffer);
  }
}

// The endings of `length` letters of the forms long enough, each with its
// form's stress, sorted.  `classes` holds each form's stress counted in
// vowels from the end, 0 where that is too far for four bits (the form
// teaches no ending).
std::vector<std::uint64_t> sorted_endings(const std::vector<std::string>& letters,
                                          const std::vector<std::uint8_t>& classes, std::size_t length) {
  std::vector<std::uint64_t> endings;
  std::size_t count = 0;
  for (std::size_t f = 0; f < letters.size(); ++f) count += classes[f] != 0 && letters[f].size() >= length;
  endings.reserve(count);
  for (std::size_t f = 0; f < letters.size(); ++f) {
    if (classes[f] != 0 && letters[f].size() >= length) {
      endings.push_back((ending_key(letters[f], length) << 4) | classes[f]);
    }
  }
  radix_sort(endings);
  return endings;
}

// Appends to the table of endings the endings of `sorted` (as
// sorted_endings gives them): each ending once, the number of forms with it
// and its stresses from the most frequent down.
void append_ending_counts(const std::vector<std::uint64_t>& sorted, std::vector<std::uint64_t>& keys,
                          std::vector<std::uint32_t>& forms, std::vector<std::uint64_t>& rankings) {
  for (std::size_t begin = 0; begin < sorted.size();) {
    const std::uint64_t key = sorted[begin] >> 4;
    std::array<std::uint32_t, kMaxClass + 1> counts{};
    std::size_t end = begin;
    for (; end < sorted.size() && (sorted[end] >> 4) == key; ++end) ++counts[sorted[end] & 15];
    std::array<std::uint8_t, kMaxClass> classes{};
    std::size_t n = 0;
    for (std::size_t c = 1; c <= kMaxClass; ++c) {
      if (counts[c] > 0) classes[n++] = static_cast<std::uint8_t>(c);
    }
    // Most frequent first; of equal counts the stress nearer the end (an
    // insertion sort: there are few).
    for (std::size_t i = 1; i < n; ++i) {
      for (std::size_t j = i; j > 0 && counts[classes[j]] > counts[classes[j - 1]]; --j) {
        std::swap(classes[j], classes[j - 1]);
      }
    }
    std::uint64_t ranking = 0;
    for (std::size_t i = n; i-- > 0;) ranking = (ranking << 4) | classes[i];
    keys.push_back(key);
    forms.push_back(static_cast<std::uint32_t>(end - begin));
    rankings.push_back(ranking);
    begin = end;
  }
}

// The byte index of the `k`-th vowel from the end (1 = the last), or npos.
std::size_t vowel_from_end(std::string_view word, std::size_t k) {
  for (std::size_t i = word.size(); i-- > 0;) {
    // `k` must be at least 1: zero would wrap round at the first vowel and match nothing.
    if (is_vowel(word[i]) && --k == 0) return i;
  }
  return npos;
}

// Puts "+" after the stressed vowel: "мама" with index 1 gives "ма+ма".
std::string marked(std::string_view letters, std::size_t stressed) {
  std::string text(letters);
  text.insert(stressed + 1, 1, '+');
  return text;
}

}  // namespace

StressGuessModel::StressGuessModel(std::vector<StressedWord> forms, const StressGuessThresholds& thresholds)
    : thresholds_(thresholds) {
  thresholds_.max_ending = std::min(thresholds_.max_ending, kMaxEnding);
  std::erase_if(forms, [](const StressedWord& form) {
    return form.letters.size() > kMaxStemWord || form.stressed >= form.letters.size() ||
           !is_vowel(form.letters[form.stressed]) || count_vowels(form.letters) < 2;
  });
  std::sort(forms.begin(), forms.end(), [](const StressedWord& a, const StressedWord& b) {
    const int order = a.letters.compare(b.letters);
    return order != 0 ? order < 0 : a.stressed < b.stressed;
  });
  // Each spelling once; a spelling with two stresses not at all.  The forms
  // are freed as soon as they are taken over.
  letters_.reserve(forms.size());
  stressed_.reserve(forms.size());
  for (std::size_t begin = 0; begin < forms.size();) {
    std::size_t end = begin + 1;
    bool one_stress = true;
    while (end < forms.size() && forms[end].letters == forms[begin].letters) {
      one_stress &= forms[end].stressed == forms[begin].stressed;
      ++end;
    }
    if (one_stress) {
      stressed_.push_back(static_cast<std::uint8_t>(forms[begin].stressed));
      letters_.push_back(std::move(forms[begin].letters));
    }
    begin = end;
  }
  std::vector<StressedWord>().swap(forms);

  // Every ending of every form with the form's stress, counted from the end,
  // one length at a time.  A key holds its length above its letters, so the
  // endings of one length all sort before those of the next, and appending
  // the lengths in order gives the table sorted.
  std::vector<std::uint8_t> classes(letters_.size());
  for (std::size_t f = 0; f < letters_.size(); ++f) {
    const std::size_t stress_class = count_vowels(std::string_view(letters_[f]).substr(stressed_[f]));
    if (stress_class <= kMaxClass) classes[f] = static_cast<std::uint8_t>(stress_class);
  }
  for (std::size_t length = 1; length <= thresholds_.max_ending; ++length) {
    append_ending_counts(sorted_endings(letters_, classes, length), ending_keys_, ending_forms_, ending_ranking_);
  }
  ending_keys_.shrink_to_fit();
  ending_forms_.shrink_to_fit();
  ending_ranking_.shrink_to_fit();
}

bool StressGuessModel::guess_from_stem(std::string_view word, StressGuess& out, std::size_t& after) const {
  if (letters_.empty() || word.size() > kMaxStemWord) return false;
  // In sorted order the longest common beginning with any form is found at one of the two
  // neighbours of the word's place, so only those are compared.
  const auto at = std::lower_bound(letters_.begin(), letters_.end(), word,
                                   [](const std::string& a, std::string_view b) { return a < b; });
  std::size_t stem = 0;
  if (at != letters_.end()) stem = common_prefix(*at, word);
  if (at != letters_.begin()) stem = std::max(stem, common_prefix(*(at - 1), word));
  const std::size_t after_stem = word.size() - stem;
  // With the default thresholds, "зазубрился" against "зазубрить" shares 7 letters and leaves 3,
  // and 7 is at least 3 + 3, so it passes. Four letters left would need a stem of 7.
  if (stem < thresholds_.min_stem || after_stem > thresholds_.max_after_stem ||
      stem < after_stem + thresholds_.min_stem_lead) {
    return false;
  }

  const std::string_view prefix = word.substr(0, stem);
  const auto first = std::lower_bound(letters_.begin(), letters_.end(), prefix,
                                      [](const std::string& a, std::string_view b) { return a < b; });
  // Forms that begin with the stem stand together from `first` on, so their end can be found by
  // bisection.
  const auto last = std::partition_point(first, letters_.end(),
                                         [&](const std::string& a) { return a.starts_with(prefix); });
  std::array<std::uint32_t, kMaxStemWord + 1> counts{};
  const auto begin = static_cast<std::size_t>(first - letters_.begin());
  const auto end = static_cast<std::size_t>(last - letters_.begin());
  std::size_t on_stem = 0;
  for (std::size_t f = begin; f < end; ++f) {
    if (stressed_[f] < stem) {
      ++counts[stressed_[f]];
      ++on_stem;
    }
  }
  // Set only when no form is stressed on the stem. If some are and some are not, the rule fails
  // too, but `after` stays 0 and the ending rule is not restricted.
  if (on_stem == 0 && end > begin) after = stem;
  if (on_stem != end - begin) return false;
  std::size_t best = 0;
  for (std::size_t i = 1; i < stem; ++i) {
    // On equal counts the earlier vowel wins.
    if (counts[i] > counts[best]) best = i;
  }
  if (counts[best] == 0) return false;
  // The evidence is the first form in sorted order that has the chosen stress.
  for (std::size_t f = begin; f < end; ++f) {
    if (stressed_[f] == best) {
      out.evidence = marked(letters_[f], best);
      break;
    }
  }
  out.reason = GuessReason::kStem;
  out.stressed = best;
  return true;
}

bool StressGuessModel::guess_from_ending(std::string_view word, StressGuess& out, std::size_t after) const {
  const std::size_t vowels = count_vowels(word);
  // Goes from the longest ending down; an ending that is unknown, too rare or without a usable
  // stress gives way to the next shorter one.
  for (std::size_t length = std::min(thresholds_.max_ending, word.size()); length > 0; --length) {
    const std::uint64_t key = ending_key(word, length);
    const auto at = std::lower_bound(ending_keys_.begin(), ending_keys_.end(), key);
    if (at == ending_keys_.end() || *at != key) continue;
    const auto index = static_cast<std::size_t>(at - ending_keys_.begin());
    if (ending_forms_[index] < thresholds_.min_ending_forms) continue;
    for (std::uint64_t ranking = ending_ranking_[index]; ranking != 0; ranking >>= 4) {
      const std::size_t stress_class = ranking & 15;
      // The ending may come from longer words: a word of two vowels cannot take the third from the
      // end, so the next most frequent stress is tried.
      if (stress_class > vowels) continue;
      // The check above ensures that the vowel exists, so the comparison never sees npos.
      if (after != 0 && vowel_from_end(word, stress_class) < after) continue;
      out.reason = GuessReason::kEnding;
      out.stressed = vowel_from_end(word, stress_class);
      out.evidence = std::string(word.substr(word.size() - length));
      return true;
    }
  }
  return false;
}

StressGuess StressGuessModel::guess(std::string_view word) const {
  StressGuess out;
  std::size_t after = 0;
  // The order matters: the stem rule fills `after` before the ending rule reads it. If no ending
  // gives a stress beyond the stem, the ending rule runs again without that limit.
  if (count_vowels(word) >= 2 &&
      (guess_from_stem(word, out, after) || guess_from_ending(word, out, after) ||
       (after != 0 && guess_from_ending(word, out, 0)))) {
    return out;
  }
  out.reason = GuessReason::kFirstVowel;
  // A word of one vowel gets that vowel, and a word without vowels gets npos.
  out.stressed = word.find_first_of(kVowelLetters.letters());
  out.evidence.clear();
  return out;
}

std::shared_ptr<const StressGuessModel> learn_stress_guess(const StressLexicon& lexicon,
                                                           const StressGuessThresholds& thresholds) {
  std::vector<StressedWord> forms;
  forms.reserve(lexicon.size());
  // The letters are copied into strings, so the model owns its text and does not depend on the
  // lexicon afterwards.
  lexicon.for_each_unambiguous(
      [&](std::string_view letters, std::size_t stressed) { forms.push_back({std::string(letters), stressed}); });
  return std::make_shared<const StressGuessModel>(std::move(forms), thresholds);
}

}  // namespace phonetize
