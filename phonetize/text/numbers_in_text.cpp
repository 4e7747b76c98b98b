#include "phonetize/text/numbers_in_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "phonetize/rules/notation.h"
#include "phonetize/rules/numerals.h"
#include "phonetize/text/abbreviations.h"
#include "phonetize/text/compound_numbers.h"
#include "phonetize/text/number_context.h"
#include "phonetize/text/numeral_forms.h"
#include "phonetize/text/ordinal_endings.h"
#include "phonetize/text/spoken_words.h"
#include "phonetize/text/symbols.h"

namespace phonetize::text {
namespace {

using Tokens = std::span<const Token>;

constexpr std::string_view kZeroWord = "но+ль"_cp;
// The ending the numeral expansion reads as the nominative masculine of an
// ordinal ("5-й": пя+тый, "2-й": второ+й, "3-й": тре+тий).
constexpr std::string_view kMasculineOrdinalEnding = "-й"_cp;
// An ordinal's ending after a hyphen is one to three letters ("5-й",
// "1-го", "5-ого", "2-х"); a longer word is a word of its own ("100-летие").
constexpr std::size_t kLongestOrdinalEnding = 3;

// Words before a time written with a full stop ("в 7.05", "до 18.00").
constexpr auto kWordsBeforeTime = std::to_array<std::string_view>({
    "в"_cp, "к"_cp, "до"_cp, "с"_cp, "около"_cp,
});
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;

// Words before a year of fewer than four digits ("в 988 г.").
constexpr auto kWordsBeforeYear = std::to_array<std::string_view>({
    "в"_cp, "с"_cp, "до"_cp, "к"_cp, "по"_cp, "от"_cp, "около"_cp, "после"_cp,
});
// A century written in digits has one or two ("20 в.").
constexpr std::size_t kLongestCentury = 2;
constexpr std::size_t kYearDigits = 4;
// The most numbers of a list ("92, 94 и 95 годов") looked through for the
// words that name them.
constexpr std::size_t kLongestList = 8;
// The most digits a whole number is spelled with (kLargestSpelledNumber).
constexpr std::size_t kLongestSpelledNumber = 12;

// ---- Tokens ----

bool is_glued(Tokens t, std::size_t i) { return i < t.size() && !t[i].space_before; }
bool is_glued_number(Tokens t, std::size_t i) { return is_number_at(t, i) && is_glued(t, i); }
bool is_mark_at(Tokens t, std::size_t i, std::string_view mark) {
  return i < t.size() && (t[i].kind == TokenKind::kPunctuation || t[i].kind == TokenKind::kSymbol) && t[i].text == mark;
}
bool is_glued_mark(Tokens t, std::size_t i, std::string_view mark) { return is_mark_at(t, i, mark) && is_glued(t, i); }

// The word `lower` (lower case), its first letter in either case.
bool is_word_either_case(const Token& token, std::string_view lower) {
  return token.kind == TokenKind::kWord && token.text.size() == lower.size() &&
         to_lower_case(token.text[0]) == lower[0] && token.text.substr(1) == lower.substr(1);
}
// A word that starts with `lower`, its first letter in either case.
bool starts_with_either_case(const Token& token, std::string_view lower) {
  return token.kind == TokenKind::kWord && token.text.size() >= lower.size() &&
         to_lower_case(token.text[0]) == lower[0] && token.text.substr(1, lower.size() - 1) == lower.substr(1);
}
template <std::size_t N>
bool word_before_is_one_of(Tokens t, std::size_t at, const std::array<std::string_view, N>& lowers) {
  if (at == 0) return false;
  for (const std::string_view lower : lowers) {
    if (is_word_either_case(t[at - 1], lower)) return true;
  }
  return false;
}

// The value of one or two digits.
int small_value(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = 10 * value + (c - '0');
  return value;
}

// ---- Writing ----

// Appends what the numeral expansion reads in `text`, its blanks made single.
void append_expansion(std::string& text, std::string& words, NumberMode mode = NumberMode::plain()) {
  const std::size_t before = words.size();
  start_word(words);
  const std::size_t from = words.size();
  expand_number(text, 0, words, mode);
  std::size_t out = from;
  for (std::size_t i = from; i < words.size(); ++i) {
    const char c = words[i];
    if (c == ' ' && (out == from || words[out - 1] == ' ')) continue;
    words[out++] = c;
  }
  while (out > from && words[out - 1] == ' ') --out;
  words.resize(out == from ? before : out);
}

// How a whole number is read: a cardinal, the feminine cardinal before a
// feminine word ("одна+", "две+"), an ordinal in the nominative masculine.
enum class Reading { kCardinal, kFeminine, kOrdinal };

// A whole number as the rules read it, each leading zero on its own
// ("007": но+ль но+ль се+мь, "05": но+ль пя+ть).
void append_whole_number(std::string_view digits, Reading reading, std::string& words) {
  std::size_t first = 0;
  while (first + 1 < digits.size() && digits[first] == '0') {
    append_words(words, kZeroWord);
    ++first;
  }
  std::string text(digits.substr(first));
  if (reading == Reading::kOrdinal) text += kMasculineOrdinalEnding;
  text += '.';
  append_expansion(text, words, reading == Reading::kFeminine ? NumberMode::feminine() : NumberMode::plain());
}

// ---- One number as written ----

struct Numeral {
  enum class Kind {
    kWhole,     // "5", "1 000 000", "100-" before a word
    kDecimal,   // "3,5", "3.14"
    kFraction,  // "2/3"
    kOrdinal,   // "5-й", "1-го"
    kCompound,  // "30-летний", "2-комнатная": one word with what follows the hyphen
    kParts,     // "10:30", "12.05.2020", "8-800-555-35-35": each digit run on its own
  };
  Kind kind = Kind::kWhole;
  // A number and a hyphen that make no form the rules read ("1500-летие",
  // "30- и 40-летние"): read as written, and counted.
  bool as_written = false;
  std::size_t first = 0;      // its first digit run
  std::size_t whole_end = 0;  // after the digit runs of its whole part
  std::size_t end = 0;        // after its last token
};

// "1 000 000", "15 000": the token after the groups of a thousands separator.
std::size_t thousands_end(Tokens t, std::size_t at) {
  std::size_t end = at + 1;
  const std::string_view first = t[at].text;
  if (first.size() > 3 || first[0] == '0') return end;
  while (is_number_at(t, end) && t[end].space_before && t[end].text.size() == 3) ++end;
  return end;
}

// Numbers joined by `mark` with no white space ("12.05.2020",
// "123-45-67"): the token after the last one; `count` says how many.
std::size_t chain_end(Tokens t, std::size_t at, std::string_view mark, std::size_t& count) {
  std::size_t end = at + 1;
  count = 1;
  while (is_glued_mark(t, end, mark) && is_glued_number(t, end + 1)) {
    end += 2;
    ++count;
  }
  return end;
}

// "10:30", "7:05", "10:30:15": minutes and seconds of two digits.
std::size_t time_with_colon_end(Tokens t, std::size_t at) {
  std::size_t end = at + 1;
  while (is_glued_mark(t, end, ":") && is_glued_number(t, end + 1) && t[end + 1].text.size() == 2) end += 2;
  return end;
}

// "в 7.05", "до 18.00": hours and two digits of minutes after a word that
// says a time follows; elsewhere "7.05" is a decimal fraction.
bool is_time_with_stop(Tokens t, std::size_t at) {
  if (!word_before_is_one_of(t, at, kWordsBeforeTime)) return false;
  if (t[at].text.size() > 2 || small_value(t[at].text) > kLastHour) return false;
  if (!is_glued_mark(t, at + 1, ".") || !is_glued_number(t, at + 2)) return false;
  return t[at + 2].text.size() == 2 && small_value(t[at + 2].text) <= kLastMinute;
}

// "7 (495) 123-45-67": a code in brackets between a number and digit groups.
std::size_t bracketed_code_end(Tokens t, std::size_t at) {
  if (!is_mark_at(t, at + 1, "(") || !is_glued_number(t, at + 2) || !is_glued_mark(t, at + 3, ")") ||
      !is_number_at(t, at + 4)) {
    return 0;
  }
  std::size_t count = 0;
  return chain_end(t, at + 4, "-", count);
}

// The token after numbers read part by part, or 0.
std::size_t parts_end(Tokens t, std::size_t at) {
  if (const std::size_t end = time_with_colon_end(t, at); end > at + 1) return end;
  std::size_t count = 0;
  if (const std::size_t end = chain_end(t, at, ".", count); count >= 3) return end;
  if (const std::size_t end = chain_end(t, at, "-", count); count >= 3) return end;
  if (const std::size_t end = chain_end(t, at, "/", count); count >= 3) return end;
  if (is_time_with_stop(t, at)) return at + 3;
  return bracketed_code_end(t, at);
}

bool is_ordinal_ending(std::string_view word) {
  if (word.empty() || word.size() > kLongestOrdinalEnding) return false;
  for (const char c : word) {
    if (!kLowerCaseLetters.has(c)) return false;
  }
  return true;
}

// ---- A number with a hyphen: a short ending or a compound ----

// The whole part of a numeral as a value; a value of more digits than are
// spelled is not kept.
struct WholePart {
  std::uint64_t value = 0;
  std::size_t digits = 0;
  bool leading_zero = false;
  bool spelled() const { return !leading_zero && digits <= kLongestSpelledNumber; }
};

WholePart whole_part(Tokens t, const Numeral& n) {
  WholePart w;
  for (std::size_t i = n.first; i < n.whole_end; ++i) {
    for (const char c : t[i].text) {
      if (++w.digits <= kLongestSpelledNumber) w.value = 10 * w.value + static_cast<std::uint64_t>(c - '0');
    }
  }
  w.leading_zero = t[n.first].text.size() > 1 && t[n.first].text[0] == '0';
  return w;
}

// The value of the whole part of `n`, where it is spelled as one number:
// no leading zero, and no more digits than the numeral tables spell.
std::optional<std::uint64_t> whole_value(Tokens t, const Numeral& n) {
  const WholePart w = whole_part(t, n);
  if (!w.spelled()) return std::nullopt;
  return w.value;
}

// "30-летний": a word after the hyphen that makes one compound with the
// number, which has a combining form.
bool is_compound(Tokens t, const Numeral& n) {
  const std::string_view second = t[n.whole_end + 1].text;
  const std::optional<std::uint64_t> value = whole_value(t, n);
  std::string first_part;
  return second.size() > kLongestOrdinalEnding && value && is_compound_second_part(second) &&
         append_combining_form(*value, first_part);
}

Numeral parse_numeral(Tokens t, std::size_t at) {
  Numeral n;
  n.first = at;
  if (const std::size_t end = parts_end(t, at); end != 0) {
    n.kind = Numeral::Kind::kParts;
    n.whole_end = at + 1;
    n.end = end;
    return n;
  }
  n.whole_end = n.end = thousands_end(t, at);
  const std::size_t mark = n.whole_end;
  n.as_written = is_glued_mark(t, mark, "-") && !is_glued(t, mark + 1);
  if (mark + 1 >= t.size() || !is_glued(t, mark) || !is_glued(t, mark + 1)) return n;
  const std::string_view m = t[mark].text;
  const Token& after = t[mark + 1];
  if (after.kind == TokenKind::kNumber) {
    if (m == "," || m == ".") {
      n.kind = Numeral::Kind::kDecimal;
    } else if (m == "/") {
      n.kind = Numeral::Kind::kFraction;
    } else {
      return n;
    }
    n.end = mark + 2;
  } else if (m == "-" && after.kind == TokenKind::kWord) {
    if (is_ordinal_ending(after.text)) {
      n.kind = Numeral::Kind::kOrdinal;
      n.end = mark + 2;
    } else if (is_compound(t, n)) {
      n.kind = Numeral::Kind::kCompound;
      n.end = mark + 2;
    } else {
      n.end = mark + 1;  // the number, and the word after the hyphen on its own
      n.as_written = after.text.size() > kLongestOrdinalEnding && is_compound_second_part(after.text);
    }
  }
  return n;
}

// The word before tokens[first] and the word after tokens[end - 1].
NeighbourWords words_around(Tokens t, std::size_t first, std::size_t end) {
  NeighbourWords around;
  if (first > 0 && t[first - 1].kind == TokenKind::kWord) around.before = t[first - 1].text;
  if (end < t.size() && t[end].kind == TokenKind::kWord && t[end].space_before) around.after = t[end].text;
  return around;
}

// "2-х", "5-ти": a cardinal in an oblique case, which counts a unit after
// it in the genitive plural ("до 5-ти кг": пяти+ килогра+ммов).
bool is_cardinal_with_ending(Tokens t, const Numeral& n) {
  const std::optional<std::uint64_t> value = whole_value(t, n);
  if (!value) return false;
  const std::optional<NumberForm> form =
      abbreviated_form(*value, t[n.whole_end + 1].text, words_around(t, n.first, n.end));
  return form && !form->ordinal;
}

// "5-7-й", "30-40-летний": the numeral after a hyphen glued to `n` whose
// ending `n` shares, or whose compound it begins.
std::optional<Numeral> hyphen_partner(Tokens t, const Numeral& n) {
  if (n.kind != Numeral::Kind::kWhole || !is_glued_mark(t, n.end, "-") || !is_glued_number(t, n.end + 1)) {
    return std::nullopt;
  }
  const Numeral next = parse_numeral(t, n.end + 1);
  if (next.kind != Numeral::Kind::kOrdinal && next.kind != Numeral::Kind::kCompound) return std::nullopt;
  return next;
}

// Reads "5-е", "2-го" or "30-летний" as the words they abbreviate, and the
// first number of "5-7-й" with the ending of the second (пя+тый седьмо+й),
// that of "30-40-летний" in the genitive (трицати+ сорокале+тний); false,
// and nothing written, where the rules know no such form.
bool read_with_hyphen(Tokens t, const Numeral& n, std::string& words) {
  const std::optional<Numeral> partner = hyphen_partner(t, n);
  const Numeral& shown = partner ? *partner : n;  // the numeral with the ending or the second part
  if (shown.kind != Numeral::Kind::kOrdinal && shown.kind != Numeral::Kind::kCompound) return false;
  const std::optional<std::uint64_t> value = whole_value(t, n);
  if (!value) return false;
  const std::string_view written = t[shown.whole_end + 1].text;
  std::string said;
  bool read = false;
  if (shown.kind == Numeral::Kind::kOrdinal) {
    read = append_abbreviated_number(*value, written, words_around(t, n.first, shown.end), said);
  } else if (!partner) {
    read = append_compound_number(*value, written, said);
  } else if (*value == 1) {
    read = append_combining_form(*value, said);  // "1-2-комнатная": одно двухко+мнатная
  } else {
    read = append_number_words(*value, NumberForm{false, Case::genitive}, said);
  }
  if (!read) return false;
  append_words(words, said);
  return true;
}

bool is_time(Tokens t, const Numeral& n);

// The hours of a time are said without their leading zero ("09:00": де+вять
// но+ль но+ль); midnight keeps one ("00:30": но+ль три+цать).
std::string_view hours_said(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

void append_numeral(Tokens t, const Numeral& n, Reading reading, std::string& words, std::size_t* as_written) {
  if (read_with_hyphen(t, n, words)) return;
  if (n.as_written || n.kind == Numeral::Kind::kOrdinal) {
    if (as_written != nullptr) ++*as_written;
  }
  if (n.kind == Numeral::Kind::kParts) {
    for (std::size_t i = n.first; i < n.end; ++i) {
      if (t[i].kind != TokenKind::kNumber) continue;
      append_whole_number(i == n.first && is_time(t, n) ? hours_said(t[i].text) : t[i].text, Reading::kCardinal,
                          words);
    }
    return;
  }
  std::string text;
  for (std::size_t i = n.first; i < n.whole_end; ++i) text += t[i].text;
  switch (n.kind) {
    case Numeral::Kind::kWhole:
      append_whole_number(text, reading, words);
      return;
    case Numeral::Kind::kDecimal:
      text += ',';
      break;
    case Numeral::Kind::kFraction:
      text += '/';
      break;
    case Numeral::Kind::kOrdinal:
      text += '-';
      break;
    case Numeral::Kind::kCompound:
    case Numeral::Kind::kParts:
      return;
  }
  text += t[n.whole_end + 1].text;
  text += '.';
  append_expansion(text, words);
}

Count count_of(Tokens t, const Numeral& n) {
  switch (n.kind) {
    case Numeral::Kind::kDecimal:
    case Numeral::Kind::kFraction:
      return Count::kFew;
    case Numeral::Kind::kOrdinal:
      return is_cardinal_with_ending(t, n) ? Count::kMany : Count::kOne;
    case Numeral::Kind::kParts:
      return count_of_digits(t[n.end - 1].text);
    case Numeral::Kind::kWhole:
    case Numeral::Kind::kCompound:
      break;
  }
  return count_of_digits(t[n.whole_end - 1].text);
}

// ---- Numbers joined: ranges and products ----

enum class Link { kNone, kRange, kMinus, kTimes };

bool is_dash(const Token& token) {
  return token.kind == TokenKind::kPunctuation &&
         (token.text == "-" || token.text == "\x96" || token.text == "\x97");  // hyphen, en dash, em dash
}

// "×" (which the UTF-8 edge writes "*") and the letters "x" and "х".
bool is_times_sign(const Token& token) {
  if (token.kind == TokenKind::kSymbol) return token.text == "*";
  return token.kind == TokenKind::kWord &&
         (token.text == "x" || token.text == "X" || token.text == "х"_cp || token.text == "Х"_cp);
}

// What joins `n` to a number after it: a dash with white space on both
// sides or on neither (a hyphen before an "=" being a minus), or a sign of
// multiplication.
Link link_after(Tokens t, const Numeral& n) {
  const std::size_t mark = n.end;
  if (!is_number_at(t, mark + 1) || t[mark].space_before != t[mark + 1].space_before) return Link::kNone;
  if (is_dash(t[mark])) {
    if (t[mark].text == "-" && is_mark_at(t, parse_numeral(t, mark + 1).end, "=")) {
      return Link::kMinus;  // "5 - 3 = 2", "5-3=2"
    }
    return Link::kRange;
  }
  return is_times_sign(t[mark]) ? Link::kTimes : Link::kNone;
}

bool is_whole_or_ordinal(const Numeral& n) {
  return n.kind == Numeral::Kind::kWhole || n.kind == Numeral::Kind::kOrdinal;
}

// "г."/"гг." after a year and "в."/"вв." after a century.  Where a unit is
// written the same way ("500 г." are grams) the year is four digits or
// follows a word such as "в" ("в 988 г."); a century is one or two digits.
AbbreviationMatch era_after(Tokens t, std::size_t at, std::size_t follower, bool years, bool centuries) {
  if (years) {
    const AbbreviationMatch year = find_abbreviation(t, follower, AbbreviationPlace::kYear);
    if (year.abbreviation != nullptr &&
        (t[at].text.size() == kYearDigits || word_before_is_one_of(t, at, kWordsBeforeYear) ||
         find_abbreviation(t, follower, AbbreviationPlace::kUnit).abbreviation == nullptr)) {
      return year;
    }
  }
  if (centuries) return find_abbreviation(t, follower, AbbreviationPlace::kCentury);
  return {};
}

// What the numbers count, written after them: a multiplier ("5 млн"), then
// a currency written before the number ("$5 млн"), or a unit or symbol
// ("5 кг", "5%", "5°C").  It is looked at before the numbers are read: a
// feminine word makes them say "одна+" and "две+".
struct Counted {
  const CountedForms* multiplier = nullptr;
  const CountedForms* unit = nullptr;
  std::size_t degree_at = 0;  // where the degree sign is, when the unit is one (never 0: a number is before it)
  std::size_t used = 0;       // the tokens after the numbers

  bool feminine() const {
    const CountedForms* first = multiplier != nullptr ? multiplier : unit;
    return first != nullptr && first->feminine;
  }
};

Counted find_counted(Tokens t, std::size_t at, const CountedForms* currency) {
  Counted counted;
  std::size_t i = at;
  if (const AbbreviationMatch multiplier = find_abbreviation(t, i, AbbreviationPlace::kMultiplier);
      multiplier.abbreviation != nullptr) {
    counted.multiplier = &multiplier.abbreviation->forms;
    i += multiplier.used;
  }
  if (currency != nullptr) {
    counted.unit = currency;
  } else if (const Symbol* symbol = symbol_at(t, i); symbol != nullptr && symbol->place != SymbolPlace::kWord) {
    counted.unit = &symbol->forms;
    if (symbol->written == kDegreeSign) {
      counted.degree_at = i;
      i += temperature_length(t, i);
    } else {
      ++i;
    }
  } else if (const AbbreviationMatch unit = find_abbreviation(t, i, AbbreviationPlace::kUnit);
             unit.abbreviation != nullptr) {
    counted.unit = &unit.abbreviation->forms;
    i += unit.used;
  }
  counted.used = i - at;
  return counted;
}

// The multiplier in the form the number asks, and the unit after it in the
// genitive plural ("пя+ть миллио+нов рубле+й").
void append_counted(Tokens t, const Counted& counted, Count count, std::string& words) {
  if (counted.multiplier != nullptr) {
    append_words(words, counted.multiplier->of(count));
    count = Count::kMany;
  }
  if (counted.unit == nullptr) return;
  append_words(words, counted.unit->of(count));
  if (counted.degree_at != 0) append_temperature_scale(t, counted.degree_at, words);
}

// ---- The form the sentence gives ----

// Where the numbers from tokens[at] on end, and what they took after them.
struct Scan {
  Numeral last;
  std::size_t follower = 0;  // the token after the numbers
  AbbreviationMatch era;
  Counted counted;
};

Scan scan_numbers(Tokens tokens, std::size_t at, const CountedForms* currency) {
  // Where the joined numbers end, and whether they may be years or centuries.
  Numeral last = parse_numeral(tokens, at);
  bool years = is_whole_or_ordinal(last) || last.kind == Numeral::Kind::kParts;
  bool centuries = is_whole_or_ordinal(last);
  for (;;) {
    centuries = centuries && (last.kind == Numeral::Kind::kOrdinal ||
                              (last.whole_end == last.first + 1 && tokens[last.first].text.size() <= kLongestCentury));
    if (link_after(tokens, last) == Link::kNone) break;
    last = parse_numeral(tokens, last.end + 1);
    years = years && (is_whole_or_ordinal(last) || last.kind == Numeral::Kind::kParts);
    centuries = centuries && is_whole_or_ordinal(last);
  }
  Scan scan;
  scan.last = last;
  scan.follower = last.end;
  if (currency == nullptr) scan.era = era_after(tokens, at, scan.follower, years, centuries);
  if (scan.era.abbreviation == nullptr) scan.counted = find_counted(tokens, scan.follower, currency);
  return scan;
}

bool is_plural_era(const Abbreviation& era) { return era.written == "гг."_cp || era.written == "вв."_cp; }

NumberInText number_in_text(Tokens t, std::size_t at, const Scan& scan) {
  NumberInText n;
  n.first = at;
  const WholePart w = whole_part(t, scan.last);
  n.value = w.value;
  n.digits = w.digits;
  n.whole = scan.last.kind == Numeral::Kind::kWhole && w.spelled();
  n.joined = scan.last.first != at;
  if (scan.era.abbreviation != nullptr) {
    n.follower = scan.follower + scan.era.used;
    n.taken = scan.era.abbreviation->place == AbbreviationPlace::kCentury ? TakenAfter::kCenturies
                                                                          : TakenAfter::kYears;
    n.taken_plural = is_plural_era(*scan.era.abbreviation);
  } else {
    n.follower = scan.follower + scan.counted.used;
    const Counted& counted = scan.counted;
    if (const CountedForms* first = counted.multiplier != nullptr ? counted.multiplier : counted.unit) {
      n.taken = TakenAfter::kUnit;
      n.taken_declines = counted_in_case(*first, Case::dative, false).has_value();
    }
    n.taken_feminine = counted.feminine();
  }
  return n;
}

// The form the words around the numbers give them: in "с 36 до 45 лет" and
// "между 5 и 10 домами" the words after the second number say what both
// count.
std::optional<ContextForm> context_of(Tokens t, std::size_t at, const Scan& scan) {
  const NumberInText number = number_in_text(t, at, scan);
  if (number.taken != TakenAfter::kNothing || !joins_second(t, at, number.follower)) {
    return form_in_context(t, number);
  }
  // The words after the last of the numbers joined say what they all name.
  NumberInText last = number;
  for (std::size_t joined = 0; joined < kLongestList && last.taken == TakenAfter::kNothing &&
                               joins_second(t, last.first, last.follower);
       ++joined) {
    const std::size_t next = last.follower + 1;
    last = number_in_text(t, next, scan_numbers(t, next, nullptr));
  }
  return form_in_context(t, number, &last);
}

bool counts_one(std::uint64_t value) { return value % 10 == 1 && value % 100 != 11; }

// Whether `form` is what the numeral rules read, and with which reading:
// the nominative (an inanimate accusative is the same but for "одну+" and
// "ты+сячу"), a masculine or feminine cardinal, a masculine ordinal.
bool read_as_today(NumberForm form, std::uint64_t value, Reading& reading) {
  const bool one = counts_one(value);
  if (form.ordinal) {
    reading = Reading::kOrdinal;
    return form.grammatical_case == Case::nominative && form.gender == Gender::masculine && !form.plural;
  }
  const std::uint64_t thousands = value / 1000 % 1000;
  if (form.grammatical_case == Case::accusative && !(one && form.gender == Gender::feminine) &&
      !(thousands != 0 && counts_one(thousands))) {
    form.grammatical_case = Case::nominative;
  }
  if (form.grammatical_case != Case::nominative || (one && (form.plural || form.gender == Gender::neuter))) {
    return false;
  }
  reading = form.gender == Gender::feminine ? Reading::kFeminine : Reading::kCardinal;
  return true;
}

// "це+лая" in the order of Case, singular and plural, after the whole part
// of a decimal fraction.
constexpr std::array<std::string_view, 6> kWholeSingular = {"це+лая"_cp, "це+лой"_cp, "це+лой"_cp,
                                                            "це+лую"_cp, "це+лой"_cp, "це+лой"_cp};
constexpr std::array<std::string_view, 6> kWholePlural = {"це+лых"_cp, "це+лых"_cp, "це+лым"_cp,
                                                          "це+лых"_cp, "це+лыми"_cp, "це+лых"_cp};
// The denominators of a decimal fraction with up to this many digits after
// the comma are said in a case ("деся+тых" to "миллио+нных").
constexpr std::size_t kLongestDecimalPlaces = 6;

// The form a counted word takes after `value` in case `c`: the singular
// after 1 (but 11), the genitive plural in the nominative and accusative
// after any other, the plural of the case elsewhere.
NumberForm counted_form(std::uint64_t value, Case c, bool ordinal) {
  NumberForm form;
  form.ordinal = ordinal;
  form.gender = Gender::feminine;
  form.grammatical_case = c;
  if (!counts_one(value)) {
    form.plural = true;
    if (c == Case::nominative || c == Case::accusative) form.grammatical_case = Case::genitive;
  }
  return form;
}

// "3,5" in a case: "с тр|+х це+лых пяти+ деся+тых".  Returns false where
// the nominative reads it as well, or for digits it cannot say in a case.
bool append_decimal_in_form(Tokens t, const Numeral& n, Case c, std::string& words) {
  const WholePart whole = whole_part(t, n);
  const std::string_view places = t[n.whole_end + 1].text;
  if (!whole.spelled() || places.size() > kLongestDecimalPlaces) return false;
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  for (const char d : places) {
    numerator = 10 * numerator + static_cast<std::uint64_t>(d - '0');
    denominator *= 10;
  }
  if (c == Case::nominative ||
      (c == Case::accusative && !counts_one(whole.value) && !counts_one(numerator))) {
    return false;
  }
  NumberForm feminine;
  feminine.gender = Gender::feminine;
  feminine.grammatical_case = c;
  start_word(words);
  append_number_words(whole.value, feminine, words);
  const NumberForm whole_word = counted_form(whole.value, c, false);
  const auto& whole_forms = whole_word.plural ? kWholePlural : kWholeSingular;
  append_words(words, whole_forms[static_cast<std::size_t>(whole_word.grammatical_case)]);
  start_word(words);
  append_number_words(numerator, feminine, words);
  start_word(words);
  append_number_words(denominator, counted_form(numerator, c, true), words);
  return true;
}

// "10:30" and "в 7.05": a time, whose hours and minutes each take the case
// ("к десяти+ трицати+"); a part written with a leading zero says its
// zeros as they are ("до семи+ но+ль пяти+").
bool is_time(Tokens t, const Numeral& n) {
  return is_glued_mark(t, n.first + 1, ":") || (n.end == n.first + 3 && is_time_with_stop(t, n.first));
}

void append_time_in_form(Tokens t, const Numeral& n, Case c, std::string& words) {
  NumberForm form;
  form.grammatical_case = c;
  for (std::size_t i = n.first; i < n.end; ++i) {
    if (t[i].kind != TokenKind::kNumber) continue;
    const std::string_view digits = i == n.first ? hours_said(t[i].text) : t[i].text;
    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0') {
      append_words(words, kZeroWord);
      ++first;
    }
    if (first == digits.size()) continue;
    start_word(words);
    append_number_words(static_cast<std::uint64_t>(small_value(digits.substr(first))), form, words);
  }
}

bool is_oblique(Case c) { return c != Case::nominative && c != Case::accusative; }

// A whole number, a decimal fraction or a time in the form its sentence
// gives it; any other numeral, and one the sentence gives no form, as the
// numeral rules read it.
void append_numeral_in_context(Tokens t, const Numeral& n, Reading reading,
                               const std::optional<ContextForm>& context, std::string& words,
                               std::size_t* as_written) {
  // A number that takes the ending of the one after the hyphen ("5-7-й")
  // is read with it.
  if (context && !hyphen_partner(t, n)) {
    const NumberForm& form = context->form;
    switch (n.kind) {
      case Numeral::Kind::kWhole:
        if (const WholePart w = whole_part(t, n); w.spelled() && !read_as_today(form, w.value, reading)) {
          start_word(words);
          append_number_words(w.value, form, words);
          return;
        }
        break;
      case Numeral::Kind::kDecimal:
        if (!form.ordinal && append_decimal_in_form(t, n, form.grammatical_case, words)) return;
        break;
      case Numeral::Kind::kParts:
        if (!form.ordinal && is_oblique(form.grammatical_case) && is_time(t, n)) {
          return append_time_in_form(t, n, form.grammatical_case, words);
        }
        break;
      case Numeral::Kind::kFraction:
      case Numeral::Kind::kOrdinal:
      case Numeral::Kind::kCompound:
        break;
    }
  }
  append_numeral(t, n, reading, words, as_written);
}

// The unit after a whole number in the case the sentence gives it: the
// genitive singular after 1 and the genitive plural after any other
// number in the genitive ("до одного+ проце+нта", "до дву+х проце+нтов"),
// the other cases from the table of units that decline ("к сорока+
// проце+нтам"), a unit after a multiplier in the genitive plural ("к пяти+
// миллио+нам рубле+й").  After a fraction it keeps the genitive singular.
void append_counted_in_context(Tokens t, const Counted& counted, const Numeral& n,
                               const std::optional<ContextForm>& context, std::string& words) {
  Count count = count_of(t, n);
  if (context && !context->form.ordinal && n.kind == Numeral::Kind::kWhole) {
    const Case c = context->form.grammatical_case;
    const CountedForms* first = counted.multiplier != nullptr ? counted.multiplier : counted.unit;
    if (first != nullptr) {
      if (const std::optional<std::string_view> said = counted_in_case(*first, c, count == Count::kOne)) {
        append_words(words, *said);
        if (counted.multiplier != nullptr && counted.unit != nullptr) {
          append_words(words, counted.unit->of(Count::kMany));
        }
        if (counted.degree_at != 0) append_temperature_scale(t, counted.degree_at, words);
        return;
      }
    }
    if (c == Case::genitive) count = count == Count::kOne ? Count::kFew : Count::kMany;
  }
  append_counted(t, counted, count, words);
}

// "г." and "в." in the case of the year or century before them ("в 1956
// г.": году+).
void append_era(const Abbreviation& era, const std::optional<ContextForm>& context, std::string& words) {
  if (!context) return append_words(words, era.forms.one);
  append_words(words, era_noun(era.place == AbbreviationPlace::kCentury, context->noun_plural, context->noun_case));
}

// ---- Roman numerals ----

// The Roman digits, with the Cyrillic capitals that look like "X" and "I".
struct RomanDigit {
  char letter;
  char latin;
  int value;
};
constexpr auto kRomanDigits = std::to_array<RomanDigit>({
    {'I', 'I', 1}, {'V', 'V', 5}, {'X', 'X', 10}, {'L', 'L', 50}, {'C', 'C', 100}, {'D', 'D', 500},
    {'M', 'M', 1000}, {"Х"_ch, 'X', 10}, {'\xB2', 'I', 1},  // Cyrillic Ha, Byelorussian-Ukrainian I
});

// A numeral is written the one way its value is: "IV", never "IIII" or "VX".
struct RomanStep {
  int value;
  std::string_view letters;
};
constexpr auto kRomanSteps = std::to_array<RomanStep>({
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"},
});
constexpr int kLargestRoman = 3999;
constexpr std::size_t kLongestRoman = 15;  // MMMDCCCLXXXVIII
constexpr int kLargestRulerDigit = 10;     // X

// The Roman digit of each byte, or nullptr: one look-up per letter.
constexpr auto kRomanDigitOfByte = [] {
  std::array<const RomanDigit*, 256> of{};
  for (const RomanDigit& digit : kRomanDigits) of[static_cast<unsigned char>(digit.letter)] = &digit;
  return of;
}();

const RomanDigit* roman_digit(char c) { return kRomanDigitOfByte[static_cast<unsigned char>(c)]; }

std::optional<int> roman_value(std::string_view word) {
  if (word.empty() || word.size() > kLongestRoman) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const RomanDigit* digit = roman_digit(word[i]);
    if (digit == nullptr) return std::nullopt;
    const RomanDigit* next = i + 1 < word.size() ? roman_digit(word[i + 1]) : nullptr;
    value += next != nullptr && digit->value < next->value ? -digit->value : digit->value;
  }
  if (value <= 0 || value > kLargestRoman) return std::nullopt;
  std::size_t pos = 0;
  int rest = value;
  for (const RomanStep& step : kRomanSteps) {
    for (; rest >= step.value; rest -= step.value) {
      for (const char letter : step.letters) {
        if (pos >= word.size() || roman_digit(word[pos])->latin != letter) return std::nullopt;
        ++pos;
      }
    }
  }
  if (pos != word.size()) return std::nullopt;
  return value;
}

std::optional<int> roman_numeral_at(Tokens t, std::size_t i) {
  if (i >= t.size() || t[i].kind != TokenKind::kWord) return std::nullopt;
  return roman_value(t[i].text);
}

// Words a Roman numeral stands before, as their start in lower case ("XX
// век", "II съезд", "III квартал", "I степени").
constexpr auto kWordsAfterRoman = std::to_array<std::string_view>({
    "век"_cp, "ве+к"_cp, "столет"_cp, "тысячелет"_cp, "съезд"_cp, "созыв"_cp, "глав"_cp, "том"_cp,
    "класс"_cp, "квартал"_cp, "олимпиад"_cp, "степен"_cp,
});
// Words a Roman numeral stands after ("глава IV", "часть II", "том III").
constexpr auto kWordsBeforeRoman = std::to_array<std::string_view>({
    "глав"_cp, "част"_cp, "том"_cp, "раздел"_cp,
});

bool starts_with_one_of(const Token& token, std::span<const std::string_view> starts) {
  for (const std::string_view start : starts) {
    if (starts_with_either_case(token, start)) return true;
  }
  return false;
}

// "Пётр I", "Людовика XIV": a capital, then lower-case letters.
bool is_capitalised_name(const Token& token) {
  return token.kind == TokenKind::kWord && token.text.size() >= 2 && kCapitalLetters.has(token.text[0]) &&
         kLowerCaseLetters.has(token.text[1]);
}

bool shown_by_word_after(Tokens t, std::size_t i) { return i < t.size() && starts_with_one_of(t[i], kWordsAfterRoman); }

// The numeral of a ruler is written with I, V and X alone ("Людовик
// XVIII"): after a name, "CD" or "MIX" are Latin words.
bool is_ruler_numeral(std::string_view word) {
  for (const char c : word) {
    if (roman_digit(c)->value > kLargestRulerDigit) return false;
  }
  return true;
}

bool shown_by_word_before(Tokens t, std::size_t at) {
  if (at == 0 || !t[at].space_before) return false;
  return (is_capitalised_name(t[at - 1]) && is_ruler_numeral(t[at].text)) ||
         starts_with_one_of(t[at - 1], kWordsBeforeRoman);
}

// The rulers' names that are feminine ("Екатерина II", "Анны Иоанновны"):
// a ruler's numeral agrees with the name in gender and case.
constexpr auto kFeminineRulers = std::to_array<std::string_view>({
    "екатерин"_cp, "елизавет"_cp, "анн"_cp, "мари"_cp, "виктори"_cp, "изабелл"_cp,
});

// The case a name shows by its ending ("Петра I": genitive; "Николаем II":
// instrumental); nominative when it ends in a consonant ("Пётр I").
struct NameEnding {
  std::string_view ending;
  Case masculine;
  Case feminine;
};
constexpr auto kNameEndings = std::to_array<NameEnding>({
    {"ом"_cp, Case::instrumental, Case::instrumental}, {"ем"_cp, Case::instrumental, Case::instrumental},
    {"ой"_cp, Case::instrumental, Case::instrumental}, {"ей"_cp, Case::instrumental, Case::instrumental},
    {"а"_cp, Case::genitive, Case::nominative},        {"я"_cp, Case::genitive, Case::nominative},
    {"ы"_cp, Case::genitive, Case::genitive},          {"и"_cp, Case::genitive, Case::genitive},
    {"у"_cp, Case::dative, Case::accusative},          {"ю"_cp, Case::dative, Case::accusative},
    {"е"_cp, Case::prepositional, Case::dative},
});

// The form of a ruler's numeral after the name `name`, a capitalised word
// (its endings are lower case).
NumberForm ruler_form(const Token& name) {
  NumberForm form;
  form.ordinal = true;
  const bool feminine = starts_with_one_of(name, kFeminineRulers);
  if (feminine) form.gender = Gender::feminine;
  for (const NameEnding& e : kNameEndings) {
    if (name.text.size() > e.ending.size() + 1 && name.text.ends_with(e.ending)) {
      form.grammatical_case = feminine ? e.feminine : e.masculine;
      break;
    }
  }
  return form;
}

void append_ordinal(int value, std::string& words) {
  std::string text = std::to_string(value);
  text += kMasculineOrdinalEnding;
  text += '.';
  append_expansion(text, words);
}

// A Roman numeral in the form its sentence gives it ("в XIX веке":
// девятна+дцатом).
void append_roman_ordinal(int value, const std::optional<ContextForm>& context, std::string& words) {
  Reading reading = Reading::kOrdinal;
  if (!context || read_as_today(context->form, static_cast<std::uint64_t>(value), reading)) {
    return append_ordinal(value, words);
  }
  start_word(words);
  append_number_words(static_cast<std::uint64_t>(value), context->form, words);
}

}  // namespace

std::size_t read_number(std::span<const Token> tokens, std::size_t at, std::string& words,
                        const CountedForms* currency, std::size_t* as_written) {
  if (!is_number_at(tokens, at)) return 0;
  const Scan scan = scan_numbers(tokens, at, currency);
  const std::optional<ContextForm> context = currency == nullptr ? context_of(tokens, at, scan) : std::nullopt;
  const AbbreviationMatch& era = scan.era;
  const Counted& counted = scan.counted;
  const Reading reading = era.abbreviation != nullptr ? Reading::kOrdinal
                          : counted.feminine()        ? Reading::kFeminine
                                                      : Reading::kCardinal;

  Numeral n = parse_numeral(tokens, at);
  for (;;) {
    append_numeral_in_context(tokens, n, reading, context, words, as_written);
    const Link link = link_after(tokens, n);
    if (link == Link::kNone) break;
    if (link == Link::kMinus) append_words(words, kMinusWord);
    if (link == Link::kTimes) append_words(words, kTimesWord);
    n = parse_numeral(tokens, n.end + 1);
  }
  if (era.abbreviation != nullptr) {
    append_era(*era.abbreviation, context, words);
    return scan.follower + era.used - at;
  }
  append_counted_in_context(tokens, counted, n, context, words);
  return scan.follower + counted.used - at;
}

std::size_t read_roman_numeral(std::span<const Token> tokens, std::size_t at, std::string& words) {
  const std::optional<int> first = roman_numeral_at(tokens, at);
  if (!first) return 0;
  std::optional<int> second;
  std::size_t end = at + 1;
  if (end + 1 < tokens.size() && is_dash(tokens[end]) && tokens[end].space_before == tokens[end + 1].space_before) {
    second = roman_numeral_at(tokens, end + 1);
    if (second) end += 2;
  }
  const AbbreviationMatch century = find_abbreviation(tokens, end, AbbreviationPlace::kCentury);
  if (century.abbreviation == nullptr && !shown_by_word_after(tokens, end) &&
      !(!second && shown_by_word_before(tokens, at))) {
    return 0;
  }
  NumberInText number;
  number.first = at;
  number.follower = end + century.used;
  number.value = static_cast<std::uint64_t>(second.value_or(*first));
  number.roman = true;
  number.joined = second.has_value();
  if (century.abbreviation != nullptr) {
    number.taken = TakenAfter::kCenturies;
    number.taken_plural = is_plural_era(*century.abbreviation);
  }
  std::optional<ContextForm> context = form_in_context(tokens, number);
  if (!context && !second && century.abbreviation == nullptr && at > 0 && is_capitalised_name(tokens[at - 1]) &&
      !shown_by_word_after(tokens, end)) {
    const NumberForm form = ruler_form(tokens[at - 1]);
    if (form.gender != Gender::masculine || form.grammatical_case != Case::nominative) {
      context = ContextForm{};
      context->form = form;
    }
  }
  append_roman_ordinal(*first, context, words);
  if (second) append_roman_ordinal(*second, context, words);
  if (century.abbreviation != nullptr) {
    append_era(*century.abbreviation, context, words);
    end += century.used;
  }
  return end - at;
}

}  // namespace phonetize::text
