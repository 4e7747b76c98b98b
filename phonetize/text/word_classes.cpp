#include "phonetize/text/word_classes.h"

#include <algorithm>

#include "common/cp1251.h"

namespace phonetize::text {

using namespace cp1251::literals;

namespace {

// The prepositions that govern the genitive alone.
constexpr std::string_view kGenitivePrepositions[] = {
    "без"_cp,    "безо"_cp,  "для"_cp,    "до"_cp,    "из"_cp,     "изо"_cp,     "от"_cp,   "ото"_cp,
    "у"_cp,      "около"_cp, "возле"_cp,  "после"_cp, "кроме"_cp,  "вместо"_cp,  "среди"_cp, "из-за"_cp,
    "из-под"_cp, "ради"_cp,  "вокруг"_cp, "мимо"_cp,  "вдоль"_cp,  "внутри"_cp,  "напротив"_cp,
};

// The others: of the accusative, dative, instrumental and prepositional,
// and "с", which takes the genitive or the instrumental.
constexpr std::string_view kOtherPrepositions[] = {
    "в"_cp,    "во"_cp,  "на"_cp,   "за"_cp,   "к"_cp,     "ко"_cp,     "о"_cp,      "об"_cp,    "обо"_cp,
    "по"_cp,   "под"_cp, "подо"_cp, "над"_cp,  "надо"_cp,  "при"_cp,    "про"_cp,    "с"_cp,     "со"_cp,
    "через"_cp, "перед"_cp, "передо"_cp, "между"_cp, "сквозь"_cp, "против"_cp, "благодаря"_cp,
};

constexpr std::string_view kTwoToFour[] = {"два"_cp, "две"_cp, "три"_cp, "четыре"_cp,
                                           "оба"_cp, "обе"_cp, "полтора"_cp, "полторы"_cp};

// The endings of a verb in the plural, present and past, with and without
// the reflexive "-ся".
constexpr std::string_view kPluralVerbEndings[] = {
    "ют"_cp, "ят"_cp, "ут"_cp, "ат"_cp, "ются"_cp, "ятся"_cp, "утся"_cp, "атся"_cp, "ли"_cp, "лись"_cp,
};

constexpr std::string_view kInfinitiveEndings[] = {"ть"_cp, "ти"_cp, "чь"_cp, "ться"_cp, "тись"_cp};

constexpr std::string_view kPluralAdjectiveEndings[] = {"ые"_cp, "ие"_cp};
// Determiners of the plural that no ending shows.
constexpr std::string_view kPluralDeterminers[] = {"эти"_cp,  "те"_cp,   "мои"_cp,  "твои"_cp, "свои"_cp,
                                                   "наши"_cp, "ваши"_cp, "одни"_cp, "сами"_cp};
// The neuter nouns in "-ие" ("желание", "условие", "развитие"), which the
// adjectives in "-ние" ("последние", "ранние") do not end in.
constexpr std::string_view kNeuterNounEndings[] = {"ание"_cp, "ение"_cp, "яние"_cp, "тие"_cp,
                                                   "вие"_cp,  "лие"_cp,  "сие"_cp,  "рие"_cp};

constexpr std::string_view kGenitiveAdjectiveEndings[] = {"ого"_cp, "его"_cp};
// Pronouns in "-его" and "-ого" that are not adjectives.
constexpr std::string_view kNotGenitiveAdjectives[] = {"его"_cp, "него"_cp, "чего"_cp, "кого"_cp,
                                                       "ничего"_cp, "никого"_cp, "много"_cp, "строго"_cp};

constexpr std::string_view kPluralPronouns[] = {"мы"_cp, "вы"_cp, "они"_cp};

}  // namespace

bool is_one_of(std::string_view word, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool ends_in_one_of(std::string_view word, std::span<const std::string_view> endings) {
  return std::any_of(endings.begin(), endings.end(),
                     [word](std::string_view ending) { return word.size() > ending.size() && word.ends_with(ending); });
}

bool is_genitive_preposition(std::string_view word) { return is_one_of(word, kGenitivePrepositions); }

bool is_preposition(std::string_view word) {
  return is_genitive_preposition(word) || is_one_of(word, kOtherPrepositions);
}

bool is_two_to_four(std::string_view word) { return is_one_of(word, kTwoToFour); }

bool is_plural_verb(std::string_view word) { return ends_in_one_of(word, kPluralVerbEndings); }

bool is_infinitive(std::string_view word) { return ends_in_one_of(word, kInfinitiveEndings); }

bool is_plural_adjective(std::string_view word) {
  if (is_one_of(word, kPluralDeterminers)) return true;
  if (!ends_in_one_of(word, kPluralAdjectiveEndings)) return false;
  return !ends_in_one_of(word, kNeuterNounEndings);
}

bool is_genitive_adjective(std::string_view word) {
  return ends_in_one_of(word, kGenitiveAdjectiveEndings) && !is_one_of(word, kNotGenitiveAdjectives);
}

bool is_plural_pronoun(std::string_view word) { return is_one_of(word, kPluralPronouns); }

}  // namespace phonetize::text
