#include "common/phone_set.h"

#include <array>
#include <cstdint>

#include "common/cp1251.h"

namespace phone_set {
namespace {

using namespace cp1251::literals;

constexpr Phone vowel(std::string_view name, std::string_view ascii, bool stressed = false) {
  return {name, ascii, Kind::kVowel, stressed, false};
}
constexpr Phone stressed(std::string_view name, std::string_view ascii) { return vowel(name, ascii, true); }
constexpr Phone consonant(std::string_view name, std::string_view ascii, bool soft = false) {
  return {name, ascii, Kind::kConsonant, false, soft};
}
constexpr Phone soft(std::string_view name, std::string_view ascii) { return consonant(name, ascii, true); }

constexpr std::array kPhones = {
    vowel("а"_cp, "A"),        stressed("а+"_cp, "A1"),   vowel("о"_cp, "O"),        stressed("о+"_cp, "O1"),
    vowel("у"_cp, "U"),        stressed("у+"_cp, "U1"),   vowel("э"_cp, "E"),        stressed("э+"_cp, "E1"),
    vowel("ы"_cp, "Y"),        stressed("ы+"_cp, "Y1"),   vowel("и"_cp, "I"),        stressed("и+"_cp, "I1"),
    vowel("ъ"_cp, "AX"),       stressed("ъ+"_cp, "AX1"),  vowel("ь"_cp, "IX"),       stressed("ь+"_cp, "IX1"),
    vowel("|", "YO"),          stressed("|+", "YO1"),

    consonant("п"_cp, "P"),    soft("п'"_cp, "PJ"),       consonant("б"_cp, "B"),    soft("б'"_cp, "BJ"),
    consonant("т"_cp, "T"),    soft("т'"_cp, "TJ"),       consonant("д"_cp, "D"),    soft("д'"_cp, "DJ"),
    consonant("к"_cp, "K"),    soft("к'"_cp, "KJ"),       consonant("г"_cp, "G"),    soft("г'"_cp, "GJ"),
    consonant("в"_cp, "V"),    soft("в'"_cp, "VJ"),       consonant("ф"_cp, "F"),    soft("ф'"_cp, "FJ"),
    consonant("с"_cp, "S"),    soft("с'"_cp, "SJ"),       consonant("з"_cp, "Z"),    soft("з'"_cp, "ZJ"),
    consonant("р"_cp, "R"),    soft("р'"_cp, "RJ"),       consonant("м"_cp, "M"),    soft("м'"_cp, "MJ"),
    consonant("н"_cp, "N"),    soft("н'"_cp, "NJ"),       consonant("л"_cp, "L"),    soft("л'"_cp, "LJ"),
    consonant("х"_cp, "KH"),   soft("х'"_cp, "KHJ"),      consonant("ц"_cp, "TS"),   soft("ц'"_cp, "TSJ"),
    consonant("ж"_cp, "ZH"),   soft("ж'"_cp, "ZHJ"),      consonant("ш"_cp, "SH"),   soft("ш'"_cp, "SHJ"),
    consonant("щ"_cp, "SCH"),  soft("щ'"_cp, "SCHJ"),     consonant("ч"_cp, "CH"),   soft("ч'"_cp, "CHJ"),
    consonant("й"_cp, "J"),    soft("й'"_cp, "JJ"),

    Phone{"1", "ONE", Kind::kMarker},
    Phone{"2", "TWO", Kind::kMarker},
    Phone{kSilence, kSilence, Kind::kSilence},
};

static_assert(kPhones.size() == kInventorySize);

// The position of every phone of one or two bytes, by its first byte and its
// mark (none, "'" or "+"): position + 1, or 0 for none.
constexpr std::size_t mark_slot(char mark) { return mark == '\'' ? 1 : mark == '+' ? 2 : 3; }

constexpr auto kShortIndex = [] {
  std::array<std::uint8_t, 256 * 3> index{};
  for (std::size_t i = 0; i < kPhones.size(); ++i) {
    const std::string_view name = kPhones[i].name;
    if (name.size() > 2) continue;
    const std::size_t mark = name.size() == 1 ? 0 : mark_slot(name[1]);
    index[static_cast<unsigned char>(name[0]) * 3 + mark] = static_cast<std::uint8_t>(i + 1);
  }
  return index;
}();

constexpr char kEscape = 'X';
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

int hex_value(char c) {
  const auto at = kHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::span<const Phone> inventory() { return kPhones; }

const Phone* find(std::string_view name) {
  if (name.size() == 1 || (name.size() == 2 && mark_slot(name[1]) < 3)) {
    const std::size_t mark = name.size() == 1 ? 0 : mark_slot(name[1]);
    const auto slot = kShortIndex[static_cast<unsigned char>(name[0]) * 3 + mark];
    return slot == 0 ? nullptr : &kPhones[slot - 1];
  }
  return name == kSilence ? &kPhones.back() : nullptr;
}

const Phone* find_ascii(std::string_view ascii) {
  for (const Phone& phone : kPhones) {
    if (phone.ascii == ascii) return &phone;
  }
  return nullptr;
}

void append_ascii(std::string_view name, std::string& out) {
  if (const Phone* phone = find(name)) {
    out += phone->ascii;
    return;
  }
  out += kEscape;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 15];
  }
}

std::optional<std::string> from_ascii(std::string_view ascii) {
  if (const Phone* phone = find_ascii(ascii)) return std::string(phone->name);
  if (ascii.size() < 3 || ascii.front() != kEscape || ascii.size() % 2 == 0) return std::nullopt;
  std::string name;
  for (std::size_t i = 1; i < ascii.size(); i += 2) {
    const int high = hex_value(ascii[i]);
    const int low = hex_value(ascii[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
  }
  // An escape stands only for a phone outside the table.
  if (find(name) != nullptr) return std::nullopt;
  return name;
}

std::optional<Spelling> parse_spelling(std::string_view name) {
  if (name.size() != 5) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != "ascii"[i]) return std::nullopt;
  }
  return Spelling::kAscii;
}

}  // namespace phone_set
