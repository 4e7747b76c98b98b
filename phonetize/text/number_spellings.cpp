#include "phonetize/text/number_spellings.h"

#include <array>
#include <string_view>

#include "common/cp1251.h"

namespace phonetize::text {
namespace {

using namespace cp1251::literals;

// Said spelling -> written spelling: the teens and the tens lose the "д"
// and the "ь" that are not heard ("двена+цать", "два+цать", "пядеся+т"),
// the hundreds their "ь" ("пятсо+т", "шессо+т").  The teens' part stands
// anywhere in a word ("оди+ннацать", "пятнацатиле+тний"); the others only
// at its start, where no other word has them ("отрицательный" holds
// "трицат").
struct SaidSpelling {
  std::string_view said;
  std::string_view written;
  bool anywhere;
};
constexpr std::array<SaidSpelling, 14> kSaidSpellings = {{
    {"на+цат"_cp, "на+дцат"_cp, true},     // одиннадцать, двенадцать ... девятнадцать
    {"нацат"_cp, "надцат"_cp, true},       // the same unstressed: "пятнадцати-"
    {"два+ц"_cp, "два+дц"_cp, false},      // двадцать
    {"двац"_cp, "двадц"_cp, false},        // двадцатый, двадцати-
    {"три+цат"_cp, "три+дцат"_cp, false},  // тридцать
    {"трица+т"_cp, "тридца+т"_cp, false},  // тридцатый
    {"трицат"_cp, "тридцат"_cp, false},    // тридцати, тридцатью
    {"пядес"_cp, "пятьдес"_cp, false},     // пятьдесят
    {"шесдес"_cp, "шестьдес"_cp, false},   // шестьдесят
    {"пятсо"_cp, "пятьсо"_cp, false},      // пятьсот
    {"шессо"_cp, "шестьсо"_cp, false},     // шестьсот
    {"семсо"_cp, "семьсо"_cp, false},      // семьсот
    {"восемсо"_cp, "восемьсо"_cp, false},  // восемьсот
    {"девятсо"_cp, "девятьсо"_cp, false},  // девятьсот
}};

// The numeral words begin with one of these letters; any other word is
// passed by at once.
constexpr std::string_view kNumeralInitials = "одтчпшсвм"_cp;

}  // namespace

void restore_number_spelling(std::string& words, std::size_t from) {
  if (from >= words.size() || kNumeralInitials.find(words[from]) == std::string_view::npos) return;
  for (const SaidSpelling& spelling : kSaidSpellings) {
    if (!spelling.anywhere) {
      if (std::string_view(words).substr(from).starts_with(spelling.said)) {
        words.replace(from, spelling.said.size(), spelling.written);
      }
      continue;
    }
    for (std::size_t at = words.find(spelling.said, from); at != std::string::npos;
         at = words.find(spelling.said, at + spelling.written.size())) {
      words.replace(at, spelling.said.size(), spelling.written);
    }
  }
}

}  // namespace phonetize::text
