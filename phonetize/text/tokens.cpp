#include "phonetize/text/tokens.h"

#include <string_view>

namespace phonetize::text {
namespace {

unsigned char byte_of(char c) { return static_cast<unsigned char>(c); }

// Punctuation of Windows-1251 besides ASCII: the ellipsis, the single and
// double quotes of every shape, the guillemets and the en and em dashes.
constexpr std::string_view kPunctuation =
    ".,!?;:()[]{}\"'-/\\"
    "\x85\x91\x92\x93\x94\x84\x82\x8B\x9B\xAB\xBB\x96\x97";

bool is_punctuation(char c) { return kPunctuation.find(c) != std::string_view::npos; }

// Marks where a word may be broken at the end of a printed line.
constexpr unsigned char kSoftHyphen = 0xAD;

}  // namespace

bool is_cyrillic_letter(char c) {
  const unsigned char b = byte_of(c);
  if (b >= 0xC0) return true;  // А..я
  switch (b) {
    case 0xA8: case 0xB8:  // Ё ё
    case 0x80: case 0x81: case 0x83: case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
    case 0x90: case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F:
    case 0xA1: case 0xA2: case 0xA3: case 0xA5: case 0xAA: case 0xAF:
    case 0xB2: case 0xB3: case 0xB4: case 0xBA: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
      return true;
    default:
      return false;
  }
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '_' || c == '\n' || c == '\r' || byte_of(c) == 0xA0; }

void tokenize(std::string_view line, std::vector<Token>& out) {
  out.clear();
  bool space = true;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (is_separator(c)) {
      space = true;
      ++i;
      continue;
    }
    const std::size_t start = i;
    TokenKind kind;
    if (is_letter(c)) {
      kind = TokenKind::kWord;
      ++i;
      while (i < n) {
        const char d = line[i];
        if (is_letter(d) || (is_stress_mark(d) && is_letter(line[i - 1]))) {
          ++i;
        } else if (byte_of(d) == kSoftHyphen && i + 1 < n && is_letter(line[i + 1])) {
          ++i;  // a hyphenation point, no part of what is read
        } else if (d == '-' && i + 1 < n && is_letter(line[i + 1]) &&
                   (is_letter(line[i - 1]) || is_stress_mark(line[i - 1]))) {
          ++i;
        } else {
          break;
        }
      }
    } else if (c >= '0' && c <= '9') {
      kind = TokenKind::kNumber;
      while (i < n && line[i] >= '0' && line[i] <= '9') ++i;
    } else {
      kind = is_punctuation(c) ? TokenKind::kPunctuation : TokenKind::kSymbol;
      ++i;
    }
    out.push_back(Token{kind, line.substr(start, i - start), space});
    space = false;
  }
}

}  // namespace phonetize::text
