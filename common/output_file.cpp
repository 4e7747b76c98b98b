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

// Creates a new file beside `target` that no other file has the name of.
int create_temporary(const std::string& target, std::string& name) {
  const std::string stem = directory_of(target) + "/." + base_name_of(target) + ".tmp" +
                           std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path) {
  path_ = path;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return false;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) {
      // A dangling symbolic link: create the file it names.
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      return fd_ >= 0;
    }
    target_ = path;
    fd_ = create_temporary(target_, temporary_);
    if (fd_ < 0) temporary_.clear();
    return fd_ >= 0;
  }
  if (S_ISDIR(info.st_mode)) return false;
  if (!S_ISREG(info.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd_ >= 0;
  }
  if (::access(path.c_str(), W_OK) != 0) return false;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return false;
  target_ = resolved;
  fd_ = create_temporary(target_, temporary_);
  if (fd_ < 0) {
    temporary_.clear();
    return false;
  }
  if (::fchmod(fd_, info.st_mode & 07777) != 0) failed_ = true;
  return true;
}

bool OutputFile::open_for_append(const std::string& path) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

void OutputFile::flush() {
  std::size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      failed_ = true;
    }
  }
  buffer_.clear();
}

bool OutputFile::finish() {
  if (fd_ >= 0) {
    flush();
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    finished_ = true;
  }
  return finished_ && !failed_;
}

bool OutputFile::commit() {
  finish();
  if (!finished_) return false;
  if (!temporary_.empty()) {
    if (!failed_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) failed_ = true;
    if (failed_) ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  return !failed_;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}
