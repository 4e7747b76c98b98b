// phonetize --text on numbers in context: a table of cases, a few lines for
// each construction that gives a number its case, gender or ordinal form
// (tests/data/numbers/cases.tsv), and real sentences with numbers from
// Debian's Russian fortunes, manual pages and message catalogues
// (tests/data/numbers/sentences.tsv), each with the words a Russian reading
// it aloud says.  The stress of the other words comes from a lexicon of the
// sets' words (tests/data/numbers/lexicon.txt), so that what is measured is
// the reading of the numbers, not the guessing of stress.
//
// The share read right per construction is printed for both sets; the
// table of cases is read right whole, the real sentences at 90 % or more.
#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

namespace {

const std::string kPhonetize = PHONETIZE_BIN;

struct Line {
  std::string group;     // the construction the line shows
  std::string text;      // as written, UTF-8
  std::string expected;  // the words as said
};

std::vector<Line> lines_of_set(std::string_view name) {
  std::vector<Line> set;
  for (const auto& row : lines_of(read_test_data(name))) {
    const auto first = row.find('\t');
    const auto second = row.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      ADD_FAILURE() << name << ": not GROUP<TAB>LINE<TAB>EXPECTED: " << row;
      continue;
    }
    set.push_back({row.substr(0, first), row.substr(first + 1, second - first - 1), row.substr(second + 1)});
  }
  return set;
}

// The --words lines that phonetize --text gives for the set, one a line.
std::vector<std::string> words_read(const std::vector<Line>& set) {
  ScratchDir dir;
  std::string list;
  for (const auto& l : set) list += l.text + '\n';
  write_file(dir / "lines.in", list);
  write_file(dir / "lexicon.txt", read_test_data("numbers/lexicon.txt"));
  const auto result = run_program(kPhonetize,
                                  {"--text", "-e", "utf-8", "--stress-lexicon", "lexicon.txt", "--restore-yo",
                                   "--words", "words.txt", "lines.in", "out.dic"},
                                  dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.output << result.errors;
  if (result.exit_status != 0) return {};
  return lines_of(read_file(dir / "words.txt"));
}

struct Tally {
  std::size_t lines = 0;
  std::size_t right = 0;
};

std::string share(std::size_t part, std::size_t whole) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << 100.0 * static_cast<double>(part) / static_cast<double>(whole) << " %";
  return s.str();
}

// The constructions of the table, each with a handful of lines.
const std::vector<std::string> kGroups = {"preposition", "noun",     "date",   "year",     "century",     "agreement",
                                          "endings",     "compounds", "ranges", "decimals", "percentages", "times"};

// Reads the set, prints the share read right per group (in the order of
// kGroups) and the lines read otherwise, and returns how many were read
// right.
std::size_t measure(const std::vector<Line>& set, const std::string& name) {
  const auto words = words_read(set);
  if (words.size() != set.size()) {
    ADD_FAILURE() << name << ": " << words.size() << " lines of words for " << set.size() << " lines";
    return 0;
  }
  std::map<std::string, Tally> by_group;
  std::size_t right = 0;
  std::ostringstream wrong;
  for (std::size_t i = 0; i < set.size(); ++i) {
    auto& tally = by_group[set[i].group];
    ++tally.lines;
    if (words[i] == set[i].expected) {
      ++tally.right;
      ++right;
    } else {
      wrong << "  [" << set[i].group << "] " << set[i].text << "\n      read:     " << words[i]
            << "\n      expected: " << set[i].expected << '\n';
    }
  }
  std::cout << name << ":\n| group | lines | read right |\n|---|---:|---:|\n";
  for (const auto& group : kGroups) {
    const auto& t = by_group[group];
    if (t.lines == 0) continue;
    std::cout << "| " << group << " | " << t.lines << " | " << t.right << " (" << share(t.right, t.lines) << ") |\n";
  }
  std::cout << "| all | " << set.size() << " | " << right << " (" << share(right, set.size()) << ") |\n";
  if (right != set.size()) std::cout << "Lines read otherwise:\n" << wrong.str();
  return right;
}

TEST(NumbersInContext, TheTableOfCasesIsReadRight) {
  const auto cases = lines_of_set("numbers/cases.tsv");
  std::map<std::string, std::size_t> per_group;
  for (const auto& c : cases) ++per_group[c.group];
  for (const auto& group : kGroups) EXPECT_GE(per_group[group], 8u) << group;
  EXPECT_EQ(per_group.size(), kGroups.size()) << "a group outside the table's constructions";
  const auto right = measure(cases, "cases.tsv");
  EXPECT_EQ(right, cases.size()) << right << " of " << cases.size() << " cases read right";
}

TEST(NumbersInContext, RealSentencesAreReadRight) {
  const auto sentences = lines_of_set("numbers/sentences.tsv");
  ASSERT_GE(sentences.size(), 100u);
  for (const auto& s : sentences) {
    EXPECT_NE(std::find(kGroups.begin(), kGroups.end(), s.group), kGroups.end()) << s.group << ": " << s.text;
  }
  const auto right = measure(sentences, "sentences.tsv");
  EXPECT_GE(100 * right, 90 * sentences.size()) << right << " of " << sentences.size() << " sentences read right";
}

}  // namespace
