// Numbers of running text in the case, gender and number their sentence
// gives them: whole lines through the text stage, written in UTF-8 and read
// in Windows-1251, the words as the numeral tables spell them ("+" after the
// stressed vowel, "|" for "ё").
#include "phonetize/text/number_context.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/encoding.h"
#include "phonetize/text/text_stage.h"

namespace phonetize::text {
namespace {

// Both sides are UTF-8; the change of encoding happens inside words_of.
struct Line {
  std::string_view text;
  std::string_view words;
};

// Converts the line to Windows-1251, reads it and converts the words back. A new TextReader for
// each call keeps one line from influencing the next. The check is an EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value, so after a failed conversion
// the reading still goes on.
std::string words_of(std::string_view utf8) {
  std::string line;
  EXPECT_EQ(encoding::append_cp1251_of_utf8(utf8, line).status, encoding::Conversion::Status::kOk) << utf8;
  TextReader reader;
  ReadText out;
  reader.read(line, out);
  return encoding::utf8_of_cp1251(out.words);
}

// A failed line is reported with its input and the remaining lines are still read.
void expect_lines(std::initializer_list<Line> lines) {
  for (const Line& l : lines) EXPECT_EQ(words_of(l.text), l.words) << l.text;
}

// Where a preposition allows several cases, the noun decides: "с 5 друзьями" is instrumental, "с 5
// лет" genitive. "по" gives the dative to 1 ("одно+й") but leaves 5 as "пя+ть".
TEST(NumberContext, APrepositionGivesItsCase) {
  expect_lines({
      {"После 20 лет", "после двацати+ лет"},
      {"до 1000", "до ты+сячи"},
      {"более 2 тысяч", "более дву+х тысяч"},
      {"около 21 часа", "около двацати+ одного+ часа"},
      {"к 9", "к девяти+"},
      {"к 5 часам", "к пяти+ часам"},
      {"о 3 книгах", "о тр|+х книгах"},
      {"при 5 градусах", "при пяти+ градусах"},
      {"через 2 минуты", "через две+ минуты"},
      {"за 1 минуту", "за одну+ минуту"},
      {"за 10 лет", "за де+сять лет"},
      {"между 5 домами", "между пятью+ домами"},
      {"по 1 книге", "по одно+й книге"},
      {"по 5 рублей", "по пя+ть рублей"},
      // "с": the start of a range or a time, or company.
      {"с 5 друзьями", "с пятью+ друзьями"},
      {"с 5 лет", "с пяти+ лет"},
      {"со 2 января", "со второ+го января"},
      // Nothing said: the nominative, as the rules read it.
      {"с 12", "с двена+цать"},
      {"в 5 часов", "в пя+ть часов"},
  });
}

// A form that the plain number could not govern reveals the case. Five takes "лет" in the
// nominative, so "5 лет" stays "пя+ть"; two would take "года", so "2 лет" must be genitive.
TEST(NumberContext, TheNounAfterShowsTheCase) {
  expect_lines({
      {"в 5 километрах", "в пяти+ километрах"},
      {"3 дней", "тр|+х дней"},
      {"2 лет", "дву+х лет"},
      {"5 друзьями", "пятью+ друзьями"},
      {"5 лет", "пя+ть лет"},
      {"2 или 3", "два+ или три+"},
  });
}

// The ending alone does not settle the gender: "ночь" and "рубль" both end in a soft sign, yet
// need "одна+" and "оди+н". "сутки" has no singular and takes "одни+".
TEST(NumberContext, OneAndTwoAgreeWithTheNoun) {
  expect_lines({
      {"1 книга", "одна+ книга"},
      {"2 книги", "две+ книги"},
      {"21 день", "два+цать оди+н день"},
      {"1 окно", "одно+ окно"},
      {"2 окна", "два+ окна"},
      {"1 ночь", "одна+ ночь"},
      {"1 новость", "одна+ новость"},
      {"22 недели", "два+цать две+ недели"},
      {"1 сутки", "одни+ сутки"},
      {"1 рубль", "оди+н рубль"},
      {"до 1 книги", "до одно+й книги"},
  });
}

// With no preposition the day is genitive; "к" makes it dative and "на" or "по" accusative. The
// dash of "1–5 мая" is not spoken, and both days are genitive. A year behind the date is an
// ordinal as well, and "г." is written out in its case.
TEST(NumberContext, DatesAreOrdinalsInTheGenitive) {
  expect_lines({
      {"8 марта", "восьмо+го марта"},
      {"1 мая", "пе+рвого мая"},
      {"к 8 марта", "к восьмо+му марта"},
      {"на 23 февраля", "на два+цать тре+тье февраля"},
      {"с 1 по 5 мая", "с пе+рвого по пя+тое мая"},
      {"1–5 мая", "пе+рвого пя+того мая"},
      {"8 марта 1945 года", "восьмо+го марта ты+сяча девятсо+т со+рок пя+того года"},
      {"9 мая 1945 г.", "девя+того мая ты+сяча девятсо+т со+рок пя+того го+да"},
      {"в мае 2020", "в мае две+ ты+сячи дваца+того"},
      // Not a day: the month is no date's.
      {"40 марта", "со+рок марта"},
  });
}

// The abbreviation follows the case of the year: "в 2020 г." ends in "году+", "с 2020 г." in
// "го+да". With "гг." the noun is plural while both years stay singular. The same noun can also
// follow a count, so the size of the number matters: 21 and 2 are counted, 1945 is a year.
TEST(NumberContext, YearsAreOrdinalsInTheCaseOfTheirNoun) {
  expect_lines({
      {"в 1956 году", "в ты+сяча девятсо+т пядеся+т шесто+м году"},
      {"к 2000 году", "к двухты+сячному году"},
      {"с 1941 по 1945 год", "с ты+сяча девятсо+т со+рок пе+рвого по ты+сяча девятсо+т со+рок пя+тый год"},
      {"с 1941 по 1945", "с ты+сяча девятсо+т со+рок пе+рвого по ты+сяча девятсо+т со+рок пя+тый"},
      {"1945 год", "ты+сяча девятсо+т со+рок пя+тый год"},
      {"до 2000 года", "до двухты+сячного года"},
      {"в 2020 г.", "в две+ ты+сячи дваца+том году+"},
      {"с 2020 г.", "с две+ ты+сячи дваца+того го+да"},
      {"в 1941–1945 гг.", "в ты+сяча девятсо+т со+рок пе+рвом ты+сяча девятсо+т со+рок пя+том года+х"},
      {"в 2020, когда", "в две+ ты+сячи дваца+том , когда"},
      // A count of years, not a year.
      {"21 год", "два+цать оди+н год"},
      {"2 года", "два+ года"},
      {"в 2000 раз", "в две+ ты+сячи раз"},
  });
}

// Roman and Arabic numbers read alike. In "в 20 в." the first "в" is the preposition and the
// second the abbreviated noun. The genitive plural "веков" marks a count, so 5 stays a cardinal.
TEST(NumberContext, CenturiesAreOrdinalsInTheCaseOfTheirNoun) {
  expect_lines({
      {"в XIX веке", "в девятна+дцатом веке"},
      {"XX век", "дваца+тый век"},
      {"до XX века", "до дваца+того века"},
      {"в 20 веке", "в дваца+том веке"},
      {"в 20 в.", "в дваца+том ве+ке"},
      {"в XIX–XX вв.", "в девятна+дцатом дваца+том века+х"},
      {"5 веков", "пя+ть веков"},
      {"глава IV", "глава четв|+ртый"},
  });
}

// "до" behind the first number settles that "с" means the genitive here, whereas "с 12" alone
// stays nominative. An abbreviated unit also gives the gender: "т" is read as "то+нн", so 1
// becomes "одно+й".
TEST(NumberContext, RangesEachEndItsOwnPreposition) {
  expect_lines({
      {"С 36 до 45 лет", "с трицати+ шести+ до сорока+ пяти+ лет"},
      {"с 9 до 18", "с девяти+ до восемна+цати"},
      {"от 5 до 10 кг", "от пяти+ до десяти+ килогра+ммов"},
      {"с 1 до 2 т", "с одно+й до дву+х то+нн"},
      {"от 3 до 5 человек", "от тр|+х до пяти+ человек"},
  });
}

// The unit's form follows its number: "проце+нта" after 1 in the genitive, "проце+нтов" after 2 or
// 5. Compare "за 1 мин." with "за 1 минуту" above, where the written-out noun yields "одну+".
TEST(NumberContext, UnitsAndPercentagesFollowTheNumber) {
  expect_lines({
      {"более 5%", "более пяти+ проце+нтов"},
      {"до 2%", "до дву+х проце+нтов"},
      {"до 1%", "до одного+ проце+нта"},
      {"свыше 5 млн руб.", "свыше пяти+ миллио+нов рубле+й"},
      {"на 5%", "на пя+ть проце+нтов"},
      // A unit has no other forms: the number as the rules read it.
      {"к 5%", "к пя+ть проце+нтов"},
      {"за 1 мин.", "за одна+ мину+та"},
  });
}

}  // namespace
}  // namespace phonetize::text
