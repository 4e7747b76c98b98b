// Every output reaches the disk before it replaces its target, and the
// folder after, so that a crash of the machine leaves the old file or the
// whole new one.  Shown by the system calls the programs make, as strace
// records them (with every descriptor named by its path).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

struct Call {
  std::string name;  // "fsync" or "rename"
  std::string path;  // what was flushed; what was renamed
  std::string to;    // where it was renamed to
};

std::string between(const std::string& text, std::size_t from, char open, char close) {
  const auto begin = text.find(open, from);
  const auto end = text.find(close, begin + 1);
  return begin == std::string::npos || end == std::string::npos ? "" : text.substr(begin + 1, end - begin - 1);
}

// The successful fsync and rename calls of a trace, in order.
std::vector<Call> calls_of(const std::string& trace) {
  std::vector<Call> calls;
  std::size_t start = 0;
  for (std::size_t end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = trace.substr(start, end - start);
    if (!line.ends_with(") = 0")) continue;
    if (const auto at = line.find("fsync("); at != std::string::npos) {
      calls.push_back({"fsync", between(line, at, '<', '>'), ""});
    } else if (const auto at = line.find("rename("); at != std::string::npos) {
      const std::string from = between(line, at, '"', '"');
      const auto second = line.find(", \"", at);
      calls.push_back({"rename", from, between(line, second, '"', '"')});
    }
  }
  return calls;
}

std::string base_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(DurableReplacement, EachOutputReachesTheDiskBeforeItReplacesItsTarget) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
  const struct {
    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> replaced;  // the targets, in the order they are replaced
    std::vector<std::string> appended;
  } cases[] = {
      {PHONETIZE_BIN, {"in.txt", "out.dic"}, {"out.dic"}, {"st.txt"}},
      {LEXPREP_BIN,
       {"dict", "mono", "phones.mlf", "words.mlf", "gram"},
       {"mono", "phones.mlf", "words.mlf", "gram", "stat.txt"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    ScratchDir dir;
    write_file(dir / "in.txt", "ма+ма\nбе+лый_медве+дь\n"_cp);
    write_file(dir / "dict", "мама \t\tм а+ м а \nsil\t[]\tsil\n"_cp);
    write_file(dir / "out.dic", "old\n");  // one target that exists, the others do not
    std::vector<std::string> args = {"-f", "-y", "-qq", "-o", "trace", "-e", "trace=fsync,rename", c.program};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = run_program("/usr/bin/strace", args, dir.path());
    if (result.exit_status != 0 && result.errors.find("ptrace") != std::string::npos) {
      GTEST_SKIP() << "strace cannot trace here: " << result.errors;
    }
    ASSERT_EQ(result.exit_status, 0) << result.errors;
    const auto calls = calls_of(read_file(dir / "trace"));
    const std::string folder = std::filesystem::canonical(dir.path()).string();

    std::vector<std::string> replaced;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name != "rename") continue;
      const std::string temporary = base_name(calls[i].path);
      replaced.push_back(base_name(calls[i].to));
      SCOPED_TRACE(temporary);
      bool flushed_before = false, folder_after = false;
      for (std::size_t j = 0; j < i; ++j) {
        flushed_before |= calls[j].name == "fsync" && base_name(calls[j].path) == temporary;
      }
      for (std::size_t j = i + 1; j < calls.size() && calls[j].name == "fsync"; ++j) {
        folder_after |= calls[j].path == folder;
      }
      EXPECT_TRUE(flushed_before);
      EXPECT_TRUE(folder_after);
    }
    EXPECT_EQ(replaced, c.replaced);
    for (const auto& name : c.appended) {
      bool flushed = false;
      for (const auto& call : calls) flushed |= call.name == "fsync" && base_name(call.path) == name;
      EXPECT_TRUE(flushed) << name;
    }
  }
}

}  // namespace
