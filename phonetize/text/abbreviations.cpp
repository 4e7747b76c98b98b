/*
 * Finds abbreviations in a row of tokens and gives the words they are said as. A constant table
 * pairs each written form with the place where it may stand; tables of first letters and lengths,
 * worked out from it at compile time, turn tokens away before a full comparison.
 * abbreviation_length compares one line of the table with the tokens. find_abbreviation takes the
 * longest match for one given place, while read_abbreviation takes the longest that can be said
 * with no number before it and appends its words. On a tie both keep the earlier line.
 */
#include "phonetize/text/abbreviations.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "phonetize/rules/notation.h"
#include "phonetize/text/spoken_words.h"

namespace phonetize::text {
namespace {

using Place = AbbreviationPlace;

// Names the flag that closes a table line. It matters for units and multipliers, where
// read_abbreviation tests it.
constexpr bool kAlsoAlone = true;

// One table: add a line to read one more.  Counted forms are the nominative
// singular, the genitive singular and the genitive plural ("оди+н
// киломе+тр", "два+ киломе+тра", "пя+ть киломе+тров"),
// counted_feminine for a feminine word ("одна+ мину+та"); kAlsoAlone where it
// is said without a number too.
constexpr auto kAbbreviations = std::to_array<Abbreviation>({
    // Said wherever they stand.
    {"т.е."_cp, Place::kAnywhere, said_as("то+ е+сть"_cp)},
    {"т.к."_cp, Place::kAnywhere, said_as("та+к ка+к"_cp)},
    {"т.д."_cp, Place::kAnywhere, said_as("так да+лее"_cp)},
    {"т.п."_cp, Place::kAnywhere, said_as("тому+ подо+бное"_cp)},
    {"т.н."_cp, Place::kAnywhere, said_as("так называ+емый"_cp)},
    {"т.ч."_cp, Place::kAnywhere, said_as("то+м числе+"_cp)},
    {"и др."_cp, Place::kAnywhere, said_as("и други+е"_cp)},
    {"и пр."_cp, Place::kAnywhere, said_as("и про+чее"_cp)},
    {"н.э."_cp, Place::kAnywhere, said_as("на+шей э+ры"_cp)},
    {"см."_cp, Place::kAnywhere, said_as("смотри+"_cp)},
    {"напр."_cp, Place::kAnywhere, said_as("наприме+р"_cp)},
    {"ул."_cp, Place::kAnywhere, said_as("у+лица"_cp)},
    {"пр-т"_cp, Place::kAnywhere, said_as("проспе+кт"_cp)},
    {"р-н"_cp, Place::kAnywhere, said_as("райо+н"_cp)},
    {"обл."_cp, Place::kAnywhere, said_as("о+бласть"_cp)},
    {"им."_cp, Place::kAnywhere, said_as("и+мени"_cp)},
    {"гл."_cp, Place::kAnywhere, said_as("глава+"_cp)},
    {"рис."_cp, Place::kAnywhere, said_as("рису+нок"_cp)},
    {"табл."_cp, Place::kAnywhere, said_as("табли+ца"_cp)},
    {"стр."_cp, Place::kAnywhere, said_as("страни+ца"_cp)},
    {"тел."_cp, Place::kAnywhere, said_as("телефо+н"_cp)},
    {"м/ф"_cp, Place::kAnywhere, said_as("мультфи+льм"_cp)},
    {"х/ф"_cp, Place::kAnywhere, said_as("худо+жественный фи+льм"_cp)},
    // The days of the week, with or without the full stop.
    {"пн."_cp, Place::kAnywhere, said_as("понеде+льник"_cp)},
    {"вт."_cp, Place::kAnywhere, said_as("вто+рник"_cp)},
    {"ср."_cp, Place::kAnywhere, said_as("среда+"_cp)},
    {"чт."_cp, Place::kAnywhere, said_as("четве+рг"_cp)},
    {"пт."_cp, Place::kAnywhere, said_as("пя+тница"_cp)},
    {"сб."_cp, Place::kAnywhere, said_as("суббо+та"_cp)},
    {"вс."_cp, Place::kAnywhere, said_as("воскресе+нье"_cp)},
    {"пн"_cp, Place::kAnywhere, said_as("понеде+льник"_cp)},
    {"вт"_cp, Place::kAnywhere, said_as("вто+рник"_cp)},
    {"ср"_cp, Place::kAnywhere, said_as("среда+"_cp)},
    {"чт"_cp, Place::kAnywhere, said_as("четве+рг"_cp)},
    {"пт"_cp, Place::kAnywhere, said_as("пя+тница"_cp)},
    {"сб"_cp, Place::kAnywhere, said_as("суббо+та"_cp)},
    {"вс"_cp, Place::kAnywhere, said_as("воскресе+нье"_cp)},
    {"пн-пт"_cp, Place::kAnywhere, said_as("понеде+льник пя+тница"_cp)},
    {"пн-сб"_cp, Place::kAnywhere, said_as("понеде+льник суббо+та"_cp)},
    {"сб-вс"_cp, Place::kAnywhere, said_as("суббо+та воскресе+нье"_cp)},
    // Said only before a number: alone they are letters or words.
    {"д."_cp, Place::kBeforeNumber, said_as("до+м"_cp)},
    {"кв."_cp, Place::kBeforeNumber, said_as("кварти+ра"_cp)},
    {"с."_cp, Place::kBeforeNumber, said_as("страни+ца"_cp)},
    {"т."_cp, Place::kBeforeNumber, said_as("то+м"_cp)},
    {"ч."_cp, Place::kBeforeNumber, said_as("ча+сть"_cp)},
    {"ст."_cp, Place::kBeforeNumber, said_as("статья+"_cp)},
    {"п."_cp, Place::kBeforeNumber, said_as("пу+нкт"_cp)},
    // Said only before a name.
    {"г."_cp, Place::kBeforeName, said_as("го+род"_cp)},
    // Units, counted by the number before them.
    {"км/ч"_cp, Place::kUnit, counted("киломе+тр в ча+с"_cp, "киломе+тра в ча+с"_cp, "киломе+тров в ча+с"_cp),
     kAlsoAlone},
    {"км/час"_cp, Place::kUnit, counted("киломе+тр в ча+с"_cp, "киломе+тра в ча+с"_cp, "киломе+тров в ча+с"_cp),
     kAlsoAlone},
    {"м/с"_cp, Place::kUnit, counted("ме+тр в секу+нду"_cp, "ме+тра в секу+нду"_cp, "ме+тров в секу+нду"_cp),
     kAlsoAlone},
    {"об/мин"_cp, Place::kUnit, counted("оборо+т в мину+ту"_cp, "оборо+та в мину+ту"_cp, "оборо+тов в мину+ту"_cp),
     kAlsoAlone},
    {"кв.м"_cp, Place::kUnit, counted("квадра+тный ме+тр"_cp, "квадра+тных ме+тра"_cp, "квадра+тных ме+тров"_cp),
     kAlsoAlone},
    {"кв.км"_cp, Place::kUnit,
     counted("квадра+тный киломе+тр"_cp, "квадра+тных киломе+тра"_cp, "квадра+тных киломе+тров"_cp), kAlsoAlone},
    {"км"_cp, Place::kUnit, counted("киломе+тр"_cp, "киломе+тра"_cp, "киломе+тров"_cp), kAlsoAlone},
    {"м"_cp, Place::kUnit, counted("ме+тр"_cp, "ме+тра"_cp, "ме+тров"_cp)},
    {"см"_cp, Place::kUnit, counted("сантиме+тр"_cp, "сантиме+тра"_cp, "сантиме+тров"_cp), kAlsoAlone},
    {"мм"_cp, Place::kUnit, counted("миллиме+тр"_cp, "миллиме+тра"_cp, "миллиме+тров"_cp), kAlsoAlone},
    {"кг"_cp, Place::kUnit, counted("килогра+мм"_cp, "килогра+мма"_cp, "килогра+ммов"_cp), kAlsoAlone},
    {"г"_cp, Place::kUnit, counted("гра+мм"_cp, "гра+мма"_cp, "гра+ммов"_cp)},
    {"мг"_cp, Place::kUnit, counted("миллигра+мм"_cp, "миллигра+мма"_cp, "миллигра+ммов"_cp), kAlsoAlone},
    {"т"_cp, Place::kUnit, counted_feminine("то+нна"_cp, "то+нны"_cp, "то+нн"_cp)},
    {"л"_cp, Place::kUnit, counted("ли+тр"_cp, "ли+тра"_cp, "ли+тров"_cp)},
    {"мл"_cp, Place::kUnit, counted("миллили+тр"_cp, "миллили+тра"_cp, "миллили+тров"_cp), kAlsoAlone},
    {"га"_cp, Place::kUnit, counted("гекта+р"_cp, "гекта+ра"_cp, "гекта+ров"_cp)},
    {"ч."_cp, Place::kUnit, counted("ча+с"_cp, "ча+са"_cp, "часо+в"_cp)},
    {"мин."_cp, Place::kUnit, counted_feminine("мину+та"_cp, "мину+ты"_cp, "мину+т"_cp), kAlsoAlone},
    {"сек."_cp, Place::kUnit, counted_feminine("секу+нда"_cp, "секу+нды"_cp, "секу+нд"_cp), kAlsoAlone},
    {"мес."_cp, Place::kUnit, counted("ме+сяц"_cp, "ме+сяца"_cp, "ме+сяцев"_cp), kAlsoAlone},
    {"руб."_cp, Place::kUnit, counted("ру+бль"_cp, "рубля+"_cp, "рубле+й"_cp), kAlsoAlone},
    {"р."_cp, Place::kUnit, counted("ру+бль"_cp, "рубля+"_cp, "рубле+й"_cp)},
    {"коп."_cp, Place::kUnit, counted_feminine("копе+йка"_cp, "копе+йки"_cp, "копе+ек"_cp), kAlsoAlone},
    {"шт."_cp, Place::kUnit, counted_feminine("шту+ка"_cp, "шту+ки"_cp, "шту+к"_cp), kAlsoAlone},
    {"чел."_cp, Place::kUnit, counted("челове+к"_cp, "челове+ка"_cp, "челове+к"_cp), kAlsoAlone},
    {"В"_cp, Place::kUnit, counted("во+льт"_cp, "во+льта"_cp, "во+льт"_cp)},
    {"Вт"_cp, Place::kUnit, counted("ва+тт"_cp, "ва+тта"_cp, "ва+тт"_cp)},
    {"кВт"_cp, Place::kUnit, counted("килова+тт"_cp, "килова+тта"_cp, "килова+тт"_cp)},
    {"Гц"_cp, Place::kUnit, counted("ге+рц"_cp, "ге+рца"_cp, "ге+рц"_cp)},
    {"МБ"_cp, Place::kUnit, counted("мегаба+йт"_cp, "мегаба+йта"_cp, "мегаба+йт"_cp)},
    {"ГБ"_cp, Place::kUnit, counted("гигаба+йт"_cp, "гигаба+йта"_cp, "гигаба+йт"_cp)},
    // Multipliers.
    {"тыс."_cp, Place::kMultiplier, counted_feminine("ты+сяча"_cp, "ты+сячи"_cp, "ты+сяч"_cp), kAlsoAlone},
    {"млн."_cp, Place::kMultiplier, counted("миллио+н"_cp, "миллио+на"_cp, "миллио+нов"_cp), kAlsoAlone},
    {"млрд."_cp, Place::kMultiplier, counted("миллиа+рд"_cp, "миллиа+рда"_cp, "миллиа+рдов"_cp), kAlsoAlone},
    {"трлн."_cp, Place::kMultiplier, counted("триллио+н"_cp, "триллио+на"_cp, "триллио+нов"_cp), kAlsoAlone},
    // After a year or a century, read as an ordinal.
    {"г."_cp, Place::kYear, said_as("го+д"_cp)},
    {"гг."_cp, Place::kYear, said_as("го+ды"_cp)},
    {"в."_cp, Place::kCentury, said_as("ве+к"_cp)},
    {"вв."_cp, Place::kCentury, said_as("века+"_cp)},
});

// What ends a word of the written form: a full stop, a slash, a blank.
constexpr bool ends_written_word(char c) { return c == '.' || c == '/' || c == ' '; }

// The first word of an abbreviation, and how long the longest of them is: a
// longer word starts none.
constexpr std::string_view first_word(std::string_view written) {
  // "т.е." gives "т" and "км/ч" gives "км". A hyphen ends nothing, so "пр-т" is one word and has
  // to come as one token.
  std::size_t end = 0;
  while (end < written.size() && !ends_written_word(written[end])) ++end;
  return written.substr(0, end);
}
constexpr std::size_t kLongestFirstWord = [] {
  std::size_t longest = 0;
  for (const Abbreviation& a : kAbbreviations) longest = std::max(longest, first_word(a.written).size());
  return longest;
}();

// The length of each abbreviation's first word, by its place in the table:
// a token of another length starts none of them, and most words are passed
// by at that.
constexpr auto kFirstWordLengths = [] {
  std::array<std::size_t, kAbbreviations.size()> lengths{};
  for (std::size_t i = 0; i < kAbbreviations.size(); ++i) lengths[i] = first_word(kAbbreviations[i].written).size();
  return lengths;
}();

// For each first letter (in lower case), the lengths of the first words
// that start with it, as bits: one look-up passes by a word that starts no
// abbreviation.
constexpr auto kFirstWordStarts = [] {
  std::array<unsigned, 256> lengths{};
  for (const Abbreviation& a : kAbbreviations) {
    const std::size_t length = first_word(a.written).size();
    // The cast keeps the index within 0 to 255 where char is signed, since Cyrillic letters lie in
    // the upper half of the code page. For "к" the bits 2 and 3 are set, from forms such as "км"
    // and "коп.".
    lengths[static_cast<unsigned char>(to_lower_case(a.written[0]))] |= 1u << length;
  }
  return lengths;
}();
// A length serves as a shift of 1u, here and in may_start_any, so it has to stay below the 32 bits
// of an unsigned.
static_assert(kLongestFirstWord < 32);

// The length is tested before the shift that uses it. True means only that some abbreviation
// starts with this letter and has a first word this long; the word itself is still to be compared.
bool may_start_any(const Token& token) {
  return token.kind == TokenKind::kWord && token.text.size() <= kLongestFirstWord &&
         (kFirstWordStarts[static_cast<unsigned char>(to_lower_case(token.text[0]))] & (1u << token.text.size())) != 0;
}

// The token may be the first word of the abbreviation at `index`: as long,
// and with its first letter in either case.
bool may_start(const Token& token, std::size_t index) {
  // Looser than the final comparison: "В" and "в" pass alike here, and is_word decides on the
  // case.
  return token.text.size() == kFirstWordLengths[index] &&
         to_lower_case(token.text[0]) == to_lower_case(kAbbreviations[index].written[0]);
}

// The 1 stands for a single closing stop. "см." has 2 + 1 = 3 characters and so one part; "т.е."
// has 4, more than 1 + 1, and so several.
bool has_several_parts(std::string_view written) { return first_word(written).size() + 1 < written.size(); }

// Units, multipliers and the words after a year or century keep the case of the table, so "в" is
// not taken for the volts of "В". A lone letter with its stop keeps it too: "С." does not match
// "с.", while "См." and "Т.е." may open a sentence.
bool may_start_with_capital(const Abbreviation& a) {
  if (a.place != Place::kAnywhere && a.place != Place::kBeforeNumber && a.place != Place::kBeforeName) return false;
  return first_word(a.written).size() > 1 || has_several_parts(a.written);
}

// "5 руб" and "т.е" are still clear without the last stop. A form of one part said anywhere needs
// it, or the pronoun "им" would be read as "и+мени"; so do the short forms tied to a number, a
// name, a year or a century, such as "в.", which is a preposition without it.
bool may_leave_out_final_stop(const Abbreviation& a) {
  switch (a.place) {
    case Place::kUnit:
    case Place::kMultiplier:
      return true;
    case Place::kAnywhere:
      return has_several_parts(a.written);
    case Place::kBeforeNumber:
    case Place::kBeforeName:
    case Place::kYear:
    case Place::kCentury:
      break;
  }
  return false;
}

// The token is the word `letters`, its first letter in either case when
// `either_case`.
bool is_word(const Token& token, std::string_view letters, bool either_case) {
  if (token.kind != TokenKind::kWord || token.text.size() != letters.size()) return false;
  // Only the token is lowered, so `letters` has to begin with a small letter for either_case to
  // have an effect. The table lines that may start with a capital are all written that way.
  if (token.text[0] != letters[0] && !(either_case && to_lower_case(token.text[0]) == letters[0])) return false;
  // The other letters must agree in case: "КВт" is not "кВт".
  return token.text.substr(1) == letters.substr(1);
}

bool is_glued_mark(std::span<const Token> tokens, std::size_t i, char mark) {
  // A mark with a blank before it does not count, so "т .е." is not read as "т.е.".
  return i < tokens.size() && tokens[i].kind == TokenKind::kPunctuation && tokens[i].text.size() == 1 &&
         tokens[i].text[0] == mark && !tokens[i].space_before;
}

bool starts_capitalised_word(std::span<const Token> tokens, std::size_t i) {
  return i < tokens.size() && tokens[i].kind == TokenKind::kWord && kCapitalLetters.has(tokens[i].text[0]);
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Abbreviation> abbreviations() { return kAbbreviations; }

// Walks the written form and the tokens side by side, `pos` counting characters and `i` tokens.
// The result is the number of tokens taken, or 0 for no match. For "т.е." split into two words and
// two stops it is 4, or 3 when the last stop is missing.
std::size_t abbreviation_length(std::span<const Token> tokens, std::size_t at, const Abbreviation& abbreviation) {
  const std::string_view written = abbreviation.written;
  std::size_t i = at;
  std::size_t pos = 0;
  char before = '\0';  // what the written form has before the next word
  while (pos < written.size()) {
    const char c = written[pos];
    if (c == ' ') {
      // A blank takes no token of its own; it is remembered, and the next word must then have a
      // space before it.
      before = c;
      ++pos;
      continue;
    }
    if (c == '.' || c == '/') {
      if (is_glued_mark(tokens, i, c)) {
        ++i;
        ++pos;
        // After a stop a space is optional, so "т. е." matches as well as "т.е."; after a slash it
        // is refused below.
        before = c;
        continue;
      }
      // Only a stop that closes the written form can be missing; an inner stop or a slash has to
      // be there. A word has been matched by now, so the count returned for a missing stop is at
      // least 1.
      const bool final_stop = c == '.' && pos + 1 == written.size();
      return final_stop && may_leave_out_final_stop(abbreviation) ? i - at : 0;
    }
    std::size_t end = pos;
    while (end < written.size() && !ends_written_word(written[end])) ++end;
    if (i >= tokens.size()) return 0;
    if (before == ' ' && !tokens[i].space_before) return 0;
    if (before == '/' && tokens[i].space_before) return 0;
    // Just the first word can have the other case: "Т.е." passes, "т.Е." does not.
    if (!is_word(tokens[i], written.substr(pos, end - pos), i == at && may_start_with_capital(abbreviation))) return 0;
    ++i;
    pos = end;
    before = '\0';
  }
  return i - at;
}

// The place is a filter, because one written form can have several: "ч." is "ча+сть" before a
// number and "ча+с" after one. Nothing around the match is checked here, so the caller has to know
// that the place fits, for example that a number stands before a unit.
AbbreviationMatch find_abbreviation(std::span<const Token> tokens, std::size_t at, AbbreviationPlace place) {
  AbbreviationMatch best;
  if (at >= tokens.size() || !may_start_any(tokens[at])) return best;
  for (std::size_t index = 0; index < kAbbreviations.size(); ++index) {
    const Abbreviation& a = kAbbreviations[index];
    if (a.place != place || !may_start(tokens[at], index)) continue;
    const std::size_t used = abbreviation_length(tokens, at, a);
    // The longest match wins: at "км/ч" the line "км" takes one token and "км/ч" takes three.
    if (used > best.used) best = {&a, used};
  }
  return best;
}

// Returns the number of tokens taken, or 0 with `words` left as it was. With "см." the line "см."
// takes two tokens and beats the unit "см", giving "смотри+"; without the stop only the unit
// matches, giving "сантиме+тр".
std::size_t read_abbreviation(std::span<const Token> tokens, std::size_t at, std::string& words) {
  if (at >= tokens.size() || !may_start_any(tokens[at])) return 0;
  AbbreviationMatch best;
  for (std::size_t index = 0; index < kAbbreviations.size(); ++index) {
    const Abbreviation& a = kAbbreviations[index];
    if (!may_start(tokens[at], index)) continue;
    bool said = false;
    switch (a.place) {
      case Place::kAnywhere:
        said = true;
        break;
      case Place::kUnit:
      case Place::kMultiplier:
        // "км" may stand without a number, but "м", "г" and "л" may not, so those lines are passed
        // over.
        said = a.said_alone;
        break;
      case Place::kBeforeNumber:
      case Place::kBeforeName:
        said = true;  // what follows is looked at below
        break;
      // These belong after a number, so they are not said here; find_abbreviation finds them when
      // asked for their place.
      case Place::kYear:
      case Place::kCentury:
        break;
    }
    if (!said) continue;
    const std::size_t used = abbreviation_length(tokens, at, a);
    if (used == 0 || used <= best.used) continue;
    // What follows can be checked only now, because its position depends on the tokens taken. "д.
    // 5" is read as "до+м", but "д." before a word is not. A line refused here leaves a shorter
    // match found earlier in force.
    const std::size_t next = at + used;
    if (a.place == Place::kBeforeNumber && !(next < tokens.size() && tokens[next].kind == TokenKind::kNumber)) continue;
    if (a.place == Place::kBeforeName && !starts_capitalised_word(tokens, next)) continue;
    best = {&a, used};
  }
  if (best.abbreviation == nullptr) return 0;
  // There is no number to count by, so a unit is said in its first form: "кг" alone gives
  // "килогра+мм".
  append_words(words, best.abbreviation->forms.one);
  return best.used;
}

}  // namespace phonetize::text
