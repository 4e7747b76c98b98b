#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>

// The temporary files of one run, which neither a signal nor an exception
// may leave behind.
//
// A program makes one TemporaryFiles in main and hands it to every
// OutputFile it opens; the thread that waits for the stop signals removes
// what is recorded here.  Every step that creates, renames or removes a
// recorded file holds the object's lock, so a stop comes either before the
// step (nothing is created or replaced any more) or after it.
class TemporaryFiles {
 public:
  TemporaryFiles() = default;
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

  // Creates the first of `stem` + "0", `stem` + "1", ... that does not
  // exist, for writing, and records it in `name`.  Returns its descriptor,
  // or -1 with errno set.
  int create(const std::string& stem, std::string& name);

  // Renames the recorded file `name` over `target` and forgets it.  False,
  // with errno set, when the rename fails; the file is then still recorded.
  bool rename(const std::string& name, const std::string& target);

  // Removes the recorded file `name` and forgets it.
  void remove(const std::string& name);

  // Removes every recorded file.  `then`, if given, runs before the lock is
  // released: a stop that ends the process there lets no other step start.
  void remove_all(const std::function<void()>& then = {});

  // Holds back remove_all() while it lives, so that the files a program
  // replaces one after the other are replaced all together or not at all.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> hold() { return std::unique_lock(mutex_); }

 private:
  std::recursive_mutex mutex_;
  // A set, so that forgetting one of a great many files (a transcript a
  // recording) costs no search.
  std::unordered_set<std::string> names_;
};
