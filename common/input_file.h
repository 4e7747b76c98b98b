#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A text file read once from the front, line by line, as the C library's text
// mode reads it on the systems the word lists come from: a carriage return
// right before a line feed, or right before the end of the file, is dropped.
// A lone carriage return elsewhere stays.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Opens `path` for reading.  False when it cannot be opened or is a
  // directory.
  bool open(const std::string& path);

  // Reads the next piece of a line into `out`, as a bounded line read does:
  // at most `max_chars` characters, up to and including the line feed.  Of a
  // longer line each further call returns the next piece.  A NUL byte ends
  // the text of its line: the rest of that line is skipped, but its line feed
  // is kept.  Returns false at the end of the file or on a read error
  // (see failed()).
  bool read_line(std::string& out, std::size_t max_chars);

  // The first bytes of the file, at most `n` of them (and no more than 64 KiB),
  // left in place for read_line: a look at the file before the first line
  // is read.  Fewer at the end of the file or on a read error (see failed()),
  // and from a pipe or a terminal only what the first read gives.
  // Empty once read_line has been called.
  std::string_view opening(std::size_t n);

  // True after a read error.
  bool failed() const { return failed_; }

  // The errno of the failure of open() or of the read error, 0 before any.
  int error() const { return error_; }

 private:
  // The next byte without taking it, or -1 at the end of the file or on error.
  int peek();
  bool refill();

  int fd_ = -1;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool started_ = false;  // read_line has been called
  bool eof_ = false;
  bool failed_ = false;
  int error_ = 0;
};
