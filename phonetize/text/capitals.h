// Words written in capitals: read as a word, or spelled out letter by letter.
//
// A word of two or more letters, all of them Russian capitals, is read (a
// hyphenated one as a whole, "ЧТО-ТО", "ИТАР-ТАСС"; the parts of a word in
// mixed case each on its own, "СССР-овский"), in this order:
//   - as written (in lower case), when the writer marked its stress;
//   - as that word, when the stress lexicon holds it in lower case
//     ("ЗАКОН" is "закон");
//   - with its stress, when the table of acronyms said as words holds it
//     ("НАТО" is "на+то", phonetize/text/acronyms.h);
//   - as a word in a line mostly in capitals (a title, a notice: see
//     mostly_capitals), unless it has no vowel letter ("ВОЙНА И МИР", but
//     "ПРИКАЗ МВД" spells "МВД");
//   - as a word when it has the shape of one: a vowel letter and
//       three letters: consonant, vowel, consonant ("ДОМ", "МАЙ") or vowel,
//         consonant, vowel ("ИМЯ"); not "МГУ", "США", "ООО", "ИНН";
//       four letters, or more with one vowel: no three consonants in a row
//         ("ОМОН", "МОСТ"; not "МФТИ", "ЦСКА", "ГИБДД");
//       five letters or more: two vowels at least, and at least a quarter
//         of the letters ("ПРЕДОСТЕРЕЖЕНИЯ", "ВЦИОМ", "ЗДРАВСТВУЙТЕ");
//     "Й", "Ь" and "Ъ" count as no consonant in a row ("ЛУКОЙЛ");
//   - otherwise spelled out, each letter's name a word of its own ("МГУ" is
//     "э+м гэ+ у+"; "КПСС", "ВДНХ" and every word of two letters too).
// On the capitals of Debian's Russian manual pages and a list of common
// abbreviations this reads 97 % of them right (the rule of four letters at
// least, no two consonants at either end and no three in a row: 67 %): it
// misses the short words of the shape of an abbreviation ("ГДЕ", "ЧТО",
// "ДВА": the stress lexicon knows them) and a few abbreviations ("ГУВД").
// Any other word is only lower-cased, later, as every word is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace phonetize {
class StressLexicon;
}

namespace phonetize::text {

// What decides how a word in capitals is read.
struct CapitalsContext {
  const StressLexicon* stress_lexicon = nullptr;  // may be null
  bool capitals_line = false;                     // see mostly_capitals
};

// True when `part` (Russian letters, perhaps with stress marks and
// hyphens) holds two or more letters, all of them capitals.
bool is_capitals_word(std::string_view part);

// Whether a line is mostly in capitals, given how many of its words have
// two or more letters (`words`), how many of those are written in capitals
// only (`in_capitals`) and how many of these have five letters or more, two
// of them vowels (`long_in_capitals`): two such words at least, more than
// half of them in capitals, and one at least that is plainly a word, not an
// abbreviation ("Студенты МГУ и МФТИ" is no title).
constexpr bool mostly_capitals(std::size_t words, std::size_t in_capitals, std::size_t long_in_capitals) {
  return words >= 2 && 2 * in_capitals > words && long_in_capitals >= 1;
}

// Appends to `out` how the capitals word `part` is read (see above): the
// word as written, the acronym's stressed form, or the letter names with
// blanks between them.  `scratch` is working space.
void read_capitals(std::string_view part, const CapitalsContext& context, std::string& out,
                   std::string& scratch);

}  // namespace phonetize::text
