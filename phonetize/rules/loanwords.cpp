#include "phonetize/rules/loanwords.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

// A loanword pattern and the positions of its "е" letters that are read "э",
// counted from the pattern's first character, "+" included.  A pattern with
// "+" matches only a word stressed on that vowel, one without "+" only an
// unstressed stretch; that is why many stems stand twice.
struct OneMark {
  std::string_view pattern;
  std::size_t offset;
};
struct TwoMarks {
  std::string_view pattern;
  std::size_t first_offset;
  std::size_t second_offset;
};

// Words with two hard consonants before "е".
constexpr std::array kTwoMarkWords = std::to_array<TwoMarks>({
    {"мадемуазе+ль"_cp, 3, 8}, {"подека+тер"_cp, 3, 8},
    {"падепатине+р"_cp, 3, 9}, {"протеже+"_cp, 4, 6}, {"ре+йтер"_cp, 1, 5},
    {"бизнессме+н"_cp, 4, 8}, {"анесте+з"_cp, 2, 5}, {"кате+тер"_cp, 3, 6},
    {"баре+йтер"_cp, 3, 7}, {"мерседе+с"_cp, 4, 6}, {"се+ттер"_cp, 1, 5},
});

// Words that keep the consonant hard only at their end: "кафе+" is hard in
// "кафе+", but "кафе+терий" is an ordinary word.
constexpr std::array kWordFinalPatterns = std::to_array<OneMark>({
    {"кафе+"_cp, 3}, {"кашне+"_cp, 4}, {"пюре+"_cp, 3}, {"бизе+"_cp, 3}, {"ателье+"_cp, 2},
    {"аутодафе+"_cp, 7}, {"шафе+"_cp, 3}, {"галифе+"_cp, 5}, {"купе+"_cp, 3}, {"канапе+"_cp, 5},
    {"шимпанзе+"_cp, 7}, {"де+нди"_cp, 1}, {"де+рби"_cp, 1}, {"буриме+"_cp, 5},
    {"реноме+"_cp, 5}, {"консоме+"_cp, 6}, {"пралине+"_cp, 6}, {"мулине+"_cp, 5},
    {"портмоне+"_cp, 7}, {"каберне+"_cp, 6}, {"кабаре+"_cp, 5}, {"турне+"_cp, 4},
    {"пенсне+"_cp, 5}, {"каре+"_cp, 3}, {"апостерио+ри"_cp, 5}, {"биде+"_cp, 3},
    {"брудерша+фт"_cp, 4}, {"варьете+"_cp, 6}, {"сте+к"_cp, 2}, {"кюре+"_cp, 3},
    {"анда+нте"_cp, 7}, {"антре+"_cp, 4}, {"де+ка"_cp, 1}, {"дека+эдр"_cp, 1},
    {"комика+дзе"_cp, 9}, {"кура+ре"_cp, 6}, {"ке+б"_cp, 1}, {"медресе+"_cp, 6},
    {"фуэте+"_cp, 4}, {"тру+вер"_cp, 5}, {"тусте+п"_cp, 4}, {"сте+п"_cp, 2}, {"фре+кен"_cp, 2},
    {"фре+йлейн"_cp, 2}, {"фрикассе+"_cp, 7}, {"эйре+"_cp, 3}, {"экорте+"_cp, 5},
    {"экспозе+"_cp, 6}, {"па+дре"_cp, 5}, {"плиссе+"_cp, 5}, {"гофре+"_cp, 4},
    {"шане+ль"_cp, 3}, {"сомбре+ро"_cp, 5}, {"тире+"_cp, 3}, {"те+ст"_cp, 1},
});

// Stems that keep the consonant hard wherever they stand.
constexpr std::array kStemPatterns = std::to_array<OneMark>({
    {"моде+л"_cp, 3}, {"модел"_cp, 3}, {"караве+л"_cp, 5}, {"ацте+к"_cp, 3}, {"астени+"_cp, 3},
    {"суперме+н"_cp, 6}, {"шоуме+н"_cp, 4}, {"ко+декс"_cp, 4}, {"ине+рци"_cp, 2},
    {"ыне+рци"_cp, 2}, {"гене+ти"_cp, 3}, {"генети"_cp, 3}, {"киберне+т"_cp, 6},
    {"кибернет"_cp, 6}, {"си+нтез"_cp, 5}, {"бундес"_cp, 4}, {"ватер"_cp, 3}, {"пасте+л"_cp, 4},
    {"ве+стерн"_cp, 5}, {"ганте+л"_cp, 4}, {"горте+нз"_cp, 4}, {"гермене+вт"_cp, 6},
    {"аде+пт"_cp, 2}, {"адено+ид"_cp, 2}, {"адеква+т"_cp, 2}, {"де+исус"_cp, 1},
    {"ре+гби"_cp, 1}, {"анте+нн"_cp, 3}, {"те+зис"_cp, 1}, {"апартеи+д"_cp, 5},
    {"ге+тер"_cp, 4}, {"гетер"_cp, 3}, {"гипоте+нз"_cp, 5}, {"гипотети+ч"_cp, 5},
    {"де+льт"_cp, 1}, {"диате+з"_cp, 4}, {"диаде+м"_cp, 4}, {"иденти+ч"_cp, 2},
    {"и+ндекс"_cp, 4}, {"индекс"_cp, 3}, {"ыденти+ч"_cp, 2}, {"ы+ндекс"_cp, 4},
    {"ындекс"_cp, 3}, {"и+нтер"_cp, 4}, {"интегр"_cp, 3}, {"ы+нтер"_cp, 4}, {"ынтегр"_cp, 3},
    {"каде+нц"_cp, 3}, {"капе+лл"_cp, 3}, {"капелл"_cp, 3}, {"капите+л"_cp, 5},
    {"конте+йнер"_cp, 4}, {"констебл"_cp, 5}, {"корте+ж"_cp, 4}, {"лондве+р"_cp, 5},
    {"лате+кс"_cp, 3}, {"латера+ль"_cp, 3}, {"ме+недж"_cp, 4}, {"магне+з"_cp, 4},
    {"марте+н"_cp, 4}, {"рейсфе+дер"_cp, 8}, {"те+рмос"_cp, 1}, {"тести+р"_cp, 1},
    {"то+стер"_cp, 5}, {"тоте+м"_cp, 3}, {"тунне+л"_cp, 4}, {"тонне+л"_cp, 4}, {"форте"_cp, 4},
    {"фре+йлин"_cp, 2}, {"фре+йд"_cp, 2}, {"фрейд"_cp, 2}, {"фрикаде+льк"_cp, 6},
    {"фю+рер"_cp, 4}, {"ча+ртер"_cp, 5}, {"шоссе+"_cp, 4}, {"тре+к"_cp, 2}, {"шне+к"_cp, 2},
    {"ште+кер"_cp, 2}, {"маркше+йдер"_cp, 9}, {"ште+псел"_cp, 2}, {"ште+мпел"_cp, 2},
    {"эде+м"_cp, 2}, {"эдельве+йс"_cp, 2}, {"изоте+р"_cp, 4}, {"изотер"_cp, 4},
    {"эгре+т"_cp, 3}, {"экзисте+нц"_cp, 6}, {"экзистенц"_cp, 6}, {"экосе+з"_cp, 4},
    {"эксте+рн"_cp, 4}, {"тенси+в"_cp, 1}, {"монте+"_cp, 4}, {"моде+рн"_cp, 3},
    {"модерн"_cp, 3}, {"диспансе+р"_cp, 7}, {"нове+лл"_cp, 3}, {"новелл"_cp, 3},
    {"облите+р"_cp, 5}, {"юриспруде+нц"_cp, 8}, {"паде+сп"_cp, 3}, {"па+тер"_cp, 4},
    {"панте+р"_cp, 4}, {"амнез"_cp, 3}, {"пандем"_cp, 4}, {"дент"_cp, 1}, {"партеноген"_cp, 4},
    {"паре+з"_cp, 3}, {"па+ртер"_cp, 5}, {"парте+р"_cp, 4}, {"ба+ртер"_cp, 5}, {"дерми+"_cp, 1},
    {"по+йнтер"_cp, 6}, {"атеи+"_cp, 2}, {"атеис"_cp, 2}, {"полишине+л"_cp, 7},
    {"полоне+з"_cp, 5}, {"прете+н"_cp, 4}, {"претен"_cp, 4}, {"те+рц"_cp, 1}, {"терц"_cp, 1},
    {"пропиде+вт"_cp, 6}, {"пропидевт"_cp, 6}, {"проте+кц"_cp, 4}, {"протекц"_cp, 4},
    {"проте+з"_cp, 4}, {"протез"_cp, 4}, {"протеи+н"_cp, 4}, {"ре+квием"_cp, 1},
    {"синте+"_cp, 4}, {"синте"_cp, 4}, {"стре+сс"_cp, 3}, {"те+мбр"_cp, 1}, {"тембр"_cp, 1},
    {"тенде+нц"_cp, 4}, {"тенденц"_cp, 4}, {"те+ннис"_cp, 1}, {"вольте+р"_cp, 5},
    {"вольтер"_cp, 5}, {"итера+ц"_cp, 2}, {"итерац"_cp, 2}, {"ытера+ц"_cp, 2}, {"ытерац"_cp, 2},
    {"те+тра"_cp, 1}, {"эсте+т"_cp, 3}, {"эстет"_cp, 3},
});

// The patterns of each list, indexed for one pass over the word.
template <typename Row, std::size_t N>
constexpr std::array<std::string_view, N> patterns_of(const std::array<Row, N>& rows) {
  std::array<std::string_view, N> patterns;
  for (std::size_t i = 0; i < N; ++i) patterns[i] = rows[i].pattern;
  return patterns;
}
constexpr PatternList kTwoMarkList(patterns_of(kTwoMarkWords));
constexpr PatternList kWordFinalList(patterns_of(kWordFinalPatterns));
constexpr PatternList kStemList(patterns_of(kStemPatterns));

static_assert(kTwoMarkWords.size() == 11);
static_assert(kWordFinalPatterns.size() == 55);
static_assert(kStemPatterns.size() == 145);

constexpr bool marks_an_e(std::string_view pattern, std::size_t offset) {
  return offset < pattern.size() && pattern[offset] == "е"_ch;
}
constexpr bool all_offsets_mark_an_e() {
  for (const auto& row : kTwoMarkWords) {
    if (!marks_an_e(row.pattern, row.first_offset) || !marks_an_e(row.pattern, row.second_offset)) {
      return false;
    }
  }
  for (const auto& row : kWordFinalPatterns) {
    if (!marks_an_e(row.pattern, row.offset)) return false;
  }
  for (const auto& row : kStemPatterns) {
    if (!marks_an_e(row.pattern, row.offset)) return false;
  }
  return true;
}
static_assert(all_offsets_mark_an_e(), "every offset must name an \"е\" of its pattern");

// Reads the "е" `offset` characters after `match` as "э".
void mark_hard(std::span<char> word, std::size_t match, std::size_t offset) {
  word[match + offset] = "э"_ch;
}

}  // namespace

bool resolve_loanword_e(std::span<char> word) {
  const std::string_view text(word.data(), word.size());

  // тетраэ+др; but тетра+дь is an ordinary word.
  if (const auto at = find(text, "тетра"_cp); at != npos && !contains(text, "тетра+д"_cp)) {
    mark_hard(word, at, 1);
    return true;
  }

  // интерне+т, интерье+р (also as "ынтер" after a hard consonant); but not
  // интере+с, whose exclusion is spelled with "и" only.
  auto inter = find(text, "интер"_cp);
  if (inter == npos) inter = find(text, "ынтер"_cp);
  if (inter != npos && !contains(text, "интере"_cp)) {
    mark_hard(word, inter, 3);
    return true;
  }

  if (const auto at = find(text, "несессе+р"_cp); at != npos) {
    mark_hard(word, at, 1);
    mark_hard(word, at, 3);
    mark_hard(word, at, 6);
    return true;
  }

  if (const auto match = kTwoMarkList.first_occurring(text)) {
    const auto& row = kTwoMarkWords[match->pattern];
    mark_hard(word, match->at, row.first_offset);
    mark_hard(word, match->at, row.second_offset);
    return true;
  }

  // Only the first pattern of the list that occurs is looked at: when it does
  // not end the word, the list gives nothing.
  if (const auto match = kWordFinalList.first_occurring(text)) {
    const auto& row = kWordFinalPatterns[match->pattern];
    const auto after = match->at + row.pattern.size();
    if (after < text.size() && text[after] == '*') {
      mark_hard(word, match->at, row.offset);
      return true;
    }
  }

  if (const auto match = kStemList.first_occurring(text)) {
    mark_hard(word, match->at, kStemPatterns[match->pattern].offset);
    return true;
  }
  return false;
}

}  // namespace phonetize
