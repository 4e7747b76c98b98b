// The whole pipeline on the shipped samples, byte for byte against golden
// files: word list -> dictionary -> training files -> HMM definitions.
#include <string>

#include <gtest/gtest.h>

#include "tests/program_runner.h"

namespace {

const std::filesystem::path kSamples = SAMPLES_DIR;

TEST(Pipeline, SamplesGiveTheGoldenFiles) {
  ScratchDir dir;
  ASSERT_EQ(run_program(PHONETIZE_BIN, {(kSamples / "words.txt").string(), "dict.txt"}, dir.path()).exit_status, 0);
  ASSERT_EQ(run_program(LEXPREP_BIN, {"dict.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt"}, dir.path())
                .exit_status,
            0);
  // Three emitting states for every phone, as the sample run adds them.
  std::string with_counts;
  const std::string monophones = read_file(dir / "monophones");
  for (std::size_t start = 0; start < monophones.size();) {
    const auto end = monophones.find('\n', start);
    with_counts += monophones.substr(start, end - start) + " 3\n";
    start = end + 1;
  }
  write_file(dir / "monophones.states", with_counts);
  ASSERT_EQ(run_program(PROTOCLONE_BIN, {(kSamples / "proto").string(), "monophones.states", "hmmdefs"}, dir.path())
                .exit_status,
            0);
  for (const char* name :
       {"dict.txt", "st.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt", "stat.txt", "hmmdefs"}) {
    EXPECT_EQ(read_file(dir / name), read_test_data(std::string("pipeline/") + name)) << name;
  }
}

}  // namespace
