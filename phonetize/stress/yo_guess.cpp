/*
 * Guesses which "е" of an unlisted word are really "ё" by comparing it with known forms held in
 * two sorted arrays of folded keys, one spelled forwards and one backwards. The forward array
 * gives the longest beginning the word shares with a form, and the "ё" that every form with that
 * beginning agrees on. The backward array then confirms or vetoes each such letter by how often
 * forms with the same ending write it "ё". Both arrays are filled once, in the constructor, and
 * are only read after that, by binary search.
 */
#include "phonetize/stress/yo_guess.h"

#include <algorithm>
#include <utility>

#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"

namespace phonetize {
namespace {

// A form's "ё" letters are a 64-bit mask: longer forms teach nothing.
constexpr std::size_t kMaxKeyLetters = 64;

bool has_ye_or_yo(std::string_view form) {
  return form.find_first_of("её"_cp) != std::string_view::npos;
}

// `key` with its "ё" letters written back, and turned the right way round.
std::string written(std::string_view key, std::uint64_t yo, bool reversed) {
  // Bit i of `yo` belongs to letter i of the key as stored, so the letters go back before the key
  // is reversed; the other order would put them at mirrored places.
  std::string form(key);
  for (std::size_t i = 0; i < form.size(); ++i) {
    if ((yo >> i) & 1u) form[i] = "ё"_ch;
  }
  if (reversed) std::reverse(form.begin(), form.end());
  return form;
}

// True when every key of [first, last) has "ё" at `at`.
bool all_yo_at(const YoGuessModel::Keys& keys, std::size_t first, std::size_t last, std::size_t at) {
  for (std::size_t k = first; k < last; ++k) {
    if (((keys.yo(k) >> at) & 1u) == 0) return false;
  }
  // An empty range gives false, so no "ё" is ever inferred from having no forms at all.
  return first < last;
}

// The first key of [first, last) with all the `yo` letters.
std::size_t witness(const YoGuessModel::Keys& keys, std::size_t first, std::size_t last, std::uint64_t yo) {
  for (std::size_t k = first; k < last; ++k) {
    if ((keys.yo(k) & yo) == yo) return k;
  }
  return first;
}

}  // namespace

void YoGuessModel::Keys::build(std::span<const std::string_view> forms, bool reversed) {
  // The keys one after another in the order of the forms, then sorted by
  // their first eight letters packed in a number (most comparisons end
  // there) and the rest.
  std::string letters;
  std::vector<std::uint32_t> offset;
  std::vector<std::uint64_t> yo;
  for (const std::string_view form : forms) {
    if (form.size() > kMaxKeyLetters || !has_ye_or_yo(form)) continue;
    // Holds one entry more than `yo` once the closing one is added after the loop, so that key k
    // ends where key k + 1 starts, the last key included.
    offset.push_back(static_cast<std::uint32_t>(letters.size()));
    const std::size_t start = letters.size();
    letters += form;
    if (reversed) std::reverse(letters.begin() + static_cast<std::ptrdiff_t>(start), letters.end());
    std::uint64_t mask = 0;
    for (std::size_t i = start; i < letters.size(); ++i) {
      if (letters[i] != "ё"_ch) continue;
      letters[i] = "е"_ch;
      // The mask is taken after the reversal: in a backward key bit 0 is the last letter of the
      // form. The length limit keeps the shift below 64.
      mask |= std::uint64_t{1} << (i - start);
    }
    yo.push_back(mask);
  }
  offset.push_back(static_cast<std::uint32_t>(letters.size()));
  const auto key_of = [&](std::uint32_t k) {
    return std::string_view(letters).substr(offset[k], offset[k + 1] - offset[k]);
  };
  struct Sorted {
    std::uint64_t head;  // the first eight letters, the first in the highest byte; 0 after the end
    std::uint32_t key;
  };
  std::vector<Sorted> order(yo.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) {
    std::uint64_t head = 0;
    const std::string_view key = key_of(k);
    for (std::size_t i = 0; i < 8; ++i) {
      // The cast to unsigned char keeps letters above 127 from being sign-extended over the bytes
      // already packed, and gives the same order as string_view comparison, which the binary
      // searches rely on.
      head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    order[k] = {head, k};
  }
  // Equal heads mean equal first eight letters, so only the rest is compared; the cut is capped at
  // the key's size because substr throws beyond it. Breaking ties by mask puts identical spellings
  // side by side for the removal below and makes the result independent of the input order.
  std::sort(order.begin(), order.end(), [&](const Sorted& a, const Sorted& b) {
    if (a.head != b.head) return a.head < b.head;
    const std::string_view x = key_of(a.key).substr(std::min<std::size_t>(8, key_of(a.key).size()));
    const std::string_view y = key_of(b.key).substr(std::min<std::size_t>(8, key_of(b.key).size()));
    const int compared = x.compare(y);
    return compared != 0 ? compared < 0 : yo[a.key] < yo[b.key];
  });
  letters_.clear();
  letters_.reserve(letters.size());
  offset_.clear();
  length_.clear();
  yo_.clear();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint32_t k = order[i].key;
    // Each spelling once; the same letters with "ё" elsewhere are kept.
    if (i > 0 && key_of(k) == key_of(order[i - 1].key) && yo[k] == yo[order[i - 1].key]) continue;
    offset_.push_back(static_cast<std::uint32_t>(letters_.size()));
    length_.push_back(static_cast<std::uint8_t>(key_of(k).size()));
    yo_.push_back(yo[k]);
    letters_ += key_of(k);
  }
  letters_.shrink_to_fit();
  offset_.shrink_to_fit();
  length_.shrink_to_fit();
  yo_.shrink_to_fit();
}

std::size_t YoGuessModel::Keys::memory() const {
  return letters_.capacity() + offset_.capacity() * sizeof(std::uint32_t) + length_.capacity() +
         yo_.capacity() * sizeof(std::uint64_t);
}

namespace {

// The first of the indices [0, count) for which `below` is false, `below`
// being true for an initial run of them.
template <typename Below>
std::size_t partition_point(std::size_t count, Below below) {
  // With five indices of which the first three hold: index 2 holds, so first is 3 and two remain;
  // 4 fails, then 3 fails, and 3 is returned. When all hold, the result is `count`.
  std::size_t first = 0;
  while (count > 0) {
    const std::size_t half = count / 2;
    if (below(first + half)) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first;
}

}  // namespace

YoGuessModel::Keys::Shared YoGuessModel::Keys::starting_with(std::string_view prefix) const {
  Shared shared;
  shared.length = prefix.size();
  // Sorted keys with a common beginning are contiguous and start at the first key not less than
  // the prefix. The second search counts them from there, so its indices are relative to `first`.
  shared.first = partition_point(size(), [&](std::size_t k) { return key(k) < prefix; });
  shared.last = shared.first + partition_point(size() - shared.first, [&](std::size_t k) {
                  return key(shared.first + k).starts_with(prefix);
                });
  return shared;
}

YoGuessModel::Keys::Shared YoGuessModel::Keys::longest_shared(std::string_view query) const {
  // In sorted order the key sharing most letters with the query is next to the place where the
  // query would be inserted, so looking at its two neighbours is enough.
  const std::size_t at = partition_point(size(), [&](std::size_t k) { return key(k) < query; });
  std::size_t length = 0;
  if (at < size()) length = common_prefix(key(at), query);
  if (at > 0) length = std::max(length, common_prefix(key(at - 1), query));
  // An empty prefix would match every key, hence the empty range here.
  if (length == 0) return {};
  return starting_with(query.substr(0, length));
}

YoGuessModel::YoGuessModel(std::span<const std::string_view> forms, const YoGuessThresholds& thresholds)
    : thresholds_(thresholds) {
  stems_.build(forms, false);
  endings_.build(forms, true);
}

// The temporary vector of views lives until the delegated constructor returns, which is long
// enough because build copies the letters.
YoGuessModel::YoGuessModel(const std::vector<std::string>& forms, const YoGuessThresholds& thresholds)
    : YoGuessModel(std::vector<std::string_view>(forms.begin(), forms.end()), thresholds) {}

YoGuessModel::Ending YoGuessModel::ending_takes_yo(std::string_view word, std::size_t at) const {
  std::string backwards(word.substr(at));
  std::reverse(backwards.begin(), backwards.end());
  const Keys::Shared shared = endings_.starting_with(backwards);
  // Read backwards, the "е" at `at` is the last letter of the searched prefix. In a word of 8
  // letters with `at` 4, the prefix has 4 letters and the bit is 3.
  const std::size_t bit = word.size() - 1 - at;
  std::size_t yo = 0;
  for (std::size_t k = shared.first; k < shared.last; ++k) yo += (endings_.yo(k) >> bit) & 1u;
  const std::size_t forms = shared.last - shared.first;
  if (forms == 0) return Ending::kUnattested;
  // Compared without division, so nothing is rounded: at 10 per cent, 1 form in 10 passes (100 >=
  // 100) and 1 in 11 does not (100 < 110).
  return yo * 100 >= thresholds_.min_yo_share * forms ? Ending::kTakesYo : Ending::kKeepsYe;
}

bool YoGuessModel::guess_from_stem(std::string_view word, YoGuess& out) const {
  const Keys::Shared shared = stems_.longest_shared(word);
  const std::size_t stem = shared.length;
  if (stem < thresholds_.min_stem || word.size() - stem > thresholds_.max_after_stem) return false;
  std::uint64_t yo = 0;
  // Written as a sum because subtracting from an unsigned `stem` could wrap. With the default
  // thresholds and a stem of 7, letters 0 to 5 are tried, but an ending no form has is accepted
  // only for letters 0 to 2.
  for (std::size_t i = 0; i + thresholds_.min_after_yo < stem; ++i) {
    if (word[i] != "е"_ch || !all_yo_at(stems_, shared.first, shared.last, i)) continue;
    const Ending ending = ending_takes_yo(word, i);
    if (ending == Ending::kTakesYo ||
        (ending == Ending::kUnattested && i + thresholds_.unattested_after_yo < stem)) {
      yo |= std::uint64_t{1} << i;
    }
  }
  if (yo == 0) return false;
  // The evidence is shown with all of its own "ё", which may include some beyond the shared stem.
  const std::size_t k = witness(stems_, shared.first, shared.last, yo);
  out = {YoGuess::Rule::kStem, yo, written(stems_.key(k), stems_.yo(k), false)};
  return true;
}

YoGuess YoGuessModel::guess(std::string_view word) const {
  YoGuess out;
  // A word over 64 letters has no room in the mask and gets kNone, like one without "е".
  if (word.size() > kMaxKeyLetters || word.find("е"_cp) == std::string_view::npos) return out;
  if (!guess_from_stem(word, out)) out = {};
  return out;
}

std::shared_ptr<const YoGuessModel> learn_yo_guess(const StressLexicon& lexicon, const YoGuessThresholds& thresholds) {
  // Views of the lexicon's letters, which outlive the learning.
  std::vector<std::string_view> forms;
  // The constructor would skip the other forms anyway; leaving them out here keeps the list of
  // views short.
  lexicon.for_each_unambiguous([&](std::string_view letters, std::size_t) {
    if (has_ye_or_yo(letters)) forms.push_back(letters);
  });
  return std::make_shared<const YoGuessModel>(forms, thresholds);
}

}  // namespace phonetize
