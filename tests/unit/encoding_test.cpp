// Windows-1251 and UTF-8: every byte goes to UTF-8 and back unchanged, and
// ill-formed UTF-8 and characters outside the code page are told apart.
#include <string>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"

namespace {

using namespace cp1251::literals;
using encoding::Conversion;

TEST(Encoding, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = encoding::utf8_of_cp1251(all);
  EXPECT_TRUE(encoding::is_valid_utf8(utf8));
  std::string back;
  const Conversion result = encoding::append_cp1251_of_utf8(utf8, back);
  EXPECT_EQ(result.status, Conversion::Status::kOk);
  EXPECT_EQ(back, all);
  EXPECT_EQ(encoding::utf8_of_cp1251(std::string("ёЁ мама+ "_cp) + "\xB9"), "ёЁ мама+ №");
}

TEST(Encoding, ProblemsAreFoundWhereTheyStart) {
  const struct {
    std::string utf8;
    Conversion::Status status;
    std::size_t offset;
    char32_t character;
  } cases[] = {
      {"мама", Conversion::Status::kOk, 0, 0},
      {"ма\xE0ма", Conversion::Status::kBadUtf8, 4, 0},           // a stray Windows-1251 byte
      {"ма\xD0", Conversion::Status::kBadUtf8, 4, 0},             // a cut sequence
      {"a\xC0\xAF", Conversion::Status::kBadUtf8, 1, 0},          // an overlong "/"
      {"a\xE0\x80\xAF", Conversion::Status::kBadUtf8, 1, 0},      // an overlong "/" in three bytes
      {"a\xED\xA0\x80", Conversion::Status::kBadUtf8, 1, 0},      // a surrogate
      {"a\xF4\x90\x80\x80", Conversion::Status::kBadUtf8, 1, 0},  // above U+10FFFF
      {"\x80", Conversion::Status::kBadUtf8, 0, 0},               // a lone continuation byte
      {"caf\xC3\xA9", Conversion::Status::kNoCp1251Form, 3, 0xE9},  // é
      {"ї\xF0\x9F\x98\x80", Conversion::Status::kNoCp1251Form, 2, 0x1F600},  // Ukrainian ї is there, the emoji not
      {"ә", Conversion::Status::kNoCp1251Form, 0, 0x04D9},        // Kazakh ә
  };
  for (const auto& c : cases) {
    std::string out;
    const Conversion result = encoding::append_cp1251_of_utf8(c.utf8, out);
    EXPECT_EQ(result.status, c.status) << c.utf8;
    EXPECT_EQ(result.offset, c.offset) << c.utf8;
    EXPECT_EQ(result.character, c.character) << c.utf8;
    EXPECT_EQ(encoding::is_valid_utf8(c.utf8), c.status != Conversion::Status::kBadUtf8) << c.utf8;
  }
}

TEST(Encoding, Names) {
  EXPECT_EQ(encoding::parse_encoding("UTF-8"), encoding::Encoding::kUtf8);
  EXPECT_EQ(encoding::parse_encoding("utf8"), encoding::Encoding::kUtf8);
  EXPECT_EQ(encoding::parse_encoding("cp1251"), encoding::Encoding::kCp1251);
  EXPECT_EQ(encoding::parse_encoding("Windows-1251"), encoding::Encoding::kCp1251);
  EXPECT_EQ(encoding::parse_encoding("latin1"), std::nullopt);
}

}  // namespace

namespace {

// A list that reads as UTF-8 Cyrillic is told from a Windows-1251 one; a
// sample cut inside a character still counts.
TEST(Encoding, LooksLikeUtf8Cyrillic) {
  const struct {
    std::string sample;
    bool utf8;
  } cases[] = {
      {"ма+ма\nкафе+\n", true},
      {"\xEF\xBB\xBFмама\n", true},
      {"мама\xD0", true},               // cut by the end of the sample
      {"мама\xD0\n", false},            // cut inside the text
      {"hello\nworld\n", false},        // no Cyrillic
      {"я\n", false},                   // no two letters in a row
      {"ма+ма\n"_cp.data(), false},     // Windows-1251
      {"Рё\n"_cp.data(), false},        // reads as one Cyrillic letter
      {"ёЁё"_cp.data(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(encoding::looks_like_utf8_cyrillic(c.sample), c.utf8) << c.sample;
}

}  // namespace
