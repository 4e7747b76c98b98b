/*
 * Merges the stressed forms of several dictionaries into one sorted lexicon. Equal forms are
 * joined first, with a bit mask of the dictionaries that list them; then a spelling with "е" is
 * dropped when a separate dictionary writes the same word with "ё". The counts of dropped and
 * ambiguous spellings are returned with the forms.
 */
#include "stresslex/lexicon_builder.h"

#include <algorithm>
#include <utility>

#include "common/cp1251.h"

namespace stresslex {
namespace {

using namespace cp1251::literals;

struct Listed {
  StressedForm form;
  unsigned sources = 0;  // a bit per dictionary that lists it
  std::string ye_key;    // the letters with every "ё" written "е"
};

// True when `yo` differs from `ye` only where it has "ё" and `ye` has "е".
bool writes_yo_for(const std::string& yo, const std::string& ye) {
  if (yo.size() != ye.size() || yo == ye) return false;
  for (std::size_t i = 0; i < yo.size(); ++i) {
    if (yo[i] != ye[i] && !(lexicon_format::is_yo(yo[i]) && lexicon_format::is_ye(ye[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

Lexicon merge_sources(const std::vector<const SourceForms*>& sources) {
  std::vector<Listed> listed;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    for (const StressedForm& form : sources[s]->forms) listed.push_back({form, 1u << s, {}});
  }
  // Brings equal forms together, since the merge below compares each item only with the last one
  // kept.
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.form < b.form; });
  std::vector<Listed> merged;
  for (Listed& item : listed) {
    if (!merged.empty() && merged.back().form == item.form) {
      merged.back().sources |= item.sources;
    } else {
      merged.push_back(std::move(item));
    }
  }

  // Forms that differ only in "е" and "ё", with the same stress, meet under
  // one key.
  for (Listed& item : merged) {
    item.ye_key = item.form.letters;
    for (char& c : item.ye_key) {
      if (lexicon_format::is_yo(c)) c = "е"_ch;
    }
  }
  std::vector<std::size_t> order(merged.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, not the forms, so that merged keeps its order for the final list. The index as
  // last key makes the order of equal items definite.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(merged[a].ye_key, merged[a].form.stressed, a) <
           std::tie(merged[b].ye_key, merged[b].form.stressed, b);
  });
  std::vector<bool> dropped(merged.size(), false);
  for (std::size_t begin = 0; begin < order.size();) {
    std::size_t end = begin + 1;
    const Listed& first = merged[order[begin]];
    while (end < order.size() && merged[order[end]].ye_key == first.ye_key &&
           merged[order[end]].form.stressed == first.form.stressed) {
      ++end;
    }
    for (std::size_t e = begin; e < end && end - begin > 1; ++e) {
      const Listed& ye = merged[order[e]];
      for (std::size_t y = begin; y < end; ++y) {
        const Listed& yo = merged[order[y]];
        // The "ё" form must come from dictionaries that do not list the "е" form. With masks 1 for
        // "е" and 2 for "ё" the "е" form goes; with 3 and 2 one dictionary has both, so they are
        // taken as different words and stay.
        if ((yo.sources & ~ye.sources) != 0 && (yo.sources & ye.sources) == 0 &&
            writes_yo_for(yo.form.letters, ye.form.letters)) {
          dropped[order[e]] = true;
        }
      }
    }
    begin = end;
  }

  Lexicon lexicon;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    if (dropped[i]) {
      ++lexicon.yo_restored;
    } else {
      lexicon.forms.push_back(std::move(merged[i].form));
    }
  }
  // Counts a spelling once, at the second of its neighbouring forms: with three stresses, the
  // third finds the same letters two places back and adds nothing.
  for (std::size_t i = 1; i < lexicon.forms.size(); ++i) {
    if (lexicon.forms[i].letters == lexicon.forms[i - 1].letters &&
        (i == 1 || lexicon.forms[i - 2].letters != lexicon.forms[i].letters)) {
      ++lexicon.ambiguous;
    }
  }
  return lexicon;
}

std::string lexicon_text(const Lexicon& lexicon, encoding::Encoding encoding) {
  return lexicon_format::lexicon_text(lexicon.forms, encoding);
}

}  // namespace stresslex
