/*
 * Runs the steps that prepare raw text for phonetic reading and compares the rewritten buffer with
 * the expected one, blank for blank. A step takes one std::string and rewrites it in place. The
 * tables go through expect_step: first the single steps for numbers, the word "Бог", capitals,
 * signs and loan phrases, then normalize_text, whose results show those rewrites combined. The
 * last two tests call normalize_text directly, once on a long run of capitals and once on random
 * entries from a fixed seed.
 */
#include "phonetize/rules/normalisation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "phonetize/rules/numerals.h"

using namespace cp1251::literals;

namespace {

// Holds views, not copies, so the text behind both must outlive the expect_step call, as string
// literals do.
struct Case {
  std::string_view text;
  std::string_view expected;
};

// The step is a plain function pointer, so anything with captures or further parameters does not
// fit. A fresh copy is made for each case because the step overwrites its argument.
void expect_step(void (*step)(std::string&), std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    std::string text(c.text);
    step(text);
    // By now the buffer holds the result, so the message takes the input from the case. EXPECT
    // lets the rest of the table run after a mismatch.
    EXPECT_EQ(text, c.expected) << "input: " << c.text;
  }
}

// A leading zero is parted off as a number of its own, so "007" gives "0 0 7", while a lone "0"
// has no digit after it and stays. A letter in front does not prevent the cut ("a05"). A dash gets
// blanks when digits stand on both sides; in "5-6-7" the 6 closes one pair and opens the next.
TEST(NormalizeNumerals, CutsLeadingZerosAndSplitsDashesBetweenNumbers) {
  expect_step(phonetize::normalize_numerals, {
                                                 {"007.", "0 0 7."},
                                                 {"100.", "100."},
                                                 {"0.", "0."},
                                                 {"a05.", "a0 5."},
                                                 {"1995-2000.", "1995 - 2000."},
                                                 {"5-6-7.", "5 - 6 - 7."},
                                                 {"5-ый."_cp, "5-ый."_cp},
                                                 {"-5.", "-5."},
                                                 {"", ""},
                                             });
}

// What stands before the comma decides. After a digit the comma is decimal and the zeros stay, as
// in "1,05"; after a letter or at the start of the text "05" is cut to "0 5" like any other
// number.
TEST(NormalizeNumerals, ZerosAfterADecimalCommaAreDigitsOfTheFraction) {
  expect_step(phonetize::normalize_numerals, {
                                                 {"1,05.", "1,05."},
                                                 {"1,000001.", "1,000001."},
                                                 {"а,05."_cp, "а,0 5."_cp},
                                                 {",05.", ",0 5."},
                                             });
}

// The match includes the stress mark: without "+" the word stays as it is. The second row shows
// two occurrences rewritten in one call.
TEST(NormalizeNumerals, PomoshchnikIsReadWithSh) {
  expect_step(phonetize::normalize_numerals, {
                                                 {"помо+щник."_cp, "помо+шник."_cp},
                                                 {"помо+щница помо+щник."_cp, "помо+шница помо+шник."_cp},
                                                 {"помощник."_cp, "помощник."_cp},
                                             });
}

// The last consonant becomes "х" at the end of the word and "h" before an ending. The match needs
// the capital, so this step has to see the text before capitals are lowered;
// lower_or_spell_capitals then turns "Бох" into "бох".
TEST(PronounceBog, FricativeAtTheEndAndBeforeAnEnding) {
  expect_step(phonetize::pronounce_bog, {
                                            {"Бог."_cp, "Бох."_cp},
                                            {"Бог мой."_cp, "Бох мой."_cp},
                                            {"Бога."_cp, "Боhа."_cp},
                                            {"Богу Бог."_cp, "Боhу Бох."_cp},
                                            {"бог."_cp, "бог."_cp},
                                        });
}

// A capital with a lower-case letter after it is lowered; others become their letter name, mostly
// with a blank behind it, though "Ё" gives "йо+" with none. "|" counts as a letter, so in "МТ|"
// the "Т" is lowered. The dots between initials turn into blanks, which is where the runs of
// blanks before "пушкин" come from, while the closing dot of the entry stays.
TEST(LowerOrSpellCapitals, WordsAreLowerCasedAbbreviationsSpelled) {
  expect_step(phonetize::lower_or_spell_capitals,
              {
                  {"Москва."_cp, "москва."_cp},
                  {"Он."_cp, "он."_cp},
                  {"Бох."_cp, "бох."_cp},
                  {"Ёлка."_cp, "ёлка."_cp},
                  {"  Он."_cp, "  он."_cp},
                  {"МГУ"_cp, "э+м гэ+ у+ "_cp},
                  {"МГУ."_cp, "э+м гэ+ у+ ."_cp},
                  {"ООО"_cp, "о+ о+ о+ "_cp},
                  {"СССР."_cp, "э+с э+с э+с э+р ."_cp},
                  {"А.С. Пушкин."_cp, "а+  э+с   пушкин."_cp},
                  {"ТУ-154"_cp, "тэ+ у+ -154"_cp},
                  {"Т34"_cp, "тэ+ 34"_cp},
                  {"Т."_cp, "тэ+ ."_cp},
                  {"ЁЖ"_cp, "йо+жэ+ "_cp},
                  {"ЙЪЬ"_cp, "и+ кра+ткое твё+рдый зна+к мя+гкий зна+к "_cp},
                  {"МТ|"_cp, "э+м т|"_cp},
                  {"ША Ок."_cp, "ша+ а+  ок."_cp},
              });
}

// "+" is also the stress mark, so the step must tell the two apart. In these rows it becomes a
// word before a digit or after a blank, and stays after a letter, as in "кафе+", or when it is the
// whole text. The added blanks come on top of existing ones, so "а +б" ends up with two before
// "плю+с".
TEST(SpellSigns, EqualsAndPlusBecomeWords) {
  expect_step(phonetize::spell_signs, {
                                          {"да=нет"_cp, "да равно+ нет"_cp},
                                          {"2+3", "2 плю+с 3"_cp},
                                          {"3+4", "3 плю+с 4"_cp},
                                          {"+5", " плю+с 5"_cp},
                                          {"+7", " плю+с 7"_cp},
                                          {"а +б"_cp, "а  плю+с б"_cp},
                                          {"кафе+"_cp, "кафе+"_cp},
                                          {"кафе+."_cp, "кафе+."_cp},
                                          {"=5", " равно+ 5"_cp},
                                          {"+", "+"},
                                      });
}

// Letters and hyphens are swapped one for one, so the length does not change. In the last row only
// the first "де-ю+ре" gets its vowels hardened; the second merely loses its hyphen.
TEST(HardenLoanPhrases, EReadAsEAndHyphensAsBlanks) {
  expect_step(phonetize::harden_loan_phrases,
              {
                  {"де-ю+ре."_cp, "дэ ю+рэ."_cp},
                  {"де-фа+кто."_cp, "дэ фа+кто."_cp},
                  {"но+та-бе+не."_cp, "но+та бэ+нэ."_cp},
                  {"те+т-а-те+т."_cp, "тэ+т а тэ+т."_cp},
                  {"па-де-де+."_cp, "па дэ дэ+."_cp},
                  {"па+де-труа+."_cp, "па+дэ труа+."_cp},
                  {"арие+тта."_cp, "ариэ+тта."_cp},
                  {"дие+та."_cp, "диэ+та."_cp},
                  {"диета."_cp, "диэта."_cp},
                  // The hyphens are searched from the match on, wherever they stand.
                  {"диета из-за."_cp, "диэта из за."_cp},
                  {"диета и кто-то где-то."_cp, "диэта и кто то где то."_cp},
                  {"де-ю+ре и де-ю+ре."_cp, "дэ ю+рэ и де ю+ре."_cp},
              });
}

// Blanks pile up where steps meet and are part of the expected result. "1,05" shows why the zeros
// of a fraction must survive the numeral step: the two digits after the comma select "со+тых", and
// their value, 5, gives "пя+ть".
TEST(NormalizeText, Entries) {
  expect_step(phonetize::normalize_text,
              {
                  {"в лесу+."_cp, "в лесу+."_cp},
                  {"2=2.", " два+   равно+  два+  ."_cp},
                  {"2+3=5.", " два+   плю+с  три+   равно+  пя+ть  ."_cp},
                  {"3,25.", " три+  це+лых  два+цать пя+ть  со+тых ."_cp},
                  {"1,05.", " одна+ це+лая  пя+ть  со+тых ."_cp},
                  {"2/3.", " две+  тре+тьих ."_cp},
                  {"5-ый."_cp, " пя+тый ."_cp},
                  {"5-го1."_cp, " пя+то  оди+н  ."_cp},
                  {"1-я."_cp, " пе+рвя  ."_cp},
                  {"2-ой."_cp, " второ+й ."_cp},
                  {"1-й класс."_cp, " пе+рвый  класс."_cp},
                  {"1995-2000.", "  ты+сяча девятсо+т девяно+сто пя+ть   -  две+ ты+сячи ."_cp},
                  {"007.", " но+ль   но+ль   се+мь  ."_cp},
                  {"МГУ."_cp, "э+м гэ+ у+ ."_cp},
                  {"Т34."_cp, "тэ+  три+цать четы+ре  ."_cp},
                  {"ТУ-154."_cp, "тэ+ у+ - сто+ пядеся+т четы+ре  ."_cp},
                  {"Бог."_cp, "бох."_cp},
                  {"+7.", " плю+с  се+мь  ."_cp},
                  {"де-ю+ре."_cp, "дэ ю+рэ."_cp},
                  {"кафе+."_cp, "кафе+."_cp},
              });
}

// One capital of one byte becomes the four bytes "ща+ ", so the buffer grows from 2001 to 8001
// characters.
TEST(NormalizeText, LongSpelledLinesGrowWithoutLimit) {
  std::string text(2000, "Щ"_ch);
  text += '.';
  phonetize::normalize_text(text);
  std::string expected;
  for (int i = 0; i < 2000; ++i) expected += "ща+ "_cp;
  expected += '.';
  EXPECT_EQ(text, expected);
}

// Whatever the entry, the word stage meets no digit and no capital.
TEST(NormalizeText, LeavesNoDigitAndNoCapital) {
  // Characters are drawn by position, so one that is listed twice, such as the digits 0 to 5,
  // comes up twice as often.
  const std::string alphabet = std::string("0123456789012345,/-.+= |АБЁЖЙЪЫЬЯМГУаоыйхмБог"_cp);
  // Listed in full because "Ё" lies outside the run from "А" to "Я" in this code page.
  // find_first_of compares single bytes, which works since a letter is one byte here.
  const std::string capitals = std::string("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp);
  // The fixed seed makes a run repeatable with the same standard library.
  std::mt19937 random(20240521);
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  // Zero is allowed, so the entry consisting of just the final dot is tried too.
  std::uniform_int_distribution<int> length(0, 40);
  for (int n = 0; n < 20000; ++n) {
    std::string entry;
    for (int k = length(random); k > 0; --k) entry += alphabet[letter(random)];
    entry += '.';
    std::string text = entry;
    phonetize::normalize_text(text);
    // ASSERT ends the test at the first bad entry instead of reporting up to 20000 of them; the
    // untouched entry is printed next to its result.
    ASSERT_EQ(text.find_first_of("0123456789"), std::string::npos) << entry << " -> " << text;
    ASSERT_EQ(text.find_first_of(capitals), std::string::npos) << entry << " -> " << text;
  }
}

}  // namespace
