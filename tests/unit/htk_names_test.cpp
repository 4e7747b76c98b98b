// Writing names so that HTK's tools read back the very bytes, and reading
// them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/htk_names.h"

using namespace cp1251::literals;

namespace {

struct Case {
  std::string_view name;
  std::string_view written;
};

template <typename Writer>
void expect_written(const std::vector<Case>& cases, Writer write) {
  for (const auto& c : cases) {
    std::string out = "<";  // appends, never replaces
    write(out, c.name);
    EXPECT_EQ(out, "<" + std::string(c.written)) << c.name;
    std::string read;
    htk::read_name(out.substr(1), read);
    EXPECT_EQ(read, c.name) << "read back: " << out;
  }
}

TEST(HtkNames, NameInAnUnquotedPlace) {
  expect_written(
      {
          {"кафе+"_cp, "кафе+"_cp},
          {"ко_мне\\"_cp, "ко_мне\\\\"_cp},
          {"a\\b\\", "a\\\\b\\\\"},
          {"'n_roll", "\\'n_roll"},
          {"\"q\"", "\\\"q\""},
          {"рок-н-ролл'"_cp, "рок-н-ролл'"_cp},
          {"1", "1"},
          {"b\rc", "b\\015c"},  // white space would end the name
          {"\tx y\n", "\\011x\\040y\\012"},
          {"'a b", "\\'a\\040b"},
      },
      htk::append_name);
}

TEST(HtkNames, NameInDoubleQuotes) {
  expect_written(
      {
          {"a", "\"a\""},
          {"'a", "\"'a\""},
          {"a\"b", "\"a\\\"b\""},
          {"a\\", "\"a\\\\\""},
      },
      htk::append_in_double_quotes);
}

TEST(HtkNames, LabelThatWouldReadAsATimeOrAnEnd) {
  expect_written(
      {
          {"1", "\"1\""},
          {"2", "\"2\""},
          {"0", "\"0\""},
          {"-5", "\"-5\""},
          {"+12", "\"+12\""},
          {"1.5e-3", "\"1.5e-3\""},
          {"1E5", "\"1E5\""},
          {".", "\".\""},
          // not numbers
          {"+", "+"},
          {"1a", "1a"},
          {"a1", "a1"},
          {"1-", "1-"},
          {".5", ".5"},
          {"..", ".."},
          {"э+"_cp, "э+"_cp},
          {"\\1", "\\\\1"},
          {"'1", "\\'1"},
      },
      htk::append_label);
}

TEST(HtkNames, GrammarWord) {
  const std::vector<Case> cases = {
      {"кафе+"_cp, "кафе+"_cp},
      {"за_1/2_ча+са"_cp, "за_1\\/2_ча+са"_cp},
      {"ко_мне\\"_cp, "ко_мне\\\\"_cp},
      {"a|b", "a\\|b"},
      {"$x*", "\\$x\\*"},
      {"a b\tc", "a\\ b\\\tc"},
      {"a\rb\fc", "a\\\rb\\\fc"},  // a lone carriage return is white space too
      {"{}[]<>()=;%", "\\{\\}\\[\\]\\<\\>\\(\\)\\=\\;\\%"},
      {"'n'", "'n'"},
  };
  for (const auto& c : cases) {
    std::string out;
    htk::append_grammar_word(out, c.name);
    EXPECT_EQ(out, c.written) << c.name;
  }
}

// Names as a dictionary written by hand may hold them.
TEST(HtkNames, ReadsEscapesAndQuotes) {
  const std::vector<Case> cases = {
      {"", ""},
      {"abc", "abc"},
      {"\"abc\"", "abc"},
      {"'abc'", "abc"},
      {"\"a'b\"", "a'b"},
      {"\"a\\\"b\"", "a\"b"},
      {"\"abc", "abc"},         // no closing quote: to the end of the item
      {"\"a\"b", "ab"},          // read on after the closing quote
      {"a\"b\"", "a\"b\""},      // a quote that does not lead is a byte
      {"\"\"", ""},
      {"\\101\\342", "A\xE2"},   // three octal digits
      {"\\12x", "12x"},          // fewer than three: the next byte
      {"\\8", "8"},
      {"\\\\", "\\"},
      {"a\\", "a\\"},            // a backslash at the end stays
      {"a\\000b", "a"},          // NUL ends the name
  };
  for (const auto& c : cases) {
    std::string read = "old";
    htk::read_name(c.name, read);
    EXPECT_EQ(read, c.written) << c.name;
  }
}

}  // namespace
