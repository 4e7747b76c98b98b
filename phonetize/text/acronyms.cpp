#include "phonetize/text/acronyms.h"

#include <array>

#include "common/cp1251.h"

namespace phonetize::text {
namespace {

using namespace cp1251::literals;

// Acronyms said as words, in lower case with "+" after the stressed vowel.
// A new one is a line added (a form of one vowel is marked all the same).
constexpr std::array kAcronymsSaidAsWords = {
    "на+то"_cp,   "та+сс"_cp,   "го+ст"_cp,   "ми+д"_cp,    "ву+з"_cp,     "вту+з"_cp,   "оо+н"_cp,
    "за+гс"_cp,   "мха+т"_cp,   "ви+ч"_cp,    "омо+н"_cp,   "спи+д"_cp,    "юне+ско"_cp, "юнисе+ф"_cp,
    "на+са"_cp,   "фи+фа"_cp,   "уе+фа"_cp,   "гу+м"_cp,    "цу+м"_cp,     "тю+з"_cp,    "нэ+п"_cp,
    "ва+к"_cp,    "роно+"_cp,   "гэ+с"_cp,    "аэ+с"_cp,    "тэ+ц"_cp,     "жэ+к"_cp,    "лэ+п"_cp,
    "досаа+ф"_cp, "вги+к"_cp,   "ги+тис"_cp,  "мгимо+"_cp,  "гула+г"_cp,   "опе+к"_cp,   "во+з"_cp,
    "магатэ+"_cp, "юа+р"_cp,    "мка+д"_cp,   "сизо+"_cp,   "нии+"_cp,     "гаи+"_cp,    "сни+лс"_cp,
    "оса+го"_cp,  "ка+ско"_cp,  "егэ+"_cp,    "огэ+"_cp,    "сми+"_cp,     "ци+к"_cp,    "ра+н"_cp,
    "зи+л"_cp,    "ва+з"_cp,    "кама+з"_cp,  "со+бр"_cp,   "му+р"_cp,     "ба+м"_cp,    "бо+мж"_cp,
    "вэ+д"_cp,    "фо+мс"_cp,   "тэ+к"_cp,
};

// The form as it is written: the stressed word without its marks.
bool is_form_of(std::string_view stressed, std::string_view form) {
  std::size_t at = 0;
  for (const char c : stressed) {
    if (c == '+') continue;
    if (at == form.size() || form[at] != c) return false;
    ++at;
  }
  return at == form.size();
}

}  // namespace

std::optional<std::string_view> acronym_said_as_word(std::string_view lower_case_form) {
  for (const std::string_view stressed : kAcronymsSaidAsWords) {
    if (is_form_of(stressed, lower_case_form)) return stressed;
  }
  return std::nullopt;
}

}  // namespace phonetize::text
