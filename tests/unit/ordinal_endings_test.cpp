// Numbers with a hyphen in running text: short endings read as the full
// ordinal or cardinal they abbreviate, compounds read as one word, and the
// forms that have no reading read as written and counted.  The lines are
// written in UTF-8 here and read in Windows-1251 by the text stage; the
// words are in its notation ("+" after the stressed vowel, "|" for "ё",
// the numerals spelled as said: "трицати", "двена+цать").
#include "phonetize/text/ordinal_endings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/encoding.h"
#include "tests/support/cp1251_text.h"
#include "phonetize/text/compound_numbers.h"
#include "phonetize/text/text_stage.h"

namespace phonetize::text {
namespace {

using test_support::cp1251_of;

struct LineCase {
  std::string_view line;
  std::string_view words;
  std::size_t as_written = 0;  // number forms read as written
};

void expect_lines(std::initializer_list<LineCase> cases) {
  TextReader reader;
  ReadText read;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    reader.read(cp1251_of(c.line), read);
    EXPECT_EQ(encoding::utf8_of_cp1251(read.words), c.words);
    EXPECT_EQ(read.numbers_as_written, c.as_written);
  }
}

TEST(OrdinalEndings, AnEndingIsReadAsTheFullWordItAbbreviates) {
  expect_lines({
      {"5-е", "пя+тое"},
      {"5-ое", "пя+тое"},
      {"2-го", "второ+го"},
      {"3-го", "тре+тьего"},
      {"3-му", "тре+тьему"},
      {"1-й", "пе+рвый"},
      {"3-ий", "тре+тий"},
      {"2-ой", "второ+й"},
      {"1-я", "пе+рвая"},
      {"3-я", "тре+тья"},
      {"1-ю", "пе+рвую"},
      {"1-м", "пе+рвом"},
      {"10-ым", "деся+тым"},
      {"3-ей", "тре+тьей"},
      {"5-ые", "пя+тые"},
      {"0-й", "нулево+й"},
      {"12-го", "двена+цатого"},
      {"40-й", "сороково+й"},
      {"100-й", "со+тый"},
      {"400-й", "четыр|хсо+тый"},
      {"2000-й", "двухты+сячный"},
      {"1945-го", "ты+сяча девятсо+т со+рок пя+того"},
      {"1 000-й", "ты+сячный"},
  });
}

TEST(OrdinalEndings, CardinalsWrittenWithAnEnding) {
  expect_lines({
      {"2-ух", "дву+х"},
      {"2-х", "дву+х"},
      {"3-х", "тр|+х"},
      {"3-ёх", "тр|+х"},
      {"4-х", "четыр|+х"},
      {"5-ти", "пяти+"},
      {"11-ти", "оди+ннацати"},
      {"7-ми", "семи+"},
      {"8-ми", "восьми+"},
      {"2-мя", "двумя+"},
      {"5-ью", "пятью+"},
      {"после 40-ка лет", "после сорока+ лет"},
      {"до 90-та лет", "до девяно+ста лет"},
      {"22-х", "двацати+ дву+х"},
      // A unit after them is in the genitive plural; after an ordinal, as
      // after 1.
      {"до 5-ти кг", "до пяти+ килогра+ммов"},
      {"2-х км", "дву+х киломе+тров"},
      {"5-й км", "пя+тый киломе+тр"},
      // Where the cardinal does not end so, the ordinal does.
      {"5-х", "пя+тых"},
      {"в 1-х", "в пе+рвых"},
      {"5-ми", "пя+тыми"},
  });
}

// Where an ending stands for several forms, the word after the number
// (or the preposition before it) chooses; else the usual reading wins.
TEST(OrdinalEndings, TheWordsAroundChooseBetweenTheFormsOfAnEnding) {
  expect_lines({
      {"1-го мая", "пе+рвого мая"},
      {"5-е место", "пя+тое место"},
      {"5-е классы", "пя+тые классы"},
      {"5-е новые классы", "пя+тые новые классы"},
      {"5-е издание", "пя+тое издание"},
      {"90-е годы", "девяно+стые годы"},
      {"в 90-е", "в девяно+стые"},
      {"в 1990-е", "в ты+сяча девятсо+т девяно+стые"},
      {"10-е сентября", "деся+тое сентября"},
      {"20-е число", "дваца+тое число"},
      {"в 90-х", "в девяно+стых"},
      {"в 1990-х годах", "в ты+сяча девятсо+т девяно+стых годах"},
      {"5-й день", "пя+тый день"},
      {"5-й книги", "пя+той книги"},
      {"на 5-й странице", "на пя+той странице"},
      {"на 1-м месте", "на пе+рвом месте"},
      {"с 1-м", "с пе+рвым"},
      {"под 5-м номером", "под пя+тым номером"},
      {"к 5-м классам", "к пя+тым классам"},
      {"на 5-ю полосу", "на пя+тую полосу"},
      {"с 5-ю друзьями", "с пятью+ друзьями"},
      {"в 2-х томах", "в дву+х томах"},
      {"5-7-й", "пя+тый седьмо+й"},
      {"в 5-7-х классах", "в пя+тых седьмы+х классах"},
      {"1-2-го мая", "пе+рвого второ+го мая"},
  });
}

TEST(CompoundNumbers, ANumberAndTheSecondPartOfACompoundAreOneWord) {
  expect_lines({
      {"30-летней", "трицатиле+тней"},
      {"8-часового", "восьмичасово+го"},
      {"24-часовой", "двацатичетыр|хчасово+й"},
      {"100-летие", "столе+тие"},
      {"1000-летие", "тысячеле+тие"},
      {"2-комнатная", "двухко+мнатная"},
      {"1-комнатная", "одноко+мнатная"},
      {"5-процентный", "пятипроце+нтный"},
      {"10-кратный", "десятикра+тный"},
      {"3-этажный", "тр|хэта+жный"},
      {"40-летний", "сорокале+тний"},
      {"90-летие", "девяностоле+тие"},
      {"200-летия", "двухсотле+тия"},
      {"12-метровый", "двенацатиметро+вый"},
      {"5-ЛЕТНИЙ", "пятиле+тний"},
      // A second part the table does not know is left as written, and one
      // the writer stressed keeps the stress.
      {"5-звёздочный", "пятизвёздочный"},
      {"4-ядерный", "четыр|хя+дерный"},
      {"6-струнная", "шестиструнная"},
      {"5-кило+вая", "пятикило+вая"},
      // Before a compound, the first number of a range is in the genitive.
      {"30-40-летний", "трицати+ сорокале+тний"},
      {"2-3-комнатная", "дву+х тр|хко+мнатная"},
  });
}

// Read as written and counted: an ending that ends no form of its number,
// a compound whose number has no combining form, a hyphen with nothing
// after it.  A short word in capitals, or a Latin word, after the hyphen
// is no form of a number, and is left alone uncounted.
TEST(OrdinalEndings, FormsWithoutAReadingAreReadAsWrittenAndCounted) {
  expect_lines({
      {"5-ка", "пя+та", 1},
      {"5-ей", "пя+тей", 1},
      {"5-ий", "пя+тий", 1},
      {"01-го", "одно+", 1},
      {"1500-летие", "ты+сяча пятсо+т летие", 1},
      {"1 000 000-летие", "миллио+н летие", 1},
      {"30- и 40-летние", "три+цать , и сорокале+тние", 1},
      {"5-ка и 1500-летие", "пя+та и ты+сяча пятсо+т летие", 2},
      // A Latin word sets the line aside; a word in capitals is spelled.
      {"5-star", ""},
      {"1-ГО", "оди+н гэ+ о+"},
  });
}

TEST(OrdinalEndings, TheFunctionsWriteNothingWhereTheyReadNothing) {
  std::string out = "x";
  EXPECT_FALSE(append_abbreviated_number(5, cp1251_of("ка"), {}, out));
  EXPECT_FALSE(append_abbreviated_number(5, "", {}, out));
  EXPECT_FALSE(append_abbreviated_number(1'000'000'000'000, cp1251_of("й"), {}, out));
  EXPECT_FALSE(append_compound_number(0, cp1251_of("летний"), out));
  EXPECT_FALSE(append_compound_number(1500, cp1251_of("летие"), out));
  EXPECT_FALSE(append_compound_number(5, "star", out));
  EXPECT_FALSE(append_compound_number(5, "", out));
  EXPECT_EQ(out, "x");
}

}  // namespace
}  // namespace phonetize::text
