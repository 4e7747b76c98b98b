#include "phonetize/rules/notation.h"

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

RemovingScan::~RemovingScan() {
  if (written_ != read_) {
    std::copy(text_.begin() + static_cast<std::ptrdiff_t>(read_), text_.end(),
              text_.begin() + static_cast<std::ptrdiff_t>(written_));
  }
  std::copy(tail_.begin() + static_cast<std::ptrdiff_t>(tail_read_), tail_.end(),
            text_.begin() + static_cast<std::ptrdiff_t>(written_ + unread()));
}

void RemovingScan::advance(std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    if (read_ < text_.size()) {
      ++read_;
    } else {
      ++tail_read_;
    }
  }
}

void RemovingScan::repeat_last(std::size_t count) {
  // The buffer ends with the unread characters and the tail; `count` is never
  // more than those (a removal takes characters from the scan position on).
  const std::size_t in_tail = tail_.size() - tail_read_;
  std::string last(count, '\0');
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t from_end = count - k;  // 1 for the very last character
    last[k] = from_end <= in_tail ? tail_[tail_.size() - from_end] : text_[text_.size() - (from_end - in_tail)];
  }
  tail_ += last;
}

void RemovingScan::remove(std::size_t count) {
  count = std::min(count, size() - written_);
  repeat_last(count);
  advance(count);
}

void RemovingScan::remove_behind(std::size_t k) {
  repeat_last(1);
  std::copy(text_.begin() + static_cast<std::ptrdiff_t>(written_ - k + 1),
            text_.begin() + static_cast<std::ptrdiff_t>(written_),
            text_.begin() + static_cast<std::ptrdiff_t>(written_ - k));
  --written_;
  // The buffer is one character shorter before the scan position and one
  // longer behind its end; the scan position's index moved with it.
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
