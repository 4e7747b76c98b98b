// What a word of running text is, told from its letters alone: the tests the
// context rules of the homographs (phonetize/text/homographs.h) ask of the
// words around one.
//
// Russian shows much of a word's grammar in its ending, and the words that
// stand next to a homograph are mostly the frequent ones: prepositions,
// pronouns, numbers, verbs and adjectives with regular endings.  Each test
// is a named table of words or endings below; none needs a dictionary, so
// each is a guess that the rules only trust where it is rarely wrong (the
// measured figures are in the README, "Homographs in running text").
//
// A word is lower-case Windows-1251 letters (a hyphen inside stays) without
// stress marks.
#pragma once

#include <span>
#include <string_view>

namespace phonetize::text {

// A word in the table, or a word that ends in one of the endings.
bool is_one_of(std::string_view word, std::span<const std::string_view> words);
bool ends_in_one_of(std::string_view word, std::span<const std::string_view> endings);

// Any preposition ("в", "на", "из-за", "около").
bool is_preposition(std::string_view word);
// A preposition that governs the genitive only ("из", "от", "для", "без",
// "у", "около"): the noun after it is in the genitive.
bool is_genitive_preposition(std::string_view word);
// "два", "две", "три", "четыре", "оба", "обе", "полтора": the noun after
// them takes the counting form, the genitive singular ("две беды+").
bool is_two_to_four(std::string_view word);
// A verb in the plural: present "-ют", "-ят", "-ут", "-ат" (and "-ются",
// "-ятся", …), past "-ли", "-лись".
bool is_plural_verb(std::string_view word);
// An infinitive: "-ть", "-ти", "-чь", "-ться", "-тись".
bool is_infinitive(std::string_view word);
// An adjective or participle in the plural nominative ("-ые", "-ие") or a
// plural determiner ("эти", "мои", "наши", "такие").
bool is_plural_adjective(std::string_view word);
// An adjective in the genitive singular ("-ого", "-его": "родительского").
bool is_genitive_adjective(std::string_view word);
// A plural pronoun that a following "все" agrees with ("мы", "вы", "они").
bool is_plural_pronoun(std::string_view word);

}  // namespace phonetize::text
