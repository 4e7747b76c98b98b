#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

// Every program ends with 0 after a complete run and with 1 after a failure.
// Failures are reported by one message line on standard output; a failure of
// the system adds its reason on standard error.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// Writes `message` to standard output as it stands and returns kExitFailure,
// so that a failing step reads `return fail(...)`.
inline int fail(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fflush(stdout);
  return kExitFailure;
}

// The line "PROGRAM: FILE: REASON" and a line feed, REASON being the
// system's text for the errno value `error` ("Permission denied").
inline std::string failure_reason(std::string_view program, std::string_view file, int error) {
  std::string line(program);
  line += ": ";
  line += file;
  line += ": ";
  line += error != 0 ? std::generic_category().message(error) : "failed";
  line += '\n';
  return line;
}

// Writes `message` to standard output as fail() does, then the reason why
// the system failed on `file` to standard error (see failure_reason): the
// errno value `error` as the failing call left it.  Returns kExitFailure.
inline int fail(std::string_view message, std::string_view program, std::string_view file, int error) {
  fail(message);
  const std::string reason = failure_reason(program, file, error);
  std::fwrite(reason.data(), 1, reason.size(), stderr);
  return kExitFailure;
}
