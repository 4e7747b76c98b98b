/*
 * Buffers output and writes it either to a temporary file, which commit() renames over the target,
 * or straight to the path. temporary_ tells the two apart: while it is empty there is nothing to
 * rename or remove. fail() keeps the first errno, and flush() writes nothing after it. OutputSet
 * finishes all its files before it commits the first, so a full disk shows up while the targets
 * are still untouched.
 */
#include "common/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first part of the names of the temporary files beside `target`.
std::string temporary_stem(const std::string& target) {
  // In the target's own folder, so that the rename stays within one file system: "out/a.txt" in
  // process 42 gives "out/.a.txt.tmp42.".
  return directory_of(target) + "/." + base_name_of(target) + ".tmp" + std::to_string(::getpid()) + ".";
}

// Flushes the entries of a folder to the disk, so that a rename in it
// survives a crash.  A file system that cannot flush a folder (EINVAL) has
// nothing to flush.
int sync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  return error;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::fail(int error) {
  if (!failed_) error_ = error;
  failed_ = true;
  return false;
}

bool OutputFile::open(const std::string& path) {
  path_ = path;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return fail(errno);
    struct stat link {};
    // stat follows links and lstat does not, so a name that only lstat finds is a link to nothing.
    if (::lstat(path.c_str(), &link) == 0) {
      // A dangling symbolic link: create the file it names.
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      to_disk_ = true;
      return fd_ >= 0 || fail(errno);
    }
    target_ = path;
    fd_ = temporaries_->create(temporary_stem(target_), temporary_);
    if (fd_ < 0) {
      temporary_.clear();
      return fail(errno);
    }
    to_disk_ = true;
    return true;
  }
  if (S_ISDIR(info.st_mode)) return fail(EISDIR);
  if (!S_ISREG(info.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd_ >= 0 || fail(errno);
  }
  // A rename needs write permission on the folder, not on the file, so without this test a
  // read-only file would be replaced.
  if (::access(path.c_str(), W_OK) != 0) return fail(errno);
  char resolved[PATH_MAX];
  // Renaming over the unresolved path would replace a symbolic link itself instead of the file it
  // leads to.
  if (::realpath(path.c_str(), resolved) == nullptr) return fail(errno);
  target_ = resolved;
  fd_ = temporaries_->create(temporary_stem(target_), temporary_);
  if (fd_ < 0) {
    temporary_.clear();
    return fail(errno);
  }
  to_disk_ = true;
  if (::fchmod(fd_, info.st_mode & 07777) != 0) fail(errno);
  return true;
}

bool OutputFile::open_for_append(const std::string& path) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd_ < 0) return fail(errno);
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd_);
    fd_ = -1;
    return fail(error);
  }
  to_disk_ = S_ISREG(info.st_mode);
  return true;
}

void OutputFile::flush() {
  std::size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    // A write may take just part of the text: if 4096 of 65536 bytes went out, the next round
    // starts at 4096.
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      fail(wrote < 0 ? errno : ENOSPC);  // nothing written and no reason: the device is full
    }
  }
  // Emptied after a failure too, so that further write() calls do not pile up text that will not
  // be written.
  buffer_.clear();
}

// A second call finds fd_ at -1 and just repeats the result, which lets commit() call it again
// after finish_all(). If open() failed, finished_ is still false and so is the result.
bool OutputFile::finish() {
  if (fd_ >= 0) {
    flush();
    if (!failed_ && to_disk_ && ::fsync(fd_) != 0) fail(errno);
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    finished_ = true;
  }
  return finished_ && !failed_;
}

bool OutputFile::commit() {
  finish();
  if (!finished_) return false;
  if (!temporary_.empty()) {
    if (!failed_ && !temporaries_->rename(temporary_, target_)) fail(errno);
    if (failed_) {
      temporaries_->remove(temporary_);
      temporary_.clear();
      return false;
    }
    // The temporary name is gone after the rename; clearing it keeps discard() from trying to
    // remove it.
    temporary_.clear();
    if (const int error = sync_directory(directory_of(target_)); error != 0) fail(error);
  }
  return !failed_;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) temporaries_->remove(temporary_);
  temporary_.clear();
}

OutputFile* OutputSet::finish_all() {
  for (OutputFile* file : files_) {
    if (!file->finish()) return file;
  }
  return nullptr;
}

OutputFile* OutputSet::commit_all() {
  if (OutputFile* failed = finish_all()) return failed;
  // Taken after the slow flushes of the file contents and kept until the function returns, so it
  // spans all the renames.
  const auto hold = temporaries_->hold();
  for (OutputFile* file : files_) {
    if (!file->commit()) return file;
  }
  return nullptr;
}
