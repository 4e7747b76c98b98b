// Utterance names through the pipeline (phonetize --ids, lexprep --names),
// and lexprep's warnings about names HTK's tools would cut.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// A std::string is not made from a string_view without an explicit conversion, so the string
// members of the case tables below need this.
std::string cp(std::string_view text) { return std::string(text); }

// The records of a Master Label File: the label file line and the labels.
struct Record {
  // The line as it stands in the file, with its quotes and escapes, so that the tests compare
  // exactly what HTK will read.
  std::string file;
  std::vector<std::string> labels;
};

std::vector<Record> records_of(const std::string& mlf) {
  const auto lines = lines_of(mlf);
  EXPECT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "#!MLF!#");
  std::vector<Record> records;
  bool open = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!open) {
      records.push_back({lines[i], {}});
      open = true;
    } else if (lines[i] == ".") {
      open = false;
    } else {
      records.back().labels.push_back(lines[i]);
    }
  }
  // A record still open here means that the last "." is missing. The checks are EXPECT because
  // ASSERT returns without a value, which a function with a result does not allow.
  EXPECT_FALSE(open);
  return records;
}

// Takes a run of blanks and tabs as one separator, so the one or two tabs of a dictionary line
// make no difference: " \t\tм а+ " gives "м" and "а+".
std::vector<std::string> split_blanks(const std::string& text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // After trailing blanks `start` is already at the end of the text; without this test an empty
    // item would be added.
    if (i > start) items.push_back(text.substr(start, i - start));
  }
  return items;
}

// Puts the five file names behind the options, in the order lexprep expects: the dictionary it
// reads, then the four files it writes. The names are relative to `dir`, where the program runs.
ProgramResult lexprep(const ScratchDir& dir, std::vector<std::string> options) {
  for (const char* file : {"dict.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt"}) options.emplace_back(file);
  return run_program(LEXPREP_BIN, options, dir.path());
}

TEST(UtteranceNames, TheMlfsAndTheNamesAgreeLineForLineOnTheSamplePrompts) {
  ScratchDir dir;
  std::string prompts;
  std::vector<std::string> prompt_names;
  for (const std::string& entry : lines_of(read_file(std::filesystem::path(SAMPLES_DIR) / "words.txt"))) {
    // The number is the position in the sample list, starting from 1, so a name leads back to its
    // prompt.
    prompt_names.push_back("s" + std::to_string(prompt_names.size() + 1));
    std::string text = entry;
    for (char& c : text) {
      if (c == '_') c = ' ';  // a prompt's words are separated by blanks
    }
    prompts += "*/" + prompt_names.back() + " " + text + "\n";
  }
  write_file(dir / "prompts.txt", prompts);
  const auto phonetized = run_program(
      PHONETIZE_BIN, {"--phrases", "--ids", "names.txt", "--set-aside", "aside.txt", "prompts.txt", "dict.txt"},
      dir.path());
  ASSERT_EQ(phonetized.exit_status, 0) << phonetized.output << phonetized.errors;
  const auto result = lexprep(dir, {"--names", "names.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.output << result.errors;
  EXPECT_EQ(result.errors, "");

  const auto names = lines_of(read_file(dir / "names.txt"));
  auto dictionary = lines_of(read_file(dir / "dict.txt"));
  // The silence line is no utterance and has neither a name nor a record, so it has to go before
  // the sizes are compared. The check makes sure that it is this line that is dropped.
  ASSERT_EQ(dictionary.back(), "sil\t[]\tsil");
  dictionary.pop_back();
  const auto phone_records = records_of(read_file(dir / "phones.mlf"));
  const auto word_records = records_of(read_file(dir / "words.mlf"));
  // The loop uses one index for four lists; a difference in size must end the test before it.
  ASSERT_EQ(names.size(), dictionary.size());
  ASSERT_EQ(phone_records.size(), dictionary.size());
  ASSERT_EQ(word_records.size(), dictionary.size());
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const std::string label_file = "\"*/" + names[i] + ".lab\"";
    EXPECT_EQ(phone_records[i].file, label_file) << i;
    EXPECT_EQ(word_records[i].file, label_file) << i;
    // The word ends at the blank before the first tab. The rest of the line, from that blank on,
    // is split into phones below.
    const std::string word = dictionary[i].substr(0, dictionary[i].find(" \t"));
    EXPECT_EQ(word_records[i].labels, std::vector<std::string>{word}) << i;
    // lexprep puts silence before and after the phones of each utterance, although the dictionary
    // line does not hold it.
    std::vector<std::string> phones = {"sil"};
    for (const auto& phone : split_blanks(dictionary[i].substr(word.size()))) {
      // The phones "1" and "2" would read as times in a label file.
      phones.push_back(phone == "1" || phone == "2" ? "\"" + phone + "\"" : phone);
    }
    phones.push_back("sil");
    EXPECT_EQ(phone_records[i].labels, phones) << i;
  }

  // Every prompt is either an entry or set aside with its name in front.
  std::vector<std::string> accounted = names;
  for (const std::string& line : lines_of(read_file(dir / "aside.txt"))) accounted.push_back(line.substr(0, line.find(' ')));
  // Equal sets show that no prompt is lost and no name is made up, and the equal sizes after it
  // that no name comes twice: s1, s1, s2 would pass as a set but has three items against two.
  EXPECT_EQ(std::set<std::string>(accounted.begin(), accounted.end()),
            std::set<std::string>(prompt_names.begin(), prompt_names.end()));
  EXPECT_EQ(accounted.size(), prompt_names.size());
  // Tied to the sample list: exactly one prompt, the 31st, is set aside. A change to the samples
  // that moves or adds such a prompt has to be followed here.
  EXPECT_EQ(read_file(dir / "aside.txt"), "s31 вк\n"_cp);
}

TEST(UtteranceNames, NamesAreWrittenAsHtkReadsThem) {
  ScratchDir dir;
  write_file(dir / "dict.txt", "а \t\tа \nб \t\tб \nв \t\tв \nг \t\tг \nsil\t[]\tsil\n"_cp);
  // A backslash and a double quote are escaped inside the quotes; a name
  // that looks like a number or a full stop needs nothing there.  A
  // carriage return and trailing blanks are not part of a name.
  write_file(dir / "names.txt", "a\\b\r\nq\"x  \n0001\n.\n");
  const auto result = lexprep(dir, {"--names", "names.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  std::vector<std::string> files;
  for (const auto& record : records_of(read_file(dir / "words.mlf"))) files.push_back(record.file);
  EXPECT_EQ(files, (std::vector<std::string>{"\"*/a\\\\b.lab\"", "\"*/q\\\"x.lab\"", "\"*/0001.lab\"", "\"*/..lab\""}));
  std::vector<std::string> phone_files;
  for (const auto& record : records_of(read_file(dir / "phones.mlf"))) phone_files.push_back(record.file);
  EXPECT_EQ(phone_files, files);
}

// Recordings kept one folder per speaker, numbered alike in every folder.
TEST(UtteranceNames, NamesWithFoldersKeepTheFoldersInTheLabelFiles) {
  ScratchDir dir;
  write_file(dir / "prompts.txt", "*/1/001 ма+ма\n*/11/001 кафе+\nt3 молоко+\n*/a/b/c до+м\n"_cp);
  const auto phonetized =
      run_program(PHONETIZE_BIN, {"--phrases", "--ids", "names.txt", "prompts.txt", "dict.txt"}, dir.path());
  ASSERT_EQ(phonetized.exit_status, 0) << phonetized.errors;
  EXPECT_EQ(read_file(dir / "names.txt"), "1/001\n11/001\nt3\na/b/c\n");
  const auto result = lexprep(dir, {"--names", "names.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  // "*/1/001.lab" would be compared with the base name 001.lab alone, and
  // "*1/001.lab" would match 11/001 as well.
  const std::vector<std::string> want = {"\"**/1/001.lab\"", "\"**/11/001.lab\"", "\"*/t3.lab\"",
                                         "\"**/a/b/c.lab\""};
  // Both label files have to carry the same names, or HTK would find the words of an utterance but
  // not its phones.
  for (const char* mlf : {"phones.mlf", "words.mlf"}) {
    std::vector<std::string> files;
    for (const auto& record : records_of(read_file(dir / mlf))) files.push_back(record.file);
    EXPECT_EQ(files, want) << mlf;
  }
}

TEST(UtteranceNames, NamesThatDoNotPairOffWithTheEntriesReplaceNothing) {
  const std::string dictionary = cp("мама \t\tм а+ м а \nкафе+ \t\tк а ф э+ \nsil\t[]\tsil\n"_cp);
  // `errors` is the whole text on standard error, and it also decides which way the loop checks a
  // case.
  const struct {
    std::string names;
    std::string errors;  // empty: the run succeeds
  } cases[] = {
      {"t1\nt2\n", ""},
      {"t1\nt2", ""},
      {"t1\nt2\n\n \n", ""},  // blank lines after the last name
      {"t1\n", "lexprep: names.txt holds 1 name for the 2 entries of the dictionary\n"},
      {"", "lexprep: names.txt holds 0 names for the 2 entries of the dictionary\n"},
      {"t1\nt2\nt3\n", "lexprep: names.txt holds 3 names for the 2 entries of the dictionary\n"},
      {"t1\n\nt2\n", "lexprep: names.txt, line 2: an empty name\n"},
      {"t1\nt1\n", "lexprep: names.txt, line 2: the name t1 is given twice\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_file(dir / "dict.txt", dictionary);
    // Old text in the files tells an output left alone from one that was removed or written anew.
    // stat.txt is not on the command line, but a failed run has to leave it alone too.
    for (const char* file : {"monophones", "phones.mlf", "words.mlf", "gram.txt", "stat.txt"}) {
      write_file(dir / file, "previous\n");
    }
    write_file(dir / "names.txt", c.names);
    const auto result = lexprep(dir, {"--names", "names.txt"});
    EXPECT_EQ(result.errors, c.errors) << c.names;
    if (c.errors.empty()) {
      EXPECT_EQ(result.exit_status, 0) << c.names;
      // The last record carries the second name, so the blank lines after the names have not
      // shifted the pairing.
      EXPECT_EQ(records_of(read_file(dir / "phones.mlf")).back().file, "\"*/t2.lab\"");
      continue;
    }
    EXPECT_EQ(result.exit_status, 1) << c.names;
    for (const char* file : {"monophones", "phones.mlf", "words.mlf", "gram.txt", "stat.txt"}) {
      EXPECT_EQ(read_file(dir / file), "previous\n") << c.names << file;
    }
  }
}

TEST(UtteranceNames, ANamesFileThatCannotBeOpened) {
  ScratchDir dir;
  write_file(dir / "dict.txt", "мама \t\tм а+ м а \n"_cp);
  const auto missing = lexprep(dir, {"--names", "missing.txt"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.output, "Can't open file missing.txt\n");
  // The missing file is noticed before any output is created.
  EXPECT_FALSE(std::filesystem::exists(dir / "phones.mlf"));
  // An empty value is an error of usage, told on standard error with the hint at --help, unlike
  // the missing file above.
  const auto empty = lexprep(dir, {"--names="});
  EXPECT_EQ(empty.exit_status, 1);
  EXPECT_EQ(empty.errors, "lexprep: an empty file name\nTry 'lexprep --help'.\n");
}

TEST(HtkLimitWarnings, OneLinePerKindWithTheCountAndTheFirst) {
  // Lengths on both sides of the two limits, 80 bytes for words and 255 for names; in Windows-1251
  // a letter is one byte, so letters and bytes agree.
  const std::string a80(80, "а"_ch);
  const std::string a81(81, "а"_ch);
  const std::string b81(81, "б"_ch);
  const std::string a256(256, "а"_ch);
  const std::string p255(255, 'p');
  const std::string p256(256, 'p');
  // Each dictionary is followed by the warnings it must give (the words are
  // as written: a doubled backslash is one byte to HTK).
  const struct {
    // The silence line is added in the loop. More than one kind of warning gives more than one
    // line, those for words before those for names.
    std::string dictionary;
    std::string errors;
  } cases[] = {
      {a80 + " \tа \n" + a80.substr(1) + "\\\\ \tа \n" + "ма+ма \t\tм а+ м а \n" + "x \t" + p255 + " \n", ""},
      {a81 + " \tа \n" + b81 + " \tа \n",
       "lexprep: warning: 2 words are longer than the 80 bytes HParse reads of a name; the first: " + a81 + "\n"},
      {"x \t" + p256 + " \n" + a256 + " \tа \n",
       "lexprep: warning: 1 word is longer than the 80 bytes HParse reads of a name; the first: " + a256 + "\n" +
           "lexprep: warning: 2 names are longer than the 255 bytes of HTK's strings; the first: " + p256 + "\n"},
      {cp("до\\040бро \t\tа \nну\\011да \t\tа \n"_cp),
       cp("lexprep: warning: 2 words hold white space, which HParse's network and HDMan's output do not escape; "
          "the first: до бро\n"_cp)},
  };
  // In the first case 79 letters and a doubled backslash are 81 bytes in the file but 80 to HTK,
  // so nothing is reported. In the third, the word of 256 letters breaks both limits and is
  // counted in both lines, while the phone counts as a name alone and is the first of them, as its
  // entry comes earlier.
  for (const auto& c : cases) {
    ScratchDir dir;
    write_file(dir / "dict.txt", c.dictionary + "sil\t[]\tsil\n");
    // The warnings do not make the run fail: the exit status stays 0 and the files are still
    // written.
    const auto result = lexprep(dir, {});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.errors, c.errors);
    // Standard output is what it always was.
    EXPECT_TRUE(result.output.starts_with("Dict dict.txt to HTK monophones")) << result.output;
    EXPECT_TRUE(result.output.ends_with(" strings\n")) << result.output;
  }

  // A name of the names file counts as well.
  ScratchDir dir;
  write_file(dir / "dict.txt", "ма+ма \t\tм а+ м а \n"_cp);
  // The word and the phones are short here, so the one name counted can only be that of the
  // utterance.
  write_file(dir / "names.txt", p256 + "\n");
  const auto result = lexprep(dir, {"--names", "names.txt"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors, "lexprep: warning: 1 name is longer than the 255 bytes of HTK's strings; the first: " +
                               p256 + "\n");
}

}  // namespace
