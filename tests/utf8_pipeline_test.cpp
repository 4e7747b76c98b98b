// A UTF-8 dictionary goes through lexprep and protoclone with every name
// intact: the whole pipeline on the samples in UTF-8 gives the golden files
// of the Windows-1251 pipeline, in UTF-8.
#include <string>

#include <gtest/gtest.h>

#include "common/encoding.h"
#include "tests/program_runner.h"

namespace {

const std::filesystem::path kSamples = SAMPLES_DIR;

TEST(Utf8Pipeline, NamesPassThroughLexprepAndProtoclone) {
  ScratchDir dir;
  write_file(dir / "words.txt", encoding::utf8_of_cp1251(read_file(kSamples / "words.txt")));
  ASSERT_EQ(run_program(PHONETIZE_BIN, {"-e", "utf-8", "words.txt", "dict.txt"}, dir.path()).exit_status, 0);
  ASSERT_EQ(run_program(LEXPREP_BIN, {"dict.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt"}, dir.path())
                .exit_status,
            0);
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
    EXPECT_EQ(read_file(dir / name), encoding::utf8_of_cp1251(read_test_data(std::string("pipeline/") + name)))
        << name;
  }
  EXPECT_NE(read_file(dir / "hmmdefs").find("~h \"а+\""), std::string::npos);
}

}  // namespace
