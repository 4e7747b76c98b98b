// The three programs when the system fails them: an input that opens but
// cannot be read, a directory where a file should be, an output device that
// is full, side files that cannot be written.  Each run must print its
// message, end with status 1 and leave every output that was there before
// as it was.  (Missing files and directories, and most cases of a full
// device, are covered by the tests of each program.)
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// A file that opens but fails to read: the program's own memory at offset 0.
const std::string kUnreadable = "/proc/self/mem";

// What every case starts from: the inputs, and earlier outputs of each
// program that a failed run must not touch.
void write_inputs_and_old_outputs(const ScratchDir& dir) {
  write_file(dir / "in.txt", "ма+ма\nбе+лый_медве+дь\n"_cp);
  write_file(dir / "dict", "мама \t\tм а+ м а \nsil\t[]\tsil\n"_cp);
  write_file(dir / "proto", read_test_data("protoclone/proto"));
  write_file(dir / "list", "a 3\n");
  for (const char* name : {"out.dic", "st.txt", "mono", "phones.mlf", "words.mlf", "gram", "stat.txt", "hmm0"}) {
    write_file(dir / name, std::string("old ") + name + "\n");
  }
}

const std::vector<std::string> kOldOutputs = {"out.dic", "st.txt", "mono", "phones.mlf",
                                              "words.mlf", "gram", "stat.txt", "hmm0"};

struct Case {
  std::string what;
  std::string program;
  std::vector<std::string> args;
  std::string message;  // the last line of standard output
  std::string reason;   // standard error: the program, the file and the system's reason
  // Turns a file of the directory into something that cannot be written.
  std::function<void(const ScratchDir&)> sabotage = [](const ScratchDir&) {};
};

void replace_by_directory(const ScratchDir& dir, const char* name) {
  std::filesystem::remove(dir / name);
  std::filesystem::create_directory(dir / name);
}

void replace_by_full_device(const ScratchDir& dir, const char* name) {
  std::filesystem::remove(dir / name);
  std::filesystem::create_symlink("/dev/full", dir / name);
}

TEST(FaultInjection, EachFailureIsReportedAndLeavesEarlierOutputs) {
  const std::vector<std::string> lexprep_args = {"dict", "mono", "phones.mlf", "words.mlf", "gram"};
  std::vector<Case> cases = {
      {"phonetize: read error", PHONETIZE_BIN, {kUnreadable, "out.dic"}, "Can't read file " + kUnreadable,
       "phonetize: " + kUnreadable + ": Input/output error"},
      {"phonetize: st.txt on a full device", PHONETIZE_BIN, {"in.txt", "out.dic"}, "Can't write file st.txt",
       "phonetize: st.txt: No space left on device",
       [](const ScratchDir& dir) { replace_by_full_device(dir, "st.txt"); }},
      {"phonetize: directory as st.txt", PHONETIZE_BIN, {"in.txt", "out.dic"}, "Can't open file st.txt",
       "phonetize: st.txt: Is a directory", [](const ScratchDir& dir) { replace_by_directory(dir, "st.txt"); }},
      {"phonetize: directory as the dictionary", PHONETIZE_BIN, {"in.txt", "."}, "Can't open file .",
       "phonetize: .: Is a directory"},
      {"lexprep: read error", LEXPREP_BIN, {kUnreadable, "mono", "phones.mlf", "words.mlf", "gram"},
       "Can't read file " + kUnreadable, "lexprep: " + kUnreadable + ": Input/output error"},
      {"lexprep: directory as dictionary", LEXPREP_BIN, {".", "mono", "phones.mlf", "words.mlf", "gram"},
       "Can't open file .", "lexprep: .: Is a directory"},
      {"lexprep: directory as an output", LEXPREP_BIN, {"dict", "mono", "phones.mlf", "words.mlf", "gram"},
       "Can't open file words.mlf", "lexprep: words.mlf: Is a directory",
       [](const ScratchDir& dir) { replace_by_directory(dir, "words.mlf"); }},
      {"protoclone: read error in the prototype", PROTOCLONE_BIN, {kUnreadable, "list", "hmm0"},
       "Can't read file " + kUnreadable, "protoclone: " + kUnreadable + ": Input/output error"},
      {"protoclone: read error in the list", PROTOCLONE_BIN, {"proto", kUnreadable, "hmm0"},
       "Can't read file " + kUnreadable, "protoclone: " + kUnreadable + ": Input/output error"},
      {"protoclone: directory as prototype", PROTOCLONE_BIN, {".", "list", "hmm0"}, "Can't open file .",
       "protoclone: .: Is a directory"},
      {"protoclone: directory as list", PROTOCLONE_BIN, {"proto", ".", "hmm0"}, "Can't open file .",
       "protoclone: .: Is a directory"},
      {"protoclone: directory as output", PROTOCLONE_BIN, {"proto", "list", "."}, "Can't open file .",
       "protoclone: .: Is a directory"},
      {"protoclone: output on a full device", PROTOCLONE_BIN, {"proto", "list", "/dev/full"},
       "Can't write file /dev/full", "protoclone: /dev/full: No space left on device"},
  };
  // Any one of lexprep's four outputs on a full device: none of the others
  // is replaced either.
  for (std::size_t full = 1; full < lexprep_args.size(); ++full) {
    auto args = lexprep_args;
    args[full] = "/dev/full";
    cases.push_back({"lexprep: " + lexprep_args[full] + " on a full device", LEXPREP_BIN, args,
                     "Can't write file /dev/full", "lexprep: /dev/full: No space left on device"});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_inputs_and_old_outputs(dir);
    c.sabotage(dir);
    const auto result = run_program(c.program, c.args, dir.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(result.output.ends_with("\n" + c.message + "\n") || result.output == c.message + "\n")
        << result.output;
    EXPECT_EQ(result.errors, c.reason + "\n");
    for (const auto& name : kOldOutputs) {
      if (std::filesystem::is_regular_file(dir / name)) {
        EXPECT_EQ(read_file(dir / name), "old " + name + "\n") << name;
      }
    }
    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
  }
}

// Permission bits do not stop root, under which CI runs; the read error
// above covers an input that cannot be read there.
TEST(FaultInjection, InputWithoutReadPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
  const struct {
    std::string program;
    std::vector<std::string> args;
    std::string locked;
    std::string reason;
  } cases[] = {
      {PHONETIZE_BIN, {"in.txt", "out.dic"}, "in.txt", "phonetize: in.txt: Permission denied\n"},
      {LEXPREP_BIN, {"dict", "mono", "phones.mlf", "words.mlf", "gram"}, "dict", "lexprep: dict: Permission denied\n"},
      {PROTOCLONE_BIN, {"proto", "list", "hmm0"}, "proto", "protoclone: proto: Permission denied\n"},
      {PROTOCLONE_BIN, {"proto", "list", "hmm0"}, "list", "protoclone: list: Permission denied\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locked);
    ScratchDir dir;
    write_inputs_and_old_outputs(dir);
    std::filesystem::permissions(dir / c.locked, std::filesystem::perms::none);
    const auto result = run_program(c.program, c.args, dir.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Can't open file " + c.locked + "\n");
    EXPECT_EQ(result.errors, c.reason);
    for (const auto& name : kOldOutputs) EXPECT_EQ(read_file(dir / name), "old " + name + "\n") << name;
  }
}

}  // namespace
