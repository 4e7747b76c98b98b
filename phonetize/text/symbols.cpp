#include "phonetize/text/symbols.h"

#include <array>
#include <string_view>

#include "phonetize/text/numbers_in_text.h"
#include "phonetize/text/spoken_words.h"

namespace phonetize::text {
namespace {

// One table: add a line to read one more symbol.
constexpr auto kSymbols = std::to_array<Symbol>({
    {'%', SymbolPlace::kUnit, counted("проце+нт"_cp, "проце+нта"_cp, "проце+нтов"_cp)},
    {'\x89', SymbolPlace::kUnit, said_as("проми+лле"_cp)},  // ‰
    {kDegreeSign, SymbolPlace::kUnit, counted("гра+дус"_cp, "гра+дуса"_cp, "гра+дусов"_cp)},
    {'$', SymbolPlace::kCurrency, counted("до+ллар"_cp, "до+ллара"_cp, "до+лларов"_cp)},
    {'\x88', SymbolPlace::kCurrency, said_as("е+вро"_cp)},  // €
    {'\xB9', SymbolPlace::kWord, said_as("но+мер"_cp)},     // №
    {'\xA7', SymbolPlace::kWord, said_as("пара+граф"_cp)},  // §
    {'&', SymbolPlace::kWord, said_as("и"_cp)},
    {'=', SymbolPlace::kWord, said_as("равно+"_cp)},
});

// The scales of a temperature, by the letter written after "°": Latin and
// Cyrillic "C" alike.
struct TemperatureScale {
  std::string_view letter;
  std::string_view word;
};
constexpr auto kTemperatureScales = std::to_array<TemperatureScale>({
    {"C", "це+льсия"_cp},
    {"С"_cp, "це+льсия"_cp},
    {"F", "фаренге+йта"_cp},
    {"K", "ке+львина"_cp},
});

const TemperatureScale* scale_at(std::span<const Token> tokens, std::size_t at) {
  if (at + 1 >= tokens.size() || tokens[at + 1].space_before || tokens[at + 1].kind != TokenKind::kWord) return nullptr;
  for (const TemperatureScale& scale : kTemperatureScales) {
    if (tokens[at + 1].text == scale.letter) return &scale;
  }
  return nullptr;
}

// What may stand right before a sign that belongs to the number after it:
// the start of the line, white space, an opening bracket or quote ("(-5)").
constexpr std::string_view kOpeningMarks = "([{\"'\xAB\x84\x93\x91";

bool may_stand_before_sign(std::span<const Token> tokens, std::size_t at) {
  if (at == 0 || tokens[at].space_before) return true;
  const std::string_view before = tokens[at - 1].text;
  return before.size() == 1 && kOpeningMarks.find(before[0]) != std::string_view::npos;
}

// "+5", "−5", "(-5)": the sign right before a number, after white space,
// an opening mark or at the start.  "2+3": a plus between two numbers.
// (The UTF-8 edge writes the minus sign as "-"; an en dash right before a
// number is a minus too, a spaced one a dash.)
std::size_t read_sign(std::span<const Token> tokens, std::size_t at, std::string& words) {
  const std::string_view sign = tokens[at].text;
  const bool minus = sign == "-" || sign == "\x96";
  if (!minus && sign != "+") return 0;
  // "водка + пиво": a plus standing free between two words is said too.
  if (!minus && at > 0 && at + 1 < tokens.size() && tokens[at].space_before && tokens[at + 1].space_before &&
      tokens[at - 1].kind == TokenKind::kWord && tokens[at + 1].kind == TokenKind::kWord) {
    append_words(words, kPlusWord);
    return 1;
  }
  if (!is_number_at(tokens, at + 1)) return 0;
  const bool before_number = !tokens[at + 1].space_before && may_stand_before_sign(tokens, at);
  const bool between_numbers = !minus && at > 0 && tokens[at - 1].kind == TokenKind::kNumber;
  if (!before_number && !between_numbers) return 0;
  append_words(words, minus ? kMinusWord : kPlusWord);
  return 1;
}

}  // namespace

const Symbol* symbol_at(std::span<const Token> tokens, std::size_t at) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::kSymbol || tokens[at].text.size() != 1) return nullptr;
  for (const Symbol& symbol : kSymbols) {
    if (symbol.written == tokens[at].text[0]) return &symbol;
  }
  return nullptr;
}

std::size_t temperature_length(std::span<const Token> tokens, std::size_t at) {
  return scale_at(tokens, at) != nullptr ? 2 : 1;
}

void append_temperature_scale(std::span<const Token> tokens, std::size_t at, std::string& words) {
  if (const TemperatureScale* scale = scale_at(tokens, at)) append_words(words, scale->word);
}

std::size_t read_symbol(std::span<const Token> tokens, std::size_t at, std::string& words) {
  if (at >= tokens.size()) return 0;
  if (const std::size_t used = read_sign(tokens, at, words)) return used;
  const Symbol* symbol = symbol_at(tokens, at);
  if (symbol == nullptr) return 0;
  // A unit with no number before it says nothing (the number before a
  // unit reads it): the "%" that ends an entry of a fortune file.
  if (symbol->place == SymbolPlace::kUnit) return 0;
  if (symbol->place == SymbolPlace::kCurrency && is_number_at(tokens, at + 1)) {
    return 1 + read_number(tokens, at + 1, words, &symbol->forms);
  }
  append_words(words, symbol->forms.one);
  return 1;
}

}  // namespace phonetize::text
