// The phones of the Russian phonetic notation as dictionaries hold them, and
// their fixed ASCII names.
//
// A phone of the notation is one letter with the marks glued to it: a vowel,
// bare or stressed ("а", "а+"); a consonant, hard or soft ("т", "т'"); the two
// markers "1" (after a word-final "у" reduced before an unstressed word) and
// "2" (in the particle "ну"); and the silence "sil".  The vowels are the six
// full vowels "а о у э ы и", the reduced "ъ" (after a hard consonant) and "ь"
// (after a soft one), and "|", the "ё" of stored number words ("четв|+рт").
// The consonants are "п б т д к г в ф с з р м н л х ц ж ш щ ч й".  Every
// combination is a phone of the set, although the transcriber writes "о",
// "г", "ф" only bare or stressed, "ч", "щ", "й" only soft and "ц", "ж", "ш"
// only hard.
//
// ASCII names.  A letter's Latin spelling, "J" after it for a soft consonant,
// "1" after it for a stressed vowel:
//
//   а A   о O   у U   э E   ы Y   и I   ъ AX   ь IX   | YO
//   п P   б B   т T   д D   к K   г G   в V    ф F    с S   з Z   р R
//   м M   н N   л L   х KH  ц TS  ж ZH  ш SH   щ SCH  ч CH  й J
//   1 ONE   2 TWO   sil sil
//
// so "а+" is "A1", "т'" is "TJ", "щ'" is "SCHJ" and "й'" is "JJ".  The names
// are capital letters and digits, begin with a letter, differ from each
// other also when case is ignored, and none of them begins with "X": a phone
// outside the set is spelled "X" followed by two capital hexadecimal digits
// for each of its Windows-1251 bytes ("," is "X2C").  Both spellings read
// back to the very phone.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace phone_set {

enum class Kind { kVowel, kConsonant, kMarker, kSilence };

struct Phone {
  std::string_view name;   // Windows-1251, as a dictionary holds it
  std::string_view ascii;  // its ASCII name
  Kind kind;
  bool stressed = false;  // a vowel with "+"
  bool soft = false;      // a consonant with "'"
};

// Every phone of the set: the vowels, each bare and then stressed; the
// consonants, each hard and then soft; the markers; the silence.
std::span<const Phone> inventory();
inline constexpr std::size_t kInventorySize = 63;

// The phone of that name (Windows-1251) or of that ASCII name.
const Phone* find(std::string_view name);
const Phone* find_ascii(std::string_view ascii);

// The silence phone of the dictionaries.
inline constexpr std::string_view kSilence = "sil";

// Appends the ASCII name of any phone: its name from the table, or the "X"
// escape of its bytes for a phone outside the set.
void append_ascii(std::string_view name, std::string& out);

// Reads an ASCII name back into the phone (Windows-1251); nothing for a name
// that is neither in the table nor a well-formed escape.
std::optional<std::string> from_ascii(std::string_view ascii);

// How a program spells phones in its outputs.
enum class Spelling { kNotation, kAscii };

// "ascii" (any case).
std::optional<Spelling> parse_spelling(std::string_view name);

}  // namespace phone_set
