// The whole pipeline on the shipped samples, byte for byte against golden
// files: word list -> dictionary -> training files -> HMM definitions, in
// Windows-1251 and in UTF-8.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/encoding.h"
#include "tests/support/program_runner.h"

namespace {

const std::filesystem::path kSamples = SAMPLES_DIR;

// The files the pipeline leaves, in the order it writes them.
constexpr const char* kPipelineFiles[] = {"dict.txt", "st.txt",   "monophones", "phones.mlf",
                                          "words.mlf", "gram.txt", "stat.txt",   "hmmdefs"};

// Runs phonetize with `phonetize_args`, which write dict.txt in `dir`, then
// lexprep, adds three emitting states to every phone, as the sample run
// does, and runs protoclone on the sample prototype.
void run_pipeline(const ScratchDir& dir, const std::vector<std::string>& phonetize_args) {
  ASSERT_EQ(run_program(PHONETIZE_BIN, phonetize_args, dir.path()).exit_status, 0);
  ASSERT_EQ(run_program(LEXPREP_BIN, {"dict.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt"}, dir.path())
                .exit_status,
            0);
  std::string with_counts;
  for (const auto& phone : lines_of(read_file(dir / "monophones"))) with_counts += phone + " 3\n";
  write_file(dir / "monophones.states", with_counts);
  ASSERT_EQ(run_program(PROTOCLONE_BIN, {(kSamples / "proto").string(), "monophones.states", "hmmdefs"}, dir.path())
                .exit_status,
            0);
}

TEST(Pipeline, SamplesGiveTheGoldenFiles) {
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(run_pipeline(dir, {(kSamples / "words.txt").string(), "dict.txt"}));
  for (const char* name : kPipelineFiles) {
    EXPECT_EQ(read_file(dir / name), read_test_data(std::string("pipeline/") + name)) << name;
  }
}

// A UTF-8 dictionary goes through lexprep and protoclone with every name
// intact: the whole pipeline on the samples in UTF-8 gives the golden files
// of the Windows-1251 pipeline, in UTF-8.
TEST(Pipeline, Utf8NamesPassThroughLexprepAndProtoclone) {
  ScratchDir dir;
  write_file(dir / "words.txt", encoding::utf8_of_cp1251(read_file(kSamples / "words.txt")));
  ASSERT_NO_FATAL_FAILURE(run_pipeline(dir, {"-e", "utf-8", "words.txt", "dict.txt"}));
  for (const char* name : kPipelineFiles) {
    EXPECT_EQ(read_file(dir / name), encoding::utf8_of_cp1251(read_test_data(std::string("pipeline/") + name)))
        << name;
  }
  EXPECT_NE(read_file(dir / "hmmdefs").find("~h \"а+\""), std::string::npos);
}

// The sample dictionary as each of the other toolkits' lexicons.
TEST(Pipeline, SamplesGiveTheGoldenLexicons) {
  ScratchDir dir;
  ASSERT_EQ(run_program(PHONETIZE_BIN, {(kSamples / "words.txt").string(), "dict.txt"}, dir.path()).exit_status, 0);
  const std::vector<std::vector<std::string>> runs = {
      {"--kaldi", "--plain-words", "dict.txt", "kaldi"},
      {"--mfa", "--plain-words", "--blank-words", "dict.txt", "mfa.dict"},
      {"--sphinx", "--plain-words", "dict.txt", "sphinx.dic", "sphinx.phone"},
  };
  for (const auto& args : runs) {
    const auto result = run_program(LEXEXPORT_BIN, args, dir.path());
    EXPECT_EQ(result.exit_status, 0) << args[0];
    EXPECT_EQ(result.errors, "lexexport: 29 entries, 29 lexicon lines, 0 repeated pronunciations left out, 0 entries refused\n")
        << args[0];
  }
  for (const char* name : {"kaldi/lexicon.txt", "kaldi/nonsilence_phones.txt", "kaldi/silence_phones.txt",
                           "kaldi/optional_silence.txt", "kaldi/extra_questions.txt", "mfa.dict", "sphinx.dic",
                           "sphinx.phone"}) {
    EXPECT_EQ(read_file(dir / name), read_test_data(std::string("pipeline/") + name)) << name;
  }
}

// The folder passes the dictionary check of Kaldi's recipes, when the script
// is at hand: KALDI_VALIDATE_DICT_DIR names utils/validate_dict_dir.pl.
TEST(Pipeline, KaldiFolderPassesTheRecipesCheck) {
  const char* script = std::getenv("KALDI_VALIDATE_DICT_DIR");
  if (script == nullptr || !std::filesystem::is_regular_file(script)) {
    GTEST_SKIP() << "set KALDI_VALIDATE_DICT_DIR to Kaldi's utils/validate_dict_dir.pl";
  }
  std::string perl;
  for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    if (std::filesystem::exists(std::filesystem::path(folder) / "perl")) {
      perl = (std::filesystem::path(folder) / "perl").string();
      break;
    }
  }
  if (perl.empty()) GTEST_SKIP() << "no perl";
  ScratchDir dir;
  ASSERT_EQ(run_program(PHONETIZE_BIN, {(kSamples / "words.txt").string(), "dict.txt"}, dir.path()).exit_status, 0);
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--plain-words", "--phones=ascii"}}) {
    std::vector<std::string> args = options;
    args.insert(args.begin(), "--kaldi");
    args.insert(args.end(), {"dict.txt", "dict"});
    ASSERT_EQ(run_program(LEXEXPORT_BIN, args, dir.path()).exit_status, 0);
    const auto check = run_program(perl, {script, "dict"}, dir.path());
    EXPECT_EQ(check.exit_status, 0) << check.output << check.errors;
    EXPECT_NE(check.output.find("--> SUCCESS [validating dictionary directory dict]"), std::string::npos)
        << check.output;
  }
}

}  // namespace
