#include "phonetize/text/compound_numbers.h"

#include <array>
#include <cstddef>

#include "phonetize/rules/notation.h"
#include "phonetize/text/numeral_forms.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {
namespace {

// A second part of a compound with a number, by the letters it starts
// with, and where its stress falls: after the vowel marked, or, for a part
// stressed on its ending ("часово+й", "часово+го"), on the first vowel
// after those letters.
struct SecondPart {
  std::string_view start;
  std::string_view marked;  // `start` with its stress, or as it is for a part stressed on its ending
  bool stressed_ending = false;
};
constexpr auto kSecondParts = std::to_array<SecondPart>({
    {"лет"_cp, "ле+т"_cp},                  // -летний, -летие, -летка
    {"комнат"_cp, "ко+мнат"_cp},            // -комнатная
    {"процент"_cp, "проце+нт"_cp},          // -процентный
    {"крат"_cp, "кра+т"_cp},                // -кратный
    {"этаж"_cp, "эта+ж"_cp},                // -этажный
    {"часов"_cp, "часов"_cp, true},         // -часовой
    {"минут"_cp, "мину+т"_cp},              // -минутный
    {"секунд"_cp, "секу+нд"_cp},            // -секундный
    {"дневн"_cp, "дне+вн"_cp},              // -дневный, -дневка
    {"недельн"_cp, "неде+льн"_cp},          // -недельный
    {"месячн"_cp, "ме+сячн"_cp},            // -месячный
    {"годичн"_cp, "годи+чн"_cp},            // -годичный
    {"тысячн"_cp, "ты+сячн"_cp},            // -тысячный
    {"миллионн"_cp, "миллио+нн"_cp},        // -миллионный
    {"тонн"_cp, "то+нн"_cp},                // -тонный
    {"километров"_cp, "километро+в"_cp},    // -километровый
    {"сантиметров"_cp, "сантиметро+в"_cp},  // -сантиметровый
    {"миллиметров"_cp, "миллиметро+в"_cp},  // -миллиметровый
    {"метров"_cp, "метро+в"_cp},            // -метровый
    {"литров"_cp, "литро+в"_cp},            // -литровый
    {"граммов"_cp, "гра+ммов"_cp},          // -граммовый
    {"килограммов"_cp, "килогра+ммов"_cp},  // -килограммовый
    {"градусн"_cp, "гра+дусн"_cp},          // -градусный
    {"местн"_cp, "ме+стн"_cp},              // -местный
    {"разов"_cp, "ра+зов"_cp},              // -разовый
    {"томн"_cp, "то+мн"_cp},                // -томный, -томник
    {"серийн"_cp, "сери+йн"_cp},            // -серийный
    {"ядерн"_cp, "я+дерн"_cp},              // -ядерный
    {"балльн"_cp, "ба+лльн"_cp},            // -балльный
    {"значн"_cp, "зна+чн"_cp},              // -значный
    {"звездочн"_cp, "зв|+здочн"_cp},        // -звёздочный, written without "ё"
    {"сторонн"_cp, "сторо+нн"_cp},          // -сторонний
    {"тактн"_cp, "та+ктн"_cp},              // -тактный
    {"полосн"_cp, "поло+сн"_cp},            // -полосный
    {"цветн"_cp, "цве+тн"_cp},              // -цветный
    {"битн"_cp, "би+тн"_cp},                // -битный
    {"байтов"_cp, "ба+йтов"_cp},            // -байтовый
    {"вольтов"_cp, "во+льтов"_cp},          // -вольтовый
    {"ваттн"_cp, "ва+ттн"_cp},              // -ваттный
    {"клавишн"_cp, "кла+вишн"_cp},          // -клавишная
    {"разрядн"_cp, "разря+дн"_cp},          // -разрядный
    {"канальн"_cp, "кана+льн"_cp},          // -канальный
    {"символьн"_cp, "си+мвольн"_cp},        // -символьный
    {"строчн"_cp, "стро+чн"_cp},            // -строчный
    {"дюймов"_cp, "дю+ймов"_cp},            // -дюймовый
});

bool has_stress_of_its_own(std::string_view part) {
  return part.find_first_of("+\\"_cp) != std::string_view::npos || part.find("ё"_ch) != std::string_view::npos;
}

// The second part in lower case with the stress of the table, where the
// writer gave it none.
void append_second_part(std::string_view written, std::string& out) {
  const std::size_t from = out.size();
  for (const char c : written) out += to_lower_case(c);
  const std::string_view part = std::string_view(out).substr(from);
  if (has_stress_of_its_own(part)) return;
  for (const SecondPart& known : kSecondParts) {
    if (!part.starts_with(known.start)) continue;
    std::size_t mark = known.marked.size();
    if (known.stressed_ending) {
      const std::size_t vowel = part.find_first_of(kVowelLetters.letters(), known.start.size());
      if (vowel == std::string_view::npos) return;
      mark = vowel + 1;
    }
    out.replace(from, known.start.size(), known.marked);
    if (known.stressed_ending) out.insert(from + mark, 1, '+');
    return;
  }
}

}  // namespace

bool is_compound_second_part(std::string_view word) {
  if (word.empty() || !is_cyrillic_letter(word.front())) return false;
  for (const char c : word) {
    if (!is_cyrillic_letter(c) && c != '+' && c != '\\' && c != '-') return false;
  }
  return true;
}

bool append_compound_number(std::uint64_t value, std::string_view second_part, std::string& out) {
  if (!is_compound_second_part(second_part)) return false;
  if (!append_combining_form(value, out)) return false;
  append_second_part(second_part, out);
  return true;
}

}  // namespace phonetize::text
