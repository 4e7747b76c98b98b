#include "phonetize/stress/yo_guess.h"

#include <algorithm>
#include <numeric>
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

std::size_t common_prefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// `key` with its "ё" letters written back, and turned the right way round.
std::string written(std::string_view key, std::uint64_t yo, bool reversed) {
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

void YoGuessModel::Keys::build(const std::vector<std::string>& forms, bool reversed) {
  std::vector<std::string> keys;
  std::vector<std::uint64_t> yo;
  for (const std::string& form : forms) {
    if (form.size() > kMaxKeyLetters || !has_ye_or_yo(form)) continue;
    std::string key = form;
    if (reversed) std::reverse(key.begin(), key.end());
    std::uint64_t letters = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (key[i] != "ё"_ch) continue;
      key[i] = "е"_ch;
      letters |= std::uint64_t{1} << i;
    }
    keys.push_back(std::move(key));
    yo.push_back(letters);
  }
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int compared = keys[a].compare(keys[b]);
    return compared != 0 ? compared < 0 : yo[a] < yo[b];
  });
  letters_.clear();
  offset_.clear();
  length_.clear();
  yo_.clear();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::size_t k = order[i];
    // Each spelling once; the same letters with "ё" elsewhere are kept.
    if (i > 0 && keys[k] == keys[order[i - 1]] && yo[k] == yo[order[i - 1]]) continue;
    offset_.push_back(static_cast<std::uint32_t>(letters_.size()));
    length_.push_back(static_cast<std::uint8_t>(keys[k].size()));
    yo_.push_back(yo[k]);
    letters_ += keys[k];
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
  shared.first = partition_point(size(), [&](std::size_t k) { return key(k) < prefix; });
  shared.last = shared.first + partition_point(size() - shared.first, [&](std::size_t k) {
                  return key(shared.first + k).starts_with(prefix);
                });
  return shared;
}

YoGuessModel::Keys::Shared YoGuessModel::Keys::longest_shared(std::string_view query) const {
  const std::size_t at = partition_point(size(), [&](std::size_t k) { return key(k) < query; });
  std::size_t length = 0;
  if (at < size()) length = common_prefix(key(at), query);
  if (at > 0) length = std::max(length, common_prefix(key(at - 1), query));
  if (length == 0) return {};
  return starting_with(query.substr(0, length));
}

YoGuessModel::YoGuessModel(const std::vector<std::string>& forms, const YoGuessThresholds& thresholds)
    : thresholds_(thresholds) {
  stems_.build(forms, false);
  endings_.build(forms, true);
}

YoGuessModel::Ending YoGuessModel::ending_takes_yo(std::string_view word, std::size_t at) const {
  std::string backwards(word.substr(at));
  std::reverse(backwards.begin(), backwards.end());
  const Keys::Shared shared = endings_.starting_with(backwards);
  const std::size_t bit = word.size() - 1 - at;
  std::size_t yo = 0;
  for (std::size_t k = shared.first; k < shared.last; ++k) yo += (endings_.yo(k) >> bit) & 1u;
  const std::size_t forms = shared.last - shared.first;
  if (forms == 0) return Ending::kUnattested;
  return yo * 100 >= thresholds_.min_yo_share * forms ? Ending::kTakesYo : Ending::kKeepsYe;
}

bool YoGuessModel::guess_from_stem(std::string_view word, YoGuess& out) const {
  const Keys::Shared shared = stems_.longest_shared(word);
  const std::size_t stem = shared.length;
  if (stem < thresholds_.min_stem || word.size() - stem > thresholds_.max_after_stem) return false;
  std::uint64_t yo = 0;
  for (std::size_t i = 0; i + thresholds_.min_after_yo < stem; ++i) {
    if (word[i] != "е"_ch || !all_yo_at(stems_, shared.first, shared.last, i)) continue;
    const Ending ending = ending_takes_yo(word, i);
    if (ending == Ending::kTakesYo ||
        (ending == Ending::kUnattested && i + thresholds_.unattested_after_yo < stem)) {
      yo |= std::uint64_t{1} << i;
    }
  }
  if (yo == 0) return false;
  const std::size_t k = witness(stems_, shared.first, shared.last, yo);
  out = {YoGuess::Rule::kStem, yo, written(stems_.key(k), stems_.yo(k), false)};
  return true;
}

YoGuess YoGuessModel::guess(std::string_view word) const {
  YoGuess out;
  if (word.size() > kMaxKeyLetters || word.find("е"_cp) == std::string_view::npos) return out;
  if (!guess_from_stem(word, out)) out = {};
  return out;
}

std::shared_ptr<const YoGuessModel> learn_yo_guess(const StressLexicon& lexicon, const YoGuessThresholds& thresholds) {
  std::vector<std::string> forms;
  lexicon.for_each_unambiguous([&](std::string_view letters, std::size_t) {
    if (has_ye_or_yo(letters)) forms.emplace_back(letters);
  });
  return std::make_shared<const YoGuessModel>(forms, thresholds);
}

}  // namespace phonetize
