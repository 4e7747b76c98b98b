// The README's commands from a prompts file to the inputs of Kaldi, the
// aligner and HTK, run as they stand on 300 real prompts with recording
// names: every word of every transcript has a pronunciation, Kaldi's text
// and lexicon agree, and each recording's .lab holds its transcript.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

namespace {

constexpr std::string_view kMarker = "<!-- prompts-to-toolkits -->\n```sh\n";

// The shell block that follows the marker in the README.
std::string readme_block() {
  const std::string readme = read_file(README_FILE);
  const std::size_t begin = readme.find(kMarker);
  if (begin == std::string::npos) return {};
  const std::size_t start = begin + kMarker.size();
  return readme.substr(start, readme.find("```\n", start) - start);
}

std::vector<std::string> fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string field; in >> field;) out.push_back(field);
  return out;
}

// The words of a lexicon file: the first field of every line.
std::set<std::string> lexicon_words(const std::filesystem::path& path) {
  std::set<std::string> words;
  for (const std::string& line : lines_of(read_file(path))) {
    if (const auto f = fields(line); !f.empty()) words.insert(f[0]);
  }
  return words;
}

std::string folder_of(const char* binary) { return std::filesystem::path(binary).parent_path().string(); }

TEST(PromptsToToolkits, TheReadmeCommandsGiveEveryToolkitAgreeingFiles) {
  const std::string block = readme_block();
  ASSERT_FALSE(block.empty()) << "no block after the marker in the README";
  ScratchDir dir;
  write_file(dir / "prompts.txt", read_file(std::filesystem::path(TEST_DATA_DIR) / "prompts" / "prompts.txt"));
  write_file(dir / "stress.txt", read_file(std::filesystem::path(TEST_DATA_DIR) / "text" / "lexicon.txt"));
  write_file(dir / "block.sh", block);
  const std::string path = folder_of(PHONETIZE_BIN) + ":" + folder_of(LEXEXPORT_BIN) + ":" + folder_of(LEXPREP_BIN) +
                           ":/usr/bin:/bin";
  const auto run = run_program("/usr/bin/env", {"PATH=" + path, "bash", "-e", "block.sh"}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.errors;

  // Every word of every transcript is a word of the word lexicon, the words
  // without a vowel among them.
  const std::set<std::string> words = lexicon_words(dir / "lexicon.txt");
  std::size_t transcripts = 0;
  for (const std::string& line : lines_of(read_file(dir / "words.txt"))) {
    const auto f = fields(line);
    if (f.size() < 2) continue;  // a set-aside prompt: its name alone
    ++transcripts;
    for (std::size_t i = 1; i < f.size(); ++i) EXPECT_TRUE(words.contains(f[i])) << f[i] << " in " << line;
  }
  EXPECT_EQ(transcripts, lines_of(read_file(dir / "names.txt")).size());
  for (const char* word : {"в", "к", "с"}) EXPECT_TRUE(words.contains(word)) << word;

  // Kaldi's text and lexicon agree; each .lab holds its line of text.
  const std::set<std::string> kaldi_words = lexicon_words(dir / "data/local/dict/lexicon.txt");
  const std::vector<std::string> text = lines_of(read_file(dir / "data/train/text"));
  EXPECT_EQ(text.size(), transcripts);
  for (const std::string& line : text) {
    const auto f = fields(line);
    ASSERT_GE(f.size(), 2u) << line;
    for (std::size_t i = 1; i < f.size(); ++i) EXPECT_TRUE(kaldi_words.contains(f[i])) << f[i];
    EXPECT_EQ(read_file(dir / "wav" / (f[0] + ".lab")), line.substr(f[0].size() + 1) + "\n");
  }

  // The aligner's dictionary holds the same words; HTK's word-level MLF has
  // a record per transcript.
  std::set<std::string> aligner_words = kaldi_words;
  for (const char* special : {"!SIL", "<UNK>"}) aligner_words.erase(special);  // Kaldi's own entries
  EXPECT_EQ(lexicon_words(dir / "russian.dict"), aligner_words);
  std::size_t records = 0;
  for (const std::string& line : lines_of(read_file(dir / "words.mlf"))) records += line.starts_with("\"");
  EXPECT_EQ(records, transcripts);

  // With Kaldi's checker at hand (KALDI_VALIDATE_DICT_DIR naming
  // utils/validate_dict_dir.pl), the dictionary folder passes it.
  if (const char* script = std::getenv("KALDI_VALIDATE_DICT_DIR")) {
    const auto check = run_program("/usr/bin/perl", {script, "data/local/dict"}, dir.path());
    EXPECT_EQ(check.exit_status, 0) << check.output << check.errors;
  }
}

}  // namespace
