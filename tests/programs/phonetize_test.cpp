// The phonetize program at its command line: messages, exit statuses, the
// dictionary layout, the set-aside file and what a failed run leaves behind.
// (The phones themselves are checked where the transcription rules are.)
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// Spells out both file names, so it matches only runs made with the default arguments of
// phonetize() below.
const std::string kBanner = "Russian phonetic translation from in.txt to HTK dict out.dic\n";

// The program runs with the scratch folder as its working directory, so relative names, and the
// st.txt that no argument names, resolve inside it.
ProgramResult phonetize(const ScratchDir& dir, const std::vector<std::string>& args = {"in.txt", "out.dic"}) {
  return run_program(PHONETIZE_BIN, args, dir.path());
}

// The word column of each dictionary line: what stands before " \t".
std::vector<std::string> dictionary_words(const std::string& dictionary) {
  std::vector<std::string> words;
  std::size_t start = 0;
  // A last line without a line feed still counts. A line without " \t" is kept whole, because find
  // gives npos and substr then takes everything; so the silence line appears among the words as
  // "sil\t[]\tsil".
  while (start < dictionary.size()) {
    auto end = dictionary.find('\n', start);
    if (end == std::string::npos) end = dictionary.size();
    const std::string line = dictionary.substr(start, end - start);
    words.push_back(line.substr(0, line.find(" \t")));
    start = end + 1;
  }
  return words;
}

TEST(PhonetizeCli, UsageAndFilesThatCannotBeOpened) {
  ScratchDir dir;
  write_file(dir / "in.txt", "мама\n"_cp);
  const struct {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{}, "Translate\nNo parameters!\n"},
      {{"in.txt"}, "Translate\nNo parameters!\n"},
      {{"missing.txt", "out.dic"}, "Can't open file missing.txt\n"},
      {{".", "out.dic"}, "Can't open file .\n"},
      {{"in.txt", "no/such/dir.dic"}, "Can't open file no/such/dir.dic\n"},
      {{"in.txt", "."}, "Can't open file .\n"},
  };
  for (const auto& c : cases) {
    const auto result = phonetize(dir, c.args);
    EXPECT_EQ(result.output, c.output) << c.output;
    EXPECT_EQ(result.exit_status, 1) << c.output;
  }
  // The missing.txt case names an out.dic that could have been written, so its absence shows that
  // an unreadable input leaves no dictionary.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dic"));
}

TEST(PhonetizeCli, WritesTheDictionaryAndSetsAsideMultiStressEntries) {
  ScratchDir dir;
  // Eight lines go in: two are blank and one has two stresses without a hyphen, which leaves the
  // five entries counted in the message. The carriage return and the trailing tab and blank must
  // be trimmed off their words.
  write_file(dir / "in.txt",
             "кафе+\nбе+лый_медве+дь\n\n \t\nдобрый_день\r\n25\nкто+-ни+будь\nслово\t \n"_cp);
  const auto result = phonetize(dir);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kBanner + "0\r5 strings\n");
  const std::string dictionary = read_file(dir / "out.dic");
  // The number 25 becomes the word w25, and кто+-ни+будь stays in despite its two stresses because
  // it has a hyphen.
  const std::vector<std::string> expected_words = {"кафе+"_cp.data(), "добрый_день"_cp.data(),
                                                   "w25", "кто+-ни+будь"_cp.data(),
                                                   "слово"_cp.data(), "sil\t[]\tsil"};
  EXPECT_EQ(dictionary_words(dictionary), expected_words);
  // Windows-1251 takes one byte a letter, so the five characters of the word, a blank and two tabs
  // make exactly 8 bytes.
  EXPECT_EQ(dictionary.substr(0, 8), "кафе+ \t\t"_cp);
  EXPECT_NE(dictionary.find("\nдобрый_день \t"_cp), std::string::npos);
  EXPECT_TRUE(dictionary.ends_with("\nsil\t[]\tsil\n"));
  EXPECT_EQ(dictionary.find('\r'), std::string::npos);

  // "st.txt" is appended to: it grows over two runs.
  EXPECT_EQ(read_file(dir / "st.txt"), "бе+лый_медве+дь\n"_cp);
  EXPECT_EQ(phonetize(dir).exit_status, 0);
  EXPECT_EQ(read_file(dir / "st.txt"), "бе+лый_медве+дь\nбе+лый_медве+дь\n"_cp);
}

TEST(PhonetizeCli, EmptyWordListGivesOnlyTheSilenceLine) {
  ScratchDir dir;
  for (const char* content : {"", "\n \n\t\n", "\r\n"}) {
    write_file(dir / "in.txt", content);
    const auto result = phonetize(dir);
    // Without any entry the progress figure "0\r" is not printed either; only the total follows
    // the banner.
    EXPECT_EQ(result.output, kBanner + "0 strings\n");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(read_file(dir / "out.dic"), "sil\t[]\tsil\n");
  }
}

TEST(PhonetizeCli, ShowsProgressEveryHundredEntries) {
  ScratchDir dir;
  std::string list;
  for (int i = 0; i < 250; ++i) list += "мама\n"_cp;
  write_file(dir / "in.txt", list);
  const auto result = phonetize(dir);
  // Progress appears before entries 0, 100 and 200, each figure overwritten through its carriage
  // return, and the total of 250 ends the line.
  EXPECT_EQ(result.output, kBanner + "0\r100\r200\r250 strings\n");
}

TEST(PhonetizeCli, SplitsLongLinesAndEndsEntriesAtNul) {
  ScratchDir dir;
  const std::string long_line(600, "а"_ch);
  // The NUL is appended as a char, since a C string would end at it. The last line has no line
  // feed and must still be read.
  write_file(dir / "in.txt", long_line + "\n" + std::string("ма"_cp) + '\0' + std::string("ма\nпапа"_cp));
  const auto result = phonetize(dir);
  EXPECT_EQ(result.exit_status, 0);
  // The 600 letters split into entries of 499 and 101. Of the line with the NUL only the "ма"
  // before it remains; the "ма" after it is dropped.
  const std::vector<std::string> expected_words = {
      long_line.substr(0, 499), long_line.substr(499), "ма"_cp.data(), "папа"_cp.data(),
      "sil\t[]\tsil"};
  EXPECT_EQ(dictionary_words(read_file(dir / "out.dic")), expected_words);
}

TEST(PhonetizeCli, AFailedRunLeavesThePreviousDictionary) {
  ScratchDir dir;
  write_file(dir / "in.txt", "мама\n"_cp);
  write_file(dir / "out.dic", "previous\n");
  // A directory by this name makes st.txt impossible to open for writing, whoever runs the test.
  // The message then stands alone, without the banner, so this failure comes before the
  // translation is announced.
  std::filesystem::create_directory(dir / "st.txt");
  const auto result = phonetize(dir);
  EXPECT_EQ(result.output, "Can't open file st.txt\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(read_file(dir / "out.dic"), "previous\n");

  std::filesystem::remove(dir / "st.txt");
  // On Linux /dev/full opens normally but refuses every write for lack of space, so this run fails
  // while writing, not while opening. The banner may already be out, hence the check of the ending
  // only.
  const auto full = phonetize(dir, {"in.txt", "/dev/full"});
  EXPECT_EQ(full.exit_status, 1);
  EXPECT_TRUE(full.output.ends_with("Can't write file /dev/full\n")) << full.output;

  EXPECT_EQ(phonetize(dir).exit_status, 0);
  EXPECT_NE(read_file(dir / "out.dic"), "previous\n");
}

// st.txt is created only by a run that commits its outputs: however a run
// fails, it leaves no new (empty) st.txt behind.
TEST(PhonetizeCli, AFailedRunCreatesNoSetAsideFile) {
  // The cases fail at different stages: writing, opening the output, decoding, loading the lexicon
  // and checking names. Windows-1251 "мама" is not valid UTF-8, and the last input gives the name
  // "a" twice. Its empty output_end matches any output, so that case checks only the status and
  // the missing st.txt.
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string output_end;
  } cases[] = {
      {{"in.txt", "/dev/full"}, "мама\n"_cp.data(), "Can't write file /dev/full\n"},
      {{"in.txt", "no/such/dir/out.dic"}, "мама\n"_cp.data(), "Can't open file no/such/dir/out.dic\n"},
      {{"-e", "utf-8", "in.txt", "out.dic"}, "мама\n"_cp.data(), "Bad UTF-8 in in.txt, line 1\n"},
      {{"--stress-lexicon", "missing.txt", "in.txt", "out.dic"}, "мама\n"_cp.data(),
       "Can't open file missing.txt\n"},
      {{"--ids", "names.txt", "in.txt", "out.dic"}, "a мама\na папа\n"_cp.data(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    // A new folder for each case keeps an st.txt left by one from being blamed on the next.
    ScratchDir dir;
    write_file(dir / "in.txt", c.input);
    const auto result = phonetize(dir, c.args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(result.output.ends_with(c.output_end)) << result.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "st.txt"));
  }
}

// In a folder it may not write in, the run names st.txt and the reason.
TEST(PhonetizeCli, AReadOnlyFolderIsNamedInTheMessage) {
  // Permission bits do not stop the superuser, so st.txt would open and the expected failure would
  // not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write in any folder";
  ScratchDir dir;
  // Input and dictionary live in a writable folder, which leaves st.txt as the only file the
  // read-only one can block.
  ScratchDir elsewhere;
  write_file(elsewhere / "in.txt", "мама\n"_cp);
  // The execute bit stays, because a process needs it to enter the folder as its working
  // directory.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto result = run_program(PHONETIZE_BIN, {(elsewhere / "in.txt").string(), (elsewhere / "out.dic").string()},
                                  dir.path());
  // Write permission returns before ScratchDir goes out of scope.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, "Can't open file st.txt\n");
  EXPECT_EQ(result.errors, "phonetize: st.txt: Permission denied\n");
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "out.dic"));
}

}  // namespace
