/*
 * Reads a file through one buffer, in which the bytes from begin_ up to end_ are read but not yet
 * taken. read_line() copies whole runs from it and takes single bytes through peek(), which calls
 * refill() when the buffer is used up. opening() fills the same buffer without moving begin_. The
 * end of the file and a read error are remembered, and refill() reads nothing after either.
 */
#include "common/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    // info starts zeroed, so after a failed fstat the directory test is false and errno is taken,
    // before close can change it.
    error_ = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

// Overwrites the buffer from its start, so begin_ must have reached end_ before the call.
bool InputFile::refill() {
  if (eof_ || failed_ || fd_ < 0) return false;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      eof_ = true;
      return false;
    }
    if (errno != EINTR) {
      error_ = errno;
      failed_ = true;
      return false;
    }
  }
}

std::string_view InputFile::opening(std::size_t n) {
  if (started_) return {};
  n = std::min(n, buffer_.size());
  // From a pipe or a terminal only what is there already: a look at the
  // opening must not wait for the writer (who may be waiting for the
  // program's outputs to appear).
  struct stat info {};
  const bool regular = fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  while (end_ < n && !eof_ && !failed_ && fd_ >= 0) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, n - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      if (!regular) break;
    } else if (got == 0) {
      eof_ = true;
    } else if (errno != EINTR) {
      error_ = errno;
      failed_ = true;
    }
  }
  return {buffer_.data(), std::min(n, end_)};
}

int InputFile::peek() {
  if (begin_ == end_ && !refill()) return -1;
  return static_cast<unsigned char>(buffer_[begin_]);
}

bool InputFile::read_line(std::string& out, std::size_t max_chars) {
  started_ = true;
  out.clear();
  bool read_any = false;
  bool cut_at_nul = false;
  // After a NUL nothing more is added to out, so the length limit is lifted and the loop runs on
  // to the line feed.
  while (out.size() < max_chars || cut_at_nul) {
    // The usual case first: a run of ordinary bytes is copied as a whole.
    if (!cut_at_nul && begin_ < end_) {
      const char* run = buffer_.data() + begin_;
      const std::size_t limit = std::min(max_chars - out.size(), end_ - begin_);
      const auto* line_feed = static_cast<const char*>(std::memchr(run, '\n', limit));
      std::size_t n = line_feed ? static_cast<std::size_t>(line_feed - run) : limit;
      // Each search covers just what the one before left, so n stops at the first special byte;
      // when that leaves n at 0, the byte is handled below.
      if (const void* cr = std::memchr(run, '\r', n)) n = static_cast<std::size_t>(static_cast<const char*>(cr) - run);
      if (const void* nul = std::memchr(run, '\0', n)) n = static_cast<std::size_t>(static_cast<const char*>(nul) - run);
      if (n > 0) {
        out.append(run, n);
        begin_ += n;
        read_any = true;
        continue;
      }
    }
    int c = peek();
    if (c < 0) break;
    ++begin_;
    read_any = true;
    if (c == '\r') {
      // The carriage return is already taken, so peek may refill the buffer here and a pair split
      // between two reads is still joined.
      const int next = peek();
      if (next < 0) break;  // "\r" at the end of the file
      if (next == '\n') {
        ++begin_;
        c = '\n';
      }
    }
    if (c == '\n') {
      out.push_back('\n');
      break;
    }
    if (c == '\0') cut_at_nul = true;
    if (!cut_at_nul) out.push_back(static_cast<char>(c));
  }
  return read_any;
}
