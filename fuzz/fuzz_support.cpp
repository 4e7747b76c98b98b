/*
 * Supplies fuzz targets with a refillable in-memory input file and with helpers that cut and check
 * output text. The views that split_lines() and htk_items() return point into their argument,
 * which must outlive them.
 */
#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

MemoryFile::MemoryFile() {
  fd_ = ::memfd_create("fuzz-input", 0);
  check(fd_ >= 0, "memfd_create works");
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() { ::close(fd_); }

void MemoryFile::fill(std::string_view content) {
  // Without this a shorter input would keep the tail of the longer one before it.
  check(::ftruncate(fd_, 0) == 0, "the memory file can be emptied");
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t wrote = ::pwrite(fd_, content.data() + done, content.size() - done, static_cast<off_t>(done));
    check(wrote > 0, "the memory file can be written");
    done += static_cast<std::size_t>(wrote);
  }
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string_view> htk_items(std::string_view line) {
  std::vector<std::string_view> items;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_htk_space(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t start = i;
    const char quote = line[i] == '"' || line[i] == '\'' ? line[i] : '\0';
    if (quote != '\0') ++i;
    while (i < line.size()) {
      const char c = line[i];
      if (c == '\\') {
        i += 2;
        continue;
      }
      // A quote inside an item that did not start with one is an ordinary byte: a"b c gives the
      // two items a"b and c.
      if (quote != '\0' ? c == quote : is_htk_space(c)) break;
      ++i;
    }
    if (quote != '\0' && i < line.size()) ++i;  // the closing quote
    // A backslash as the last byte jumps one past the end: at index 2 of a 3-byte line, i becomes
    // 4 and is cut back to 3.
    if (i > line.size()) i = line.size();
    items.push_back(line.substr(start, i - start));
  }
  return items;
}

bool is_phone_row(std::string_view phones) {
  if (phones.empty()) return true;
  if (phones.front() == ' ' || phones.back() != ' ') return false;
  return phones.find("  ") == std::string_view::npos;
}

}  // namespace fuzz
