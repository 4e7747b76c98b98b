// phonetize's opt-in options at the command line: phrases of several stressed
// words, prompts files with the recordings' names, and a set-aside file named
// by the user.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "common/phone_set.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

ProgramResult phonetize(const ScratchDir& dir, const std::vector<std::string>& args) {
  return run_program(PHONETIZE_BIN, args, dir.path());
}

std::string cp(std::string_view text) { return std::string(text); }

std::vector<std::string> dictionary_words(const std::string& dictionary) {
  std::vector<std::string> words;
  for (const std::string& line : lines_of(dictionary)) {
    if (line != "sil\t[]\tsil") words.push_back(line.substr(0, line.find(" \t")));
  }
  return words;
}

TEST(PhonetizePhrases, EveryMarkedWordKeepsItsStress) {
  // Entries with several "+" and no "-" are set aside without --phrases; the
  // others must come out the same with and without it.
  const struct {
    std::string entry;
    std::string line;  // the dictionary line with --phrases
    bool set_aside_by_default;
  } cases[] = {
      {cp("бе+лый_медве+дь"_cp), cp("бе+лый_медве+дь \tб' э+ л ъ й' м' и д в' э+ т' "_cp), true},
      // A mark on a later vowel of the first word stays where it is.
      {cp("молоко+_сего+дня"_cp), cp("молоко+_сего+дня \tм ъ л а к о+ с' и в о+ д' н' а "_cp), true},
      // A final vowel before a stressed word's first vowel is not reduced.
      {cp("ма+ма_мы+ла_ра+му"_cp), cp("ма+ма_мы+ла_ра+му \tм а+ м а м ы+ л а р а+ м у "_cp), true},
      // The backslash still gives "мне" its stress and keeps "ко" a clitic.
      {cp("ко_мне\\_пришли+_го+сти"_cp), cp("ко_мне\\\\_пришли+_го+сти \tк а м н' э+ п р' и ш л' и+ г о+ с' т' и "_cp),
       true},
      {cp("не+_зна+ю"_cp), cp("не+_зна+ю \tн' и з н а+ й' у "_cp), true},
      // With a hyphen the entry was a phrase already.
      {cp("кто+-нибу+дь_до+ма"_cp), cp("кто+-нибу+дь_до+ма \tк т о+ н' ь б у д' д о+ м а "_cp), false},
      {cp("в_лесу+"_cp), cp("в_лесу+ \tв л' и с у+ "_cp), false},
  };
  ScratchDir dir;
  std::string list;
  for (const auto& c : cases) list += c.entry + "\n";
  write_file(dir / "in.txt", list);

  const auto phrases = phonetize(dir, {"--phrases", "in.txt", "phrases.dic"});
  ASSERT_EQ(phrases.exit_status, 0) << phrases.output << phrases.errors;
  const auto phrase_lines = lines_of(read_file(dir / "phrases.dic"));
  ASSERT_EQ(phrase_lines.size(), std::size(cases) + 1);
  EXPECT_EQ(read_file(dir / "st.txt"), "");

  const auto plain = phonetize(dir, {"in.txt", "plain.dic"});
  ASSERT_EQ(plain.exit_status, 0);
  const auto plain_lines = lines_of(read_file(dir / "plain.dic"));
  const auto set_aside = lines_of(read_file(dir / "st.txt"));
  std::size_t plain_at = 0, aside_at = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(phrase_lines[i], c.line) << i;
    if (c.set_aside_by_default) {
      ASSERT_LT(aside_at, set_aside.size());
      EXPECT_EQ(set_aside[aside_at++], c.entry) << i;
    } else {
      ASSERT_LT(plain_at, plain_lines.size());
      EXPECT_EQ(plain_lines[plain_at++], c.line) << i;
    }
  }
  EXPECT_EQ(aside_at, set_aside.size());
}

TEST(PhonetizePhrases, AWordWithoutAVowelIsStillSetAside) {
  ScratchDir dir;
  write_file(dir / "in.txt", "вк_до+ма_до+ма\n"_cp);
  const auto result = phonetize(dir, {"--phrases", "in.txt", "out.dic"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(read_file(dir / "out.dic"), "sil\t[]\tsil\n");
  EXPECT_EQ(read_file(dir / "st.txt"), "вк_до+ма_до+ма\n"_cp);
}

TEST(PhonetizeSetAside, TheNamedFileIsReplacedAndStTxtLeftAlone) {
  ScratchDir dir;
  write_file(dir / "in.txt", "бе+лый_медве+дь\nкафе+\nвк\n"_cp);
  write_file(dir / "st.txt", "earlier\n");
  for (int run = 0; run < 2; ++run) {
    const auto result = phonetize(dir, {"--set-aside", "aside.txt", "in.txt", "out.dic"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.output, "Russian phonetic translation from in.txt to HTK dict out.dic\n0\r1 strings\n");
    EXPECT_EQ(read_file(dir / "aside.txt"), "бе+лый_медве+дь\nвк\n"_cp) << run;
  }
  EXPECT_EQ(read_file(dir / "st.txt"), "earlier\n");

  // Nothing set aside: the file is still written, empty.
  write_file(dir / "in.txt", "кафе+\n"_cp);
  EXPECT_EQ(phonetize(dir, {"--set-aside=aside.txt", "in.txt", "out.dic"}).exit_status, 0);
  EXPECT_EQ(read_file(dir / "aside.txt"), "");
}

TEST(PhonetizeSetAside, AFileThatCannotBeWrittenEndsTheRunBeforeAnything) {
  ScratchDir dir;
  write_file(dir / "in.txt", "кафе+\n"_cp);
  write_file(dir / "out.dic", "previous\n");
  const struct {
    std::vector<std::string> args;
    std::string output;
    std::string errors;
  } cases[] = {
      {{"--set-aside", "no/such/dir/aside.txt", "in.txt", "out.dic"}, "Can't open file no/such/dir/aside.txt\n",
       "phonetize: no/such/dir/aside.txt: No such file or directory\n"},
      {{"--set-aside", ".", "in.txt", "out.dic"}, "Can't open file .\n", "phonetize: .: Is a directory\n"},
      {{"--set-aside=", "in.txt", "out.dic"}, "", "phonetize: an empty file name\nTry 'phonetize --help'.\n"},
      {{"--ids", "no/such/dir/names.txt", "in.txt", "out.dic"}, "Can't open file no/such/dir/names.txt\n",
       "phonetize: no/such/dir/names.txt: No such file or directory\n"},
      {{"--ids=", "in.txt", "out.dic"}, "", "phonetize: an empty file name\nTry 'phonetize --help'.\n"},
  };
  for (const auto& c : cases) {
    const auto result = phonetize(dir, c.args);
    EXPECT_EQ(result.exit_status, 1) << c.args[0];
    EXPECT_EQ(result.output, c.output) << c.args[0];
    EXPECT_EQ(result.errors, c.errors) << c.args[0];
  }
  EXPECT_EQ(read_file(dir / "out.dic"), "previous\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "st.txt"));
}

TEST(PhonetizeIds, PromptsGiveEntriesAndTheirNames) {
  const std::string long_text(520, "а"_ch);
  const struct {
    std::string prompts;
    std::vector<std::string> words;  // of the dictionary, in order
    std::string names;
    std::string set_aside;
  } cases[] = {
      // "*/" as HTK's prompt files write it is dropped; blanks become "_".
      {cp("*/t0001 до+брое у+тро\n"_cp), {cp("до+брое_у+тро"_cp)}, "t0001\n", ""},
      {cp("t1\t ма+ма   мы+ла\t\r\nt2 в_лесу+ \n"_cp), {cp("ма+ма_мы+ла"_cp), cp("в_лесу+"_cp)}, "t1\nt2\n", ""},
      // Blank lines are no prompts; a name alone is set aside alone.
      {cp("\n  \t\nt1 ма+ма\n\nt2\n  t3  \n"_cp), {cp("ма+ма"_cp)}, "t1\n", "t2\nt3\n"},
      // A set-aside entry keeps its name in front; the numbering skips it.
      {cp("a вк\nb кафе+\n"_cp), {cp("кафе+"_cp)}, "b\n", cp("a вк\n"_cp)},
      // Names that HTK reads specially pass through as they are.
      {cp("a\\b ма+ма\n\"q ма+ма\n0001 ма+ма\n. ма+ма\n*/spk/t9 ма+ма\n"_cp),
       {cp("ма+ма"_cp), cp("ма+ма"_cp), cp("ма+ма"_cp), cp("ма+ма"_cp), cp("ма+ма"_cp)},
       "a\\b\n\"q\n0001\n.\nspk/t9\n",
       ""},
      // A prompt is read whole, however long.
      {"long " + long_text + "\n", {long_text}, "long\n", ""},
      // A file without a final line feed is read whole.
      {cp("t1 кафе+"_cp), {cp("кафе+"_cp)}, "t1\n", ""},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_file(dir / "prompts.txt", c.prompts);
    const auto result =
        phonetize(dir, {"--phrases", "--ids", "names.txt", "--set-aside", "aside.txt", "prompts.txt", "out.dic"});
    EXPECT_EQ(result.exit_status, 0) << c.names;
    EXPECT_EQ(result.errors, "") << c.names;
    EXPECT_EQ(dictionary_words(read_file(dir / "out.dic")), c.words) << c.names;
    EXPECT_EQ(read_file(dir / "names.txt"), c.names);
    EXPECT_EQ(read_file(dir / "aside.txt"), c.set_aside) << c.names;
  }
}

TEST(PhonetizeIds, WithoutPhrasesAPromptOfSeveralStressesIsSetAsideByName) {
  ScratchDir dir;
  write_file(dir / "prompts.txt", "*/u1 бе+лый медве+дь\n*/u2 кафе+\n"_cp);
  const auto result = phonetize(dir, {"--ids", "names.txt", "prompts.txt", "out.dic"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(read_file(dir / "names.txt"), "u2\n");
  EXPECT_EQ(read_file(dir / "st.txt"), "u1 бе+лый_медве+дь\n"_cp);
}

TEST(PhonetizeIds, ANameGivenTwiceWritesNothing) {
  ScratchDir dir;
  // The second "t1" comes after enough prompts to fill more than one block.
  std::string prompts = cp("t1 ма+ма\n"_cp);
  for (int i = 0; i < 600; ++i) prompts += "n" + std::to_string(i) + cp(" кафе+\n"_cp);
  prompts += cp("t1 вк\n"_cp);
  write_file(dir / "prompts.txt", prompts);
  write_file(dir / "out.dic", "previous\n");
  write_file(dir / "names.txt", "previous\n");
  write_file(dir / "st.txt", "earlier\n");
  const auto result = phonetize(dir, {"--ids", "names.txt", "prompts.txt", "out.dic"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "phonetize: prompts.txt: the name t1 is given on line 1 and again on line 602\n");
  EXPECT_EQ(read_file(dir / "out.dic"), "previous\n");
  EXPECT_EQ(read_file(dir / "names.txt"), "previous\n");
  EXPECT_EQ(read_file(dir / "st.txt"), "earlier\n");
}

}  // namespace

namespace {

// The phones of each dictionary line, as written.
std::vector<std::vector<std::string>> phone_rows(const std::string& dictionary) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines_of(dictionary)) {
    if (line == "sil\t[]\tsil") continue;
    std::vector<std::string> row;
    std::string_view phones = std::string_view(line).substr(line.find_last_of('\t') + 1);
    while (!phones.empty()) {
      const std::size_t end = phones.find(' ');
      row.emplace_back(phones.substr(0, end));
      phones.remove_prefix(end + 1);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// The dictionary in another spelling holds the same words with the same
// phones, each read back to the notation; IPA goes with UTF-8 only.
TEST(PhonetizePhones, AsciiAndIpaReadBackToTheNotation) {
  ScratchDir dir;
  write_file(dir / "words.txt", "кафе+\nмолоко+\nщи\nв_лесу+\n25\nде-ю+ре\nчай\n");
  ASSERT_EQ(phonetize(dir, {"-e", "utf-8", "words.txt", "notation.dic"}).exit_status, 0);
  const std::string notation = read_file(dir / "notation.dic");
  const auto expected = phone_rows(notation);
  struct Case {
    const char* spelling;
    phone_set::Spelling read_as;
    const char* first_line;
  };
  for (const Case& c : {Case{"ascii", phone_set::Spelling::kAscii, "кафе+ \t\tK A F E1 "},
                        Case{"ipa", phone_set::Spelling::kIpa, "кафе+ \t\tk a f ˈe "}}) {
    SCOPED_TRACE(c.spelling);
    const std::string name = std::string(c.spelling) + ".dic";
    const ProgramResult run = phonetize(dir, {"-e", "utf-8", std::string("--phones=") + c.spelling, "words.txt", name});
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const std::string dictionary = read_file(dir / name);
    EXPECT_EQ(lines_of(dictionary).front(), c.first_line);
    EXPECT_EQ(dictionary_words(dictionary), dictionary_words(notation));
    const auto rows = phone_rows(dictionary);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].size(), expected[i].size());
      for (std::size_t j = 0; j < rows[i].size(); ++j) {
        const auto phone = phone_set::read_spelled(rows[i][j], c.read_as);
        ASSERT_TRUE(phone) << rows[i][j];
        EXPECT_EQ(encoding::utf8_of_cp1251(*phone), expected[i][j]);
      }
    }
  }
  // ASCII names are the same bytes in both encodings.
  write_file(dir / "cp.txt", "кафе+\n"_cp);
  ASSERT_EQ(phonetize(dir, {"--phones=ascii", "cp.txt", "cp.dic"}).exit_status, 0);
  EXPECT_EQ(read_file(dir / "cp.dic"), "кафе+ \t\tK A F E1 \nsil\t[]\tsil\n"_cp);

  for (const std::vector<std::string>& args : {std::vector<std::string>{"--phones=ipa", "cp.txt", "bad.dic"},
                                               std::vector<std::string>{"--phones=arpabet", "cp.txt", "bad.dic"}}) {
    const ProgramResult refused = phonetize(dir, args);
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_NE(refused.errors.find("Try 'phonetize --help'."), std::string::npos) << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.dic"));
  }
}
