#include "phonetize/rules/voicing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "phonetize/rules/word_phonetics.h"

namespace {

using namespace cp1251::literals;
using phonetize::IrregularSign;
using phonetize::rewrite_assimilation;
using Acts = IrregularSign::ActsAs;

struct AssimilationCase {
  std::string_view word;  // framed, as it stands after the softness rules
  std::string_view expected;
};

TEST(RewriteAssimilation, VoicingSofteningAndLongConsonants) {
  const AssimilationCase cases[] = {
      // Final devoicing, also before the softness mark.
      {"*дуб*"_cp, "*дуп*"_cp},
      {"*гвозд'*"_cp, "*гвос'т'*"_cp},
      // The voicing walk, in both directions, stepping over "'".
      {"*вход*"_cp, "*фхот*"_cp},
      {"*ло+жка*"_cp, "*ло+шка*"_cp},
      {"*про+с'ба*"_cp, "*про+з'ба*"_cp},
      {"*вокза+л*"_cp, "*вогза+л*"_cp},
      {"*сд'э+лат'*"_cp, "*з'д'э+лат'*"_cp},
      {"*св'эт*"_cp, "*св'эт*"_cp},
      {"*о+тдых*"_cp, "*о+д^ых*"_cp},
      // Voicing runs on through a chain of voiceless obstruents; "в" voices nothing.
      {"*фсба*"_cp, "*взба*"_cp},
      {"*тфда*"_cp, "*твда*"_cp},
      // Softness spreading over dentals and velars.
      {"*сн'эг*"_cp, "*с'н'эк*"_cp},
      {"*ко+нч'ик*"_cp, "*ко+н'ч'ик*"_cp},
      {"*ко+нщ'ик*"_cp, "*ко+н'щ'ик*"_cp},
      {"*ко+ч'ик*"_cp, "*ко+ч'ик*"_cp},
      {"*м'ахк'ий'*"_cp, "*м'ах'к'ий'*"_cp},
      {"*здн'*"_cp, "*з'д'н'*"_cp},
      // Long consonants.
      {"*ка+сса*"_cp, "*ка+с^а*"_cp},
      {"*ва+нна*"_cp, "*ва+н^а*"_cp},
      {"*т'эрра+са*"_cp, "*т'эрра+са*"_cp},
      {"*зоо+парк*"_cp, "*зоо+парк*"_cp},
      {"*с'эсс'ий'а*"_cp, "*с'эс\"ий'а**"_cp},
      {"*уч'и+ца**"_cp, "*уч'и+ца**"_cp},
      // Only the first segment is looked at.
      {"*дуб*з*"_cp, "*дуп*з*"_cp},
      {"*ка+сса*сс*"_cp, "*ка+с^а*сс*"_cp},
      {"**"_cp, "**"_cp},
      {"**дд*"_cp, "**дд*"_cp},
  };
  for (const auto& [word, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    std::string buffer(word);
    rewrite_assimilation(buffer, std::nullopt);
    EXPECT_EQ(buffer, expected);
  }
}

TEST(RewriteAssimilation, SoftConsonantWrittenTwiceBecomesOneLongSoft) {
  std::string buffer("*оч'ч'от*"_cp);
  rewrite_assimilation(buffer, std::nullopt);
  EXPECT_EQ(buffer.substr(0, buffer.find('*', 1) + 1), "*оч\"от*"_cp);
  EXPECT_EQ(buffer.size(), std::string_view("*оч'ч'от*"_cp).size());
}

struct SignCase {
  std::string_view word;
  IrregularSign sign;
  std::string_view expected;
};

TEST(RewriteAssimilation, WalkEnteredAtAnIrregularSignSkipsFinalDevoicing) {
  const SignCase cases[] = {
      {"*бойьзд*"_cp, {4, Acts::ordinary_character}, "*бойьзд*"_cp},
      {"*объа*"_cp, {3, Acts::voiceless_obstruent}, "*опъа*"_cp},
      {"*жьа*"_cp, {2, Acts::voiceless_obstruent}, "*шьа*"_cp},
      {"*цъа*"_cp, {2, Acts::ordinary_character}, "*цъа*"_cp},
      // Left of the sign the walk goes on as usual.
      {"*вокзайьд*"_cp, {7, Acts::ordinary_character}, "*вогзайьд*"_cp},
      {"*здьб*"_cp, {3, Acts::voiceless_obstruent}, "*стьб*"_cp},
  };
  for (const auto& [word, sign, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    std::string buffer(word);
    rewrite_assimilation(buffer, sign);
    EXPECT_EQ(buffer, expected);
  }
}

}  // namespace
