// What the four programs share at the command line: --help and --version,
// bad options, options before the file arguments; and phonetize's thread
// count, its reading of its own st.txt and its warning on long lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

struct Program {
  const char* binary;
  const char* name;
};
const Program kPrograms[] = {
    {PHONETIZE_BIN, "phonetize"}, {LEXPREP_BIN, "lexprep"}, {PROTOCLONE_BIN, "protoclone"}, {LEXEXPORT_BIN, "lexexport"}};

TEST(CommandLine, HelpVersionAndBadOptions) {
  ScratchDir dir;
  for (const auto& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const auto help = run_program(program.binary, {"--help"}, dir.path());
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.output.rfind(std::string("Usage: ") + program.name + " [OPTION]...", 0), 0u) << help.output;
    const auto version = run_program(program.binary, {"--version"}, dir.path());
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.output, std::string(program.name) + " 1.1.0\n");
    for (const char* bad : {"--no-such-option", "-Z"}) {
      const auto result = run_program(program.binary, {bad, "a", "b", "c", "d", "e"}, dir.path());
      EXPECT_EQ(result.exit_status, 1) << bad;
      EXPECT_EQ(result.output, "") << bad;
      EXPECT_NE(result.errors.find(std::string("Try '") + program.name + " --help'."), std::string::npos)
          << result.errors;
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(CommandLine, PhonetizeThreadCount) {
  ScratchDir dir;
  std::string words;
  for (int i = 0; i < 5000; ++i) {
    words += i % 7 == 0 ? "бе+лый_медве+дь\n"_cp : "ма+ма_"_cp;
    if (i % 7 != 0) words += std::to_string(i) + "\n";
  }
  write_file(dir / "in.txt", words);
  std::string first_dictionary;
  std::string first_set_aside;
  for (const char* threads : {"1", "2", "3", "16"}) {
    SCOPED_TRACE(threads);
    std::filesystem::remove(dir / "st.txt");
    const auto result = run_program(PHONETIZE_BIN, {"-j", threads, "in.txt", "out.dic"}, dir.path());
    ASSERT_EQ(result.exit_status, 0);
    const std::string dictionary = read_file(dir / "out.dic");
    const std::string set_aside = read_file(dir / "st.txt");
    if (first_dictionary.empty()) {
      first_dictionary = dictionary;
      first_set_aside = set_aside;
    }
    EXPECT_EQ(dictionary, first_dictionary);
    EXPECT_EQ(set_aside, first_set_aside);
  }
  for (const char* bad : {"0", "-1", "x", "", "3x", "100000"}) {
    const auto result = run_program(PHONETIZE_BIN, {"--threads", bad, "in.txt", "out2.dic"}, dir.path());
    EXPECT_EQ(result.exit_status, 1) << bad;
    EXPECT_NE(result.errors.find("bad thread count"), std::string::npos) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out2.dic"));
  // Options come before the file arguments: what follows them is ignored.
  const auto late = run_program(PHONETIZE_BIN, {"in.txt", "out3.dic", "--help"}, dir.path());
  EXPECT_EQ(late.exit_status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "out3.dic"));
}

// st.txt is appended to once, after the whole word list has been read, so a
// run on st.txt itself ends and doubles it exactly.
TEST(CommandLine, PhonetizeReadsItsOwnSetAsideFile) {
  ScratchDir dir;
  const std::string set_aside("бе+лый_медве+дь\nдо+брый_де+нь\n"_cp);
  write_file(dir / "st.txt", set_aside);
  const auto result = run_program(PHONETIZE_BIN, {"st.txt", "out.dic"}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(read_file(dir / "st.txt"), set_aside + set_aside);
  EXPECT_EQ(read_file(dir / "out.dic"), "sil\t[]\tsil\n");
}

// A line longer than 499 characters is still cut into entries of 499, but
// standard error names it, once per line.
TEST(CommandLine, PhonetizeNamesTheLinesItSplits) {
  ScratchDir dir;
  const std::string long_line(1200, "а"_ch);
  const std::string exactly_499(499, "о"_ch);
  write_file(dir / "in.txt", std::string("ма+ма\n"_cp) + long_line + "\n" + exactly_499 + "\n" + long_line);
  const auto result = run_program(PHONETIZE_BIN, {"in.txt", "out.dic"}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors,
            "phonetize: in.txt, line 2: longer than 499 characters; the rest of the line is read as further entries\n"
            "phonetize: in.txt, line 4: longer than 499 characters; the rest of the line is read as further entries\n");
  EXPECT_EQ(result.output.substr(result.output.rfind('\r') + 1), "8 strings\n");
}

}  // namespace
