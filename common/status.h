#pragma once

#include <cstdio>
#include <string_view>

// Every program ends with 0 after a complete run and with 1 after a failure.
// Failures are reported by one message line on standard output.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// Writes `message` to standard output as it stands and returns kExitFailure,
// so that a failing step reads `return fail(...)`.
inline int fail(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fflush(stdout);
  return kExitFailure;
}
