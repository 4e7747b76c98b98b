#include "phonetize/rules/softness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "phonetize/rules/word_phonetics.h"

namespace {

using namespace cp1251::literals;
using phonetize::IrregularSign;
using phonetize::rewrite_softness;
using Acts = IrregularSign::ActsAs;

struct SoftnessCase {
  std::string_view word;  // framed, as it stands after the cluster rules
  std::string_view expected;
};

TEST(RewriteSoftness, MovesSoftnessOntoTheConsonants) {
  const SoftnessCase cases[] = {
      // Soft sign before a consonant or at the end.
      {"*мать*"_cp, "*мат'*"_cp},
      {"*письмо+*"_cp, "*п'ис'мо+*"_cp},
      {"*ночь*"_cp, "*ноч'*"_cp},
      // After "ж", "ш", "ц" the sign only spells: it ends the word or goes.
      {"*мышь*"_cp, "*мыш**"_cp},
      {"*ешьте*"_cp, "*й'эшт'э**"_cp},
      // Soft-series vowels.
      {"*мя+со*"_cp, "*м'а+со*"_cp},
      {"*ель*"_cp, "*й'эл'*"_cp},
      {"*моё+*"_cp, "*мой'о+*"_cp},
      {"*заём*"_cp, "*зай'ом*"_cp},
      {"*по+ехал*"_cp, "*по+й'эхал*"_cp},  // a vowel after the stressed one
      {"*жи+р*"_cp, "*жы+р*"_cp},
      {"*цирк*"_cp, "*цырк*"_cp},
      {"*шёл*"_cp, "*шол*"_cp},
      {"*ли+ст*"_cp, "*л'и+ст*"_cp},
      {"*и+ва*"_cp, "*и+ва*"_cp},
      // "ч", "щ", "й" always get "'".
      {"*чем*"_cp, "*ч'эм*"_cp},
      {"*йод*"_cp, "*й'од*"_cp},
      {"*щи+*"_cp, "*щ'и+*"_cp},
      // Soft sign before a vowel.
      {"*пью+*"_cp, "*п'й'у+*"_cp},
      {"*семья+*"_cp, "*с'эм'й'а+*"_cp},
      {"*бульо+н*"_cp, "*бул'й'о+н*"_cp},
      {"*шьё+т*"_cp, "*шй'о+т*"_cp},
      {"*ружьи+*"_cp, "*ружй'и+*"_cp},
      // Hard sign: labials and velars soft before it, dentals and "ж" hard.
      {"*съе+л*"_cp, "*сй'э+л*"_cp},
      {"*подъе+зд*"_cp, "*подй'э+зд*"_cp},
      {"*объё+м*"_cp, "*об'й'о+м*"_cp},
      {"*съё+лкой*"_cp, "*сй'о+лкой'*"_cp},
  };
  for (const auto& [word, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    std::string buffer(word);
    EXPECT_EQ(rewrite_softness(buffer), std::nullopt);
    EXPECT_EQ(buffer, expected);
  }
}

struct IrregularCase {
  std::string_view word;
  std::string_view expected;  // the buffer when the softness rules stop
  IrregularSign sign;
};

TEST(RewriteSoftness, StopsAtTheFirstIrregularSign) {
  const IrregularCase cases[] = {
      // A soft sign after "й": nothing else is rewritten.
      {"*сейь*"_cp, "*сейь*"_cp, {4, Acts::ordinary_character}},
      {"*бойьзд*"_cp, "*бойьзд*"_cp, {4, Acts::ordinary_character}},
      // A soft sign after a paired consonant before a non-vowel gets its "'"
      // first; after a vowel it is irregular as it stands.
      {"*мьь*"_cp, "*м'ьь*"_cp, {3, Acts::ordinary_character}},
      {"*оьа*"_cp, "*оьа*"_cp, {2, Acts::ordinary_character}},
      // After "ж" a soft sign needs a soft-series vowel.
      {"*жьа*"_cp, "*жьа*"_cp, {2, Acts::voiceless_obstruent}},
      // Hard sign: the vowel is rewritten before the sign is judged.
      {"*объа*"_cp, "*объа*"_cp, {3, Acts::voiceless_obstruent}},
      {"*цъя*"_cp, "*цъа*"_cp, {2, Acts::ordinary_character}},
      // The soft-sign rules have run before the hard sign is judged; "й" and
      // "ч" get no "'" any more.
      {"*пьячъа*"_cp, "*п'йачъа*"_cp, {6, Acts::ordinary_character}},
  };
  for (const auto& [word, expected, sign] : cases) {
    SCOPED_TRACE(std::string(word));
    std::string buffer(word);
    const auto found = rewrite_softness(buffer);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->position, sign.position);
    EXPECT_EQ(found->acts_as, sign.acts_as);
    EXPECT_EQ(buffer, expected);
  }
}

}  // namespace
