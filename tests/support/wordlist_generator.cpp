/*
 * Builds random entries by drawing from fixed word tables and joining the pieces with "_". One
 * 64-bit state feeds every choice, so the entries depend on the seed and on the calls made before.
 * An entry's kind is drawn from the mix or given by the caller; words come from a table or are put
 * together from syllables, and the text is appended to the caller's string. Adding, dropping or
 * reordering a draw, or resizing a table, changes the entries a seed gives.
 */
#include "tests/support/wordlist_generator.h"

#include <array>
#include <string_view>

#include "common/cp1251.h"

namespace bench {
namespace {

using namespace cp1251::literals;

// A "+" follows the stressed vowel. Some words, such as "ребёнок" and "ночь", carry none, so a
// word from this table need not have a stress mark.
constexpr std::string_view kWords[] = {
    "ма+ма"_cp, "молоко+"_cp, "сего+дня"_cp, "здра+вствуйте"_cp, "учи+тся"_cp, "сча+стье"_cp,
    "го+род"_cp, "доро+га"_cp, "со+лнце"_cp, "се+рдце"_cp, "ле+стница"_cp, "пра+здник"_cp,
    "ко+мната"_cp, "хоро+ший"_cp, "краси+вая"_cp, "большо+го"_cp, "ста+рого"_cp, "чита+ть"_cp,
    "говори+ть"_cp, "смея+ться"_cp, "пи+сьма"_cp, "семья+"_cp, "объё+м"_cp, "подъе+зд"_cp,
    "мужчи+на"_cp, "счастли+вый"_cp, "по+здно"_cp, "ме+стный"_cp, "мя+гкий"_cp, "ле+гкий"_cp,
    "коне+чно"_cp, "ску+чно"_cp, "что+"_cp, "ничего+"_cp, "лошаде+й"_cp, "гво+здь"_cp,
    "сде+лать"_cp, "о+тдых"_cp, "вокза+л"_cp, "ло+жка"_cp, "про+сьба"_cp, "ка+сса"_cp,
    "ва+нна"_cp, "террито+рия"_cp, "исто+рия"_cp, "ра+дио"_cp, "язы+к"_cp, "часы+"_cp,
    "жена+"_cp, "у+лица"_cp, "гла+вный"_cp, "де+тский"_cp, "отца+"_cp, "пью+"_cp,
    "телефо+н"_cp, "компью+тер"_cp, "маши+на"_cp, "учи+тель"_cp, "университе+т"_cp,
    "прави+тельство"_cp, "развити+е"_cp, "росси+йский"_cp, "моско+вский"_cp, "вре+мя"_cp,
    "челове+к"_cp, "рабо+та"_cp, "сло+во"_cp, "ме+сто"_cp, "вопро+с"_cp, "сторона+"_cp,
    "де+ньги"_cp, "жи+знь"_cp, "ребёнок"_cp, "глаза+"_cp, "зе+мля"_cp, "ночь"_cp, "мышь"_cp,
    "ёлка"_cp, "ешьте"_cp, "шёл"_cp, "чем"_cp, "йод"_cp, "бульо+н"_cp, "лу+чше"_cp,
    "мно+го"_cp, "до+рого"_cp, "кра+сного"_cp, "отчёт"_cp, "сжечь"_cp, "сши+ть"_cp,
};

constexpr std::string_view kLoanwords[] = {
    "кафе+"_cp, "интерне+т"_cp, "моде+ль"_cp, "те+ст"_cp, "шоссе+"_cp, "проте+з"_cp,
    "ке+тчуп"_cp, "бизнессме+н"_cp, "ателье+"_cp, "кабаре+"_cp, "тетраэ+др"_cp, "те+ннис"_cp,
    "э+кспорт"_cp, "компьюте+рный"_cp, "ме+неджер"_cp, "стре+сс"_cp, "сви+тер"_cp, "те+мп"_cp,
};

// None of these has a "+", so a preposition adds no stress mark to a phrase.
constexpr std::string_view kPrepositions[] = {
    "в"_cp, "к"_cp, "с"_cp, "по"_cp, "на"_cp, "от"_cp, "из"_cp, "за"_cp, "под"_cp,
    "без"_cp, "до"_cp, "о"_cp, "при"_cp, "про"_cp, "через"_cp, "над"_cp, "перед"_cp,
};

constexpr std::string_view kParticles[] = {
    "же+"_cp, "ли"_cp, "бы"_cp, "не"_cp, "ведь"_cp, "ну"_cp, "вот"_cp, "и"_cp, "а"_cp, "но"_cp,
};

constexpr std::string_view kHyphenated[] = {
    "кто+-то"_cp, "что+-нибу+дь"_cp, "где+-либо"_cp, "из-за"_cp, "по-моему"_cp, "во-пе+рвых"_cp,
};

constexpr std::string_view kAbbreviations[] = {
    "МГУ"_cp, "США"_cp, "СССР"_cp, "ООН"_cp, "Москва+"_cp, "Росси+я"_cp, "ТУ-154"_cp,
    "А.С._Пу+шкин"_cp, "Петербу+рг"_cp, "РЖД"_cp,
};

constexpr std::string_view kOnsets[] = {"б"_cp, "в"_cp, "г"_cp, "д"_cp, "ж"_cp, "з"_cp, "к"_cp,
                                        "л"_cp, "м"_cp, "н"_cp, "п"_cp, "р"_cp, "с"_cp, "т"_cp,
                                        "ф"_cp, "х"_cp, "ц"_cp, "ч"_cp, "ш"_cp, "щ"_cp, "ст"_cp,
                                        "пр"_cp, "тр"_cp, "кр"_cp, "сл"_cp, "зв"_cp};
// Repeats act as weights: "а", "о" and "е" fill two of the ten places each and so come up twice as
// often as "у", "и", "я" or "ы".
constexpr std::string_view kVowels[] = {"а"_cp, "о"_cp, "у"_cp, "и"_cp, "е"_cp,
                                        "а"_cp, "о"_cp, "е"_cp, "я"_cp, "ы"_cp};
constexpr std::string_view kCodas[] = {""_cp,  ""_cp,  ""_cp,   ""_cp,  "н"_cp,  "т"_cp, "к"_cp,
                                       "л"_cp, "р"_cp, "ст"_cp, "м"_cp, "нь"_cp, "ль"_cp, "й"_cp};
constexpr std::string_view kEndings[] = {"ого"_cp, "ему"_cp, "ться"_cp, "тся"_cp, "ость"_cp,
                                         "ный"_cp, "ская"_cp, "ение"_cp, "ами"_cp, "ах"_cp};

}  // namespace

// The state must never be zero, since shifts and xors would keep it zero for good; the constructor
// turns seed 0 into 1. The multiplication only scrambles the returned value and is not stored
// back.
std::uint64_t WordListGenerator::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1DULL;
}

// Exactly one syllable gets the "+", right after its vowel and before its coda. With two syllables
// and the second stressed, "кан" and "то+р" give "канто+р"; the ending "ами" then makes it
// "канто+рами". Endings bring no stress of their own.
void WordListGenerator::append_made_up_word(std::string& out) {
  const std::size_t syllables = 1 + below(4);
  const std::size_t stressed = below(syllables);
  for (std::size_t s = 0; s < syllables; ++s) {
    out += kOnsets[below(std::size(kOnsets))];
    out += kVowels[below(std::size(kVowels))];
    if (s == stressed) out += '+';
    out += kCodas[below(std::size(kCodas))];
  }
  if (below(3) == 0) out += kEndings[below(std::size(kEndings))];
}

void WordListGenerator::append_word(std::string& out) {
  if (below(2) == 0) {
    out += kWords[below(std::size(kWords))];
  } else {
    append_made_up_word(out);
  }
}

void WordListGenerator::append_entry(std::string& out) {
  const int roll = static_cast<int>(below(100));
  // edge is a running sum, so the tests must stay in this order. The default mix gives the limits
  // 55, 80, 88, 92 and 98: a roll of 85 is a number, and 98 or 99 falls through to the last kind,
  // which takes whatever the other shares leave.
  int edge = mix_.word;
  if (roll < edge) return append_entry(EntryKind::kWord, out);
  if (roll < (edge += mix_.phrase)) return append_entry(EntryKind::kPhrase, out);
  if (roll < (edge += mix_.number)) return append_entry(EntryKind::kNumber, out);
  if (roll < (edge += mix_.abbreviation)) return append_entry(EntryKind::kAbbreviation, out);
  if (roll < (edge += mix_.loanword)) return append_entry(EntryKind::kLoanword, out);
  append_entry(EntryKind::kSeveralStresses, out);
}

// Counts only the bytes added here, not what out already held. Whole phrases are added, so the
// result can run past the limit, and 0 bytes adds nothing.
void WordListGenerator::append_long_phrase(std::size_t bytes, std::string& out) {
  const std::size_t start = out.size();
  std::string phrase;
  while (out.size() - start < bytes) {
    phrase.clear();
    append_entry(EntryKind::kPhrase, phrase);
    // Each phrase is built apart from out so that erasing its marks leaves the first phrase's
    // stress alone.
    if (out.size() > start) {
      std::erase(phrase, '+');
      out += '_';
    }
    out += phrase;
  }
}

void WordListGenerator::append_entry(EntryKind kind, std::string& out) {
  switch (kind) {
    case EntryKind::kWord:
      append_word(out);
      return;
    case EntryKind::kPhrase: {
      const std::size_t words = 2 + below(4);
      for (std::size_t w = 0; w < words; ++w) {
        if (w) out += '_';
        // Values 0 and 1 put a preposition before the word and 3 puts a hyphenated word in its
        // place. Value 2 adds a particle, but not at the start of the phrase; there, as with 4 to
        // 9, the word comes alone.
        const auto pick = below(10);
        if (pick < 2) {
          out += kPrepositions[below(std::size(kPrepositions))];
          out += '_';
        } else if (pick == 2 && w) {
          out += kParticles[below(std::size(kParticles))];
          out += '_';
        } else if (pick == 3) {
          out += kHyphenated[below(std::size(kHyphenated))];
          continue;
        }
        // Only the first word of a phrase keeps its stress mark, so that the
        // entry is transcribed rather than set aside.
        std::string word;
        append_word(word);
        if (w) std::erase(word, '+');
        out += word;
      }
      return;
    }
    case EntryKind::kNumber:
      switch (below(5)) {
        case 0:
          out += std::to_string(below(1000000000));
          return;
        case 1:
          out += std::to_string(below(100));
          return;
        case 2:
          out += std::to_string(1 + below(2000));
          out += below(2) ? "-ый"_cp : "-го"_cp;
          return;
        case 3:
          // The decimals are not padded with zeros: draws of 7 and 5 give "7,5", not "7,005".
          out += std::to_string(below(100)) + "," + std::to_string(below(1000));
          return;
        default:
          // The numerator is 1 to 9 and the denominator 2 to 10, so it is never zero.
          out += std::to_string(1 + below(9)) + "/" + std::to_string(2 + below(9));
          out += "_";
          append_word(out);
          return;
      }
    case EntryKind::kAbbreviation:
      out += kAbbreviations[below(std::size(kAbbreviations))];
      return;
    case EntryKind::kLoanword:
      out += kLoanwords[below(std::size(kLoanwords))];
      return;
    case EntryKind::kSeveralStresses:
      append_word(out);
      out += '_';
      out += kWords[below(std::size(kWords))];
      out += "_до+ма"_cp;
      return;
  }
}

}  // namespace bench
