#include "phonetize/text/number_spellings.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/cp1251.h"

namespace phonetize::text {
namespace {

using namespace cp1251::literals;

// Said spelling -> written spelling, as parts of a word: the teens and the
// tens lose the "д" and the "ь" that are not heard ("двена+цать",
// "два+цать", "пядеся+т"), the hundreds their "ь" ("пятсо+т", "шессо+т").
// Each part is long enough that no other Russian word holds it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kSaidSpellings = {{
    {"на+цат"_cp, "на+дцат"_cp},     // одиннадцать, двенадцать ... девятнадцать, stressed
    {"нацат"_cp, "надцат"_cp},       // the same, unstressed: "пятнадцати-"
    {"два+ц"_cp, "два+дц"_cp},       // двадцать
    {"двац"_cp, "двадц"_cp},         // двадцатый, двадцати-
    {"три+цат"_cp, "три+дцат"_cp},   // тридцать
    {"трица+т"_cp, "тридца+т"_cp},   // тридцатый
    {"трицат"_cp, "тридцат"_cp},     // тридцати, тридцатью
    {"пядес"_cp, "пятьдес"_cp},      // пятьдесят
    {"шесдес"_cp, "шестьдес"_cp},    // шестьдесят
    {"пятсо"_cp, "пятьсо"_cp},       // пятьсот
    {"шессо"_cp, "шестьсо"_cp},      // шестьсот
    {"семсо"_cp, "семьсо"_cp},       // семьсот, восемьсот
    {"девятсо"_cp, "девятьсо"_cp},   // девятьсот
    {"пятсот"_cp, "пятьсот"_cp},     // (unstressed, in compounds)
    {"девятсот"_cp, "девятьсот"_cp},
}};

// The numeral words begin with one of these letters; any other word is
// passed by at once.
constexpr std::string_view kNumeralInitials = "одтчпшсвм"_cp;

}  // namespace

void restore_number_spelling(std::string& words, std::size_t from) {
  if (from >= words.size() || kNumeralInitials.find(words[from]) == std::string_view::npos) return;
  for (const auto& [said, written] : kSaidSpellings) {
    for (std::size_t at = words.find(said, from); at != std::string::npos;
         at = words.find(said, at + written.size())) {
      words.replace(at, said.size(), written);
    }
  }
}

}  // namespace phonetize::text
