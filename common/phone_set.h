// The phones of the Russian phonetic notation as dictionaries hold them, and
// their fixed ASCII and IPA names: one table, the only place where a phone's
// spelling is made.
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
// for each of its Windows-1251 bytes ("," is "X2C").
//
// IPA names, in UTF-8.  A soft consonant is its hard form with "ʲ" after
// it, except where IPA has a letter of its own for the soft sound; the
// stressed vowel is its bare form with the stress mark "ˈ" before it (the
// mark stays inside the vowel's name, as "+" does in the notation, so every
// phone is still one name):
//
//   а a   о o   у u   э e   ы ɨ   и i   ъ ə   ь ɪ   | ɵ
//   п p pʲ   б b bʲ   т t tʲ   д d dʲ   к k kʲ   г ɡ ɡʲ   в v vʲ
//   ф f fʲ   с s sʲ   з z zʲ   р r rʲ   м m mʲ   н n nʲ   л ɫ lʲ
//   х x xʲ   ц t͡s t͡sʲ   ж ʐ ʑ   ш ʂ ɕ   щ ʂː ɕː   ч t͡ʂ t͡ɕ   й jˠ j
//   1 1   2 2   sil sil
//
// so "а+" is "ˈa", "т'" is "tʲ", "щ'" is "ɕː" and "й'" is "j".  The reduced
// "ъ" (after a hard consonant) is the schwa, the reduced "ь" (after a soft
// one) the near-close "ɪ"; the "ё" of number words is "ɵ", the [o] between
// soft consonants.  The hard forms that the transcriber never writes get
// names that still say what they would be: the hard "щ" and "ч" are the
// retroflex "ʂː" and "t͡ʂ", the hard "й" a velarised "jˠ".  The markers
// "1" and "2" keep their names: they mark the [u] before them and are no
// sound of IPA.  "ɡ" is the IPA letter U+0261, "ɫ" U+026B, the tie of the
// affricates U+0361, "ʲ" U+02B2, "ˈ" U+02C8, "ː" U+02D0, "ˠ" U+02E0.  No
// IPA name holds white space, a quote, a backslash, "+" or "-" (HTK reads
// them as they stand, in triphone names too), and none begins with "X":
// a phone outside the set is spelled by the same "X" escape as in ASCII.
//
// Every spelling reads back to the very phone.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/encoding.h"

namespace phone_set {

enum class Kind { kVowel, kConsonant, kMarker, kSilence };

struct Phone {
  std::string_view name;   // Windows-1251, as a dictionary holds it
  std::string_view ascii;  // its ASCII name
  std::string_view ipa;    // its IPA name (UTF-8)
  Kind kind;
  bool stressed = false;  // a vowel with "+"
  bool soft = false;      // a consonant with "'"
};

// Every phone of the set: the vowels, each bare and then stressed; the
// consonants, each hard and then soft; the markers; the silence.
std::span<const Phone> inventory();
inline constexpr std::size_t kInventorySize = 63;

// The phone of that name (Windows-1251), of that ASCII name or of that IPA
// name.
const Phone* find(std::string_view name);
const Phone* find_ascii(std::string_view ascii);
const Phone* find_ipa(std::string_view ipa);

// The silence phone of the dictionaries.
inline constexpr std::string_view kSilence = "sil";

// How a program spells phones in its outputs: by their names in the
// notation, by their ASCII names or by their IPA names.
enum class Spelling { kNotation, kAscii, kIpa };

// "notation" (the default, spelled out), "ascii" or "ipa" (any case).
std::optional<Spelling> parse_spelling(std::string_view name);

// Appends the spelling of any phone, given by its name in Windows-1251.  In
// the notation that is the name itself, byte for byte (whether in the set or
// not), converted to UTF-8 when `text` is UTF-8; in ASCII and IPA it is the
// name from the table, or the "X" escape of its bytes for a phone outside
// the set.  IPA names are UTF-8 whatever `text` is: they have no
// Windows-1251 form.
void spell(std::string_view phone, Spelling spelling, std::string& out,
           encoding::Encoding text = encoding::Encoding::kCp1251);
// The ASCII or IPA name of any phone (spell() for those two spellings).
void append_table_name(std::string_view phone, Spelling spelling, std::string& out);

// Inline: dictionaries and MLFs spell every phone in turn, nearly always in
// the notation.
inline void spell(std::string_view phone, Spelling spelling, std::string& out, encoding::Encoding text) {
  if (spelling != Spelling::kNotation) {
    append_table_name(phone, spelling, out);
  } else if (text == encoding::Encoding::kUtf8) {
    for (const char c : phone) encoding::append_utf8_of_cp1251(c, out);
  } else {
    out += phone;
  }
}
std::string spelled(std::string_view phone, Spelling spelling,
                    encoding::Encoding text = encoding::Encoding::kCp1251);

// Reads a spelled name back into the phone (Windows-1251); nothing for a
// name that is neither in the table nor a well-formed escape.  A name in the
// notation (Windows-1251) is the phone itself.
std::optional<std::string> read_spelled(std::string_view written, Spelling spelling);
std::optional<std::string> from_ascii(std::string_view ascii);
std::optional<std::string> from_ipa(std::string_view ipa);

}  // namespace phone_set
