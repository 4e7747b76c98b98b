#include "phonetize/rules/loanwords.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp1251.h"

namespace {

using namespace cp1251::literals;
using phonetize::resolve_loanword_e;

struct LoanwordCase {
  std::string_view word;  // as the routine receives it, with the closing "*"
  std::string_view expected;
  bool marked;
};

TEST(ResolveLoanwordE, MarksTheLettersOfTheFirstPatternThatApplies) {
  const LoanwordCase cases[] = {
      // A word-final pattern only counts at the end of the word.
      {"кафе+*"_cp, "кафэ+*"_cp, true},
      {"кафе+терий*"_cp, "кафе+терий*"_cp, false},
      {"те+сты*"_cp, "те+сты*"_cp, false},
      {"те+ст*"_cp, "тэ+ст*"_cp, true},
      {"проте+ст*"_cp, "протэ+ст*"_cp, true},
      {"кафе+же*"_cp, "кафе+же*"_cp, false},
      // Only the first pattern of the word-final list that occurs is looked at.
      {"купе+кафе+*"_cp, "купе+кафэ+*"_cp, true},
      {"кафе+купе+*"_cp, "кафе+купе+*"_cp, false},
      {"сте+пь*"_cp, "сте+пь*"_cp, false},
      // The special stems.
      {"тетра+дь*"_cp, "тетра+дь*"_cp, false},
      {"тетраэ+др*"_cp, "тэтраэ+др*"_cp, true},
      {"интере+с*"_cp, "интере+с*"_cp, false},
      {"ынтере+с*"_cp, "ынтэре+с*"_cp, true},
      {"интерне+т*"_cp, "интэрне+т*"_cp, true},
      {"несессе+р*"_cp, "нэсэссэ+р*"_cp, true},
      // Two marks; stressed and unstressed stems.
      {"бизнессме+н*"_cp, "бизнэссмэ+н*"_cp, true},
      {"модели+*"_cp, "модэли+*"_cp, true},
      {"моде+ль*"_cp, "модэ+ль*"_cp, true},
      // Only the "е" at the offset changes.
      {"ателье+*"_cp, "атэлье+*"_cp, true},
      {"ме+неджер*"_cp, "ме+нэджер*"_cp, true},
      {"партеногене+з*"_cp, "партэногене+з*"_cp, true},
      {"конте+йнер*"_cp, "контэ+йнер*"_cp, true},
      // Nothing to look at.
      {""_cp, ""_cp, false},
      {"дом*"_cp, "дом*"_cp, false},
  };
  for (const auto& [word, expected, marked] : cases) {
    SCOPED_TRACE(std::string(word));
    std::string buffer(word);
    EXPECT_EQ(resolve_loanword_e(buffer), marked);
    EXPECT_EQ(buffer, expected);
  }
}

}  // namespace
