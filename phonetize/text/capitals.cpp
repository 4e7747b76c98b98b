#include "phonetize/text/capitals.h"

#include "phonetize/rules/normalisation.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/text/acronyms.h"

namespace phonetize::text {
namespace {

bool is_stress_mark(char c) { return c == '+' || c == '\\'; }

// The consonants of the shape rule: "й" and the two signs make no cluster.
constexpr LetterClass kClusterConsonants{"пбтдкгвфсзрмнлхцжшщч"_cp};

bool is_cluster_consonant(char c) { return kClusterConsonants.has(c); }

bool has_vowel(std::string_view form) {
  for (const char c : form) {
    if (kVowelLetters.has(c)) return true;
  }
  return false;
}

// The shape of a word rather than of an abbreviation, in lower case.
bool shaped_like_a_word(std::string_view form) {
  const std::size_t n = form.size();
  if (n < 4 || !has_vowel(form)) return false;
  if (is_cluster_consonant(form[0]) && is_cluster_consonant(form[1])) return false;
  if (is_cluster_consonant(form[n - 2]) && is_cluster_consonant(form[n - 1])) return false;
  std::size_t run = 0;
  for (const char c : form) {
    run = is_cluster_consonant(c) ? run + 1 : 0;
    if (run == 3) return false;
  }
  return true;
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
    if (is_stress_mark(c)) continue;
    if (!kCapitalLetters.has(c)) return false;
    ++letters;
  }
  return letters >= 2;
}

void read_capitals(std::string_view part, const CapitalsContext& context, std::string& out,
                   std::string& scratch) {
  scratch.clear();
  bool marked = false;
  for (const char c : part) {
    if (is_stress_mark(c)) {
      marked = true;
    } else {
      scratch += to_lower_case(c);
    }
  }
  const std::string_view form = scratch;
  if (marked || held_by(context.stress_lexicon, form)) {
    out += part;
  } else if (const auto acronym = acronym_said_as_word(form)) {
    out += *acronym;
  } else if (context.capitals_line ? has_vowel(form) : shaped_like_a_word(form)) {
    out += part;
  } else {
    spell_out(part, out);
  }
}

}  // namespace phonetize::text
