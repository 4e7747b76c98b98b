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

std::size_t find_last(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return npos;
  return text.rfind(pattern);
}

std::size_t find_last_either(std::string_view text, std::string_view pattern) {
  std::string unstressed(pattern);
  remove_char(unstressed, '+');
  const auto stressed_at = find_last(text, pattern);
  const auto unstressed_at = find_last(text, unstressed);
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
