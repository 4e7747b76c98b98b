// A line of running text cut into tokens: words, digit runs, punctuation and
// symbols, each as written, with whether white space stands before it.
//
// The line is Windows-1251.  Blanks, tabs, "_" and the no-break space
// separate tokens and are not tokens themselves.  A word is a run of letters
// (Cyrillic or Latin) that may hold "+" and the backslash after a letter
// (stress marks) and a hyphen between two letters or after a stress mark and
// before a letter ("кто-нибудь", "кто+-то", "северо-запад"), and a soft
// hyphen between letters (which the words step drops); a hyphen anywhere
// else is a punctuation token of its own.  A number is a run of
// digits only: "3,5", "10:30" and "5-7" are three tokens each, and what
// they mean is read from the tokens together.  Every other character is a
// token of one character.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace phonetize::text {

enum class TokenKind {
  kWord,         // letters (with stress marks and inner hyphens)
  kNumber,       // digits
  kPunctuation,  // . , ! ? … ; : ( ) [ ] { } quotes, dashes, a lone "-", "/" and "\"
  kSymbol,       // % ‰ № § ° $ € = + * < > & # @ ~ ^ | and any other character
};

struct Token {
  TokenKind kind = TokenKind::kWord;
  std::string_view text;      // as written, a view into the line
  bool space_before = false;  // white space (or the start of the line) before it
};

// Byte classes of Windows-1251, unsigned whatever char's signedness.
bool is_cyrillic_letter(char c);  // the Russian alphabet with "Ё" and "ё", and the other Cyrillic letters of the code page
inline bool is_latin_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_letter(char c) { return is_cyrillic_letter(c) || is_latin_letter(c); }
bool is_separator(char c);  // blank, tab, "_", no-break space, line feed, carriage return
// The marks of stress a writer puts after a vowel: "+" and, for the phrase
// stress, the backslash.
constexpr bool is_stress_mark(char c) { return c == '+' || c == '\\'; }

// Cuts `line` into `out` (emptied first).  The tokens view `line`.
void tokenize(std::string_view line, std::vector<Token>& out);

// Whether tokens[at] is there and is a number.
inline bool is_number_at(std::span<const Token> tokens, std::size_t at) {
  return at < tokens.size() && tokens[at].kind == TokenKind::kNumber;
}

}  // namespace phonetize::text
