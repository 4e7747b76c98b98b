#include "stresslex/lexicon_builder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "stresslex/variant_weighing.h"
#include "stresslex/yo_spellings.h"

namespace stresslex {
namespace {

// A stressed form of the merged sources.
struct Listed {
  StressedForm form;
  // By every source, and by those that write "ё" wherever it belongs.
  Attestations attested;
  Attestations witnessed;
};

// Sorts the readings by form and sums the attestations of each form.
void merge_repeats(std::vector<Listed>& readings) {
  std::sort(readings.begin(), readings.end(), [](const Listed& a, const Listed& b) { return a.form < b.form; });
  std::vector<Listed> merged;
  merged.reserve(readings.size());
  for (Listed& reading : readings) {
    if (!merged.empty() && merged.back().form == reading.form) {
      merged.back().attested += reading.attested;
      merged.back().witnessed += reading.witnessed;
    } else {
      merged.push_back(std::move(reading));
    }
  }
  readings = std::move(merged);
}

// The readings of `letters`: [first, last) in the sorted readings.
std::pair<std::size_t, std::size_t> readings_of(const std::vector<Listed>& readings, std::string_view letters) {
  const auto first = std::lower_bound(readings.begin(), readings.end(), letters,
                                      [](const Listed& r, std::string_view l) { return r.form.letters < l; });
  auto last = first;
  while (last != readings.end() && last->form.letters == letters) ++last;
  return {static_cast<std::size_t>(first - readings.begin()), static_cast<std::size_t>(last - readings.begin())};
}

// A form written with its mark ("се+ла").
StressedForm unmarked(std::string_view written) {
  const std::size_t mark = written.find(lexicon_format::kStressMark);
  std::string letters(written);
  letters.erase(mark, 1);
  return {letters, mark - 1};
}

bool has(const std::vector<std::size_t>& positions, std::size_t position) {
  return std::find(positions.begin(), positions.end(), position) != positions.end();
}

// What is known of an "е" spelling of words with "ё".
struct YeSpelling {
  // The words with "ё" it spells.
  std::vector<std::string> yo_words;
  // A word of its own stressed where they have "ё" ("небо" beside "нёбо",
  // "все" beside "всё"): a source that writes "ё" gives it so, well attested
  // beside the "ё" words, or the word list gives it in the "е" copy of a
  // stem with such a form.
  bool same_stress_word = false;
  // A form of a stem of its own in the word list ("звезды" of "звезда"):
  // a word of its own where it is stressed elsewhere than the "ё" word
  // ("звезды+", "звё+зды").
  bool stem_of_its_own = false;
  // A word of its own at all: one of those, or a source that writes "ё"
  // gives it stressed elsewhere ("весла+" beside "вёсла").
  bool word = false;
};

// The "е" spellings of the words with "ё" of the readings and the word list,
// and whether each is a word of its own.
std::unordered_map<std::string, YeSpelling> ye_spellings(const std::vector<Listed>& readings, const WordList* words) {
  std::unordered_map<std::string, YeSpelling> spellings;
  auto add_yo_word = [&](const std::string& letters) {
    std::vector<std::string>& yo_words = spellings[ye_spelling(letters)].yo_words;
    if (std::find(yo_words.begin(), yo_words.end(), letters) == yo_words.end()) yo_words.push_back(letters);
  };
  for (const Listed& reading : readings) {
    if (!yo_positions(reading.form.letters).empty()) add_yo_word(reading.form.letters);
  }
  if (words != nullptr) {
    for (const std::string& letters : words->yo_forms) add_yo_word(letters);
  }
  for (auto& [ye, spelling] : spellings) {
    std::uint32_t yo_count = 0;
    std::vector<std::size_t> yo_places;
    for (const std::string& yo : spelling.yo_words) {
      for (const std::size_t p : yo_positions(yo)) yo_places.push_back(p);
      const auto [first, last] = readings_of(readings, yo);
      for (std::size_t i = first; i < last; ++i) yo_count += readings[i].witnessed.total();
    }
    std::uint32_t same_stress = 0;
    const auto [first, last] = readings_of(readings, ye);
    for (std::size_t i = first; i < last; ++i) {
      const std::uint32_t count = readings[i].witnessed.total();
      if (count == 0) continue;
      if (has(yo_places, readings[i].form.stressed)) {
        same_stress += count;
      } else {
        spelling.word = true;
      }
    }
    spelling.same_stress_word = same_stress > 0 && well_attested(same_stress, std::max(same_stress, yo_count));
  }
  if (words != nullptr) {
    for (const std::string& ye : words->own_ye) {
      if (const auto at = spellings.find(ye); at != spellings.end()) at->second.stem_of_its_own = true;
    }
    // A stem's "е" copy is a word of its own where one of its forms is.
    for (const std::vector<std::string>& copy : words->ye_copies) {
      const bool word = std::any_of(copy.begin(), copy.end(), [&](const std::string& ye) {
        const auto at = spellings.find(ye);
        return at != spellings.end() && at->second.same_stress_word;
      });
      if (!word) continue;
      for (const std::string& ye : copy) {
        if (const auto at = spellings.find(ye); at != spellings.end()) at->second.same_stress_word = true;
      }
    }
  }
  // The words of the table, after the copies: "села" is a word of its own,
  // "селам" is "сёлам".
  for (const std::string_view word : kWordsBesideTheirYoSpelling) {
    const StressedForm form = unmarked(word);
    if (const auto at = spellings.find(form.letters); at != spellings.end()) at->second.same_stress_word = true;
  }
  for (auto& [ye, spelling] : spellings) spelling.word |= spelling.same_stress_word || spelling.stem_of_its_own;
  return spellings;
}

// The word with "ё" that `reading` writes with "е", where it is no word of
// its own; empty where it is.  `dropped` is set where it writes such a word
// but which one cannot be told.
std::string yo_word_of(const Listed& reading, const std::unordered_map<std::string, YeSpelling>& spellings,
                       bool& dropped) {
  dropped = false;
  const std::string& letters = reading.form.letters;
  const auto at = spellings.find(ye_spelling(letters));
  if (at == spellings.end()) return {};
  const YeSpelling& spelling = at->second;
  std::vector<const std::string*> fuller;
  for (const std::string& yo : spelling.yo_words) {
    if (spells_with_ye(yo, letters)) fuller.push_back(&yo);
  }
  if (fuller.empty()) return {};
  const bool partial = !yo_positions(letters).empty();
  for (const std::string* yo : fuller) {
    if (!has(yo_positions(*yo), reading.form.stressed)) continue;
    // Stressed where the word has "ё": the "ё" written "е", unless the
    // spelling is a word of its own stressed there.  (The word list's stems
    // do not tell: the "е" spellings it gives on stems of their own are as
    // often "ё" words written "е", "боев" on the stem of "бой", "бритье",
    // as other words, "се+ла" of "сесть".)
    if (!partial && spelling.same_stress_word) return {};
    return *yo;
  }
  // Stressed elsewhere: a compound's unstressed "ё" ("трехэта+жный"), or
  // another word ("весла+").
  if (!partial && spelling.word) return {};
  if (fuller.size() == 1) return *fuller.front();
  dropped = true;
  return {};
}

// Writes the readings that spell a word with "ё" with "е" with its "ё", and
// leaves out those whose word cannot be told.  Returns how many.
std::size_t restore_yo(std::vector<Listed>& readings, const std::unordered_map<std::string, YeSpelling>& spellings) {
  std::size_t restored = 0;
  std::vector<Listed> kept;
  kept.reserve(readings.size());
  for (Listed& reading : readings) {
    bool dropped = false;
    std::string yo = yo_word_of(reading, spellings, dropped);
    if (dropped) {
      ++restored;
      continue;
    }
    if (!yo.empty()) {
      ++restored;
      reading.form.letters = std::move(yo);
    }
    kept.push_back(std::move(reading));
  }
  readings = std::move(kept);
  merge_repeats(readings);
  return restored;
}

// The one stress the readings give `letters`, or npos.
std::size_t single_stress(const std::vector<Listed>& readings, const std::string& letters) {
  const auto [first, last] = readings_of(readings, letters);
  return last - first == 1 ? readings[first].form.stressed : std::string::npos;
}

// Adds the forms of the word list with "ё" that no reading gives.
void add_word_list(std::vector<Listed>& readings, const WordList& words, Lexicon& lexicon) {
  std::vector<Listed> added;
  for (const std::string& letters : words.yo_forms) {
    const auto [first, last] = readings_of(readings, letters);
    if (first != last) continue;
    const std::size_t stressed =
        word_list_stress(letters, [&](const std::string& relative) { return single_stress(readings, relative); });
    if (stressed == std::string::npos) {
      ++lexicon.compounds_left_out;
      continue;
    }
    added.push_back({{letters, stressed}, {}, {}});
  }
  lexicon.yo_added = added.size();
  for (Listed& reading : added) readings.push_back(std::move(reading));
  merge_repeats(readings);
}

// Keeps, of each spelling, the readings variant_weighing.h keeps.
void weigh(std::vector<Listed>& readings, Lexicon& lexicon) {
  std::vector<Attestations> attested;
  std::vector<std::uint32_t> counts;
  for (std::size_t begin = 0; begin < readings.size();) {
    std::size_t end = begin + 1;
    while (end < readings.size() && readings[end].form.letters == readings[begin].form.letters) ++end;
    attested.clear();
    for (std::size_t i = begin; i < end; ++i) attested.push_back(readings[i].attested);
    const std::vector<std::size_t> kept = kept_readings(attested, counts);
    for (std::size_t i = begin; i < end; ++i) {
      if (std::find(kept.begin(), kept.end(), i - begin) != kept.end()) continue;
      if (attested[i - begin].common == 0 && attested[i - begin].name > 0 && counts[i - begin] == 0) {
        ++lexicon.names_dropped;
      } else {
        ++lexicon.slips_dropped;
      }
    }
    if (kept.size() > 1) ++lexicon.ambiguous;
    for (const std::size_t k : kept) {
      lexicon.forms.push_back(std::move(readings[begin + k].form));
      lexicon.counts.push_back(kept.size() > 1 ? std::max<std::uint32_t>(counts[k], 1) : 0);
    }
    begin = end;
  }
}

}  // namespace

Lexicon merge_sources(const std::vector<const SourceForms*>& sources, const WordList* words) {
  std::vector<Listed> readings;
  for (const SourceForms* source : sources) {
    for (std::size_t i = 0; i < source->forms.size(); ++i) {
      const Attestations attested = i < source->attested.size() ? source->attested[i] : Attestations{1, 0};
      readings.push_back({source->forms[i], attested, source->writes_yo ? attested : Attestations{}});
    }
  }
  merge_repeats(readings);
  Lexicon lexicon;
  const auto spellings = ye_spellings(readings, words);
  // The words of the table go in where a word with "ё" has their spelling.
  for (const std::string_view word : kWordsBesideTheirYoSpelling) {
    StressedForm form = unmarked(word);
    if (spellings.contains(form.letters)) readings.push_back({std::move(form), {}, {}});
  }
  lexicon.yo_restored = restore_yo(readings, spellings);
  if (words != nullptr) add_word_list(readings, *words, lexicon);
  weigh(readings, lexicon);
  return lexicon;
}

std::string lexicon_text(const Lexicon& lexicon, encoding::Encoding encoding) {
  return lexicon_format::lexicon_text(lexicon.forms, lexicon.counts, encoding);
}

}  // namespace stresslex
