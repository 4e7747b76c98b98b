/*
 * Finds both ends before changing the text, then cuts the tail first so that begin stays a valid
 * index.
 */
#include "common/trim.h"

namespace {

constexpr bool is_trimmed(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

void trim_whitespace(std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && is_trimmed(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && is_trimmed(text[begin])) ++begin;
  text.resize(end);
  text.erase(0, begin);
}
