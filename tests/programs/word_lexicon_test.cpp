// phonetize --word-lexicon: on real sentences with recording names every
// word of the transcripts has a pronunciation, the first of each is what
// phonetize --text reads of the word alone, the other outputs do not
// change, the lexicon is the same on any number of threads, and without
// --text the option is refused.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

namespace {

const std::string kPhonetize = PHONETIZE_BIN;

ProgramResult phonetize(const ScratchDir& dir, const std::vector<std::string>& args) {
  return run_program(kPhonetize, args, dir.path());
}

// Each word of a dictionary and its pronunciations (the text after the
// word's blank and tabs), in order; the closing line left out.
std::map<std::string, std::vector<std::string>> pronunciations_of(const std::string& dictionary) {
  std::map<std::string, std::vector<std::string>> words;
  for (const std::string& line : lines_of(dictionary)) {
    if (line == "sil\t[]\tsil") continue;
    const std::size_t blank = line.find(" \t");
    words[line.substr(0, blank)].push_back(line.substr(line.find_first_not_of('\t', blank + 1)));
  }
  return words;
}

// The real sentences of the fixture as a prompts file: "s001 text".
std::string named_prompts() {
  std::string prompts;
  int n = 0;
  for (const std::string& line : lines_of(read_test_data("text/prompts.txt"))) {
    char name[16];
    std::snprintf(name, sizeof name, "s%03d", ++n);
    prompts += std::string(name) + " " + line + "\n";
  }
  return prompts;
}

bool has_vowel(const std::string& utf8_word) {
  for (const char* vowel : {"а", "о", "у", "э", "ы", "и", "е", "ё", "ю", "я"}) {
    if (utf8_word.find(vowel) != std::string::npos) return true;
  }
  return false;
}

constexpr const char* kSeveralPrepositions = "s900 В саду, с братом и к дому.\n";

TEST(WordLexicon, EveryWordOfTheTranscriptsHasPronunciationsTheFirstAsReadAlone) {
  ScratchDir dir;
  write_file(dir / "prompts.txt", named_prompts() + kSeveralPrepositions);
  const ProgramResult run = phonetize(dir, {"--text", "-e", "utf-8", "--ids", "names.txt", "--words", "text",
                                            "--word-lexicon", "lexicon.txt", "prompts.txt", "dict.txt"});
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const std::string lexicon = read_file(dir / "lexicon.txt");
  ASSERT_TRUE(lexicon.ends_with("sil\t[]\tsil\n"));
  const auto words = pronunciations_of(lexicon);
  EXPECT_NE(run.errors.find("phonetize: lexicon.txt: words: " + std::to_string(words.size()) + ", "),
            std::string::npos)
      << run.errors;
  std::set<std::string> transcript_words;
  for (const std::string& line : lines_of(read_file(dir / "text"))) {
    // The recording's name, then its words.
    for (std::size_t at = line.find(' '); at != std::string::npos && at < line.size();) {
      const std::size_t end = std::min(line.find(' ', at + 1), line.size());
      transcript_words.insert(line.substr(at + 1, end - at - 1));
      at = end;
    }
  }
  transcript_words.erase("");
  for (const std::string& word : transcript_words) EXPECT_TRUE(words.contains(word)) << word;
  for (const char* preposition : {"в", "с", "к"}) {
    ASSERT_TRUE(words.contains(preposition)) << preposition;
    EXPECT_EQ(words.at(preposition).front(), std::string(preposition) + " ");
    EXPECT_GE(words.at(preposition).size(), 2u) << preposition;  // as the host made it
  }
  // Each word alone, as a line of running text of its own.  Words without a
  // vowel are the sound of their letters instead.
  std::string alone;
  std::vector<std::string> with_vowels;
  for (const auto& [word, pronunciations] : words) {
    if (!has_vowel(word)) continue;
    with_vowels.push_back(word);
    alone += word + "\n";
  }
  write_file(dir / "alone.txt", alone);
  const ProgramResult alone_run = phonetize(dir, {"--text", "-e", "utf-8", "alone.txt", "alone.dic"});
  ASSERT_EQ(alone_run.exit_status, 0) << alone_run.errors;
  const auto read_alone = pronunciations_of(read_file(dir / "alone.dic"));
  for (const std::string& word : with_vowels) {
    ASSERT_TRUE(read_alone.contains(word)) << word;
    EXPECT_EQ(words.at(word).front(), read_alone.at(word).front()) << word;
  }
}

TEST(WordLexicon, LeavesEveryOtherOutputAsItWasAndIsTheSameOnAnyThreads) {
  ScratchDir dir;
  write_file(dir / "prompts.txt", named_prompts());
  const std::vector<std::string> common = {"--text", "--ids", "names.txt", "--words", "words.txt", "--set-aside",
                                           "aside.txt"};
  std::vector<std::string> plain = common;
  plain.insert(plain.end(), {"-e", "utf-8", "prompts.txt", "dict.txt"});
  const ProgramResult without = phonetize(dir, plain);
  ASSERT_EQ(without.exit_status, 0) << without.errors;
  std::map<std::string, std::string> before;
  for (const char* file : {"dict.txt", "names.txt", "words.txt", "aside.txt"}) before[file] = read_file(dir / file);
  std::string lexicon;
  for (const char* threads : {"1", "4"}) {
    std::vector<std::string> with = common;
    with.insert(with.end(), {"-e", "utf-8", "-j", threads, "--word-lexicon", "lexicon.txt", "prompts.txt", "dict.txt"});
    const ProgramResult run = phonetize(dir, with);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.output, without.output);
    // Its summary is one more line on standard error.
    EXPECT_EQ(run.errors.substr(0, without.errors.size()), without.errors);
    for (const auto& [file, content] : before) EXPECT_EQ(read_file(dir / file), content) << file;
    if (lexicon.empty()) lexicon = read_file(dir / "lexicon.txt");
    EXPECT_EQ(read_file(dir / "lexicon.txt"), lexicon) << "-j " << threads;
  }
}

TEST(WordLexicon, NeedsText) {
  ScratchDir dir;
  write_file(dir / "words.txt", "в саду\n");
  const ProgramResult run = phonetize(dir, {"-e", "utf-8", "--word-lexicon", "lexicon.txt", "words.txt", "dict.txt"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.errors.find("phonetize: --word-lexicon needs --text"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(dir / "lexicon.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "dict.txt"));
}

}  // namespace
