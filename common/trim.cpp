#include "common/trim.h"

#include <string_view>

namespace {
constexpr std::string_view kTrimmed = " \t\n";
}

void trim_whitespace(std::string& text) {
  const auto last = text.find_last_not_of(kTrimmed);
  if (last == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of(kTrimmed));
}
