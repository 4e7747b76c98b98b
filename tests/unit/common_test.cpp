// trim_whitespace, InputFile and OutputFile: the file handling all three
// programs share.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/input_file.h"
#include "common/output_file.h"
#include "common/trim.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// The expected bytes are spelled out, so the check does not lean on the literal it tests. "Ё" (A8)
// and "ё" (B8) lie outside the run C0 to FF that holds the other letters.
TEST(Cp1251Literal, EncodesRussianLettersAsSingleBytes) {
  EXPECT_EQ("кафе+"_cp, "\xEA\xE0\xF4\xE5+");
  EXPECT_EQ("АЯаяЁё"_cp, "\xC0\xDF\xE0\xFF\xA8\xB8");
  EXPECT_EQ("х"_ch, '\xF5');
}

// A carriage return is not stripped and also shields what lies before it: "a\r\n" loses only its
// line feed. Blanks inside the text stay.
TEST(TrimWhitespace, StripsBlanksTabsAndLineFeedsOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"слово\t \n", "слово"}, {" \t", ""}, {"", ""},          {"\n\n a b \n", "a b"},
      {"a\r\n", "a\r"},       {"\ra\r", "\ra\r"}, {"  x", "x"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    trim_whitespace(text);
    EXPECT_EQ(text, c.out) << "input: " << c.in;
  }
}

// Reads the whole file as the programs do and returns the pieces.
std::vector<std::string> pieces_of(std::string_view content, std::size_t max_chars) {
  // Declared before the InputFile, so the file object is destroyed first and the directory after
  // it.
  ScratchDir dir;
  write_file(dir / "in", content);
  InputFile in;
  EXPECT_TRUE(in.open((dir / "in").string()));
  std::vector<std::string> pieces;
  std::string piece;
  while (in.read_line(piece, max_chars)) pieces.push_back(piece);
  // The loop must have stopped at the end of the file, not on a read error.
  EXPECT_FALSE(in.failed());
  return pieces;
}

TEST(InputFile, ReadsLinesAsTextModeDoes) {
  using P = std::vector<std::string>;
  const struct {
    // A std::string with an explicit length can hold a NUL; built from a bare literal it would
    // stop there.
    std::string content;
    P pieces;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a\n", "b\n"}},
      {"a\nb", {"a\n", "b"}},                         // no final line feed
      {"a\r\nb\r\n", {"a\n", "b\n"}},                 // CRLF
      {"a\rb\n", {"a\rb", "\n"}},                    // a lone CR stays
      {"a\r", {"a"}},                                 // CR before the end of the file
      {"\r\n\r\n", {"\n", "\n"}},
      {std::string("ab\0cd\nef\n", 9), {"ab\n", "ef\n"}},  // NUL ends the line's text
      {std::string("ab\0cd", 5), {"ab"}},
      {"abcdefgh\n", {"abc", "def", "gh\n"}},         // pieces of max_chars
      {"abc\n", {"abc", "\n"}},
      {"ab\r\ncd", {"ab\n", "cd"}},
      {"abc\r\n", {"abc", "\n"}},                      // CRLF counts as one character
  };
  // Every case is read with a limit of 3, and the line feed counts towards it: "gh\n" fits in one
  // piece, while "abc\n" needs a second piece for the line feed alone.
  for (const auto& c : cases) {
    EXPECT_EQ(pieces_of(c.content, 3), c.pieces) << "content: " << c.content;
  }
}

TEST(InputFile, LongLinesAcrossTheReadBuffer) {
  const std::string line(200000, 'x');
  const auto pieces = pieces_of(line + "\r\n" + line, 499);
  std::string joined;
  for (const auto& p : pieces) joined += p;
  EXPECT_EQ(joined, line + "\n" + line);
  // Each line fills 400 pieces of 499 characters (199600) and leaves 400 characters for one more,
  // where the first line's CRLF still fits as a single line feed. That makes 401 pieces a line,
  // 802 in all.
  EXPECT_EQ(pieces.size(), 2 * (200000 / 499 + 1));
}

// A directory needs its own case because on Linux opening one for reading can succeed, with only
// the first read failing.
TEST(InputFile, RefusesMissingFilesAndDirectories) {
  ScratchDir dir;
  InputFile missing, directory;
  EXPECT_FALSE(missing.open((dir / "missing").string()));
  EXPECT_FALSE(directory.open(dir.path().string()));
}

TEST(OutputFile, ReplacesTheTargetOnlyOnCommit) {
  ScratchDir dir;
  const auto target = dir / "out.txt";
  write_file(target, "old\n");
  {
    OutputFile out;
    ASSERT_TRUE(out.open(target.string()));
    out.write("new\n");
    EXPECT_EQ(read_file(target), "old\n");  // nothing replaced before commit
  }  // never committed: discarded
  EXPECT_EQ(read_file(target), "old\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left behind";

  OutputFile out;
  ASSERT_TRUE(out.open(target.string()));
  out.write(std::string(200000, 'y'));
  out.write('\n');
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(read_file(target), std::string(200000, 'y') + "\n");
  // Counted while out still exists, so commit itself must have left nothing but the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Writing through the link must change the file it points to. Renaming a new file over the link's
// own path would replace the link, and a newly made file would not have mode 0640 by itself.
TEST(OutputFile, KeepsTheModeAndFollowsSymbolicLinks) {
  ScratchDir dir;
  const auto real = dir / "real.txt";
  write_file(real, "old");
  ::chmod(real.c_str(), 0640);
  std::filesystem::create_symlink("real.txt", dir / "link.txt");
  OutputFile out;
  ASSERT_TRUE(out.open((dir / "link.txt").string()));
  out.write("new");
  ASSERT_TRUE(out.commit());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(read_file(real), "new");
  struct stat info {};
  ::stat(real.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(OutputFile, ReportsWhatCannotBeWritten) {
  ScratchDir dir;
  OutputFile in_missing_dir, directory;
  EXPECT_FALSE(in_missing_dir.open((dir / "no" / "such").string()));
  EXPECT_FALSE(directory.open(dir.path().string()));

  // On Linux /dev/full opens normally but refuses every write for lack of space, so the failure
  // has to show in the result of commit.
  OutputFile full;
  ASSERT_TRUE(full.open("/dev/full"));
  full.write("text");
  EXPECT_FALSE(full.commit());
}

TEST(OutputFile, AppendsToAnExistingFile) {
  ScratchDir dir;
  const auto target = dir / "st.txt";
  // The first pass finds no file and must create it; the second, with a new OutputFile, must keep
  // the first line.
  for (const char* line : {"a\n", "b\n"}) {
    OutputFile out;
    ASSERT_TRUE(out.open_for_append(target.string()));
    out.write(line);
    ASSERT_TRUE(out.commit());
  }
  EXPECT_EQ(read_file(target), "a\nb\n");
  OutputFile directory;
  EXPECT_FALSE(directory.open_for_append(dir.path().string()));
}

}  // namespace
