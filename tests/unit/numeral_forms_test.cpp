/*
 * Checks how numbers are put into words by case, gender and number, as cardinals, ordinals and the
 * unstressed forms used inside compounds. The helpers cardinal and ordinal build a NumberForm,
 * words_of spells a value with it, and expect_spellings runs a table of such rows. The functions
 * under test append to a string passed in, and those that can refuse a value return false. After
 * the tables, two tests sweep a shared sample of values: one compares nominative cardinals with
 * expand_number, the other checks stress marks and blanks in all forms.
 */
#include "phonetize/text/numeral_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1251.h"
#include "phonetize/rules/numerals.h"

using namespace cp1251::literals;
using phonetize::text::append_both;
using phonetize::text::append_combining_form;
using phonetize::text::append_number_words;
using phonetize::text::Case;
using phonetize::text::Gender;
using phonetize::text::NumberForm;

namespace {

constexpr Case N = Case::nominative, G = Case::genitive, D = Case::dative, A = Case::accusative,
               I = Case::instrumental, P = Case::prepositional;
// Neuter is Nt because N already stands for the nominative.
constexpr Gender M = Gender::masculine, F = Gender::feminine, Nt = Gender::neuter;

// Leaves the ordinal flag as a default-made NumberForm has it, so the tables depend on that
// default meaning a cardinal.
NumberForm cardinal(Case c, Gender g = M, bool plural = false) {
  NumberForm form;
  form.grammatical_case = c;
  form.gender = g;
  form.plural = plural;
  return form;
}
// Takes case, gender and number from cardinal() and changes nothing but the flag, so the two
// differ in that one field.
NumberForm ordinal(Case c, Gender g = M, bool plural = false) {
  NumberForm form = cardinal(c, g, plural);
  form.ordinal = true;
  return form;
}
// Gives the bare third argument a readable name in the table rows.
constexpr bool kPlural = true;

// A refused value is reported but does not stop the test; the caller then compares whatever was
// written, starting from an empty string.
std::string words_of(std::uint64_t value, NumberForm form) {
  std::string out;
  EXPECT_TRUE(append_number_words(value, form, out)) << value;
  return out;
}

// The words view points at a literal in the table, so a row owns no text.
struct Spelled {
  std::uint64_t value;
  NumberForm form;
  std::string_view words;
};

void expect_spellings(const std::vector<Spelled>& cases) {
  for (const Spelled& c : cases) {
    // Case and gender are printed as their enumerator numbers, which is why they are cast.
    EXPECT_EQ(words_of(c.value, c.form), c.words)
        << c.value << (c.form.ordinal ? " ordinal" : " cardinal") << ", case "
        << static_cast<int>(c.form.grammatical_case) << ", gender " << static_cast<int>(c.form.gender)
        << (c.form.plural ? ", plural" : "");
  }
}

// "+" follows the stressed vowel, also when that vowel is written "|", as in "тр|+м". Zero
// declines like a noun and its stress moves to the ending: "но+ль", "нуля+", "нул|+м".
TEST(NumeralForms, CardinalsInEachCase) {
  expect_spellings({
      // Every part of a compound cardinal declines.
      {36, cardinal(N), "три+цать ше+сть"_cp},
      {36, cardinal(G), "трицати+ шести+"_cp},
      {36, cardinal(D), "трицати+ шести+"_cp},
      {36, cardinal(A), "три+цать ше+сть"_cp},
      {36, cardinal(I), "трицатью+ шестью+"_cp},
      {36, cardinal(P), "трицати+ шести+"_cp},
      {45, cardinal(G), "сорока+ пяти+"_cp},
      {18, cardinal(G), "восемна+цати"_cp},
      {9, cardinal(G), "девяти+"_cp},
      {20, cardinal(G), "двацати+"_cp},
      {8, cardinal(I), "восемью+"_cp},
      {3, cardinal(D), "тр|+м"_cp},
      {4, cardinal(I), "четырьмя+"_cp},
      {0, cardinal(N), "но+ль"_cp},
      {0, cardinal(G), "нуля+"_cp},
      {0, cardinal(I), "нул|+м"_cp},
  });
}

// One has separate words for three genders and the plural, and the plural ignores gender. Two
// differs for the feminine in the nominative and accusative alone: "две+", but "дву+х" for all
// genders in the genitive. 11 and 12 are single words and do not agree, although they end in the
// digits 1 and 2.
TEST(NumeralForms, OneAndTwoAgreeWithTheirNoun) {
  expect_spellings({
      {1, cardinal(N), "оди+н"_cp},
      {1, cardinal(N, F), "одна+"_cp},
      {1, cardinal(N, Nt), "одно+"_cp},
      {1, cardinal(N, M, kPlural), "одни+"_cp},
      {1, cardinal(G), "одного+"_cp},
      {1, cardinal(G, F), "одно+й"_cp},
      {1, cardinal(D, Nt), "одному+"_cp},
      {1, cardinal(A, F), "одну+"_cp},
      {1, cardinal(I), "одни+м"_cp},
      {1, cardinal(I, F, kPlural), "одни+ми"_cp},
      {1, cardinal(P, Nt), "одно+м"_cp},
      {2, cardinal(N), "два+"_cp},
      {2, cardinal(N, F), "две+"_cp},
      {2, cardinal(N, Nt), "два+"_cp},
      {2, cardinal(A, F), "две+"_cp},
      {2, cardinal(G, F), "дву+х"_cp},
      {2, cardinal(I, F), "двумя+"_cp},
      // Only the last word agrees.
      {21, cardinal(N, F), "два+цать одна+"_cp},
      {21, cardinal(G, F), "двацати+ одно+й"_cp},
      {22, cardinal(A, F), "два+цать две+"_cp},
      {201, cardinal(N, Nt), "две+сти одно+"_cp},
      {11, cardinal(N, F), "оди+ннацать"_cp},
      {12, cardinal(N, F), "двена+цать"_cp},
  });
}

// 40, 90 and 100 know two forms, one for nominative and accusative and one for the other cases. In
// 50 to 80 and in the hundreds both halves decline: 50 gives "пятью+десятью", 500 "пятьюста+ми".
// 14 keeps its stress on the stem while its ending changes.
TEST(NumeralForms, TensAndHundreds) {
  expect_spellings({
      {40, cardinal(G), "сорока+"_cp},
      {40, cardinal(A), "со+рок"_cp},
      {90, cardinal(D), "девяно+ста"_cp},
      {90, cardinal(N), "девяно+сто"_cp},
      {100, cardinal(G), "ста+"_cp},
      {100, cardinal(I), "ста+"_cp},
      {100, cardinal(A), "сто+"_cp},
      {50, cardinal(I), "пятью+десятью"_cp},
      {80, cardinal(G), "восьми+десяти"_cp},
      {70, cardinal(N), "се+мьдесят"_cp},
      {14, cardinal(I), "четы+рнацатью"_cp},
      {11, cardinal(P), "оди+ннацати"_cp},
      {200, cardinal(G), "двухсо+т"_cp},
      {200, cardinal(D), "двумста+м"_cp},
      {300, cardinal(P), "тр|хста+х"_cp},
      {400, cardinal(D), "четыр|мста+м"_cp},
      {500, cardinal(I), "пятьюста+ми"_cp},
      {800, cardinal(I), "восемьюста+ми"_cp},
      {600, cardinal(N), "шессо+т"_cp},
      {900, cardinal(G), "девятисо+т"_cp},
      {345, cardinal(I), "тремяста+ми сорока+ пятью+"_cp},
  });
}

// The count agrees with its scale noun: "ты+сяча" is feminine, so 2000 has "две+", while 2000000
// has "два+". 21000 ends in one and takes the singular, but 11000 takes "ты+сяч". The silent one
// applies at the front of the number only: 1001000 is "миллио+н одна+ ты+сяча". The requested
// gender reaches just the final group, as in 1000000001.
TEST(NumeralForms, ThousandsMillionsAndBillions) {
  expect_spellings({
      // A leading one is not said; its scale noun takes the case.
      {1000, cardinal(N), "ты+сяча"_cp},
      {1000, cardinal(G), "ты+сячи"_cp},
      {1000, cardinal(A), "ты+сячу"_cp},
      {1000, cardinal(I), "ты+сячей"_cp},
      {1000, cardinal(P), "ты+сяче"_cp},
      // In the nominative and accusative the count governs the noun.
      {2000, cardinal(N), "две+ ты+сячи"_cp},
      {5000, cardinal(N), "пя+ть ты+сяч"_cp},
      {11000, cardinal(N), "оди+ннацать ты+сяч"_cp},
      {12000, cardinal(A), "двена+цать ты+сяч"_cp},
      {21000, cardinal(N), "два+цать одна+ ты+сяча"_cp},
      {21000, cardinal(A), "два+цать одну+ ты+сячу"_cp},
      // In the other cases both take the case.
      {2000, cardinal(G), "дву+х ты+сяч"_cp},
      {2000, cardinal(D), "дву+м ты+сячам"_cp},
      {21000, cardinal(G), "двацати+ одно+й ты+сячи"_cp},
      {5000, cardinal(I), "пятью+ ты+сячами"_cp},
      {1000000, cardinal(P), "миллио+не"_cp},
      {2000000, cardinal(N), "два+ миллио+на"_cp},
      {3000000, cardinal(I), "тремя+ миллио+нами"_cp},
      {2000000000, cardinal(N), "два+ миллиа+рда"_cp},
      {1001000, cardinal(N), "миллио+н одна+ ты+сяча"_cp},
      {1000000001, cardinal(G, F), "миллиа+рда одно+й"_cp},
  });
}

// The number is read in groups of three digits, and the last group has no scale noun. 123456789012
// splits into 123, 456, 789 and 12. 999999999999 is the largest value that has words.
TEST(NumeralForms, LongNumbers) {
  expect_spellings({
      {1941, cardinal(G), "ты+сячи девятисо+т сорока+ одного+"_cp},
      {1956, cardinal(N), "ты+сяча девятсо+т пядеся+т ше+сть"_cp},
      {2024, cardinal(D), "дву+м ты+сячам двацати+ четыр|+м"_cp},
      {123456789012, cardinal(N),
       "сто+ два+цать три+ миллиа+рда четы+реста пядеся+т ше+сть миллио+нов семсо+т во+семьдесят де+вять "
       "ты+сяч двена+цать"_cp},
      {999999999999, cardinal(I),
       "девятьюста+ми девяно+ста девятью+ миллиа+рдами девятьюста+ми девяно+ста девятью+ миллио+нами "
       "девятьюста+ми девяно+ста девятью+ ты+сячами девятьюста+ми девяно+ста девятью+"_cp},
  });
}

// 2, 8, 40 and 0 stress the ending and take "-о+й" in the nominative, where others have "-ый". 3
// has a pattern of its own with a soft sign: "тре+тий", "тре+тьего". Masculine and neuter share
// the genitive, and the plural is the same for all genders.
TEST(NumeralForms, OrdinalsInEachCaseGenderAndNumber) {
  expect_spellings({
      {1, ordinal(N), "пе+рвый"_cp},
      {1, ordinal(G, Nt), "пе+рвого"_cp},
      {1, ordinal(G, F), "пе+рвой"_cp},
      {1, ordinal(A, F), "пе+рвую"_cp},
      {1, ordinal(P, M, kPlural), "пе+рвых"_cp},
      {2, ordinal(N), "второ+й"_cp},
      {2, ordinal(G), "второ+го"_cp},
      {2, ordinal(N, F), "втора+я"_cp},
      {2, ordinal(A, F), "втору+ю"_cp},
      {2, ordinal(I, M, kPlural), "вторы+ми"_cp},
      {3, ordinal(N), "тре+тий"_cp},
      {3, ordinal(G), "тре+тьего"_cp},
      {3, ordinal(D), "тре+тьему"_cp},
      {3, ordinal(I), "тре+тьим"_cp},
      {3, ordinal(N, F), "тре+тья"_cp},
      {3, ordinal(G, F), "тре+тьей"_cp},
      {3, ordinal(A, F), "тре+тью"_cp},
      {3, ordinal(N, Nt), "тре+тье"_cp},
      {3, ordinal(N, M, kPlural), "тре+тьи"_cp},
      {3, ordinal(G, M, kPlural), "тре+тьих"_cp},
      {5, ordinal(N, Nt), "пя+тое"_cp},
      {5, ordinal(N, M, kPlural), "пя+тые"_cp},
      {8, ordinal(G, Nt), "восьмо+го"_cp},
      {4, ordinal(D), "четв|+ртому"_cp},
      {0, ordinal(N), "нулево+й"_cp},
      {13, ordinal(N, F), "трина+цатая"_cp},
      {20, ordinal(D), "дваца+тому"_cp},
      {40, ordinal(N), "сороково+й"_cp},
      {90, ordinal(P, M, kPlural), "девяно+стых"_cp},
      {100, ordinal(N), "со+тый"_cp},
      {300, ordinal(N), "тр|хсо+тый"_cp},
      {400, ordinal(G, F), "четыр|хсо+той"_cp},
  });
}

// The words in front stay nominative cardinals: 1945 in the accusative starts with "ты+сяча", not
// "ты+сячу". For a whole thousand the count joins the scale word in its combining form, so 21000
// is "двацатиодно" plus "ты+сячный". If a higher group precedes, the last non-zero group alone is
// fused: 1002000 gives "миллио+н двухты+сячный".
TEST(NumeralForms, InAnOrdinalOnlyTheLastWordDeclines) {
  expect_spellings({
      {1956, ordinal(P), "ты+сяча девятсо+т пядеся+т шесто+м"_cp},
      {1941, ordinal(G), "ты+сяча девятсо+т со+рок пе+рвого"_cp},
      {1945, ordinal(A), "ты+сяча девятсо+т со+рок пя+тый"_cp},
      {2001, ordinal(N), "две+ ты+сячи пе+рвый"_cp},
      {1100, ordinal(N), "ты+сяча со+тый"_cp},
      {125, ordinal(I, F), "сто+ два+цать пя+той"_cp},
      // Whole thousands and millions: one word.
      {1000, ordinal(N, Nt), "ты+сячное"_cp},
      {2000, ordinal(N), "двухты+сячный"_cp},
      {2000, ordinal(G), "двухты+сячного"_cp},
      {21000, ordinal(N), "двацатиодноты+сячный"_cp},
      {300000, ordinal(N), "тр|хсотты+сячный"_cp},
      {1000000, ordinal(G), "миллио+нного"_cp},
      {3000000000, ordinal(N, F), "тр|хмиллиа+рдная"_cp},
      {1002000, ordinal(N), "миллио+н двухты+сячный"_cp},
  });
}

// Masculine and neuter share "о+ба" and the stem "обо-"; the feminine keeps "обе-" in the other
// cases too. The function reports no failure, so only the text is checked.
TEST(NumeralForms, Both) {
  struct BothCase {
    NumberForm form;
    std::string_view words;
  };
  for (const BothCase& c : {BothCase{cardinal(N), "о+ба"_cp}, BothCase{cardinal(N, F), "о+бе"_cp},
                            BothCase{cardinal(N, Nt), "о+ба"_cp}, BothCase{cardinal(G), "обо+их"_cp},
                            BothCase{cardinal(I, F), "обе+ими"_cp}, BothCase{cardinal(D, Nt), "обо+им"_cp}}) {
    std::string out;
    append_both(c.form, out);
    EXPECT_EQ(out, c.words);
  }
}

// These parts carry no "+", since the stress belongs to the word they are joined to. Most look
// like the genitive, but 1, 90 and 100 end in "-о". Parts are written together: 150 is "сто" plus
// "пятидесяти", 2000 "двух" plus "тысяче".
TEST(NumeralForms, CombiningForms) {
  struct CombiningCase {
    std::uint64_t value;
    std::string_view form;
  };
  for (const CombiningCase& c : {
           CombiningCase{30, "трицати"_cp},       CombiningCase{1, "одно"_cp},
           CombiningCase{2, "двух"_cp},           CombiningCase{3, "тр|х"_cp},
           CombiningCase{4, "четыр|х"_cp},        CombiningCase{5, "пяти"_cp},
           CombiningCase{8, "восьми"_cp},         CombiningCase{10, "десяти"_cp},
           CombiningCase{11, "одиннацати"_cp},    CombiningCase{24, "двацатичетыр|х"_cp},
           CombiningCase{40, "сорока"_cp},        CombiningCase{90, "девяносто"_cp},
           CombiningCase{100, "сто"_cp},          CombiningCase{150, "стопятидесяти"_cp},
           CombiningCase{200, "двухсот"_cp},      CombiningCase{1000, "тысяче"_cp},
           CombiningCase{2000, "двухтысяче"_cp},
       }) {
    // The leading "x" shows that the form is appended and what was there is kept.
    std::string out = "x";
    EXPECT_TRUE(append_combining_form(c.value, out)) << c.value;
    EXPECT_EQ(out, "x" + std::string(c.form)) << c.value;
  }
  // Values without a combining form must return false and leave the string as it was, so that a
  // caller can go on with the same buffer.
  for (std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1500}, std::uint64_t{1000000}}) {
    std::string out = "x";
    EXPECT_FALSE(append_combining_form(value, out)) << value;
    EXPECT_EQ(out, "x");
  }
}

// 1'000'000'000'000 is the first value refused, one above the largest in LongNumbers. No blank is
// added in front of the words, so the caller supplies it, as " до " does here. After both refusals
// the string still ends with the earlier number.
TEST(NumeralForms, AppendsAndRefusesWhatHasNoWords) {
  std::string out(" до "_cp);
  EXPECT_TRUE(append_number_words(5, cardinal(G), out));
  EXPECT_EQ(out, " до пяти+"_cp);
  EXPECT_FALSE(append_number_words(1'000'000'000'000, cardinal(N), out));
  EXPECT_FALSE(append_number_words(UINT64_MAX, ordinal(G), out));
  EXPECT_EQ(out, " до пяти+"_cp);
}

// The numbers a sample of values spells, in every form.
std::vector<std::uint64_t> sample_values() {
  std::vector<std::uint64_t> values;
  // The dense range takes in all units, teens, tens and hundreds, and passes the step to a leading
  // thousand.
  for (std::uint64_t v = 0; v <= 1200; ++v) values.push_back(v);
  // Larger values are picked by hand for round scales, teens before a scale noun and full groups.
  // With the 1201 values above, the sample has 1217.
  for (std::uint64_t v : {2000ULL, 2024ULL, 11000ULL, 21000ULL, 40000ULL, 90000ULL, 100000ULL, 345000ULL,
                          999999ULL, 1000000ULL, 1001000ULL, 22000000ULL, 1000000000ULL, 13000000000ULL,
                          123456789012ULL, 999999999999ULL}) {
    values.push_back(v);
  }
  return values;
}

// The nominative cardinal is the reading of the numeral rules, word for
// word.
TEST(NumeralForms, NominativeCardinalsAreTheRulesReading) {
  // expand_number pads its words with blanks, whereas append_number_words does not, so the blanks
  // must be evened out before the two can be compared.
  for (const std::uint64_t value : sample_values()) {
    std::string text = std::to_string(value);
    std::string rules;
    phonetize::expand_number(text, 0, rules);
    std::string expected;
    for (const char c : rules) {
      // Keeps a blank only if a word came before it and no blank was just kept, which drops
      // leading ones and shrinks runs to one.
      if (c != ' ' || (!expected.empty() && expected.back() != ' ')) expected += c;
    }
    // The loop can leave one blank at the end, and no more than one, so a single pop_back is
    // enough.
    if (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(words_of(value, cardinal(N)), expected) << value;
  }
}

// Every word of every form carries one stress mark, and the words are
// parted by single blanks.
TEST(NumeralForms, EveryWordHasOneStress) {
  // Runs 1217 values through 72 forms each: cardinal or ordinal, six cases, three genders,
  // singular or plural.
  for (const std::uint64_t value : sample_values()) {
    for (const bool is_ordinal : {false, true}) {
      // Relies on the six cases being numbered from 0 without gaps.
      for (int c = 0; c < 6; ++c) {
        for (const Gender g : {M, F, Nt}) {
          for (const bool plural : {false, true}) {
            NumberForm form = cardinal(static_cast<Case>(c), g, plural);
            form.ordinal = is_ordinal;
            const std::string words = words_of(value, form);
            // Has to come first, because front() and back() on an empty string are undefined. An
            // ASSERT leaves the whole test on failure.
            ASSERT_FALSE(words.empty());
            ASSERT_NE(words.front(), ' ') << value;
            ASSERT_NE(words.back(), ' ') << value;
            ASSERT_EQ(words.find("  "), std::string::npos) << value;
            std::size_t start = 0;
            // Walks the words by their blanks. In "пя+ть ты+сяч", 12 bytes long, the first word is
            // 0 to 5 and the second starts at 6; find then returns npos, min turns that into 12,
            // and start becomes 13, which ends the loop.
            while (start <= words.size()) {
              const std::size_t end = std::min(words.find(' ', start), words.size());
              const std::string_view word = std::string_view(words).substr(start, end - start);
              // Exactly one mark is required, so a missing stress fails as well as a double one.
              // The earlier checks for stray blanks ensure that no empty word gets here.
              ASSERT_EQ(std::count(word.begin(), word.end(), '+'), 1) << value << ": " << words;
              start = end + 1;
            }
          }
        }
      }
    }
  }
}

}  // namespace
