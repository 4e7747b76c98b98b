// "ё" and its spellings with "е".  Russian print writes "е" for "ё" in most
// words ("елка", "еще", "идет"), and the voice lexicon does too; a word
// with "ё" is stressed on it, except in compounds whose first part has it
// ("трёхэта+жный", "четырёхуго+льник").
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1251.h"

namespace stresslex {

using namespace cp1251::literals;

// The byte indices of the "ё" of `letters` (Windows-1251, lower case).
std::vector<std::size_t> yo_positions(std::string_view letters);

// The letters with every "ё" written "е".
std::string ye_spelling(std::string_view letters);

// True when `ye` is `yo` with some or all of its "ё" written "е", and
// differs from it.
bool spells_with_ye(std::string_view yo, std::string_view ye);

// First parts of compounds whose "ё" is not the word's stress: the numerals
// of "трёхэтажный", "четырёхугольник".  (A compound with two "ё" has its
// stress on the second: "трёхколё+сный", "жёсткозакреплё+нный".)
inline constexpr std::string_view kUnstressedYoFirstParts[] = {"трёх"_cp, "четырёх"_cp};

// First parts of the compounds whose second parts the dictionaries stress
// where a compound of kUnstressedYoFirstParts has its stress: "двухэта+жный"
// tells the stress of "трёхэтажный".
inline constexpr std::string_view kRelativeFirstParts[] = {
    "двух"_cp, "трех"_cp, "трёх"_cp, "четырех"_cp, "четырёх"_cp, "пяти"_cp, "много"_cp, "одно"_cp,
};

// Frequent words whose "е" spelling spells a word with "ё" stressed in the
// same place, which no source tells apart from it: the dictd dictionary
// gives neither, and the voice lexicon writes "е" for "ё" ("се+ла" for
// "сёла" or for "се+ла" of "сесть").  Where a word with "ё" has their
// spelling, they are written too, as words of their own.
inline constexpr std::string_view kWordsBesideTheirYoSpelling[] = {
    "се+л"_cp, "се+ла"_cp, "осе+л"_cp, "сле+з"_cp,
};

// The stress of a form with "ё" that no dictionary gives: its "ё", or the
// last of several; for a compound of kUnstressedYoFirstParts, the stress of
// the first relative (kRelativeFirstParts and the same second part) for
// which `stress_of` gives one (a byte index; npos where the dictionaries do
// not give the form with one stress).  npos for a compound without such a
// relative.
std::size_t word_list_stress(const std::string& letters,
                             const std::function<std::size_t(const std::string&)>& stress_of);

}  // namespace stresslex
