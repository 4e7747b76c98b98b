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

// How HTK looks a label file up in a Master Label File: a pattern without
// "*" or "?" is the whole path; one that begins with "*/" and holds no other
// wildcard is compared with the base name only; any other is matched on the
// whole path, "*" standing for any run of bytes ("/" too), "?" for one.
bool wildcard_match(std::string_view pattern, std::string_view path) {
  if (pattern.empty()) return path.empty();
  if (pattern.front() == '*') {
    return wildcard_match(pattern.substr(1), path) || (!path.empty() && wildcard_match(pattern, path.substr(1)));
  }
  return !path.empty() && (pattern.front() == '?' || pattern.front() == path.front()) &&
         wildcard_match(pattern.substr(1), path.substr(1));
}

bool htk_finds(std::string_view pattern, std::string_view path) {
  if (pattern.find_first_of("*?") == std::string_view::npos) return pattern == path;
  const std::string_view rest = pattern.size() > 2 ? pattern.substr(2) : std::string_view();
  if (pattern.starts_with("*/") && !rest.empty() && rest.find_first_of("*?") == std::string_view::npos) {
    return rest == path.substr(path.rfind('/') + 1);  // the base name (all of a path without "/")
  }
  return wildcard_match(pattern, path);
}

TEST(HtkNames, TheLookUpModelShowsTheTwoTrapsOfFolders) {
  // "*/" and a name with folders: compared with the base name, never found.
  EXPECT_FALSE(htk_finds("*/1/001.lab", "/data/mfc/1/001.lab"));
  // A star right before the first folder runs into a longer folder name.
  EXPECT_TRUE(htk_finds("*1/001.lab", "/data/mfc/11/001.lab"));
}

TEST(HtkNames, LabelFilePatternIsFoundForItsOwnFeatureFileOnly) {
  EXPECT_EQ(htk::label_file_pattern("t0001"), "*/t0001.lab");
  EXPECT_EQ(htk::label_file_pattern("1/001"), "**/1/001.lab");
  EXPECT_EQ(htk::label_file_pattern("ж/дом"_cp), "**/ж/дом.lab"_cp);
  const struct {
    std::string_view name;
    std::string_view path;  // of the label file HTK looks for
    bool found;
  } cases[] = {
      {"t0001", "/data/mfc/t0001.lab", true},
      {"t0001", "t0001.lab", true},
      {"t0001", "/data/mfc/xt0001.lab", false},
      {"1/001", "/data/mfc/1/001.lab", true},
      {"1/001", "mfc/1/001.lab", true},
      {"1/001", "./1/001.lab", true},
      {"1/001", "/1/001.lab", true},
      {"1/001", "/data/mfc/11/001.lab", false},  // speaker 11 is not speaker 1
      {"1/001", "/data/mfc/1/1001.lab", false},
      {"1/001", "/data/mfc/001.lab", false},
      {"1/001", "/data/mfc/1/001.lab.lab", false},
      {"a/b/c", "/x/a/b/c.lab", true},
      {"a/b/c", "/x/za/b/c.lab", false},
      {"a/b/c", "/x/b/c.lab", false},
      // Nothing before the first folder: the feature file must be listed as
      // ./1/001.mfc rather than 1/001.mfc.
      {"1/001", "1/001.lab", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(htk_finds(htk::label_file_pattern(c.name), c.path), c.found) << c.name << " " << c.path;
  }
}

}  // namespace
