// The short example of README.md is what the programs make of samples/.
// Each code block that follows a line "<!-- example: NAME -->" shows the
// file NAME of the sample run (a name under samples/ is the sample itself),
// in UTF-8, line for line: a line "..." stands for any number of lines, and
// a line ending in "..." for any line that begins with what stands before.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_runner.h"

namespace {

const std::filesystem::path kSamples = SAMPLES_DIR;
constexpr std::string_view kGap = "...";

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The Windows-1251 files of the pipeline as the README shows them.  Only
// ASCII and the Russian letters occur in the samples.
std::string to_utf8(std::string_view cp1251) {
  std::string utf8;
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    unsigned code = byte;
    if (byte >= 0xC0) {
      code = 0x410 + (byte - 0xC0);
    } else if (byte == 0xA8) {
      code = 0x401;  // Ё
    } else if (byte == 0xB8) {
      code = 0x451;  // ё
    } else if (byte >= 0x80) {
      ADD_FAILURE() << "byte " << code << " is not a letter of the samples";
    }
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

bool line_matches(const std::string& pattern, const std::string& line) {
  if (pattern.size() > kGap.size() && pattern.ends_with(kGap)) {
    return line.starts_with(std::string_view(pattern).substr(0, pattern.size() - kGap.size()));
  }
  return pattern == line;
}

// Whether `shown` matches `lines` from `at` on, "..." lines standing for
// any run of lines.
bool block_matches(const std::vector<std::string>& shown, std::size_t next, const std::vector<std::string>& lines,
                   std::size_t at) {
  if (next == shown.size()) return at == lines.size();
  if (shown[next] == kGap) {
    for (std::size_t skip = at; skip <= lines.size(); ++skip) {
      if (block_matches(shown, next + 1, lines, skip)) return true;
    }
    return false;
  }
  return at < lines.size() && line_matches(shown[next], lines[at]) && block_matches(shown, next + 1, lines, at + 1);
}

struct Block {
  std::string name;
  std::vector<std::string> lines;
};

std::vector<Block> example_blocks(const std::string& readme) {
  constexpr std::string_view kMarker = "<!-- example: ";
  std::vector<Block> blocks;
  const auto lines = split_lines(readme);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with(kMarker) || !lines[i].ends_with(" -->")) continue;
    Block block{lines[i].substr(kMarker.size(), lines[i].size() - kMarker.size() - 4), {}};
    if (i + 1 >= lines.size() || lines[i + 1] != "```") {
      ADD_FAILURE() << "no code block after the marker of " << block.name;
      continue;
    }
    for (i += 2; i < lines.size() && lines[i] != "```"; ++i) block.lines.push_back(lines[i]);
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// The steps of scripts/run-sample.sh, in a scratch directory.
void run_sample_pipeline(const ScratchDir& dir) {
  ASSERT_EQ(run_program(PHONETIZE_BIN, {(kSamples / "words.txt").string(), "dict.txt"}, dir.path()).exit_status, 0);
  ASSERT_EQ(run_program(LEXPREP_BIN, {"dict.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt"}, dir.path())
                .exit_status,
            0);
  std::string with_counts;
  for (const auto& name : split_lines(read_file(dir / "monophones"))) with_counts += name + " 3\n";
  write_file(dir / "monophones.states", with_counts);
  ASSERT_EQ(run_program(PROTOCLONE_BIN, {(kSamples / "proto").string(), "monophones.states", "hmmdefs"}, dir.path())
                .exit_status,
            0);
}

TEST(ReadmeExample, MatchesWhatTheProgramsMakeOfTheSamples) {
  ScratchDir dir;
  run_sample_pipeline(dir);
  std::set<std::string> shown;
  for (const auto& block : example_blocks(read_file(README_FILE))) {
    SCOPED_TRACE(block.name);
    shown.insert(block.name);
    const auto file = block.name.starts_with("samples/") ? kSamples / block.name.substr(8) : dir / block.name;
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(block_matches(block.lines, 0, split_lines(to_utf8(read_file(file))), 0));
  }
  const std::set<std::string> files = {"samples/words.txt", "dict.txt",  "st.txt",   "monophones", "phones.mlf",
                                       "words.mlf",         "gram.txt",  "stat.txt", "hmmdefs"};
  EXPECT_EQ(shown, files);
}

// The matching itself, on a small file.
TEST(ReadmeExample, GapsAndCutLines) {
  const std::vector<std::string> file = {"a", "b", "c 1 2 3", "d"};
  struct Case {
    std::vector<std::string> shown;
    bool matches;
  };
  const std::vector<Case> cases = {
      {{"a", "b", "c 1 2 3", "d"}, true},
      {{"a", "...", "d"}, true},
      {{"...", "c 1 ...", "..."}, true},
      {{"a", "...", "b", "c 1 2 3", "...", "d"}, true},  // a gap may be empty
      {{"a", "b"}, false},                                // the end is not shown
      {{"b", "..."}, false},                              // nor the start
      {{"a", "c 1 2 3", "..."}, false},                   // a line left out without a gap
      {{"...", "c 2 ...", "..."}, false},
      {{"a", "b", "c 1 2 3", "d", "e"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(block_matches(c.shown, 0, file, 0), c.matches) << ::testing::PrintToString(c.shown);
  }
}

}  // namespace
