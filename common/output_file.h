#pragma once

#include <string>
#include <string_view>

// An output file that is either replaced whole or left as it was.
//
// A regular file (or a name that does not exist yet) is written to a
// temporary file beside it, which replaces the target only when commit()
// succeeds; a symbolic link is followed and the file it points to replaced.
// Anything else (a device such as /dev/stdout or /dev/full) is written
// directly.  Files opened for appending are always written directly.  Every
// write is checked; the first failure is remembered and reported by commit().
class OutputFile {
 public:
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

  // Writes out what is buffered and closes the file, without replacing the
  // target yet.  False when any write or the close failed.  A program with
  // several outputs finishes them all before it commits any, so that a
  // failed write leaves every target as it was.
  bool finish();

  // Finishes the file and, for a replaced file, renames the temporary file
  // over the target.  False when any write, the close or the rename failed;
  // the target is then left as it was.
  bool commit();

  const std::string& path() const { return path_; }

 private:
  static constexpr std::size_t kFlushSize = 1 << 16;
  void flush();
  void discard();

  std::string path_;       // the name given by the caller
  std::string target_;     // the file to replace (links resolved)
  std::string temporary_;  // empty when writing directly
  std::string buffer_;
  int fd_ = -1;
  bool finished_ = false;
  bool failed_ = false;
};
