// phonetize on word lists as people have them, at the command line: a UTF-8
// list gives exactly what the Windows-1251 path gives through iconv, a UTF-8
// list read as Windows-1251 is warned about, the stress lexicon and the
// report of guessed stress, and bad input answered clearly with nothing
// replaced.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/wordlist_generator.h"
#include "common/cp1251.h"
#include "common/encoding.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

const std::string kPhonetize = PHONETIZE_BIN;
const std::filesystem::path kSamples = SAMPLES_DIR;

ProgramResult shell(const std::filesystem::path& dir, const std::string& command) {
  return run_program("/bin/sh", {"-c", command}, dir);
}

ProgramResult phonetize(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  return run_program(kPhonetize, args, dir);
}

std::string generated_list(std::size_t entries, std::uint64_t seed) {
  bench::WordListGenerator generator(seed);
  std::string list;
  for (std::size_t i = 0; i < entries; ++i) {
    generator.append_entry(list);
    list += '\n';
  }
  return list;
}

// The words of the dictionary lines, up to the blank before the tabs.
std::vector<std::string> dictionary_words(const std::string& dictionary) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < dictionary.size();) {
    const auto end = std::min(dictionary.find('\n', start), dictionary.size());
    const std::string line = dictionary.substr(start, end - start);
    words.push_back(line.substr(0, line.find(" \t")));
    start = end + 1;
  }
  return words;
}

// `utf8_list` through phonetize -e utf-8, and through iconv to Windows-1251,
// phonetize and iconv back: the same dictionary and st.txt, byte for byte,
// and the same warnings about long lines.
void expect_the_iconv_path(const std::string& utf8_list) {
  if (shell(".", "command -v iconv >/dev/null").exit_status != 0) GTEST_SKIP() << "no iconv";
  ScratchDir dir;
  const auto utf8 = dir / "utf8";
  const auto cp = dir / "cp1251";
  std::filesystem::create_directory(utf8);
  std::filesystem::create_directory(cp);
  write_file(utf8 / "in.txt", utf8_list);
  const auto direct = phonetize(utf8, {"-e", "utf-8", "in.txt", "out.dic"});
  ASSERT_EQ(direct.exit_status, 0) << direct.output;
  ASSERT_EQ(shell(cp, "iconv -f UTF-8 -t CP1251 ../utf8/in.txt > in.txt").exit_status, 0);
  const auto through_iconv = phonetize(cp, {"in.txt", "out.dic"});
  ASSERT_EQ(through_iconv.exit_status, 0);
  ASSERT_EQ(shell(cp, "iconv -f CP1251 -t UTF-8 out.dic > out.utf8 && iconv -f CP1251 -t UTF-8 st.txt > st.utf8")
                .exit_status,
            0);
  const std::string dictionary = read_file(utf8 / "out.dic");
  EXPECT_EQ(dictionary, read_file(cp / "out.utf8"));
  EXPECT_EQ(read_file(utf8 / "st.txt"), read_file(cp / "st.utf8"));
  EXPECT_GT(dictionary.size(), 100u);
  EXPECT_EQ(direct.output, through_iconv.output);
  EXPECT_EQ(direct.errors.rfind(through_iconv.errors, 0), 0u) << direct.errors;
}

TEST(WordListsCli, Utf8GivesWhatIconvGivesOnTheSamples) {
  const std::string list = read_file(kSamples / "words.txt");
  expect_the_iconv_path(encoding::utf8_of_cp1251(list));
}

TEST(WordListsCli, Utf8GivesWhatIconvGivesOnAGeneratedList) {
  // A hundred thousand entries, and lines cut at 499 characters, a line of
  // exactly 499, Windows line ends and a NUL.
  std::string list = generated_list(100000, 5);
  list += std::string(1200, "я"_ch) + "\n" + std::string(499, "ё"_ch) + "\n" + std::string(498, "ж"_ch) +
          "\r\n" + std::string("ма"_cp) + '\0' + std::string("ма\n"_cp) + std::string(700, "о"_ch);
  expect_the_iconv_path(encoding::utf8_of_cp1251(list));
}

TEST(WordListsCli, Utf8ListsAsTheyAre) {
  ScratchDir dir;
  write_file(dir / "in.txt",
             "\xEF\xBB\xBF"
             "ма\u0301ма\ncafé\nкафе+\nбе\u0301лый_медве\u0301дь\n😀 смайлик\nма\u0300ма\n");
  const auto result = phonetize(dir.path(), {"--encoding=utf-8", "in.txt", "out.dic"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, "Russian phonetic translation from in.txt to HTK dict out.dic\n0\r3 strings\n");
  const std::string dictionary = read_file(dir / "out.dic");
  EXPECT_EQ(dictionary_words(dictionary),
            (std::vector<std::string>{"ма\u0301ма", "кафе+", "ма\u0300ма", "sil\t[]\tsil"}));
  EXPECT_EQ(dictionary.substr(0, dictionary.find('\n')), "ма\u0301ма \t\tм а+ м а ");
  // Set aside as written, in UTF-8.
  EXPECT_EQ(read_file(dir / "st.txt"), "café\nбе\u0301лый_медве\u0301дь\n😀 смайлик\n");
  EXPECT_EQ(result.errors,
            "phonetize: 6 entries, 1 with guessed stress; guessed words: 1, ambiguous in the lexicon: 0; "
            "entries set aside for characters without a Windows-1251 form: 2\n");
}

// Nothing is replaced and st.txt is not appended to; the message names the
// file and the line.
TEST(WordListsCli, BadInputGetsAClearAnswer) {
  std::string many_lines;
  for (int i = 0; i < 300; ++i) many_lines += "ма+ма\n";
  const struct {
    std::vector<std::string> args;
    std::string words;
    std::string lexicon;
    std::string message;  // how standard output ends
  } cases[] = {
      {{"-e", "utf-8"}, "ма+ма\nма\xC3\x28ма\n", "", "Bad UTF-8 in in.txt, line 2\n"},
      {{"-e", "utf-8"}, many_lines + "\xC0\xAF\n", "", "Bad UTF-8 in in.txt, line 301\n"},  // overlong
      {{"-e", "utf-8"}, "\xED\xA0\x80\n", "", "Bad UTF-8 in in.txt, line 1\n"},           // a surrogate
      {{"-e", "utf-8"}, "ма+ма\nма\xD0", "", "Bad UTF-8 in in.txt, line 2\n"},            // cut at the end
      {{"-e", "utf-8"}, "ма+ма\n" + std::string(650, 'a') + "\xFF" + std::string(100, 'a') + "\n", "",
       "Bad UTF-8 in in.txt, line 2\n"},                                                    // in a long line
      {{"-e", "utf-8"}, "ма+ма\n"_cp.data(), "", "Bad UTF-8 in in.txt, line 1\n"},         // Windows-1251
      {{"--stress-lexicon", "missing.txt"}, "ма+ма\n"_cp.data(), "", "Can't open file missing.txt\n"},
      {{"--stress-lexicon", "."}, "ма+ма\n"_cp.data(), "", "Can't open file .\n"},
      {{"-e", "utf-8", "--stress-lexicon", "lex.txt"}, "мама\n", "ма+ма\nма\xC3ма\n", "Bad UTF-8 in lex.txt, line 2\n"},
      {{"--guessed", "no/such/dir.txt"}, "ма+ма\n"_cp.data(), "", "Can't open file no/such/dir.txt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    write_file(dir / "in.txt", c.words);
    write_file(dir / "out.dic", "previous\n");
    write_file(dir / "st.txt", "kept\n");
    if (!c.lexicon.empty()) write_file(dir / "lex.txt", c.lexicon);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--guessed", "guessed.txt", "in.txt", "out.dic"});
    if (c.args.front() == "--guessed") args.erase(args.end() - 4, args.end() - 2);
    const auto result = phonetize(dir.path(), args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(result.output.ends_with(c.message)) << result.output;
    EXPECT_EQ(read_file(dir / "out.dic"), "previous\n");
    EXPECT_EQ(read_file(dir / "st.txt"), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "guessed.txt"));
  }
  // Options that are refused before anything is opened.
  ScratchDir dir;
  write_file(dir / "in.txt", "ма+ма\n"_cp);
  // A lexicon that cannot be opened is named with the system's reason.
  EXPECT_EQ(phonetize(dir.path(), {"--stress-lexicon", "missing.txt", "in.txt", "out.dic"}).errors,
            "phonetize: missing.txt: No such file or directory\n");
  for (const std::string name : {"koi8-r", ""}) {
    const auto result = phonetize(dir.path(), {"-e", name, "in.txt", "out.dic"});
    EXPECT_EQ(result.exit_status, 1) << name;
    EXPECT_EQ(result.output, "");
    EXPECT_NE(result.errors.find("unknown encoding '" + name + "': give utf-8 or cp1251"), std::string::npos);
  }
  const auto missing_argument = phonetize(dir.path(), {"--stress-lexicon"});
  EXPECT_EQ(missing_argument.exit_status, 1);
  EXPECT_NE(missing_argument.errors.find("Try 'phonetize --help'."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dic"));
}

TEST(WordListsCli, WarnsOnAUtf8ListReadAsWindows1251) {
  ScratchDir dir;
  const std::string warning =
      "phonetize: in.txt looks like UTF-8; this run reads Windows-1251 (use --encoding utf-8)\n";
  const struct {
    std::string list;
    std::vector<std::string> options;
    std::string errors;
  } cases[] = {
      {"ма+ма\nкафе+\n", {}, warning},
      {"\xEF\xBB\xBFма+ма\n", {"-e", "cp1251"}, warning},
      {"ма+ма\nкафе+\n", {"-e", "utf-8"}, ""},
      {read_file(kSamples / "words.txt"), {}, ""},
      {generated_list(100000, 9), {}, ""},
      {"25\nма+ма\n"_cp.data() + encoding::utf8_of_cp1251("ма+ма\n"_cp), {}, ""},  // Windows-1251 first
  };
  for (const auto& c : cases) {
    write_file(dir / "in.txt", c.list);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"in.txt", "out.dic"});
    const auto result = phonetize(dir.path(), args);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, c.errors) << c.list.substr(0, 40);
  }
}

TEST(WordListsCli, StressLexiconAndTheReportOfGuessedStress) {
  ScratchDir dir;
  const std::string list = "мамочка\nмамочка_молоко\nдом\nмо+локо\nзамок\nМГУ\n25\nМамочка\nмолоко\nёлочка\n"_cp.data();
  write_file(dir / "in.txt", list);
  write_file(dir / "lex.txt", "молоко+\nза+мок\nзамо+к\nмама\n"_cp);
  const auto result =
      phonetize(dir.path(), {"--stress-lexicon", "lex.txt", "--stress-yo", "--guessed", "guessed.txt", "in.txt", "out.dic"});
  ASSERT_EQ(result.exit_status, 0) << result.output;
  EXPECT_EQ(result.errors,
            "phonetize: lex.txt: forms: 2, with two stresses (left unstressed): 1; lines skipped, not one stressed "
            "word: 1 (the first: line 4)\n"
            "phonetize: 10 entries, 4 with guessed stress; guessed words: 3, ambiguous in the lexicon: 1; entries "
            "set aside for characters without a Windows-1251 form: 0\n");
  EXPECT_EQ(read_file(dir / "guessed.txt"), "мамочка\nзамок\nМамочка\n"_cp);
  // The dictionary keeps the word as written; the phones have the stress.
  const std::string dictionary = read_file(dir / "out.dic");
  EXPECT_NE(dictionary.find("\nмолоко \t\tм ъ л а к о+ \n"_cp), std::string::npos) << dictionary;
  EXPECT_NE(dictionary.find("\nёлочка \t\tй' о+ л ъ ч' к а \n"_cp), std::string::npos);

  // Without the options, the same list gives what it always gave: no word
  // on standard error, first-vowel stress.
  const auto plain = phonetize(dir.path(), {"in.txt", "plain.dic"});
  EXPECT_EQ(plain.errors, "");
  EXPECT_NE(read_file(dir / "plain.dic").find("\nмолоко \t\tм о+ л ъ к а \n"_cp), std::string::npos);

  // The report is the same for any number of threads.
  write_file(dir / "big.txt", generated_list(30000, 4));
  std::string first;
  for (const char* threads : {"1", "7"}) {
    ASSERT_EQ(phonetize(dir.path(), {"-j", threads, "--guessed", "big.guessed", "big.txt", "big.dic"}).exit_status, 0);
    const std::string report = read_file(dir / "big.guessed");
    if (first.empty()) first = report;
    EXPECT_EQ(report, first);
  }
  EXPECT_GT(first.size(), 1000u);
}

}  // namespace
