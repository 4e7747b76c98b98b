// How a run ends when it is stopped: a stop signal sent to a running
// program, an exception thrown on a worker of phonetize, and any exception
// that reaches main.  No temporary file may remain, outputs that were there
// before must be as they were, and the exit status must say what happened.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/wordlist_generator.h"
#include "common/clean_exit.h"
#include "common/cp1251.h"
#include "common/output_file.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// The hidden files of `dir`: the temporary files beside the outputs.
std::vector<std::string> temporary_files(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) names.push_back(name);
  }
  return names;
}

void write_old_outputs(const ScratchDir& dir, const std::vector<std::string>& names) {
  for (const auto& name : names) write_file(dir / name, "old " + name + "\n");
}

void expect_old_outputs(const ScratchDir& dir, const std::vector<std::string>& names) {
  for (const auto& name : names) EXPECT_EQ(read_file(dir / name), "old " + name + "\n") << name;
}

// Starts `binary` in `dir` with its standard streams on /dev/null and the
// stop signals as a shell would leave them: not blocked, and not ignored
// unless `ignored` names one.
pid_t start(const std::string& binary, const std::vector<std::string>& args, const ScratchDir& dir,
            int ignored = 0) {
  std::vector<std::string> storage = {binary};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    const int null_fd = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) ::dup2(null_fd, fd);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

// `count` generated word-list entries, one per line.
std::string generated_word_list(int count) {
  bench::WordListGenerator generator(7);
  std::string list;
  for (int i = 0; i < count; ++i) {
    generator.append_entry(list);
    list += '\n';
  }
  return list;
}

// A stop signal while the program reads a large input from a named pipe,
// once its temporary files exist and it has read a good part of the input:
// the test keeps the pipe open, so the run cannot end by itself first.
TEST(CleanExit, StopSignalRemovesTheTemporaryFilesAndEndsByTheSignal) {
  const std::string word_list = generated_word_list(60000);
  std::string dictionary;
  for (int i = 0; i < 60000; ++i) dictionary += "w" + std::to_string(i) + " \t\tп а+ п а \n"_cp.data();
  std::string monophones;
  for (int i = 0; i < 60000; ++i) monophones += "p" + std::to_string(i) + " 3\n";
  const std::vector<std::string> lexprep_outputs = {"mono", "phones.mlf", "words.mlf", "gram", "stat.txt"};

  const struct {
    int signal;
    std::string binary;
    std::vector<std::string> args;
    const std::string& piped;  // written to "in", a named pipe
    std::vector<std::string> outputs;
  } cases[] = {
      {SIGINT, PHONETIZE_BIN, {"in", "out.dic"}, word_list, {"out.dic", "st.txt"}},
      {SIGTERM, PHONETIZE_BIN, {"in", "out.dic"}, word_list, {"out.dic", "st.txt"}},
      {SIGHUP, PHONETIZE_BIN, {"-j", "3", "in", "out.dic"}, word_list, {"out.dic", "st.txt"}},
      {SIGTERM, LEXPREP_BIN, {"in", "mono", "phones.mlf", "words.mlf", "gram"}, dictionary, lexprep_outputs},
      {SIGINT, PROTOCLONE_BIN, {"proto", "in", "hmm0"}, monophones, {"hmm0"}},
      {SIGTERM, STRESSLEX_BIN, {"build", "-m", "missing.dz", "-f", "in", "out.txt"}, word_list, {"out.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binary + " " + ::strsignal(c.signal));
    ScratchDir dir;
    write_old_outputs(dir, c.outputs);
    write_file(dir / "proto", read_test_data("protoclone/proto"));
    ASSERT_EQ(::mkfifo((dir / "in").c_str(), 0600), 0);
    // Opened for reading too, so that the program's open does not wait and
    // the pipe never reports its end.
    const int pipe = ::open((dir / "in").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(pipe, 0);
    const pid_t pid = start(c.binary, c.args, dir);
    ASSERT_GT(pid, 0);

    std::size_t written = 0;
    bool signalled = false;
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the program neither ended nor took its input";
      }
      if (written < c.piped.size()) {
        const ssize_t n = ::write(pipe, c.piped.data() + written, c.piped.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
      }
      if (!signalled && written >= c.piped.size() / 2 && !temporary_files(dir).empty()) {
        ASSERT_EQ(::kill(pid, c.signal), 0);
        signalled = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(pipe);
    ASSERT_TRUE(signalled);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    EXPECT_EQ(temporary_files(dir), std::vector<std::string>{});
    expect_old_outputs(dir, c.outputs);
  }
}

// Starts `binary` in `dir` as start() does, but with the standard stream
// `fd` (1 or 2) on a pipe whose reader has gone, and SIGPIPE as a shell
// leaves it.  Returns the status waitpid gives.
int run_into_broken_pipe(const std::string& binary, const std::vector<std::string>& args, const ScratchDir& dir,
                         int fd) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  ::close(ends[0]);
  std::vector<std::string> storage = {binary};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    const int null_fd = ::open("/dev/null", O_RDWR);
    for (int i = 0; i < 3; ++i) ::dup2(i == fd ? ends[1] : null_fd, i);
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(ends[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// A program whose standard output or error is a pipe that nobody reads any
// more (`phonetize words.txt out.dic | head -c 1`) ends by SIGPIPE at its next write, with
// its temporary files removed and its outputs as they were.
TEST(CleanExit, BrokenPipeRemovesTheTemporaryFilesAndEndsBySigpipe) {
  // Progress on standard output, which reaches the pipe once its buffer of
  // some kilobytes is full.
  std::string dictionary;
  for (int i = 0; i < 200000; ++i) dictionary += "w" + std::to_string(i) + " \t\tп а+ п а \n"_cp.data();
  const std::vector<std::string> lexprep_outputs = {"mono", "phones.mlf", "words.mlf", "gram", "stat.txt"};
  const std::string word_list = generated_word_list(200000);
  const struct {
    std::string binary;
    std::vector<std::string> args;
    int fd;
    std::vector<std::string> outputs;
  } cases[] = {
      {PHONETIZE_BIN, {"words.txt", "out.dic"}, 1, {"out.dic", "st.txt"}},
      {LEXPREP_BIN, {"dict", "mono", "phones.mlf", "words.mlf", "gram"}, 1, lexprep_outputs},
      // The warning about a refused entry, on standard error.
      {LEXEXPORT_BIN, {"--mfa", "refused", "out.dict"}, 2, {"out.dict"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binary);
    ScratchDir dir;
    write_old_outputs(dir, c.outputs);
    write_file(dir / "dict", dictionary);
    write_file(dir / "words.txt", word_list);
    write_file(dir / "refused", "ма+ма \t\tм а+ м а \nда,_нет \tд а+ , н' э+ т \n"_cp);
    const int status = run_into_broken_pipe(c.binary, c.args, dir, c.fd);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
    EXPECT_EQ(temporary_files(dir), std::vector<std::string>{});
    expect_old_outputs(dir, c.outputs);
  }
}

// A program started with SIGHUP ignored (as nohup starts it) keeps running
// when it gets one, and finishes its run.
TEST(CleanExit, ASignalIgnoredAtTheStartStaysIgnored) {
  ScratchDir dir;
  write_old_outputs(dir, {"out.dic"});
  ASSERT_EQ(::mkfifo((dir / "in").c_str(), 0600), 0);
  const int pipe = ::open((dir / "in").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(pipe, 0);
  const pid_t pid = start(PHONETIZE_BIN, {"in", "out.dic"}, dir, SIGHUP);
  ASSERT_GT(pid, 0);
  const std::string list = "ма+ма\n"_cp.data();
  ASSERT_EQ(::write(pipe, list.data(), list.size()), static_cast<ssize_t>(list.size()));
  while (temporary_files(dir).empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(::kill(pid, SIGHUP), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "ended by the ignored signal";
  ::close(pipe);  // the end of the word list
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(read_file(dir / "out.dic"), "ма+ма \t\tм а+ м а \nsil\t[]\tsil\n"_cp);
}

// The tests' build of phonetize throws on a worker where an entry asks for
// it, in the middle of a list of many blocks on several threads.
TEST(CleanExit, ExceptionOnAWorkerEndsTheRunWithStatus1) {
  const struct {
    std::string entry;
    std::string reason;
  } cases[] = {
      {"throw bad_alloc", "phonetize: out of memory\n"},
      {"throw system_error", "phonetize: injected: Input/output error\n"},
  };
  const std::string head = generated_word_list(20000);
  const std::string tail = generated_word_list(5000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    ScratchDir dir;
    write_old_outputs(dir, {"out.dic", "st.txt"});
    write_file(dir / "in.txt", head + c.entry + "\n" + tail);
    const auto result = run_program(PHONETIZE_FAULT_INJECTION_BIN, {"-j", "4", "in.txt", "out.dic"}, dir.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, c.reason);
    EXPECT_TRUE(result.output.starts_with("Russian phonetic translation from in.txt to HTK dict out.dic\n"));
    EXPECT_EQ(result.output.find("strings"), std::string::npos) << result.output;
    EXPECT_EQ(temporary_files(dir), std::vector<std::string>{});
    expect_old_outputs(dir, {"out.dic", "st.txt"});
  }
  // Without the entry that asks for it the same build runs to the end.
  ScratchDir dir;
  write_file(dir / "in.txt", head);
  EXPECT_EQ(run_program(PHONETIZE_FAULT_INJECTION_BIN, {"in.txt", "out.dic"}, dir.path()).exit_status, 0);
}

struct Outcome {
  int exit_status = -1;
  std::string errors;
};

// Runs run_with_clean_exit(`run`) in a child process, as a program's main
// does, with standard error captured.
// SIGPIPE has the action `broken_pipe` there.
Outcome run_in_child(const std::function<int(TemporaryFiles&)>& run, void (*broken_pipe)(int) = SIG_DFL) {
  std::FILE* errors = std::tmpfile();
  EXPECT_NE(errors, nullptr);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(::fileno(errors), 2);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGPIPE, broken_pipe);
    const int status = run_with_clean_exit("prog", run);
    std::fflush(nullptr);
    ::_exit(status);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome outcome;
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::rewind(errors);
  char chunk[256];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, errors)) > 0) outcome.errors.append(chunk, got);
  std::fclose(errors);
  return outcome;
}

// Whatever is thrown on the way, with outputs half written and one of them
// already finished: status 1, the reason, and the old files as they were.
TEST(CleanExit, ExceptionInMainEndsTheRunWithStatus1) {
  const struct {
    std::string what;
    std::function<void()> fault;
    std::string reason;
  } cases[] = {
      {"memory", [] { throw std::bad_alloc(); }, "prog: out of memory\n"},
      {"system", [] { throw std::system_error(ENOSPC, std::generic_category(), "write"); },
       "prog: write: No space left on device\n"},
      {"other", [] { throw std::runtime_error("broken"); }, "prog: broken\n"},
      {"not an exception class", [] { throw 42; }, "prog: stopped by an unknown exception\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_old_outputs(dir, {"a", "b"});
    const auto outcome = run_in_child([&](TemporaryFiles& temporaries) {
      OutputFile a(temporaries);
      // Never destroyed: only the record can remove its temporary file.
      auto* b = new OutputFile(temporaries);
      if (!a.open((dir / "a").string()) || !b->open((dir / "b").string())) return 2;
      a.write(std::string(1 << 20, 'a'));
      b->write("new b\n");
      if (!b->finish()) return 3;
      c.fault();
      return 0;
    });
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_EQ(outcome.errors, c.reason);
    EXPECT_EQ(temporary_files(dir), std::vector<std::string>{});
    expect_old_outputs(dir, {"a", "b"});
  }
  // A run that ends normally keeps its status and replaces its output.
  ScratchDir dir;
  const auto outcome = run_in_child([&](TemporaryFiles& temporaries) {
    OutputFile out(temporaries);
    if (!out.open((dir / "out").string())) return 2;
    out.write("new\n");
    return out.commit() ? 5 : 3;
  });
  EXPECT_EQ(outcome.exit_status, 5);
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(read_file(dir / "out"), "new\n");
}

// SIGPIPE comes to the thread that wrote, here a worker of the run: it ends
// the run as a stop signal does.  A program started with SIGPIPE ignored
// sees the failed write instead.
TEST(CleanExit, BrokenPipeOnAWorkerEndsTheRunBySigpipe) {
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "ignored" : "usual action");
    ScratchDir dir;
    write_old_outputs(dir, {"a"});
    const auto outcome = run_in_child([&](TemporaryFiles& temporaries) {
      OutputFile a(temporaries);
      if (!a.open((dir / "a").string())) return 2;
      a.write("new a\n");
      int ends[2];
      if (::pipe(ends) != 0) return 3;
      ::close(ends[0]);
      int error = 0;
      std::thread worker([&] {
        if (::write(ends[1], "x", 1) < 0) error = errno;
      });
      worker.join();
      return error == EPIPE ? 7 : 4;
    }, ignored ? SIG_IGN : SIG_DFL);
    EXPECT_EQ(outcome.exit_status, ignored ? 7 : 128 + SIGPIPE);
    EXPECT_EQ(temporary_files(dir), std::vector<std::string>{});
    expect_old_outputs(dir, {"a"});
  }
}

// A stop signal that comes while the run holds its record of temporary
// files waits until the outputs replaced meanwhile are all in place; one
// that comes before lets none of them be replaced.
TEST(CleanExit, StopSignalWaitsForTheOutputsReplacedTogether) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "not held");
    ScratchDir dir;
    write_old_outputs(dir, {"a", "b"});
    const auto outcome = run_in_child([&](TemporaryFiles& temporaries) {
      OutputFile a(temporaries), b(temporaries);
      if (!a.open((dir / "a").string()) || !b.open((dir / "b").string())) return 2;
      a.write("new a\n");
      b.write("new b\n");
      if (!a.finish() || !b.finish()) return 3;
      std::unique_lock<std::recursive_mutex> hold;
      if (held) hold = temporaries.hold();
      ::kill(::getpid(), SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the signal is waiting, or has ended the run
      if (!a.commit() || !b.commit()) return 4;
      hold = {};
      for (;;) ::pause();
    });
    EXPECT_EQ(outcome.exit_status, 128 + SIGTERM);
    EXPECT_EQ(temporary_files(dir), std::vector<std::string>{});
    if (held) {
      EXPECT_EQ(read_file(dir / "a"), "new a\n");
      EXPECT_EQ(read_file(dir / "b"), "new b\n");
    } else {
      expect_old_outputs(dir, {"a", "b"});
    }
  }
}

}  // namespace
