// Numbers, abbreviations and symbols of running text read as words.  The
// lines are written in UTF-8 here and read in Windows-1251, as the text
// stage gets them; the minus sign and "×" are written "-" and "*", as the
// UTF-8 edge turns them.
#include "phonetize/text/spoken_forms.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "tests/support/cp1251_text.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {
namespace {

using test_support::cp1251_of;

// The first form of a line: its words and the tokens it used, read at the
// first token where read_spoken_form reads one; no words and 0 when none
// does.
struct FirstForm {
  std::string_view line;
  std::string_view words;
  std::size_t used;
};

void expect_first_forms(std::initializer_list<FirstForm> cases) {
  for (const FirstForm& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    const std::string line = cp1251_of(c.line);
    std::vector<Token> tokens;
    tokenize(line, tokens);
    std::string words;
    std::size_t used = 0;
    for (std::size_t at = 0; at < tokens.size() && used == 0; ++at) {
      used = read_spoken_form(tokens, at, words);
      if (used == 0) {
        EXPECT_EQ(words, "") << "words left by a token that read nothing";
      }
    }
    EXPECT_EQ(encoding::utf8_of_cp1251(words), c.words);
    EXPECT_EQ(used, c.used);
  }
}

// A whole line read token by token as the text stage does: each form's
// words, and each token that starts none in brackets.
std::string read_line(std::string_view utf8) {
  const std::string line = cp1251_of(utf8);
  std::vector<Token> tokens;
  tokenize(line, tokens);
  std::string out;
  for (std::size_t at = 0; at < tokens.size();) {
    std::string words;
    const std::size_t used = read_spoken_form(tokens, at, words);
    if (!out.empty()) out += ' ';
    if (used == 0) {
      out += '[' + encoding::utf8_of_cp1251(tokens[at].text) + ']';
      ++at;
    } else {
      out += encoding::utf8_of_cp1251(words);
      at += used;
    }
  }
  return out;
}

TEST(SpokenForms, NumbersAndWhatMakesOneNumber) {
  expect_first_forms({
      {"5", "пя+ть", 1},
      // Punctuation after a number is not the number's.
      {"Их было 5, а не 7!", "пя+ть", 1},
      {"«5»", "пя+ть", 1},
      {"в 2020. Потом", "две+ ты+сячи дваца+том", 1},
      // Leading zeros one by one, as the rules read them.
      {"007", "но+ль но+ль се+мь", 1},
      {"0", "но+ль", 1},
      // Thousands separators: a blank or a no-break space before groups of
      // exactly three digits; lists and four-digit numbers stay apart.
      {"1 000 000 рублей", "миллио+н", 3},
      {"15\u00a0000", "пятна+цать ты+сяч", 2},
      {"1 001 км", "ты+сяча оди+н киломе+тр", 3},
      {"в 1 2 3", "оди+н", 1},
      {"1 2020", "оди+н", 1},
      {"012 345", "но+ль двена+цать", 1},
      // Decimals with a comma or a full stop, fractions, ordinals.
      {"3,5", "три+ це+лых пя+ть деся+тых", 3},
      {"3.14", "три+ це+лых четы+рнацать со+тых", 3},
      {"0,05", "но+ль це+лых пя+ть со+тых", 3},
      {"3, 5", "три+", 1},
      {"2/3 км", "две+ тре+тьих киломе+тра", 4},
      {"5-й", "пя+тый", 3},
      {"1-го", "пе+рвого", 3},
      {"100-летие", "столе+тие", 3},
  });
}

TEST(SpokenForms, TimesDatesRangesAndTelephoneNumbers) {
  expect_first_forms({
      {"10:30", "де+сять три+цать", 3},
      {"7:05", "се+мь но+ль пя+ть", 3},
      {"в 7.05", "се+мь но+ль пя+ть", 3},
      {"До 18.00", "восемна+цати но+ль но+ль", 3},
      // Not a time: no word before it says so, or no minutes that can be.
      {"7.05", "се+мь це+лых пя+ть со+тых", 3},
      {"в 7.75", "се+мь це+лых се+мьдесят пя+ть со+тых", 3},
      {"12.05.2020", "двена+цать но+ль пя+ть две+ ты+сячи два+цать", 5},
      {"12/05/2020", "двена+цать но+ль пя+ть две+ ты+сячи два+цать", 5},
      // Ranges: a dash spaced on both sides or on neither; a hyphen before
      // "=" is a minus.
      {"5–7 кг", "пя+ть се+мь килогра+ммов", 4},
      {"5-7", "пя+ть се+мь", 3},
      {"2020 — 2021", "две+ ты+сячи два+цать две+ ты+сячи два+цать оди+н", 3},
      {"5 - 3", "пя+ть три+", 3},
      {"5 - 3 = 2", "пя+ть ми+нус три+", 3},
      {"5-3=2", "пя+ть ми+нус три+", 3},
      {"5 -7", "пя+ть", 1},
      {"9:00–18:00", "де+вять но+ль но+ль восемна+цать но+ль но+ль", 7},
      {"3*4 м", "три+ на четы+ре ме+тра", 4},
      {"3 х 4", "три+ на четы+ре", 3},
      {"8-800-555-35-35", "во+семь восемсо+т пятсо+т пядеся+т пя+ть три+цать пя+ть три+цать пя+ть", 9},
      {"123-45-67", "сто+ два+цать три+ со+рок пя+ть шесдеся+т се+мь", 5},
      {"7 (495) 123-45-67", "се+мь четы+реста девяно+сто пя+ть сто+ два+цать три+ со+рок пя+ть шесдеся+т се+мь", 9},
  });
}

// The form a unit or symbol takes after a number: 1, 2 to 4, 5 and up,
// 11 to 14, 0, a fraction.
TEST(SpokenForms, UnitsAndSymbolsCountedByTheNumber) {
  expect_first_forms({
      {"1%", "оди+н проце+нт", 2},
      {"2 %", "два+ проце+нта", 2},
      {"5%", "пя+ть проце+нтов", 2},
      {"11%", "оди+ннацать проце+нтов", 2},
      {"21%", "два+цать оди+н проце+нт", 2},
      {"0%", "но+ль проце+нтов", 2},
      {"3,5%", "три+ це+лых пя+ть деся+тых проце+нта", 4},
      {"2‰", "два+ проми+лле", 2},
      {"36,6°", "три+цать ше+сть це+лых ше+сть деся+тых гра+дуса", 4},
      {"5°C", "пя+ть гра+дусов це+льсия", 3},
      {"5 °С", "пя+ть гра+дусов це+льсия", 3},
      {"$100", "сто+ до+лларов", 2},
      {"100 €", "сто+ е+вро", 2},
      {"$5 млн", "пя+ть миллио+нов до+лларов", 3},
      {"100 руб.", "сто+ рубле+й", 3},
      // A feminine word makes the number say "одна+", "две+".
      {"22 коп", "два+цать две+ копе+йки", 2},
      {"1 мин.", "одна+ мину+та", 3},
      {"21 тыс.", "два+цать одна+ ты+сяча", 3},
      {"1–2 т", "одна+ две+ то+нны", 4},
      {"5 тыс. руб.", "пя+ть ты+сяч рубле+й", 5},
      {"5 млн руб.", "пя+ть миллио+нов рубле+й", 4},
      {"1,5 млн", "одна+ це+лая пя+ть деся+тых миллио+на", 4},
      {"60 км/ч", "шесдеся+т киломе+тров в ча+с", 4},
      {"5 кв. м", "пя+ть квадра+тных ме+тров", 4},
      {"5 см", "пя+ть сантиме+тров", 2},
      // A sentence ends after a unit written without a full stop.
      {"5 см.", "пя+ть сантиме+тров", 2},
      {"10 мин.", "де+сять мину+т", 3},
      {"2 ч.", "два+ ча+са", 3},
      {"220 В", "две+сти два+цать во+льт", 2},
      {"500 г. муки", "пятсо+т гра+ммов", 2},
      // A year before "г." and a century before "в." are ordinals.
      {"в 2020 г. в Москве", "две+ ты+сячи дваца+том году+", 3},
      {"в 988 г.", "девятсо+т во+семьдесят восьмо+м году+", 3},
      {"1941–1945 гг.", "ты+сяча девятсо+т со+рок пе+рвый ты+сяча девятсо+т со+рок пя+тый го+ды", 5},
      {"90-х гг.", "девяно+стых го+ды", 5},
      {"20 в.", "дваца+тый ве+к", 3},
  });
}

TEST(SpokenForms, AbbreviationsWithoutANumberBeforeThem) {
  expect_first_forms({
      {"Т.е. так", "то+ е+сть", 4},
      {"т. е.", "то+ е+сть", 4},
      {"т.е", "то+ е+сть", 3},
      {"т.к. поздно", "та+к ка+к", 4},
      {"и т.д.", "так да+лее", 4},
      {"и т. п.", "тому+ подо+бное", 4},
      {"и др.", "и други+е", 3},
      {"См. выше", "смотри+", 2},
      {"напр.", "наприме+р", 2},
      {"до н. э.", "на+шей э+ры", 4},
      {"им. Пушкина", "и+мени", 2},
      {"за кг", "килогра+мм", 1},
      {"цена в руб.", "ру+бль", 2},
      {"Пн.–пт.", "понеде+льник", 2},
      {"сб-вс", "суббо+та воскресе+нье", 1},
      // Before a number only, before a name only.
      {"д. 5", "до+м", 2},
      {"с. 12", "страни+ца", 2},
      {"т. 2", "то+м", 2},
      {"г. Москва", "го+род", 2},
      {"с 12", "двена+цать", 1},
      // Letters that are no abbreviation here.
      {"Г. Иванов", "", 0},
      {"А. С. Пушкин", "", 0},
      {"в м га т", "", 0},
      {"г. и д.", "", 0},
  });
}

TEST(SpokenForms, RomanNumeralsWhereTheContextShowsThem) {
  expect_first_forms({
      {"XX век", "дваца+тый", 1},
      {"в XIX веке", "девятна+дцатом", 1},
      {"ХХ век", "дваца+тый", 1},  // Cyrillic capitals
      {"Пётр I", "пе+рвый", 1},
      {"Людовик XIV", "четы+рнацатый", 1},
      {"глава IV", "четв|+ртый", 1},
      {"I съезд", "пе+рвый", 1},
      {"XX в.", "дваца+тый ве+к", 3},
      {"XIX–XX вв.", "девятна+дцатый дваца+тый века+", 5},
      // No context, or no numeral.
      {"I", "", 0},
      {"V и X", "", 0},
      {"у нас MIX", "", 0},
      {"Купил CD", "", 0},
      {"IIII век", "", 0},
      {"VX век", "", 0},
  });
}

// Signs and symbols said where they stand, in lines read through.
TEST(SpokenForms, SignsAndSymbolsInALine) {
  EXPECT_EQ(read_line("2+2=4"), "два+ плю+с два+ равно+ четы+ре");
  EXPECT_EQ(read_line("+5 и -5"), "плю+с пя+ть [и] ми+нус пя+ть");
  EXPECT_EQ(read_line("(-5°C)"), "[(] ми+нус пя+ть гра+дусов це+льсия [)]");
  EXPECT_EQ(read_line("от 5 -7"), "[от] пяти+ ми+нус се+мь");
  EXPECT_EQ(read_line("+7 (495) 123-45-67"),
            "плю+с се+мь четы+реста девяно+сто пя+ть сто+ два+цать три+ со+рок пя+ть шесдеся+т се+мь");
  EXPECT_EQ(read_line("№ 5, § 3, Том & Джерри"), "но+мер пя+ть [,] пара+граф три+ [,] [Том] и [Джерри]");
  EXPECT_EQ(read_line("ул. Ленина, д. 5, кв. 12"), "у+лица [Ленина] [,] до+м пя+ть [,] кварти+ра двена+цать");
  EXPECT_EQ(read_line("см. рис. 3"), "смотри+ рису+нок три+");
  // A symbol that is not said, and a "+" that is no sign.
  EXPECT_EQ(read_line("# * C++ -"), "[#] [*] [C+] [+] [-]");
}

// The words go after those already there, one blank between.
TEST(SpokenForms, WordsAreAppended) {
  const std::string line = cp1251_of("5 кг");
  std::vector<Token> tokens;
  tokenize(line, tokens);
  std::string words = cp1251_of("за");
  EXPECT_EQ(read_spoken_form(tokens, 0, words), 2u);
  EXPECT_EQ(encoding::utf8_of_cp1251(words), "за пя+ть килогра+ммов");
}

}  // namespace
}  // namespace phonetize::text
