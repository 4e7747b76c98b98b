// Helpers for tests that run the real programs in a scratch directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ProgramResult {
  int exit_status = -1;
  std::string output;  // what the program wrote to standard output
  std::string errors;  // what it wrote to standard error
};

// Runs `binary` with `args` in the directory `cwd`, standard input closed.
ProgramResult run_program(const std::string& binary, const std::vector<std::string>& args,
                          const std::filesystem::path& cwd);

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);

// The lines of a text without their line feeds; a last line without one
// counts too, a final line feed gives no empty line after it.
std::vector<std::string> lines_of(std::string_view text);
void write_file(const std::filesystem::path& path, std::string_view content);

// The content of a file of the test data directory.
std::string read_test_data(std::string_view name);
