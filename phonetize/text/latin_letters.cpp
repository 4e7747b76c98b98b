#include "phonetize/text/latin_letters.h"

#include <array>

#include "phonetize/rules/notation.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {
namespace {

// Latin letters and, position by position, the Cyrillic letters they look
// like in print.  A new pair is a letter added to both.
constexpr std::string_view kLatinLookAlikes = "aceopxyABCEHKMOPTXY";
constexpr std::string_view kCyrillicLookAlikes = "асеорхуАВСЕНКМОРТХУ"_cp;
static_assert(kLatinLookAlikes.size() == kCyrillicLookAlikes.size());

// The Cyrillic letters of Windows-1251 outside the Russian alphabet, in
// either case, and the Russian letters each is read as.  (The bytes are
// written out: the source's Windows-1251 literals hold Russian letters
// only.)
struct OtherLetter {
  char letter;
  std::string_view reading;
};
constexpr std::array<OtherLetter, 28> kOtherCyrillicLetters = {{
    {'\x80', "дж"_cp}, {'\x90', "дж"_cp},  // Ђ ђ
    {'\x81', "г"_cp},  {'\x83', "г"_cp},   // Ѓ ѓ
    {'\x8A', "ль"_cp}, {'\x9A', "ль"_cp},  // Љ љ
    {'\x8C', "нь"_cp}, {'\x9C', "нь"_cp},  // Њ њ
    {'\x8D', "к"_cp},  {'\x9D', "к"_cp},   // Ќ ќ
    {'\x8E', "ч"_cp},  {'\x9E', "ч"_cp},   // Ћ ћ
    {'\x8F', "дж"_cp}, {'\x9F', "дж"_cp},  // Џ џ
    {'\xA1', "у"_cp},  {'\xA2', "у"_cp},   // Ў ў
    {'\xA3', "й"_cp},  {'\xBC', "й"_cp},   // Ј ј
    {'\xA5', "г"_cp},  {'\xB4', "г"_cp},   // Ґ ґ
    {'\xAA', "е"_cp},  {'\xBA', "е"_cp},   // Є є
    {'\xAF', "йи"_cp}, {'\xBF', "йи"_cp},  // Ї ї
    {'\xB2', "и"_cp},  {'\xB3', "и"_cp},   // І і
    {'\xBD', "дз"_cp}, {'\xBE', "дз"_cp},  // Ѕ ѕ
}};

}  // namespace

char cyrillic_look_alike(char latin) {
  if (latin == '\0') return '\0';
  const std::size_t at = kLatinLookAlikes.find(latin);
  return at == std::string_view::npos ? '\0' : kCyrillicLookAlikes[at];
}

bool has_latin_letter(std::string_view word) {
  for (const char c : word) {
    if (is_latin_letter(c)) return true;
  }
  return false;
}

bool has_cyrillic_letter(std::string_view word) {
  for (const char c : word) {
    if (is_cyrillic_letter(c)) return true;
  }
  return false;
}

bool only_look_alikes(std::string_view word) {
  bool any = false;
  for (const char c : word) {
    if (!is_letter(c)) continue;
    if (cyrillic_look_alike(c) == '\0') return false;
    any = true;
  }
  return any;
}

bool append_with_look_alikes_read(std::string_view word, std::string& out) {
  for (const char c : word) {
    if (!is_latin_letter(c)) {
      out += c;
      continue;
    }
    const char cyrillic = cyrillic_look_alike(c);
    if (cyrillic == '\0') return false;
    out += cyrillic;
  }
  return true;
}

std::string_view russian_reading(char other_cyrillic) {
  for (const OtherLetter& other : kOtherCyrillicLetters) {
    if (other.letter == other_cyrillic) return other.reading;
  }
  return {};
}

}  // namespace phonetize::text
