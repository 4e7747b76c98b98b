// What the fuzz targets share: in-memory input files, text sinks, the checks
// of well-formed output, and an abort that names the broken invariant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Aborts (so that libFuzzer keeps the input) when `holds` is false.
inline void check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "broken invariant: %s\n", invariant);
  std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A file that lives in memory, so that the real InputFile reads it: open it
// by path().  One per target, refilled for every input.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  void fill(std::string_view content);
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// The pieces of `text` between line feeds (the last one also when it is
// empty).
std::vector<std::string_view> split_lines(std::string_view text);

// True for the bytes HTK's readers take for white space.
constexpr bool is_htk_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The items of a line as HTK's tools cut it: at white space, a quoted item
// running to its matching quote, a backslash making the next byte literal.
std::vector<std::string_view> htk_items(std::string_view line);

// A phone row of a dictionary line: every phone non-empty and followed by
// exactly one blank.
bool is_phone_row(std::string_view phones);

}  // namespace fuzz
