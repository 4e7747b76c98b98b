// Which reading a token starts, by its kind: a number with what belongs to
// it, a Roman numeral or an abbreviation at a word, a sign or a symbol.
//
// The words are appended to `words` after a blank when it already holds
// words.
#include "phonetize/text/spoken_forms.h"

#include "phonetize/text/abbreviations.h"
#include "phonetize/text/numbers_in_text.h"
#include "phonetize/text/symbols.h"

namespace phonetize::text {

std::size_t read_spoken_form(std::span<const Token> tokens, std::size_t at, std::string& words,
                             std::size_t* as_written) {
  if (at >= tokens.size()) return 0;
  switch (tokens[at].kind) {
    case TokenKind::kNumber:
      return read_number(tokens, at, words, nullptr, as_written);
    case TokenKind::kWord:
      if (const std::size_t used = read_roman_numeral(tokens, at, words)) return used;
      return read_abbreviation(tokens, at, words);
    case TokenKind::kPunctuation:
    case TokenKind::kSymbol:
      return read_symbol(tokens, at, words);
  }
  return 0;
}

}  // namespace phonetize::text
