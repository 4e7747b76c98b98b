/*
 * Puts the programs' fixed messages on the standard streams and returns the exit status that goes
 * with each, so that a caller can return the result directly. The functions build on one another:
 * usage_error prints its message through refuse and warn, then adds the hint from bad_usage, while
 * other_option picks between help, version and that same hint.
 */
#include "common/cli.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/output_file.h"
#include "common/status.h"

namespace cli {

int print_version(std::string_view program) {
  std::string line(program);
  line += ' ';
  line += kVersion;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  return kExitSuccess;
}

int print_help(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return kExitSuccess;
}

int bad_usage(std::string_view program) {
  const std::string line = "Try '" + std::string(program) + " --help'.\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return kExitFailure;
}

void warn(std::string_view program, std::string_view message) {
  const std::string line = std::string(program) + ": " + std::string(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

int refuse(std::string_view program, std::string_view message) {
  warn(program, message);
  return kExitFailure;
}

int cannot_open(std::string_view program, const OutputFile& file) {
  return fail("Can't open file " + file.path() + "\n", program, file.path(), file.error());
}

int cannot_write(std::string_view program, const OutputFile& file) {
  return fail("Can't write file " + file.path() + "\n", program, file.path(), file.error());
}

int usage_error(std::string_view program, std::string_view message) {
  // The status from refuse is dropped because bad_usage returns the same one; the message has to
  // come before the hint.
  refuse(program, message);
  return bad_usage(program);
}

int other_option(int code, std::string_view program, std::string_view help) {
  if (code == kHelpOption) return print_help(help);
  if (code == kVersionOption) return print_version(program);
  return bad_usage(program);
}

std::optional<unsigned long> parse_count(const char* text, unsigned long max) {
  const char* end = text + std::strlen(text);
  unsigned long value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  // A number too large for unsigned long comes back as an error, and stop short of end means
  // trailing characters, as in "12x". With max 64, "64" passes while "0" and "65" give nothing.
  if (error != std::errc() || stop != end || text == end || value < 1 || value > max) return std::nullopt;
  return value;
}

}  // namespace cli
