// The buffer rules every rewriting step relies on.
#include <array>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

TEST(Notation, RemovingKeepsTheLengthAndRepeatsTheTail) {
  std::string word(std::string("*ме+стный*"_cp));
  remove_chars(word, 5);  // the "т"
  EXPECT_EQ(word, "*ме+сный**"_cp);
  std::string three(std::string("*абвгд*"_cp));
  remove_chars(three, 1, 3);
  EXPECT_EQ(three, "*гд*гд*"_cp);
}

// A scan that removes as it goes leaves the buffer exactly as the same
// removals made one by one with remove_chars, the characters repeated behind
// the end included.
TEST(Notation, RemovingScanDoesWhatRemoveCharsDoes) {
  // At each "x" the rule removes `count` characters there and steps over
  // the one that takes their place; at each "y" it writes "Y" and removes
  // the character two places before it.  It ends when it has read the text.
  const auto by_scan = [](std::string text, std::size_t count) {
    {
      RemovingScan scan(text, 0);
      while (!scan.past_text()) {
        if (scan.ahead(0) == 'x') {
          scan.remove(count);
        } else if (scan.ahead(0) == 'y' && scan.position() >= 2) {
          scan.set_ahead(0, 'Y');
          scan.remove_behind(2);
        }
        scan.keep();
      }
    }
    return text;
  };
  const auto by_remove_chars = [](std::string text, std::size_t count) {
    std::size_t text_end = text.size();  // what follows are copies
    for (std::size_t i = 0; i < text_end; ++i) {
      if (text[i] == 'x') {
        const std::size_t removed = std::min(count, text.size() - i);
        remove_chars(text, i, removed);
        text_end -= std::min(removed, text_end - i);
      } else if (text[i] == 'y' && i >= 2) {
        text[i] = 'Y';
        remove_chars(text, i - 2);
        --text_end;
        --i;
      }
    }
    return text;
  };
  for (const std::string_view text : {"abxcd", "abxxcd", "axbxc", "abcx", "abcdxy", "xaxb", "abyc", "abcy", "abxcy",
                                      "ayybyc", "yx", "abcxy", "abcdxx", "axbcxdef", "axbcxdefxg"}) {
    for (std::size_t count : {1, 2, 3}) {
      SCOPED_TRACE(std::string(text) + " count " + std::to_string(count));
      EXPECT_EQ(by_scan(std::string(text), count), by_remove_chars(std::string(text), count));
    }
  }
}

TEST(Notation, InsertingMovesTheTailRight) {
  std::string word(std::string("*мат*"_cp));
  insert_string(word, "'", 4);
  EXPECT_EQ(word, "*мат'*"_cp);
  insert_string(word, "ab", 0);
  EXPECT_EQ(word, "ab*мат'*"_cp);
}

TEST(Notation, FindLastCountsOverlappingOccurrences) {
  EXPECT_EQ(find_last("аааа"_cp, "аа"_cp), 2u);
  EXPECT_EQ(find_last("абв"_cp, "г"_cp), npos);
}

TEST(Notation, FindLastEitherTakesTheLaterOfStressedAndUnstressed) {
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
  remove_char(text, '+');
  EXPECT_EQ(text, "ого*"_cp);
  constexpr std::string_view kList[] = {"чу+вств"_cp, "здра+вств"_cp};
  EXPECT_TRUE(contains_any("*здра+вствуй*"_cp, kList));
  EXPECT_FALSE(contains_any("*де+вственный*"_cp, kList));
}

// One pass answers what a loop over the list with find() answers: the first
// pattern in list order that occurs anywhere, at its first occurrence.
TEST(Notation, PatternListFindsTheFirstListedPatternThatOccurs) {
  static constexpr PatternList kList(std::array<std::string_view, 5>{
      "тест"_cp, "ест"_cp, "те"_cp, "е+"_cp, "ст"_cp});
  struct Case {
    std::string_view text;
    std::optional<std::size_t> pattern;
  };
  const Case cases[] = {
      {"*те+ст*тест*"_cp, 0}, {"*сте+сест*"_cp, 1}, {"*те+ст*"_cp, 2}, {"*ме+ст*"_cp, 3},
      {"*ст*"_cp, 4},         {"*до+м*"_cp, std::nullopt},       {""_cp, std::nullopt},
      {"т"_cp, std::nullopt},   {"*ел*"_cp, std::nullopt},  // "л" and "+" share a bucket
  };
  for (const auto& [text, pattern] : cases) {
    SCOPED_TRACE(std::string(text));
    const auto match = kList.first_occurring(text);
    ASSERT_EQ(match.has_value(), pattern.has_value());
    if (!match) continue;
    EXPECT_EQ(match->pattern, *pattern);
    EXPECT_EQ(match->at, find(text, kList[*pattern]));
  }
}

TEST(Notation, LetterClassesAndCounterparts) {
  EXPECT_EQ(kHardeningConsonants, "пбтдкгвфсзрмнлхцжш"_cp);
  EXPECT_TRUE(is_one_of("щ"_ch, kVoiceless));
  EXPECT_FALSE(is_one_of('\0', kVoiceless));
  EXPECT_EQ(counterpart("щ"_ch, kVoiceless, kVoicedPartners), "ж"_ch);
  EXPECT_EQ(counterpart("ц"_ch, kVoiceless, kVoicedPartners), 'z');
  EXPECT_EQ(counterpart("ё"_ch, kSoftSeriesVowels, kHardSeriesVowels), "о"_ch);
  EXPECT_EQ(counterpart("р"_ch, kSoftSeriesVowels, kHardSeriesVowels), "р"_ch);
}

}  // namespace
}  // namespace phonetize
