/*
 * Feeds written numbers to expand_number and compares the Russian words it appends, the sentence
 * text it leaves behind and the offset it returns. Most tests are tables run through
 * expect_expansions, which covers words and text but not the offset; tests with loops of their own
 * cover the offset, the modes or a property of the output. Texts are Windows-1251, one byte a
 * letter, so offsets can be counted in characters. Expected words are compared byte for byte,
 * doubled blanks included.
 */
#include "phonetize/rules/numerals.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp1251.h"

using namespace cp1251::literals;
using phonetize::expand_number;
using phonetize::NumberMode;

namespace {

// One table row. Since an empty text_after stands for "unchanged", a row cannot say that the text
// should become empty.
struct Case {
  std::string_view text;
  std::string_view words;
  // The sentence text after the call; empty when it stays as it was.
  std::string_view text_after = {};
};

// The number must stand at the start of each text, because the call begins at offset 0. Text and
// output are made afresh for each row, so an edit made in one row cannot reach the next.
void expect_expansions(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // The call may edit its text in place, so it gets a copy, and c.text stays as the reference
    // for the comparison below.
    std::string text(c.text);
    std::string out;
    expand_number(text, 0, out);
    EXPECT_EQ(out, c.words);
    EXPECT_EQ(text, c.text_after.empty() ? c.text : c.text_after);
  }
}

// Leading zeros change the reading: "1000" has no word for the one, while "01000" says "одна+" and
// "001000000" says "оди+н". A run of zeros this short gives a single "но+ль". A group of zeros
// gives no words, so "2500000" ends with its thousands.
TEST(ExpandNumber, Cardinals) {
  expect_expansions({
      {"7", " се+мь  "_cp},
      {"10", " де+сять  "_cp},
      {"0", " но+ль "_cp},
      {"000", " но+ль "_cp},
      {"15", " пятна+цать  "_cp},
      {"99", " девяно+сто де+вять  "_cp},
      {"305", " три+ста пя+ть  "_cp},
      {"1000", "  ты+сяча "_cp},
      {"1001", "  ты+сяча оди+н  "_cp},
      {"2000", " две+ ты+сячи "_cp},
      {"5000", " пя+ть ты+сяч "_cp},
      {"11000", " оди+ннацать ты+сяч "_cp},
      {"21000", " два+цать одна+ ты+сяча "_cp},
      {"01000", " одна+ ты+сяча "_cp},
      {"1000000", "  миллио+н "_cp},
      {"2500000", " два+ миллио+на пятсо+т ты+сяч "_cp},
      {"001000000", " оди+н миллио+н "_cp},
      {"1000000000", "  миллиа+рд "_cp},
      {"123456789012",
       " сто+ два+цать три+ миллиа+рда четы+реста пядеся+т ше+сть миллио+нов семсо+т во+семьдесят де+вять "_cp
       "ты+сяч двена+цать  "_cp},
  });
}

// Past twelve digits there are no number words: every digit is read, each
// as its cardinal word, whatever form the run is part of.
TEST(ExpandNumber, MoreThanTwelveDigitsAreReadDigitByDigit) {
  const std::string digits(" оди+н два+ три+ четы+ре пя+ть ше+сть се+мь во+семь де+вять но+ль оди+н два+ три+ "_cp);
  // Each zero brings its own blank after it and none before, so whatever is put in front must
  // supply the leading blank.
  std::string twelve_zeros;
  for (int i = 0; i < 12; ++i) twelve_zeros += "но+ль "_cp;
  const std::string one_and_zeros = std::string(" оди+н "_cp) + twelve_zeros;
  // Thirteen zeros give thirteen words, unlike "000", which collapses into one.
  const std::string thirteen_zeros = " " + twelve_zeros + std::string("но+ль "_cp);
  const std::string with_fraction = digits + std::string("це+лых  пя+ть  деся+тых "_cp);
  // The numerator keeps its usual feminine form, "две+", but the long denominator is read as plain
  // digits, with no ordinal ending.
  const std::string as_denominator = std::string(" две+ "_cp) + digits;
  expect_expansions({
      {"1234567890123"_cp, digits},
      {"1000000000000"_cp, one_and_zeros},
      {"0000000000000"_cp, thirteen_zeros},
      // An ordinal ending is read with the digits and left out.
      {"1234567890123-ый"_cp, digits},
      {"1234567890123,5"_cp, with_fraction},
      {"2/1234567890123"_cp, as_denominator},
  });
  struct EndCase {
    std::string_view text;
    std::size_t end;
  };
  // The whole form is consumed although its digits are read singly: 13 digits and the three bytes
  // of "-ый" end at 16, 13 digits and ",5" at 15, "1/" and 13 digits at 15.
  for (const EndCase& c : {EndCase{"1234567890123-ый x"_cp, 16}, EndCase{"1234567890123,5."_cp, 15},
                           EndCase{"1/1234567890123."_cp, 15}}) {
    std::string text(c.text);
    std::string out;
    EXPECT_EQ(expand_number(text, 0, out), c.end) << c.text;
    EXPECT_EQ(text, c.text);
  }
}

// The result equals the start offset, so a caller that loops on it has to step over the character
// itself. A minus sign is not part of a number: "-5" read from its hyphen gives nothing.
TEST(ExpandNumber, NoDigitWritesNothing) {
  for (std::string_view input : {"x5"_cp, "-5"_cp, "."_cp, ""_cp}) {
    std::string text(input);
    // Text already in the output shows that the call neither appends to it nor clears it.
    std::string out = "kept";
    EXPECT_EQ(expand_number(text, 0, out), 0u) << input;
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(text, input);
  }
}

// In a compound the last word alone turns ordinal, as in "25-ый", while round thousands and
// millions build on a joined number form. Where the stress falls on the ending, the text is edited
// too: "2-ой" becomes "2о+й", four bytes before and after. "1-я." and "1-го." instead gain a blank
// before the full stop, so offsets beyond the ending move by one.
TEST(ExpandNumber, OrdinalsWithAHyphenEnding) {
  // A one-letter ending is told apart by the blank after it, as in the
  // sentence text, where an entry always ends with ".".
  expect_expansions({
      {"5-ый"_cp, " пя+тый "_cp},
      {"5-го"_cp, " пя+то "_cp},
      {"12-ый"_cp, " двена+цатый "_cp},
      {"17-ый"_cp, " семна+дцатый "_cp},
      {"4-ый"_cp, " четв|+ртый "_cp},
      {"2-ой"_cp, " второ+й "_cp, "2о+й"_cp},
      {"6-ое"_cp, " шесто+е "_cp, "6о+е"_cp},
      {"40-ой"_cp, " сороково+й "_cp, "40о+й"_cp},
      {"2-го"_cp, " второ+ "_cp, "2-о+"_cp},
      {"8-му "_cp, " восьму+ "_cp, "8-у+ "_cp},
      {"1-на "_cp, " одна+ "_cp},
      {"1-го "_cp, " одно+ "_cp},
      {"21-го "_cp, " два+цать одно+ "_cp},
      {"2-е "_cp, " две+ "_cp},
      {"2-а"_cp, " втора+ "_cp, "2а+"_cp},
      {"3-е"_cp, " тре+тье "_cp},
      {"1-я."_cp, " пе+рвя "_cp, "1-я ."_cp},
      {"1-го."_cp, " одно+ "_cp, "1-го ."_cp},
      {"5-го,"_cp, " пя+то, "_cp},
      {"0-ой"_cp, " но+ль "_cp},
      {"25-ый"_cp, " два+цать пя+тый "_cp},
      {"100-ый"_cp, " со+тый "_cp},
      {"200-ый"_cp, " двухсо+тый "_cp},
      {"120-ый"_cp, " сто+ дваца+тый "_cp},
      {"1100-ый"_cp, "  ты+сяча со+тый "_cp},
      {"1000-ый"_cp, " однаты+сячный "_cp},
      {"2000-ая"_cp, " дву+х ты+сячная "_cp},
      {"11000-ый"_cp, " оди+ннацати ты+сячный "_cp},
      {"21000-ый"_cp, " двацати+ однаты+сячный "_cp},
      {"300000-ый"_cp, " тр|хсо+т ты+сячный "_cp},
      {"100000-ый"_cp, " сто+ ты+сячный "_cp},
      {"3000000-ый"_cp, " тр|+х миллио+нный "_cp},
      {"2000000000-ый"_cp, " дву+х миллиа+рдный "_cp},
      // One word, stressed on "со+"; the "ё" of the first part is written
      // "|" without a mark, so that no default stress falls on "че".
      {"300-ый"_cp, " тр|хсо+тый "_cp},
      {"400-й "_cp, " четыр|хсо+тый "_cp},
      {"400-ая"_cp, " четыр|хсо+тая "_cp},
      {"1400-ом"_cp, "  ты+сяча четыр|хсо+том "_cp},
      {"400000-ый"_cp, " четыр|хсо+т ты+сячный "_cp},
  });
}

// The missing vowel depends on the number: "5-х" gives "пя+тых" but "3-х" gives "тре+тьих". The
// stress is written in the words and the text stays as it was, so "2-й " is unchanged where "2-ой"
// is edited. Teens count as a whole: "13-й" does not end like "23-й".
TEST(ExpandNumber, EndingWithoutAVowelIsRebuiltAndStaysInItsWord) {
  expect_expansions({
      {"1-й класс."_cp, " пе+рвый "_cp},
      {"1-й."_cp, " пе+рвый "_cp},
      {"2-й "_cp, " второ+й "_cp},
      {"6-х "_cp, " шесты+х "_cp},
      {"3-й "_cp, " тре+тий "_cp},
      {"3-х "_cp, " тре+тьих "_cp},
      {"3-м "_cp, " тре+тьим "_cp},
      {"23-й "_cp, " два+цать тре+тий "_cp},
      {"13-й "_cp, " трина+цатый "_cp},
      {"5-х "_cp, " пя+тых "_cp},
      {"7-м "_cp, " седьмы+м "_cp},
      {"40-й "_cp, " сороково+й "_cp},
      {"40-х "_cp, " сороковы+х "_cp},
      {"1000-й "_cp, " однаты+сячный "_cp},
      {"90-х "_cp, " девяно+стых "_cp},
  });
}

// For "1-я." the result 3 is the offset of the blank that the call puts in before the full stop.
// Chains are taken in one call, so "1,2,3." ends at 5, and an ending after a fraction belongs to
// it: "1,5-ый." ends at 6.
TEST(ExpandNumber, ReturnsTheEndOfTheFormItRead) {
  struct EndCase {
    std::string_view text;
    std::size_t end;
  };
  for (const EndCase& c : {
           EndCase{"25 лет"_cp, 2},
           EndCase{"5-ый."_cp, 4},
           EndCase{"1-й класс."_cp, 3},
           EndCase{"5-го1."_cp, 4},  // a digit ends an ending
           EndCase{"1-я."_cp, 3},
           EndCase{"3,25."_cp, 4},
           EndCase{"3,."_cp, 1},  // a comma without digits after it is not a fraction
           EndCase{"2/3 x"_cp, 3},
           EndCase{"1,2,3."_cp, 5},
           EndCase{"1/2/3."_cp, 5},
           EndCase{"1,5-ый."_cp, 6},
           EndCase{"12345678901234 "_cp, 14},
       }) {
    std::string text(c.text);
    std::string out;
    EXPECT_EQ(expand_number(text, 0, out), c.end) << c.text;
  }
}

TEST(ExpandNumber, StartsAtTheGivenPositionAndAppends) {
  std::string text(" на 5-ый день."_cp);
  std::string out = "x";
  // The result is an offset into the whole text, not a length: the form starts at 4, is four bytes
  // long and ends at 8.
  EXPECT_EQ(expand_number(text, 4, out), 8u);
  EXPECT_EQ(out, "x пя+тый "_cp);
}

// Continues from the returned offset, as a caller walking through a sentence would. The second
// call gets the same string, since the offset refers to the text as the first call left it.
TEST(ExpandNumber, DigitAfterAnEndingIsANumberOfItsOwn) {
  std::string text("5-го1."_cp);
  std::string out;
  const auto end = expand_number(text, 0, out);
  EXPECT_EQ(out, " пя+то "_cp);
  // The call appends, so without this the second comparison would also see the first number's
  // words.
  out.clear();
  expand_number(text, end, out);
  EXPECT_EQ(out, " оди+н  "_cp);
}

// The number of digits after the comma picks the fraction's name, and their value picks the count:
// "05" has two places and reads "пя+ть со+тых". Both counts are feminine, and singular when they
// end in 1 but not in 11, so 21 takes "це+лая" and 11 takes "це+лых". Eleven places still have a
// name, "стомиллиа+рдная".
TEST(ExpandNumber, DecimalFractions) {
  expect_expansions({
      {"3,25", " три+  це+лых  два+цать пя+ть  со+тых "_cp},
      {"1,1", " одна+ це+лая  одна+ деся+тая "_cp},
      {"0,5", " но+ль це+лых  пя+ть  деся+тых "_cp},
      // A count ending in 11 is plural, wherever it stands.
      {"11,5", " оди+ннацать  це+лых  пя+ть  деся+тых "_cp},
      {"111,5", " сто+ оди+ннацать  це+лых  пя+ть  деся+тых "_cp},
      {"21,5", " два+цать одна+ це+лая  пя+ть  деся+тых "_cp},
      {"0,11", " но+ль це+лых  оди+ннацать  со+тых "_cp},
      {"0,21", " но+ль це+лых  два+цать одна+ со+тая "_cp},
      {"2,2", " две+ це+лых  две+ деся+тых "_cp},
      {"12,12", " двена+цать  це+лых  двена+цать  со+тых "_cp},
      {"1,000001", " одна+ це+лая  одна+ миллио+нная "_cp},
      {"1,05", " одна+ це+лая  пя+ть  со+тых "_cp},
      {"1,12345678901", " одна+ це+лая  двена+цать миллиа+рдов три+ста со+рок пя+ть миллио+нов шессо+т се+мьдесят "_cp
                        "во+семь ты+сяч девятсо+т одна+ стомиллиа+рдная "_cp},
      {"1,2,3", " одна+ це+лая  две+ це+лых  три+  деся+тых деся+тых "_cp},
  });
}

// The limit is one digit lower than for whole numbers: twelve digits before a comma still get
// number words, twelve after it do not. No fraction name follows the digits.
TEST(ExpandNumber, TwelveOrMoreDecimalPlacesAreReadDigitByDigit) {
  expect_expansions({
      {"0,123456789012",
       " но+ль це+лых оди+н два+ три+ четы+ре пя+ть ше+сть се+мь во+семь де+вять но+ль оди+н два+ "_cp},
      {"1,0000000000000", " одна+ це+лая но+ль но+ль но+ль но+ль но+ль но+ль но+ль но+ль но+ль но+ль но+ль но+ль но+ль "_cp},
  });
}

// The numerator is a feminine count and decides the number of the denominator: 21/5 gives
// "пя+тая", 11/5 gives "пя+тых". In "1/2/3" the middle 2 is read as a count, "две+", and it is
// this 2, not the 1, that makes the last part plural.
TEST(ExpandNumber, CommonFractions) {
  expect_expansions({
      {"2/3", " две+  тре+тьих "_cp},
      {"1/3", " одна+  тре+тья "_cp},
      {"1/2", " одна+  втора+я "_cp},
      {"3/40", " три+   сороковы+х "_cp},
      {"10/3", " де+сять   тре+тьих "_cp},
      {"5/8", " пя+ть   восьмы+х "_cp},
      // The numerator by its last two digits, the denominator's ending by the
      // whole teen: never those of the last digit alone.
      {"11/5", " оди+ннацать   пя+тых "_cp},
      {"111/5", " сто+ оди+ннацать   пя+тых "_cp},
      {"21/5", " два+цать одна+  пя+тая "_cp},
      {"12/7", " двена+цать   седьмы+х "_cp},
      {"1/13", " одна+  трина+цатая "_cp},
      {"2/13", " две+  трина+цатых "_cp},
      {"11/13", " оди+ннацать   трина+цатых "_cp},
      {"1/11", " одна+  оди+ннацатая "_cp},
      {"1/113", " одна+  сто+ трина+цатая "_cp},
      {"1/23", " одна+  два+цать тре+тья "_cp},
      {"21/100", " два+цать одна+  со+тая "_cp},
      {"1/2/3", " одна+  две+  тре+тьих "_cp},
      {"3/1000", " три+   однаты+сячных "_cp},
  });
}

// Words are not compared here. The inputs go on after the last digit, unlike the fraction tables
// above, and each comma and slash must still be in place after the call.
TEST(ExpandNumber, SeparatorsArePutBack) {
  for (std::string_view input : {"3,25."_cp, "2/3."_cp, "1,2,3."_cp, "1/2/3."_cp}) {
    std::string text(input);
    std::string out;
    expand_number(text, 0, out);
    EXPECT_EQ(text, input);
  }
}

// The argument of denominator() is the numerator, which decides singular or plural: 1 and 71 give
// "пя+тая", 11 gives "пя+тых", and 0 counts as plural. Joining the feminine "1" and the
// denominator "3" gives exactly the words expected for "1/3", doubled blank included.
TEST(ExpandNumber, Modes) {
  struct ModeCase {
    std::string_view text;
    NumberMode mode;
    std::string_view words;
  };
  for (const ModeCase& c : {
           ModeCase{"1"_cp, NumberMode::feminine(), " одна+ "_cp},
           ModeCase{"2"_cp, NumberMode::feminine(), " две+ "_cp},
           ModeCase{"21"_cp, NumberMode::feminine(), " два+цать одна+ "_cp},
           ModeCase{"11"_cp, NumberMode::feminine(), " оди+ннацать  "_cp},
           ModeCase{"12"_cp, NumberMode::feminine(), " двена+цать  "_cp},
           ModeCase{"3"_cp, NumberMode::feminine(), " три+  "_cp},
           ModeCase{"1-го "_cp, NumberMode::feminine(), " одно+ "_cp},  // a hyphen ending wins
           ModeCase{"3"_cp, NumberMode::denominator(1), " тре+тья "_cp},
           ModeCase{"13"_cp, NumberMode::denominator(1), " трина+цатая "_cp},
           ModeCase{"5"_cp, NumberMode::denominator(11), " пя+тых "_cp},
           ModeCase{"5"_cp, NumberMode::denominator(71), " пя+тая "_cp},
           ModeCase{"5"_cp, NumberMode::denominator(1), " пя+тая "_cp},
           ModeCase{"3"_cp, NumberMode::denominator(0), " тре+тьих "_cp},
           ModeCase{"7"_cp, NumberMode::denominator(4), " седьмы+х "_cp},
           ModeCase{"2"_cp, NumberMode::denominator(1), " втора+я "_cp},
       }) {
    std::string text(c.text);
    std::string out;
    expand_number(text, 0, out, c.mode);
    EXPECT_EQ(out, c.words) << c.text;
  }
}

// Covers odd shapes such as "1-1" and "5-" without fixing their words. The closing blank keeps
// whatever is appended next apart from the last word.
TEST(ExpandNumber, OutputHasNoDigitAndEndsWithABlank) {
  for (std::string_view input : {"0"_cp, "9"_cp, "19-ый"_cp, "1,2,3,4,5"_cp, "9/9/9"_cp, "007"_cp,
                                 "999999999999"_cp, "1-1"_cp, "5-"_cp}) {
    std::string text(input);
    std::string out;
    expand_number(text, 0, out);
    EXPECT_EQ(out.find_first_of("0123456789"), std::string::npos) << input << " -> " << out;
    // Calling back() on an empty string is undefined, so this has to stop the test rather than
    // merely record a failure.
    ASSERT_FALSE(out.empty()) << input;
    EXPECT_EQ(out.back(), ' ') << input;
  }
}

TEST(InRange, BytesAboveAsciiAreNeverDigits) {
  EXPECT_TRUE(phonetize::is_digit('0'));
  EXPECT_TRUE(phonetize::is_digit('9'));
  // "/" and ":" are the direct neighbours of "0" and "9" in ASCII, so they catch a range that is
  // off by one at either end.
  EXPECT_FALSE(phonetize::is_digit('/'));
  EXPECT_FALSE(phonetize::is_digit(':'));
  // Where char is signed these bytes are negative. The counter is an int because an unsigned char
  // would wrap after 0xFF and the loop would not end.
  for (int b = 0x80; b <= 0xFF; ++b) EXPECT_FALSE(phonetize::is_digit(static_cast<char>(b))) << b;
}

}  // namespace
