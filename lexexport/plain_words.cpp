#include "lexexport/plain_words.h"

namespace lexexport {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "w" and an optional sign, then a digit run whose value is not zero: what
// the dictionary writes for an entry that begins with a number.
bool has_number_prefix(std::string_view word) {
  if (word.empty() || word.front() != 'w') return false;
  std::size_t i = 1;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  for (; i < word.size() && is_digit(word[i]); ++i) {
    if (word[i] != '0') return true;
  }
  return false;
}

bool is_plus_sign(std::string_view word, std::size_t at) {
  if (at == 0) return true;
  const char before = word[at - 1];
  if (is_digit(before) || before == ' ' || before == '_') return true;
  return at + 1 < word.size() && is_digit(word[at + 1]);
}

}  // namespace

void append_plain_word(std::string_view word, bool blanks, std::string& out) {
  if (has_number_prefix(word)) word.remove_prefix(1);
  std::size_t start = 0;  // the letters since the last mark are appended at once
  for (std::size_t at = 0; at < word.size(); ++at) {
    const char c = word[at];
    if (c != '\\' && c != '+' && !(blanks && c == '_')) continue;
    out.append(word, start, at - start);
    start = at + 1;
    if (c == '_') {
      out += ' ';
    } else if (c == '+' && is_plus_sign(word, at)) {
      out += '+';
    }
  }
  out.append(word, start);
}

}  // namespace lexexport
