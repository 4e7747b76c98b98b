#include "common/htk_names.h"

#include <array>

namespace htk {
namespace {

constexpr char kEscape = '\\';

constexpr bool is_quote(char c) { return c == '"' || c == '\''; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_octal(char c) { return c >= '0' && c <= '7'; }

// White space ends an unquoted name, so inside one it is written as a
// backslash and three octal digits.
constexpr bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
constexpr std::string_view kNameSpecials = "\\ \t\n\r\v\f";

// A set of bytes tested with one table look-up.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view bytes) {
    for (const char c : bytes) members_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool contains(char c) const { return members_[static_cast<unsigned char>(c)]; }
  constexpr bool any_of(std::string_view text) const {
    for (const char c : text) {
      if (contains(c)) return true;
    }
    return false;
  }

 private:
  std::array<bool, 256> members_{};
};

constexpr ByteSet kNameSpecialBytes{kNameSpecials};

void append_octal_escape(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  out += kEscape;
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

// Bytes that end or alter a name in an HParse grammar: all white space and
// the operators.
constexpr ByteSet kGrammarSpecials{" \t\n\r\v\f{}[]<>()=;|/%$*\\"};

// The heads of a label file pattern: any folder and then the base name, or
// any path and then the name's folders.  The label files are NAME.lab.
constexpr std::string_view kInAnyFolder = "*/";
constexpr std::string_view kAfterAnyPath = "**/";
constexpr std::string_view kLabelFileExtension = ".lab";
constexpr char kFolderSeparator = '/';

}  // namespace

void append_name(std::string& out, std::string_view name) {
  if (!kNameSpecialBytes.any_of(name) && (name.empty() || !is_quote(name.front()))) {
    out += name;  // the usual case: nothing to escape
    return;
  }
  if (!name.empty() && is_quote(name.front())) out += kEscape;
  for (const char c : name) {
    if (is_white_space(c)) {
      append_octal_escape(out, c);
      continue;
    }
    if (c == kEscape) out += kEscape;
    out += c;
  }
}

void append_in_double_quotes(std::string& out, std::string_view name) {
  out += '"';
  for (const char c : name) {
    if (c == kEscape || c == '"') out += kEscape;
    out += c;
  }
  out += '"';
}

bool reads_as_number(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  if (!is_digit(first) && first != '+' && first != '-') return false;
  if (!is_digit(text.back())) return false;
  for (const char c : text.substr(1)) {
    if (!is_digit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
  }
  return true;
}

void append_label(std::string& out, std::string_view label) {
  if (label == "." || reads_as_number(label)) {
    append_in_double_quotes(out, label);
  } else {
    append_name(out, label);
  }
}

std::string label_file_pattern(std::string_view name) {
  const bool in_folders = name.find(kFolderSeparator) != std::string_view::npos;
  std::string pattern(in_folders ? kAfterAnyPath : kInAnyFolder);
  pattern += name;
  pattern += kLabelFileExtension;
  return pattern;
}

void append_grammar_word(std::string& out, std::string_view word) {
  if (!kGrammarSpecials.any_of(word)) {
    out += word;  // the usual case: nothing to escape
    return;
  }
  for (const char c : word) {
    if (kGrammarSpecials.contains(c)) out += kEscape;
    out += c;
  }
}

void read_name(std::string_view written, std::string& out) {
  if (reads_as_itself(written)) {
    out.assign(written);  // the usual case: nothing to undo
    return;
  }
  out.clear();
  std::size_t i = 0;
  char quote = '\0';
  if (!written.empty() && is_quote(written.front())) {
    quote = written.front();
    ++i;
  }
  while (i < written.size()) {
    char c = written[i++];
    if (quote != '\0' && c == quote) {
      quote = '\0';  // the closing quote; anything after it is read on
      continue;
    }
    if (c == kEscape && i < written.size()) {
      if (i + 2 < written.size() && is_octal(written[i]) && is_octal(written[i + 1]) &&
          is_octal(written[i + 2])) {
        c = static_cast<char>(((written[i] - '0') << 6) | ((written[i + 1] - '0') << 3) | (written[i + 2] - '0'));
        i += 3;
      } else {
        c = written[i++];
      }
    }
    if (c == '\0') return;
    out += c;
  }
}

}  // namespace htk
