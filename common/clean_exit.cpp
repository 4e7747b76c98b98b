#include "common/clean_exit.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "common/status.h"

namespace {

// SIGINT, SIGTERM and SIGHUP, except one that the program was started with
// ignored (as nohup starts it): that one stays ignored.  (A blocked signal
// is kept pending even when its action is to ignore it, so it must not be
// blocked.)
sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    sigaddset(&set, signal);
  }
  return set;
}

// A write to a pipe whose reader is gone (`program | head`) raises SIGPIPE in
// the thread that wrote, not in the process: the watching thread never sees
// it in its signalfd.  So SIGPIPE has a handler, which hands the signal to
// the watching thread through its pipe and waits there to be ended with the
// process.  The handler can reach that pipe only through this one variable
// of the process; -1 while no run is watched.
std::atomic<int> broken_pipe_notice{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void on_broken_pipe(int signal) {
  const int fd = broken_pipe_notice.load();
  if (fd < 0) {
    // The run is over: the usual end by the signal.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  const char byte = static_cast<char>(signal);
  while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
  for (;;) ::pause();
}

// True when `signal` has its usual action, neither ignored nor handled.
bool has_usual_action(int signal) {
  struct sigaction action {};
  return ::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_DFL;
}

// Ends the process by `signal`: its usual action, which the calling thread
// lets through, and _exit with 128 + the signal should that not end it.
[[noreturn]] void end_by(int signal) {
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  ::sigaction(signal, &usual, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

// While it lives, the stop signals are blocked in the thread that made it
// (and in every thread started after) and a thread of its own reads them
// from a signalfd.  A byte on `wake_` tells that thread that the run is over
// (0) or that a thread met a broken pipe (SIGPIPE).
class SignalWatcher {
 public:
  explicit SignalWatcher(TemporaryFiles& temporaries) : temporaries_(temporaries) {
    const sigset_t set = stop_signals();
    if (::pthread_sigmask(SIG_BLOCK, &set, &previous_mask_) != 0) return;
    masked_ = true;
    signals_ = ::signalfd(-1, &set, SFD_CLOEXEC);
    if (signals_ < 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
      restore();
      return;
    }
    try {
      thread_ = std::thread([this] { watch(); });
    } catch (const std::system_error&) {
      restore();
      return;
    }
    watch_broken_pipes();
  }

  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

  // Stops the watching thread.  A stop signal that comes from here on has
  // its usual effect; one that came meanwhile and is still pending takes
  // effect when the mask is restored.
  ~SignalWatcher() {
    unwatch_broken_pipes();
    if (thread_.joinable()) {
      const char byte = 0;
      while (::write(wake_[1], &byte, 1) < 0 && errno == EINTR) {
      }
      thread_.join();
    }
    restore();
  }

 private:
  void watch() {
    pollfd fds[2] = {{signals_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      int signal = 0;
      if (fds[1].revents != 0) {
        char byte = 0;
        if (::read(wake_[0], &byte, 1) != 1 || byte == 0) return;
        signal = static_cast<unsigned char>(byte);
      } else {
        signalfd_siginfo info{};
        if (::read(signals_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
        signal = static_cast<int>(info.ssi_signo);
      }
      temporaries_.remove_all([signal] { end_by(signal); });
    }
  }

  // SIGPIPE ends the run as a stop signal does, unless the program was
  // started with it ignored (or handled by someone else).
  void watch_broken_pipes() {
    if (!has_usual_action(SIGPIPE)) return;
    broken_pipe_notice.store(wake_[1]);
    struct sigaction handler {};
    handler.sa_handler = on_broken_pipe;
    sigemptyset(&handler.sa_mask);
    if (::sigaction(SIGPIPE, &handler, &previous_broken_pipe_) != 0) {
      broken_pipe_notice.store(-1);
      return;
    }
    watching_broken_pipes_ = true;
  }

  void unwatch_broken_pipes() {
    if (!watching_broken_pipes_) return;
    // A SIGPIPE from here on has its usual effect.
    broken_pipe_notice.store(-1);
    ::sigaction(SIGPIPE, &previous_broken_pipe_, nullptr);
    watching_broken_pipes_ = false;
  }

  static void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  void restore() {
    close_fd(signals_);
    close_fd(wake_[0]);
    close_fd(wake_[1]);
    if (masked_) ::pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
    masked_ = false;
  }

  TemporaryFiles& temporaries_;
  sigset_t previous_mask_{};
  bool masked_ = false;
  int signals_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  struct sigaction previous_broken_pipe_ {};
  bool watching_broken_pipes_ = false;
};

// "PROGRAM: REASON" on standard error, without taking memory (it may be
// what ran out).
void report(std::string_view program, std::string_view reason) {
  std::fflush(stdout);
  std::fwrite(program.data(), 1, program.size(), stderr);
  std::fputs(": ", stderr);
  std::fwrite(reason.data(), 1, reason.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

int run_with_clean_exit(std::string_view program, const std::function<int(TemporaryFiles&)>& run) {
  TemporaryFiles temporaries;
  const SignalWatcher watcher(temporaries);
  try {
    return run(temporaries);
  } catch (const std::bad_alloc&) {
    temporaries.remove_all();
    report(program, "out of memory");
  } catch (const std::exception& e) {
    temporaries.remove_all();
    report(program, e.what());
  } catch (...) {
    temporaries.remove_all();
    report(program, "stopped by an unknown exception");
  }
  return kExitFailure;
}
