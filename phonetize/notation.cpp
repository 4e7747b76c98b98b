#include "phonetize/notation.h"

#include <algorithm>

namespace phonetize {

void insert_string(std::string& text, std::string_view piece, std::size_t pos) {
  text.insert(std::min(pos, text.size()), piece);
}

void remove_chars(std::string& text, std::size_t pos, std::size_t count) {
  if (pos >= text.size()) return;
  count = std::min(count, text.size() - pos);
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(pos + count), text.end(),
            text.begin() + static_cast<std::ptrdiff_t>(pos));
}

namespace {

// True when `pattern` with every `skipped` character left out stands in
// `text` at `pos` (which must leave room for it).
bool matches_without_at(std::string_view text, std::size_t pos, std::string_view pattern, char skipped) {
  for (const char c : pattern) {
    if (c == skipped) continue;
    if (text[pos++] != c) return false;
  }
  return true;
}

// find_last for `pattern` with every `skipped` character left out.
std::size_t find_last_without(std::string_view text, std::string_view pattern, char skipped) {
  const auto length =
      pattern.size() - static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), skipped));
  if (length == 0 || length > text.size()) return npos;
  // The last character first, as in find_last.
  const char last = pattern[pattern.find_last_not_of(skipped)];
  for (std::size_t i = text.size() - length + 1; i-- > 0;) {
    if (text[i + length - 1] == last && matches_without_at(text, i, pattern, skipped)) return i;
  }
  return npos;
}

}  // namespace

std::size_t find_last_either(std::string_view text, std::string_view pattern) {
  const auto stressed_at = find_last(text, pattern);
  const auto unstressed_at = find_last_without(text, pattern, '+');
  if (stressed_at == npos) return unstressed_at;
  if (unstressed_at == npos) return stressed_at;
  return std::max(stressed_at, unstressed_at);
}

void remove_char(std::string& text, char c) { std::erase(text, c); }

bool contains_any(std::string_view text, std::span<const std::string_view> patterns) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [text](std::string_view p) { return contains(text, p); });
}

}  // namespace phonetize
