#include "phonetize/rules/reduction.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp1251.h"

namespace {

using namespace cp1251::literals;
using phonetize::Reduction;
using phonetize::reduce_unstressed_vowels;
using phonetize::reduce_vowel;

struct ReductionCase {
  std::string_view word;  // framed, as it stands after the assimilation rules
  std::string_view expected;
};

TEST(ReduceUnstressedVowels, ReducesByDistanceFromTheStressAndByTheNeighbours) {
  const ReductionCase cases[] = {
      // Weak right before the stress, strong further left, weak at the start.
      {"*молоко+*"_cp, "*мълако+*"_cp},
      {"*вода+*"_cp, "*вада+*"_cp},
      {"*окно+*"_cp, "*акно+*"_cp},
      // After a soft consonant "а" and "э" become "и"; "э" after a hard one "ы".
      {"*й'азы+к*"_cp, "*й'изы+к*"_cp},
      {"*ч'асы+*"_cp, "*ч'исы+*"_cp},
      {"*жына+*"_cp, "*жына+*"_cp},
      {"*жэна+*"_cp, "*жына+*"_cp},
      {"*эта+ш*"_cp, "*эта+ш*"_cp},
      // The exception lists.
      {"*лошад'э+й'*"_cp, "*лъшыд'э+й'*"_cp},
      {"*жал'э+т'*"_cp, "*жыл'э+т'*"_cp},
      {"*рококо+*"_cp, "*рококо+*"_cp},
      {"*п'эр'и+ода*"_cp, "*п'ир'и+ода*"_cp},
      // After the stress: strong, but weak at the end or after a vowel.
      {"*гла+вный'*"_cp, "*гла+внъй'*"_cp},
      {"*у+л'ица*"_cp, "*у+л'ьца*"_cp},
      {"*ко+шка*"_cp, "*ко+шка*"_cp},
      {"*ра+д'ио*"_cp, "*ра+д'ьо*"_cp},
      // An unstressed "у" stays and leaves a second "*" behind the word.
      {"*ру+ку*"_cp, "*ру+ку**"_cp},
      {"*уч'и+ца**"_cp, "*уч'и+ца***"_cp},
      // No stress, no reduction.
      {"*молоко*"_cp, "*молоко*"_cp},
      {"**"_cp, "**"_cp},
  };
  for (const auto& [word, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    std::string buffer(word);
    reduce_unstressed_vowels(buffer);
    EXPECT_EQ(buffer, expected);
  }
}

TEST(ReduceUnstressedVowels, StopsAtTheEndOfTheFirstSegment) {
  std::string buffer("*до+ма*ото*"_cp);
  reduce_unstressed_vowels(buffer);
  EXPECT_EQ(buffer, "*до+ма*ото*"_cp);
  buffer = "*ко+шко*ко*"_cp;
  reduce_unstressed_vowels(buffer);
  EXPECT_EQ(buffer, "*ко+шка*ко*"_cp);
}

struct ReduceVowelCase {
  Reduction mode;
  std::string_view word;
  std::size_t pos;
  std::string_view expected;
};

TEST(ReduceVowel, RewritesOneVowelByModeAndContext) {
  const ReduceVowelCase cases[] = {
      {Reduction::strong, "*ма+ма*"_cp, 5, "*ма+мъ*"_cp},
      {Reduction::strong, "*ба+н'ан*"_cp, 6, "*ба+н'ьн*"_cp},
      {Reduction::strong, "*ба+н\"ан*"_cp, 6, "*ба+н\"ьн*"_cp},  // long soft counts as soft
      {Reduction::strong, "*ма+ир*"_cp, 4, "*ма+ьр*"_cp},        // "и" right after the stress
      {Reduction::strong, "*ма+ыр*"_cp, 4, "*ма+ър*"_cp},
      {Reduction::strong, "*до+мик*"_cp, 5, "*до+мък*"_cp},
      {Reduction::strong, "*бонв'ива+н*"_cp, 2, "*бонв'ива+н*"_cp},  // list A keeps "о"
      {Reduction::strong, "*ру+ку*"_cp, 5, "*ру+ку**"_cp},
      {Reduction::weak, "*ко+ма*"_cp, 5, "*ко+ма*"_cp},     // final "а" stays
      {Reduction::weak, "*гол'а+*"_cp, 2, "*гал'а+*"_cp},
      {Reduction::weak, "*ра+д'о*"_cp, 6, "*ра+д'и*"_cp},   // final, but not after a vowel
      {Reduction::weak, "*ра+о*"_cp, 4, "*ра+о*"_cp},       // final after a vowel stays
      {Reduction::weak, "*боа+*"_cp, 2, "*боа+*"_cp},       // list B keeps "о"
      {Reduction::weak, "*т'э+н'э*"_cp, 7, "*т'э+н'э*"_cp}, // final "э" stays
      {Reduction::weak, "*ы+ы*"_cp, 3, "*ы+ы*"_cp},
      {Reduction::weak, "*у+у*"_cp, 3, "*у+у**"_cp},
  };
  for (const auto& [mode, word, pos, expected] : cases) {
    SCOPED_TRACE(std::string(word) + " at " + std::to_string(pos));
    std::string buffer(word);
    reduce_vowel(mode, buffer, pos);
    EXPECT_EQ(buffer, expected);
  }
}

}  // namespace
