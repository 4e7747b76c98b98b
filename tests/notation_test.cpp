// The buffer rules every rewriting step relies on.
#include <string>

#include <gtest/gtest.h>

#include "phonetize/notation.h"

namespace phonetize {
namespace {

// The tail moves left over the removed characters and the string is not shortened, so its last
// bytes stay behind as a copy. Removing three from "*абвгд*" at 1 moves "гд*" to 1 and leaves the
// old "гд*" at 4.
TEST(Notation, RemovingKeepsTheLengthAndRepeatsTheTail) {
  std::string word(std::string("*ме+стный*"_cp));
  remove_chars(word, 5);  // the "т"
  EXPECT_EQ(word, "*ме+сный**"_cp);
  std::string three(std::string("*абвгд*"_cp));
  remove_chars(three, 1, 3);
  EXPECT_EQ(three, "*гд*гд*"_cp);
}

TEST(Notation, InsertingMovesTheTailRight) {
  std::string word(std::string("*мат*"_cp));
  insert_string(word, "'", 4);
  EXPECT_EQ(word, "*мат'*"_cp);
  insert_string(word, "ab", 0);
  EXPECT_EQ(word, "ab*мат'*"_cp);
}

TEST(Notation, FindLastCountsOverlappingOccurrences) {
  // Matches start at 0, 1 and 2, and the last of them counts.
  EXPECT_EQ(find_last("аааа"_cp, "аа"_cp), 2u);
  EXPECT_EQ(find_last("абв"_cp, "г"_cp), npos);
}

TEST(Notation, FindLastEitherTakesTheLaterOfStressedAndUnstressed) {
  // The pattern is given with its "+" and is also sought without it. "*кра+сного*" matches as
  // "ого*" at 7; "*его+*его*" matches at 1 and, unstressed, at 6, and the later wins; in
  // "*его+ого*" neither "его+*" nor "его*" occurs.
  const struct {
    std::string_view text, pattern;
    std::size_t expected;
  } cases[] = {
      {"*кра+сного*"_cp, "ого+*"_cp, 7},
      {"*его+*"_cp, "его+*"_cp, 1},
      {"*его+ого*"_cp, "его+*"_cp, npos},
      {"*его+*его*"_cp, "его+*"_cp, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_last_either(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
  }
}

TEST(Notation, RemoveCharAndContainsAny) {
  std::string text(std::string("о+го+*"_cp));
  // Unlike remove_chars, this takes out both "+" and shortens the string.
  remove_char(text, '+');
  EXPECT_EQ(text, "ого*"_cp);
  constexpr std::string_view kList[] = {"чу+вств"_cp, "здра+вств"_cp};
  EXPECT_TRUE(contains_any("*здра+вствуй*"_cp, kList));
  // The word shares "+вств" with both entries, yet an entry must be found whole.
  EXPECT_FALSE(contains_any("*де+вственный*"_cp, kList));
}

TEST(Notation, LetterClassesAndCounterparts) {
  EXPECT_EQ(kHardeningConsonants, "пбтдкгвфсзрмнлхцжш"_cp);
  EXPECT_TRUE(is_one_of("щ"_ch, kVoiceless));
  // A search in the manner of strchr would find the terminator and answer true for '\0'.
  EXPECT_FALSE(is_one_of('\0', kVoiceless));
  EXPECT_EQ(counterpart("щ"_ch, kVoiceless, kVoicedPartners), "ж"_ch);
  EXPECT_EQ(counterpart("ц"_ch, kVoiceless, kVoicedPartners), 'z');
  EXPECT_EQ(counterpart("ё"_ch, kSoftSeriesVowels, kHardSeriesVowels), "о"_ch);
  // A character outside the first set comes back unchanged.
  EXPECT_EQ(counterpart("р"_ch, kSoftSeriesVowels, kHardSeriesVowels), "р"_ch);
}

}  // namespace
}  // namespace phonetize
