// The UTF-8 edge of running text: the typographic characters Windows-1251
// lacks read as their twins, the acute accent is still a stress, and any
// other character stops the reading where it stands.
#include <string>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "phonetize/text/utf8_edge.h"

namespace {

using namespace cp1251::literals;
using encoding::Conversion;

TEST(Utf8Edge, TypographicCharactersReadAsTheirTwins) {
  const std::string dashes =
      std::string("Москва "_cp) + "\x97" + std::string(" столица "_cp) + "\x97" + std::string(" да"_cp);
  const struct {
    std::string utf8;
    std::string_view cp1251;
  } cases[] = {
      {"\u22125 градусов", "-5 градусов"_cp},
      {"северо\u2010запад, юго\u2011восток", "северо-запад, юго-восток"_cp},
      {"Москва \u2012 столица \u2015 да", dashes},
      {"3\u00D74", "3*4"},
      {"100\u20BD", "100 руб."_cp},
      // The acute accent of a vowel just after a replaced character.
      {"\u2212ма\u0301ма", "-ма+ма"_cp},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string out = "before ";
    const Conversion read = phonetize::text::append_text_of_utf8(c.utf8, out);
    EXPECT_EQ(read.status, Conversion::Status::kOk) << c.utf8;
    EXPECT_EQ(out, "before " + std::string(c.cp1251)) << c.utf8;
  }
}

TEST(Utf8Edge, OtherCharactersStopTheReadingWhereTheyStand) {
  const struct {
    std::string utf8;
    Conversion::Status status;
    std::size_t offset;
    char32_t character;
  } cases[] = {
      {"Улыбка \U0001F600", Conversion::Status::kNoCp1251Form, 13, 0x1F600},
      {"\u2212 caf\u00E9", Conversion::Status::kNoCp1251Form, 7, 0xE9},
      // An accent after a replaced character follows no vowel.
      {"\u2212\u0301", Conversion::Status::kNoCp1251Form, 3, 0x301},
      {"\u00D7\xFF", Conversion::Status::kBadUtf8, 2, 0},
  };
  for (const auto& c : cases) {
    std::string out;
    const Conversion read = phonetize::text::append_text_of_utf8(c.utf8, out);
    EXPECT_EQ(read.status, c.status) << c.utf8;
    EXPECT_EQ(read.offset, c.offset) << c.utf8;
    if (c.status == Conversion::Status::kNoCp1251Form) {
      EXPECT_EQ(read.character, c.character) << c.utf8;
    }
  }
}

}  // namespace
