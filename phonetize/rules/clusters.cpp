#include "phonetize/rules/clusters.h"

#include <array>
#include <initializer_list>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

// Words that keep the "т" of "стл": стла+ть, истле+ть, костля+вый.
constexpr std::array kStlKeepsT = {"стла+т"_cp, "истле+"_cp, "костля+"_cp};

// "вств" loses its first "в" only in чу+вство and здра+вствуй.
constexpr std::array kVstvLosesV = {"чу+вств"_cp, "здра+вств"_cp};

// "что" read "што": the pronoun alone, with a glued preposition, or with an
// enclitic; "*" marks the edge of the phonetic word.
constexpr std::array kChtoReadShto = {
    "*начто+"_cp, "*обочто+"_cp, "*подочто+"_cp,  "*зачто+"_cp, "*вочто+"_cp, "*прочто+"_cp,
    "*черезчто+"_cp, "что+же*"_cp, "что+ли*"_cp, "что+бы*"_cp, "*что+"_cp,
};

// Words in which "чн" is read "шн".
constexpr std::array kChnReadShn = {
    "ску+чн"_cp,   "*коне+чно"_cp, "пустя+чн"_cp, "наро+чно"_cp,
    "яи+чниц"_cp,  "горчи+чн"_cp,  "скворе+чн"_cp, "оче+чн"_cp,
};

// Words in which "ться" is not the reflexive ending.
constexpr std::array kTsyaNotReflexive = {"пя+ться"_cp, "отме+ться"_cp};

// The first two letters of every cluster the rules below look for ("ть" of
// "ться" included).  A word that holds none of these pairs is left as it is
// by every rule, and one indexed pass tells.
constexpr PatternList kClusterStarts(std::array{
    "ст"_cp, "зд"_cp, "рд"_cp, "лн"_cp, "вс"_cp, "гк"_cp, "гч"_cp, "чт"_cp, "чн"_cp,
    "дц"_cp, "тц"_cp, "дч"_cp, "тч"_cp, "дс"_cp, "тс"_cp, "ть"_cp, "сч"_cp, "зч"_cp,
    "жч"_cp, "сш"_cp, "зш"_cp, "зж"_cp, "сж"_cp, "сщ"_cp, "зщ"_cp,
});

// The first occurrence of the first of `clusters` that occurs at all.
std::size_t find_first_of_clusters(std::string_view word, std::initializer_list<std::string_view> clusters) {
  for (const auto cluster : clusters) {
    if (const auto at = find(word, cluster); at != npos) return at;
  }
  return npos;
}

// Removes the `letter`-th character (0-based) of the cluster found at `at`.
void drop_letter(std::string& word, std::size_t at, std::size_t letter) {
  if (at != npos) remove_chars(word, at + letter);
}

// Overwrites the `letter`-th character of the cluster found at `at`.
void set_letter(std::string& word, std::size_t at, std::size_t letter, char c) {
  if (at != npos) word[at + letter] = c;
}

// дс/тс before a consonant become "ц": де+тский → де+цкий.  Only the first
// pair is tested; one before a vowel (отсы+пать) keeps its letters.
void merge_ts_into_ts_affricate(std::string& word) {
  const auto at = find_first_of_clusters(word, {"дс"_cp, "тс"_cp});
  if (at == npos || at + 2 >= word.size() || !is_one_of(word[at + 2], kPairedConsonants)) return;
  word[at] = "ц"_ch;
  remove_chars(word, at + 1);
}

// True when the word proper ends right at `end`: the text there begins with
// the word-end marker ("*", or the glued enclitic and "*").
bool ends_word_proper(std::string_view word, std::size_t end, std::string_view word_end_marker) {
  return word.substr(end).starts_with(word_end_marker);
}

// The reflexive ending "тся" / "ться" is read "ца"; the "*" written over its
// last letters closes the transcription, and a glued enclitic ends up behind it.
void rewrite_reflexive_ending(std::string& word, std::string_view word_end_marker) {
  if (const auto at = find(word, "тся"_cp); at != npos && ends_word_proper(word, at + 3, word_end_marker)) {
    word.replace(at, 3, "ца*"_cp);
  }
  if (const auto at = find(word, "ться"_cp);
      at != npos && ends_word_proper(word, at + 4, word_end_marker) && !contains_any(word, kTsyaNotReflexive)) {
    word.replace(at, 4, "ца**"_cp);
  }
}

}  // namespace

void simplify_consonant_clusters(std::string& word, std::string_view word_end_marker) {
  if (!kClusterStarts.first_occurring(word)) return;

  // Unpronounced middle consonants.
  drop_letter(word, find(word, "стн"_cp), 1);                        // ме+стный
  drop_letter(word, find(word, "здн"_cp), 1);                        // по+здно
  if (const auto at = find(word, "стл"_cp); at != npos && !contains_any(word, kStlKeepsT)) {
    drop_letter(word, at, 1);  // счастли+вый
  }
  drop_letter(word, find(word, "рдц"_cp), 1);                        // се+рдце
  drop_letter(word, find(word, "рдч"_cp), 1);
  drop_letter(word, find(word, "лнц"_cp), 0);                        // со+лнце
  if (const auto at = find(word, "вств"_cp); at != npos && contains_any(word, kVstvLosesV)) {
    drop_letter(word, at, 0);  // чу+вство
  }

  // "г" before "к" and "ч" is read "х": ле+гкий, мя+гче.
  set_letter(word, find(word, "гк"_cp), 0, "х"_ch);
  set_letter(word, find(word, "гч"_cp), 0, "х"_ch);

  // "ч" read "ш".
  if (const auto at = find(word, "чт"_cp); at != npos && contains_any(word, kChtoReadShto)) {
    set_letter(word, at, 0, "ш"_ch);
  }
  if (const auto at = find(word, "чн"_cp); at != npos && contains_any(word, kChnReadShn)) {
    set_letter(word, at, 0, "ш"_ch);
  }

  // Dental stops merge with a following affricate: отца+ → оцца+, отчёт → оччёт.
  set_letter(word, find_first_of_clusters(word, {"дц"_cp, "тц"_cp}), 0, "ц"_ch);
  set_letter(word, find_first_of_clusters(word, {"дч"_cp, "тч"_cp}), 0, "ч"_ch);
  merge_ts_into_ts_affricate(word);
  rewrite_reflexive_ending(word, word_end_marker);

  // Long hissing consonants: сча+стье → ща+стье, мужчи+на → мущи+на.
  if (const auto at = find_first_of_clusters(word, {"сч"_cp, "зч"_cp, "жч"_cp}); at != npos) {
    word[at + 1] = "щ"_ch;
    remove_chars(word, at);
  }
  if (const auto at = find(word, "стч"_cp); at != npos) {
    word[at + 2] = "щ"_ch;
    remove_chars(word, at, 2);
  }
  set_letter(word, find_first_of_clusters(word, {"сш"_cp, "зш"_cp}), 0, "ш"_ch);  // сши+ть
  set_letter(word, find_first_of_clusters(word, {"зж"_cp, "сж"_cp}), 0, "ж"_ch);  // сжечь
  set_letter(word, find_first_of_clusters(word, {"сщ"_cp, "зщ"_cp}), 0, "щ"_ch);  // исщипа+ть
}

}  // namespace phonetize
