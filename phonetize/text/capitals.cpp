/*
 * Sorts words in capitals into those passed on as words and those turned into letter names.
 * is_capitals_word is the gate; read_capitals then runs its tests on a lower-cased copy, and the
 * first that holds decides what is appended.
 */
#include "phonetize/text/capitals.h"

#include "phonetize/rules/normalisation.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/text/acronyms.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {
namespace {

// The consonants of the shape rule: "й" and the two signs make no cluster.
constexpr LetterClass kClusterConsonants{"пбтдкгвфсзрмнлхцжшщч"_cp};

bool is_cluster_consonant(char c) { return kClusterConsonants.has(c); }

bool has_vowel(std::string_view form) {
  for (const char c : form) {
    if (kVowelLetters.has(c)) return true;
  }
  return false;
}

bool three_consonants_in_a_row(std::string_view form) {
  std::size_t run = 0;
  for (const char c : form) {
    run = is_cluster_consonant(c) ? run + 1 : 0;
    if (run == 3) return true;
  }
  return false;
}

bool is_vowel(char c) { return kVowelLetters.has(c); }

// The shape of a word rather than of an abbreviation, in lower case (see
// capitals.h).
bool shaped_like_a_word(std::string_view form) {
  std::size_t vowels = 0;
  for (const char c : form) vowels += is_vowel(c) ? 1 : 0;
  const std::size_t n = form.size();
  // Leaving here below three letters also keeps form[1] and form[2] in range.
  if (vowels == 0 || n < 3) return false;
  if (n == 3) {
    // Consonant, vowel, consonant ("дом", "май") or vowel, consonant, vowel ("имя").
    const bool middle_vowel = is_vowel(form[1]);
    // Both ends must differ in kind from the middle: "сша" fails, as "с" and "ш" are both no
    // vowels.
    return is_vowel(form[0]) == !middle_vowel && is_vowel(form[2]) == !middle_vowel;
  }
  // One vowel in five letters or more could not pass the quarter test below, so "спорт" is judged
  // by its clusters.
  if (n == 4 || vowels == 1) return !three_consonants_in_a_row(form);
  // "здравствуйте" just passes: 4 * 3 vowels against 12 letters.
  return 4 * vowels >= n;
}

bool held_by(const StressLexicon* lexicon, std::string_view form) {
  return lexicon != nullptr && lexicon->find(form).kind != StressLexicon::Stress::Kind::kAbsent;
}

void spell_out(std::string_view part, std::string& out) {
  for (const char c : part) {
    const std::string_view name = letter_name(c);
    if (name.empty()) continue;
    out += ' ';
    out += name;
    out += ' ';
  }
}

}  // namespace

bool is_capitals_word(std::string_view part) {
  std::size_t letters = 0;
  for (const char c : part) {
    // Marks and hyphens neither count nor disqualify.
    if (is_stress_mark(c) || c == '-') continue;
    if (!kCapitalLetters.has(c)) return false;
    ++letters;
  }
  return letters >= 2;
}

void read_capitals(std::string_view part, const CapitalsContext& context, std::string& out,
                   std::string& scratch) {
  // `part` and `out` must not share storage with `scratch`, which is overwritten here and viewed
  // by `form` below.
  scratch.clear();
  bool marked = false;
  for (const char c : part) {
    if (is_stress_mark(c)) {
      marked = true;
    } else if (c != '-') {
      scratch += to_lower_case(c);
    }
  }
  const std::string_view form = scratch;
  // A marked word skips the lexicon lookup; a null lexicon holds nothing.
  if (marked || held_by(context.stress_lexicon, form)) {
    out += part;
  } else if (const auto acronym = acronym_said_as_word(form)) {
    out += *acronym;
  } else if (context.capitals_line ? has_vowel(form) : shaped_like_a_word(form)) {
    // In a capitals line one vowel is enough, so "США" is kept there but spelled out elsewhere.
    out += part;
  } else {
    spell_out(part, out);
  }
}

}  // namespace phonetize::text
