/*
 * Holds the table of phones and translates between a phone's Windows-1251 name and its ASCII or
 * IPA spelling. Lookups by name go through an index built at compile time, while lookups by
 * spelling scan the table. A phone with no row is written as a hexadecimal escape; reading tries
 * the table first and then the escape. The tables are constant, so calls need no order and no
 * locking.
 */
#include "common/phone_set.h"

#include <array>
#include <cstdint>
#include <utility>

#include "common/cp1251.h"

namespace phone_set {
namespace {

using namespace cp1251::literals;

// The helpers set the kind and flags, so a row gives only its three spellings. The last two values
// are the stressed and soft flags, in the order of Phone's fields.
constexpr Phone vowel(std::string_view name, std::string_view ascii, std::string_view ipa, bool stressed = false) {
  return {name, ascii, ipa, Kind::kVowel, stressed, false};
}
constexpr Phone stressed(std::string_view name, std::string_view ascii, std::string_view ipa) {
  return vowel(name, ascii, ipa, true);
}
constexpr Phone consonant(std::string_view name, std::string_view ascii, std::string_view ipa, bool soft = false) {
  return {name, ascii, ipa, Kind::kConsonant, false, soft};
}
constexpr Phone soft(std::string_view name, std::string_view ascii, std::string_view ipa) {
  return consonant(name, ascii, ipa, true);
}

// The phone set with its three spellings: the notation's name, ASCII, IPA.
constexpr std::array kPhones = {
    vowel("а"_cp, "A", "a"),          stressed("а+"_cp, "A1", "ˈa"),
    vowel("о"_cp, "O", "o"),          stressed("о+"_cp, "O1", "ˈo"),
    vowel("у"_cp, "U", "u"),          stressed("у+"_cp, "U1", "ˈu"),
    vowel("э"_cp, "E", "e"),          stressed("э+"_cp, "E1", "ˈe"),
    vowel("ы"_cp, "Y", "ɨ"),          stressed("ы+"_cp, "Y1", "ˈɨ"),
    vowel("и"_cp, "I", "i"),          stressed("и+"_cp, "I1", "ˈi"),
    vowel("ъ"_cp, "AX", "ə"),         stressed("ъ+"_cp, "AX1", "ˈə"),
    vowel("ь"_cp, "IX", "ɪ"),         stressed("ь+"_cp, "IX1", "ˈɪ"),
    vowel("|", "YO", "ɵ"),            stressed("|+", "YO1", "ˈɵ"),

    consonant("п"_cp, "P", "p"),      soft("п'"_cp, "PJ", "pʲ"),
    consonant("б"_cp, "B", "b"),      soft("б'"_cp, "BJ", "bʲ"),
    consonant("т"_cp, "T", "t"),      soft("т'"_cp, "TJ", "tʲ"),
    consonant("д"_cp, "D", "d"),      soft("д'"_cp, "DJ", "dʲ"),
    consonant("к"_cp, "K", "k"),      soft("к'"_cp, "KJ", "kʲ"),
    consonant("г"_cp, "G", "ɡ"),      soft("г'"_cp, "GJ", "ɡʲ"),
    consonant("в"_cp, "V", "v"),      soft("в'"_cp, "VJ", "vʲ"),
    consonant("ф"_cp, "F", "f"),      soft("ф'"_cp, "FJ", "fʲ"),
    consonant("с"_cp, "S", "s"),      soft("с'"_cp, "SJ", "sʲ"),
    consonant("з"_cp, "Z", "z"),      soft("з'"_cp, "ZJ", "zʲ"),
    consonant("р"_cp, "R", "r"),      soft("р'"_cp, "RJ", "rʲ"),
    consonant("м"_cp, "M", "m"),      soft("м'"_cp, "MJ", "mʲ"),
    consonant("н"_cp, "N", "n"),      soft("н'"_cp, "NJ", "nʲ"),
    consonant("л"_cp, "L", "ɫ"),      soft("л'"_cp, "LJ", "lʲ"),
    consonant("х"_cp, "KH", "x"),     soft("х'"_cp, "KHJ", "xʲ"),
    consonant("ц"_cp, "TS", "t͡s"),   soft("ц'"_cp, "TSJ", "t͡sʲ"),
    consonant("ж"_cp, "ZH", "ʐ"),     soft("ж'"_cp, "ZHJ", "ʑ"),
    consonant("ш"_cp, "SH", "ʂ"),     soft("ш'"_cp, "SHJ", "ɕ"),
    consonant("щ"_cp, "SCH", "ʂː"),   soft("щ'"_cp, "SCHJ", "ɕː"),
    consonant("ч"_cp, "CH", "t͡ʂ"),   soft("ч'"_cp, "CHJ", "t͡ɕ"),
    consonant("й"_cp, "J", "jˠ"),     soft("й'"_cp, "JJ", "j"),

    Phone{"1", "ONE", "1", Kind::kMarker},
    Phone{"2", "TWO", "2", Kind::kMarker},
    Phone{kSilence, kSilence, kSilence, Kind::kSilence},
};

// Nine vowel pairs, twenty-one consonant pairs, two markers and the silence: 18 + 42 + 2 + 1 = 63.
// A row added or dropped must change kInventorySize too.
static_assert(kPhones.size() == kInventorySize);

// The position of every phone of one or two bytes, by its first byte and its
// mark (none, "'" or "+"): position + 1, or 0 for none.
constexpr std::size_t mark_slot(char mark) { return mark == '\'' ? 1 : mark == '+' ? 2 : 3; }

// Each first byte owns three consecutive slots. Bare "|" is byte 124 at position 16, so slot 372
// holds 17, and "|+" puts 18 in slot 374. Position + 1 must fit in eight bits, which 63 rows do.
constexpr auto kShortIndex = [] {
  std::array<std::uint8_t, 256 * 3> index{};
  for (std::size_t i = 0; i < kPhones.size(); ++i) {
    const std::string_view name = kPhones[i].name;
    // Only the silence has a longer name; find() compares it separately.
    if (name.size() > 2) continue;
    const std::size_t mark = name.size() == 1 ? 0 : mark_slot(name[1]);
    index[static_cast<unsigned char>(name[0]) * 3 + mark] = static_cast<std::uint8_t>(i + 1);
  }
  return index;
}();

constexpr char kEscape = 'X';
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Takes capital digits only, so "X2c" is no escape and an escaped name has one written form.
int hex_value(char c) {
  const auto at = kHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The escape of a phone outside the set: "X" and two hexadecimal digits per
// byte.
void append_escape(std::string_view name, std::string& out) {
  out += kEscape;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 15];
  }
}

// The phone of a well-formed escape; an escape stands only for a phone
// outside the table.
std::optional<std::string> read_escape(std::string_view written) {
  // The length must be odd: "X" and whole pairs, at least one. That also keeps written[i + 1]
  // inside the text in the loop below.
  if (written.size() < 3 || written.front() != kEscape || written.size() % 2 == 0) return std::nullopt;
  std::string name;
  for (std::size_t i = 1; i < written.size(); i += 2) {
    const int high = hex_value(written[i]);
    const int low = hex_value(written[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
  }
  // "X31" decodes to "1", which has a row of its own, so it is refused and the phone keeps a
  // single spelling.
  if (find(name) != nullptr) return std::nullopt;
  return name;
}

// The names --phones takes.
constexpr std::array<std::pair<Spelling, std::string_view>, 3> kSpellingNames = {{
    {Spelling::kNotation, "notation"},
    {Spelling::kAscii, "ascii"},
    {Spelling::kIpa, "ipa"},
}};

// Folds only A to Z, and only in `text`; `lower` must already be in lower case.
bool equal_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const Phone> inventory() { return kPhones; }

const Phone* find(std::string_view name) {
  // Any other second byte must be turned away here: its mark would be 3, which lands on the bare
  // slot of the next first byte, or past the array for byte 255. An empty name falls through to
  // the silence test and finds nothing.
  if (name.size() == 1 || (name.size() == 2 && mark_slot(name[1]) < 3)) {
    const std::size_t mark = name.size() == 1 ? 0 : mark_slot(name[1]);
    const auto slot = kShortIndex[static_cast<unsigned char>(name[0]) * 3 + mark];
    return slot == 0 ? nullptr : &kPhones[slot - 1];
  }
  // Relies on the silence being the last row.
  return name == kSilence ? &kPhones.back() : nullptr;
}

const Phone* find_ascii(std::string_view ascii) {
  for (const Phone& phone : kPhones) {
    if (phone.ascii == ascii) return &phone;
  }
  return nullptr;
}

// Compares UTF-8 bytes exactly, so a Latin "g" does not find the phone spelled with U+0261.
const Phone* find_ipa(std::string_view ipa) {
  for (const Phone& phone : kPhones) {
    if (phone.ipa == ipa) return &phone;
  }
  return nullptr;
}

std::optional<Spelling> parse_spelling(std::string_view name) {
  for (const auto& [spelling, known] : kSpellingNames) {
    if (equal_ignoring_case(name, known)) return spelling;
  }
  return std::nullopt;
}

// Any spelling but kAscii yields the IPA name, even kNotation; spell() handles the notation itself
// and comes here for the other two.
void append_table_name(std::string_view phone, Spelling spelling, std::string& out) {
  if (const Phone* known = find(phone)) {
    out += spelling == Spelling::kAscii ? known->ascii : known->ipa;
    return;
  }
  append_escape(phone, out);
}

std::string spelled(std::string_view phone, Spelling spelling, encoding::Encoding text) {
  std::string out;
  spell(phone, spelling, out, text);
  return out;
}

std::optional<std::string> read_spelled(std::string_view written, Spelling spelling) {
  switch (spelling) {
    case Spelling::kAscii:
      return from_ascii(written);
    case Spelling::kIpa:
      return from_ipa(written);
    // No lookup is made, so unlike the other two spellings this one never yields nullopt.
    case Spelling::kNotation:
      break;
  }
  return std::string(written);
}

// "TJ" is found in the table; "X2C" has no row there and is decoded to ",".
std::optional<std::string> from_ascii(std::string_view ascii) {
  if (const Phone* phone = find_ascii(ascii)) return std::string(phone->name);
  return read_escape(ascii);
}

std::optional<std::string> from_ipa(std::string_view ipa) {
  if (const Phone* phone = find_ipa(ipa)) return std::string(phone->name);
  return read_escape(ipa);
}

}  // namespace phone_set
