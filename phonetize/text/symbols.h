// Symbols of running text and the words they stand for: "5%" is said
// "пя+ть проце+нтов", "$100" "сто+ до+лларов", "№ 5" "но+мер пя+ть".
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "phonetize/text/counted_forms.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {

using namespace cp1251::literals;

// The signs of arithmetic, said where they stand between or before numbers.
inline constexpr std::string_view kPlusWord = "плю+с"_cp;
inline constexpr std::string_view kMinusWord = "ми+нус"_cp;
inline constexpr std::string_view kTimesWord = "на"_cp;  // "3×4": три+ на четы+ре

enum class SymbolPlace {
  kUnit,      // "%", "°": counted by the number before it; alone its nominative singular
  kCurrency,  // "$", "€": counted, after the number whether written before or after it
  kWord,      // "№", "&": its word where it stands
};

struct Symbol {
  char written;  // one Windows-1251 character
  SymbolPlace place;
  CountedForms forms;
};

// The symbol that tokens[at] is, or nullptr for one that is not said.
const Symbol* symbol_at(std::span<const Token> tokens, std::size_t at);

// The degree sign, which a temperature scale may follow ("°C", "°F").
inline constexpr char kDegreeSign = '\xB0';
// How many tokens from tokens[at] on (the degree sign) write a temperature:
// 1, or 2 with the letter of a scale right after it, whose word is then
// appended to `words` by append_temperature_scale.
std::size_t temperature_length(std::span<const Token> tokens, std::size_t at);
void append_temperature_scale(std::span<const Token> tokens, std::size_t at, std::string& words);

// A sign or symbol at tokens[at] that is said where no number stands before
// it: "+" and "-" before a number ("плю+с", "ми+нус"), "+" between numbers,
// a currency before a number ("$100", which reads the number with it), a
// unit alone in its nominative singular, a symbol of kWord.  Appends its
// words and returns the tokens used, or returns 0.
std::size_t read_symbol(std::span<const Token> tokens, std::size_t at, std::string& words);

}  // namespace phonetize::text
