#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/temporary_files.h"

// An output file that is either replaced whole or left as it was.
//
// A regular file (or a name that does not exist yet) is written to a
// temporary file beside it, which replaces the target only when commit()
// succeeds; a symbolic link is followed and the file it points to replaced.
// The temporary file is flushed to the disk before it is renamed, and the
// folder after, so that a crash of the machine leaves either the old file
// or the whole new one.  Anything else (a device such as /dev/stdout or
// /dev/full) is written directly.  Files opened for appending are always
// written directly (and flushed to the disk when finished).  Every write is
// checked; the first failure is remembered, with its errno, and reported by
// commit().
class OutputFile {
 public:
  // The temporary file is recorded in `temporaries`, the run's record that
  // the signal handling and the exception handling of main clear.
  explicit OutputFile(TemporaryFiles& temporaries) : temporaries_(&temporaries) {}
  // The temporary file is recorded in a record of this file's own (tests,
  // tools without signal handling).
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // discards the temporary file of an uncommitted run

  // Prepares to replace `path`.  False when it cannot be written: a missing
  // directory, a directory of that name, a file without write permission.
  bool open(const std::string& path);

  // Opens `path` for appending, creating it when needed.
  bool open_for_append(const std::string& path);

  void write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kFlushSize) flush();
  }
  void write(char c) {
    buffer_.push_back(c);
    if (buffer_.size() >= kFlushSize) flush();
  }

  // Writes out what is buffered, flushes it to the disk and closes the file,
  // without replacing the target yet.  False when any write, the flush or
  // the close failed.  A program with several outputs finishes them all
  // before it commits any, so that a failed write leaves every target as it
  // was.
  bool finish();

  // Finishes the file and, for a replaced file, renames the temporary file
  // over the target and flushes the folder.  False when any write, the
  // close or the rename failed; the target is then left as it was.  (False
  // also when only the folder could not be flushed: the new file is then in
  // place, but a crash of the machine may still undo the rename.)
  bool commit();

  const std::string& path() const { return path_; }

  // The errno of the first failure, 0 before any: what the system gave as
  // the reason why open(), open_for_append(), finish() or commit() failed.
  int error() const { return error_; }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  void flush();
  void discard();
  // Remembers the first failure with its errno; returns false.
  bool fail(int error);

  TemporaryFiles own_temporaries_;
  TemporaryFiles* temporaries_ = &own_temporaries_;
  std::string path_;       // the name given by the caller
  std::string target_;     // the file to replace (links resolved)
  std::string temporary_;  // empty when writing directly
  std::string buffer_;
  int fd_ = -1;
  bool to_disk_ = false;  // a regular file: flushed to the disk when finished
  bool finished_ = false;
  bool failed_ = false;
  int error_ = 0;
};

// The outputs of one run, replaced all together or not at all: every file is
// finished before any is committed, and a stop signal waits while they are
// committed.
class OutputSet {
 public:
  explicit OutputSet(TemporaryFiles& temporaries) : temporaries_(&temporaries) {}

  // Adds an opened output; the set does not own it.
  void add(OutputFile& file) { files_.push_back(&file); }

  // Finishes every file, in the order they were added; the first that
  // failed, or nullptr.
  OutputFile* finish_all();

  // Finishes every file, then, holding off stop signals, commits them in the
  // order they were added; the first that failed, or nullptr.  When a file
  // fails to finish, none is committed.
  OutputFile* commit_all();

 private:
  TemporaryFiles* temporaries_;
  std::vector<OutputFile*> files_;
};
