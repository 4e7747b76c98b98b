// Letters of other alphabets in Russian text.
//
// Latin letters that look like Cyrillic ones slip into Russian words typed
// on a Latin keyboard or recognised from print: "Всe" with a Latin "e" is
// "все".  Inside a word that holds Cyrillic letters they are read as the
// Cyrillic letters they look like.
//
// The other Cyrillic letters of the code page (Ukrainian, Belarusian,
// Serbian, Macedonian) have no place in the Russian alphabet the rules know:
// each is read as the Russian letters nearest to its sound ("і" as "и",
// "ї" as "йи", "љ" as "ль").
#pragma once

#include <string>
#include <string_view>

namespace phonetize::text {

// The Cyrillic letter a Latin letter looks like ("e" for "е", "H" for "Н"),
// or '\0' for a Latin letter that looks like none and for any other byte.
char cyrillic_look_alike(char latin);

bool has_latin_letter(std::string_view word);
bool has_cyrillic_letter(std::string_view word);
// True when every letter of `word` is a Latin look-alike (marks and hyphens
// aside) and it has at least one.
bool only_look_alikes(std::string_view word);

// Appends `word` to `out` with its Latin look-alikes read as Cyrillic
// letters; false (and `out` as far as it got) when the word holds a Latin
// letter that looks like no Cyrillic one.
bool append_with_look_alikes_read(std::string_view word, std::string& out);

// The lower-case Russian letters an other Cyrillic letter is read as; empty
// for a Russian letter and for any other byte.
std::string_view russian_reading(char other_cyrillic);

}  // namespace phonetize::text
