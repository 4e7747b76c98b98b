#include "common/temporary_files.h"

#include <utility>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kAttempts = 100;

}  // namespace

int TemporaryFiles::create(const std::string& stem, std::string& name) {
  const std::lock_guard lock(mutex_);
  // Recording the name cannot fail once the file exists: the set has room
  // for one more without a rehash, and the name's node is made beforehand.
  names_.reserve(names_.size() + 1);
  std::unordered_set<std::string> spare{std::string()};
  auto node = spare.extract(spare.begin());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = stem + std::to_string(attempt);
    node.value() = name;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      names_.insert(std::move(node));
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool TemporaryFiles::rename(const std::string& name, const std::string& target) {
  const std::lock_guard lock(mutex_);
  if (std::rename(name.c_str(), target.c_str()) != 0) return false;
  names_.erase(name);
  return true;
}

void TemporaryFiles::remove(const std::string& name) {
  const std::lock_guard lock(mutex_);
  ::unlink(name.c_str());
  names_.erase(name);
}

void TemporaryFiles::remove_all(const std::function<void()>& then) {
  const std::lock_guard lock(mutex_);
  for (const auto& name : names_) ::unlink(name.c_str());
  names_.clear();
  if (then) then();
}
