#include "phonetize/text/ordinal_endings.h"

#include <array>
#include <cstddef>

#include "phonetize/rules/notation.h"

namespace phonetize::text {
namespace {

// What the word after (or before) the number must show for a reading to
// be chosen over the ones after it.
enum class Cue : std::uint8_t {
  kNone,                // always
  kPluralNoun,          // "5-е классы", "90-е годы", and a decade without a singular noun: "в 90-е"
  kFeminineOblique,     // "5-й книги", "5-й главе"
  kInstrumental,        // "5-м этапом", "с 5-м"
  kDativePlural,        // "к 5-м классам"
  kInstrumentalPlural,  // "с 5-ю друзьями"
};

struct EndingReading {
  NumberForm form;
  Cue cue = Cue::kNone;
};

constexpr NumberForm ordinal(Case c, Gender g = Gender::masculine) { return {true, c, g, false}; }
constexpr NumberForm ordinal_plural(Case c) { return {true, c, Gender::masculine, true}; }
constexpr NumberForm cardinal(Case c) { return {false, c, Gender::masculine, false}; }

// The readings an ending can stand for, by its last letter, in the order
// they are tried.  An ending of two or three letters is the same one
// spelled out further ("5-ый", "5-ого", "3-ьей"); a reading is taken only
// where the full word ends in the letters written, so that "3-ий" is
// тре+тий and "3-ей" тре+тьей, "2-ух" дву+х and "5-ей" nothing.
struct EndingForms {
  char last_letter;
  std::array<EndingReading, 3> readings;
  std::size_t count;
};
constexpr auto kEndingForms = std::to_array<EndingForms>({
    // пя+тый; пя+той before a feminine noun in an oblique case
    {"й"_ch, {{{ordinal(Case::genitive, Gender::feminine), Cue::kFeminineOblique}, {ordinal(Case::nominative)}}}, 2},
    // пя+тая; двумя+ ("2-мя")
    {"я"_ch, {{{ordinal(Case::nominative, Gender::feminine)}, {cardinal(Case::instrumental)}}}, 2},
    // пя+тую; пятью+ before a plural noun in the instrumental
    {"ю"_ch,
     {{{cardinal(Case::instrumental), Cue::kInstrumentalPlural}, {ordinal(Case::accusative, Gender::feminine)}}},
     2},
    // пя+тое; пя+тые before a plural noun and for a decade
    {"е"_ch, {{{ordinal_plural(Case::nominative), Cue::kPluralNoun}, {ordinal(Case::nominative, Gender::neuter)}}}, 2},
    // пяти+, семи+ ("5-ти", "7-ми"); тре+тьи; пя+тыми
    {"и"_ch,
     {{{cardinal(Case::genitive)}, {ordinal_plural(Case::nominative)}, {ordinal_plural(Case::instrumental)}}},
     3},
    // пя+того
    {"о"_ch, {{{ordinal(Case::genitive)}}}, 1},
    // пя+тому
    {"у"_ch, {{{ordinal(Case::dative)}}}, 1},
    // пя+том; пя+тым before a noun in the instrumental or a plural one in the dative
    {"м"_ch,
     {{{ordinal_plural(Case::dative), Cue::kDativePlural},
       {ordinal(Case::instrumental), Cue::kInstrumental},
       {ordinal(Case::prepositional)}}},
     3},
    // дву+х, тр|+х, четыр|+х; пя+тых, девяно+стых
    {"х"_ch, {{{cardinal(Case::genitive)}, {ordinal_plural(Case::genitive)}}}, 2},
    // сорока+, девяно+ста, ста+ ("после 40-ка лет")
    {"а"_ch, {{{cardinal(Case::genitive)}}}, 1},
    // пя+ть ("5-ть"), the nominative spelled out
    {"ь"_ch, {{{cardinal(Case::nominative)}}}, 1},
});

// Words that govern the instrumental before a number ("с 5-м").
constexpr auto kInstrumentalPrepositions = std::to_array<std::string_view>({
    "с"_cp, "со"_cp, "над"_cp, "под"_cp, "перед"_cp, "между"_cp,
});

// The months in the genitive: "10-е сентября" is a day, not a decade.
constexpr auto kMonthsInGenitive = std::to_array<std::string_view>({
    "января"_cp, "февраля"_cp, "марта"_cp, "апреля"_cp, "мая"_cp, "июня"_cp, "июля"_cp, "августа"_cp,
    "сентября"_cp, "октября"_cp, "ноября"_cp, "декабря"_cp,
});

// Endings of the word after that show the form of its noun; a word of
// fewer letters than kShortestCueWord ("и", "не", "же") shows nothing.
constexpr std::size_t kShortestCueWord = 3;
// A plural noun or adjective ("классы", "новые"); "-ие" is also a singular
// neuter noun ("издание"), and is left out.
constexpr auto kPluralNominativeEndings = std::to_array<std::string_view>({"ы"_cp, "и"_cp, "ые"_cp});
constexpr auto kFeminineObliqueEndings = std::to_array<std::string_view>({"ы"_cp, "и"_cp, "е"_cp});
constexpr auto kSingularNeuterEndings = std::to_array<std::string_view>({"о"_cp, "е"_cp, "ё"_cp});
constexpr auto kInstrumentalEndings = std::to_array<std::string_view>({"ом"_cp, "ем"_cp, "ём"_cp, "ым"_cp, "им"_cp});
constexpr auto kDativePluralEndings = std::to_array<std::string_view>({"ам"_cp, "ям"_cp});
constexpr auto kInstrumentalPluralEndings = std::to_array<std::string_view>({"ами"_cp, "ями"_cp, "ьми"_cp});
constexpr std::string_view kYearsAbbreviation = "гг"_cp;

// `word` in lower case equals `lower`.
bool is_word(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (to_lower_case(word[i]) != lower[i]) return false;
  }
  return true;
}

template <std::size_t N>
bool is_any_of(std::string_view word, const std::array<std::string_view, N>& lowers) {
  for (const std::string_view lower : lowers) {
    if (is_word(word, lower)) return true;
  }
  return false;
}

// `word`, of kShortestCueWord letters or more, ends (in lower case) in one of `endings`.
template <std::size_t N>
bool ends_in_one_of(std::string_view word, const std::array<std::string_view, N>& endings) {
  if (word.size() < kShortestCueWord) return false;
  for (const std::string_view ending : endings) {
    if (ending.size() < word.size() && is_word(word.substr(word.size() - ending.size()), ending)) return true;
  }
  return false;
}

// A decade ("90-е", "1990-е") when no singular neuter noun or month follows.
bool is_decade(std::uint64_t value, std::string_view after) {
  return value % 10 == 0 && value >= 10 && !ends_in_one_of(after, kSingularNeuterEndings) &&
         !is_any_of(after, kMonthsInGenitive);
}

bool cue_holds(Cue cue, std::uint64_t value, NeighbourWords around) {
  switch (cue) {
    case Cue::kNone:
      return true;
    case Cue::kPluralNoun:
      return ends_in_one_of(around.after, kPluralNominativeEndings) || is_word(around.after, kYearsAbbreviation) ||
             is_decade(value, around.after);
    case Cue::kFeminineOblique:
      return ends_in_one_of(around.after, kFeminineObliqueEndings);
    case Cue::kInstrumental:
      return ends_in_one_of(around.after, kInstrumentalEndings) || is_any_of(around.before, kInstrumentalPrepositions);
    case Cue::kDativePlural:
      return ends_in_one_of(around.after, kDativePluralEndings);
    case Cue::kInstrumentalPlural:
      return ends_in_one_of(around.after, kInstrumentalPluralEndings);
  }
  return false;
}

// The letter as an ending compares it: "ё" is written "е" as often as not,
// and the numeral tables write it "|".
char comparable(char c) { return c == '|' || c == "ё"_ch ? "е"_ch : c; }

// The last word of `spelled` (notation: "+" marks, "|" for "ё") ends in
// `ending` and is longer than it.
bool ends_in(std::string_view spelled, std::string_view ending) {
  const std::size_t blank = spelled.rfind(' ');
  const std::string_view word = blank == std::string_view::npos ? spelled : spelled.substr(blank + 1);
  std::size_t letter = word.size();
  for (std::size_t i = ending.size(); i-- > 0;) {
    while (letter > 0 && word[letter - 1] == '+') --letter;
    if (letter == 0 || comparable(word[letter - 1]) != comparable(ending[i])) return false;
    --letter;
  }
  return letter > 0;
}

const EndingForms* forms_of(std::string_view ending) {
  if (ending.empty()) return nullptr;
  for (const EndingForms& forms : kEndingForms) {
    if (forms.last_letter == ending.back()) return &forms;
  }
  return nullptr;
}

}  // namespace

std::optional<NumberForm> abbreviated_form(std::uint64_t value, std::string_view ending, NeighbourWords around) {
  const EndingForms* forms = forms_of(ending);
  if (forms == nullptr || value > kLargestSpelledNumber) return std::nullopt;
  // The first reading whose word ends as written and whose cue holds; else
  // the first whose word ends as written.
  std::string spelled;
  std::optional<NumberForm> fallback;
  for (std::size_t i = 0; i < forms->count; ++i) {
    const EndingReading& reading = forms->readings[i];
    spelled.clear();
    append_number_words(value, reading.form, spelled);
    if (!ends_in(spelled, ending)) continue;
    if (cue_holds(reading.cue, value, around)) return reading.form;
    if (!fallback) fallback = reading.form;
  }
  return fallback;
}

bool append_abbreviated_number(std::uint64_t value, std::string_view ending, NeighbourWords around,
                               std::string& out) {
  const std::optional<NumberForm> form = abbreviated_form(value, ending, around);
  return form && append_number_words(value, *form, out);
}

}  // namespace phonetize::text
