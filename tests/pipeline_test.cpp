// The whole pipeline on the shipped samples, byte for byte against golden
// files: word list -> dictionary -> training files -> HMM definitions.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/program_runner.h"

namespace {

const std::filesystem::path kSamples = SAMPLES_DIR;

// The programs run in one scratch folder, each reading files an earlier step left there. ASSERT
// stops at the first program that fails, so the comparisons below do not add failures that merely
// follow from it.
TEST(Pipeline, SamplesGiveTheGoldenFiles) {
  ScratchDir dir;
  ASSERT_EQ(run_program(PHONETIZE_BIN, {(kSamples / "words.txt").string(), "dict.txt"}, dir.path()).exit_status, 0);
  ASSERT_EQ(run_program(LEXPREP_BIN, {"dict.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt"}, dir.path())
                .exit_status,
            0);
  // Three emitting states for every phone, as the sample run adds them.
  std::string with_counts;
  // Each line gets a state count for protoclone: a line "p" becomes "p 3".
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
  // st.txt and stat.txt are named on none of the command lines above; they are by-products of the
  // runs and are held to the golden files as well.
  for (const char* name :
       {"dict.txt", "st.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt", "stat.txt", "hmmdefs"}) {
    EXPECT_EQ(read_file(dir / name), read_test_data(std::string("pipeline/") + name)) << name;
  }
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
  // EXPECT rather than ASSERT lets the remaining formats run when one fails, and args[0] tells
  // which one it was.
  for (const auto& args : runs) {
    const auto result = run_program(LEXEXPORT_BIN, args, dir.path());
    EXPECT_EQ(result.exit_status, 0) << args[0];
    // The whole summary is compared, so a change to the sample words that alters the 29 entries
    // must be made here too. Equal numbers of entries and lines show that no entry was lost or
    // split.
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
  // An unset variable or a path that is no regular file skips the test instead of failing it, so
  // machines without Kaldi still pass.
  const char* script = std::getenv("KALDI_VALIDATE_DICT_DIR");
  if (script == nullptr || !std::filesystem::is_regular_file(script)) {
    GTEST_SKIP() << "set KALDI_VALIDATE_DICT_DIR to Kaldi's utils/validate_dict_dir.pl";
  }
  std::string perl;
  // The first folder that holds perl wins; PATH is not consulted.
  for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    if (std::filesystem::exists(std::filesystem::path(folder) / "perl")) {
      perl = (std::filesystem::path(folder) / "perl").string();
      break;
    }
  }
  if (perl.empty()) GTEST_SKIP() << "no perl";
  ScratchDir dir;
  ASSERT_EQ(run_program(PHONETIZE_BIN, {(kSamples / "words.txt").string(), "dict.txt"}, dir.path()).exit_status, 0);
  // The check runs once with the default words and phones and once with plain words and ASCII
  // phones. Both write to "dict", so the second run meets the folder the first one left.
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--plain-words", "--phones=ascii"}}) {
    std::vector<std::string> args = options;
    // The format goes before the options and the file names after them, giving "--kaldi
    // --plain-words --phones=ascii dict.txt dict" for the second set.
    args.insert(args.begin(), "--kaldi");
    args.insert(args.end(), {"dict.txt", "dict"});
    ASSERT_EQ(run_program(LEXEXPORT_BIN, args, dir.path()).exit_status, 0);
    const auto check = run_program(perl, {script, "dict"}, dir.path());
    EXPECT_EQ(check.exit_status, 0) << check.output << check.errors;
    // The success line is demanded besides the exit status. It quotes the folder as passed to the
    // script, so renaming "dict" means changing this text as well.
    EXPECT_NE(check.output.find("--> SUCCESS [validating dictionary directory dict]"), std::string::npos)
        << check.output;
  }
}

}  // namespace
