/*
 * Converts UTF-8 text to the one-byte notation, in which a stress mark is a '+' after its vowel.
 * Each round copies a run of ASCII, then handles one character: common Cyrillic letters by
 * arithmetic, the others by decoding. Combining marks act on the last byte written, so the output
 * doubles as the state of the conversion.
 */
#include "phonetize/accent_marks.h"

#include "phonetize/notation.h"

namespace phonetize {
namespace {

constexpr char32_t kCombiningBreve = 0x0306;
constexpr char32_t kCombiningDiaeresis = 0x0308;

// Cyrillic letters with a grave accent that Unicode has precomposed.
struct Precomposed {
  char32_t character;
  char letter;
};
constexpr Precomposed kGraveLetters[] = {
    {0x0400, "Е"_ch}, {0x040D, "И"_ch}, {0x0450, "е"_ch}, {0x045D, "и"_ch}};

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The letter a combining mark turns the last letter into, or NUL.
char combined(char last, char32_t mark) {
  if (mark == kCombiningBreve) return last == "и"_ch ? "й"_ch : last == "И"_ch ? "Й"_ch : '\0';
  if (mark == kCombiningDiaeresis) return last == "е"_ch ? "ё"_ch : last == "Е"_ch ? "Ё"_ch : '\0';
  return '\0';
}

}  // namespace

// On failure the result gives the byte offset of the offending character, and out keeps what was
// converted before it.
encoding::Conversion append_notation_of_utf8(std::string_view utf8, std::string& out) {
  using Status = encoding::Conversion::Status;
  // Keeps a mark at the start of utf8 from joining text that the caller already had in out.
  const std::size_t begin = out.size();
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Runs of ASCII are copied whole.
    std::size_t run = at;
    while (run < utf8.size() && is_ascii(utf8[run])) ++run;
    out.append(utf8.data() + at, run - at);
    at = run;
    if (at == utf8.size()) break;
    // The letters А to я and Ё, ё: two bytes each, the usual case.
    if (at + 1 < utf8.size()) {
      const auto lead = static_cast<unsigned char>(utf8[at]);
      const auto trail = static_cast<unsigned char>(utf8[at + 1]);
      if (lead == 0xD0 && trail >= 0x90 && trail <= 0xBF) {
        // For "и", bytes D0 B8, the offset is B8 - 90 = 28 hex, which added to "А" (C0) gives E8.
        // Ё (D0 81) and ё (D1 91) lie outside both ranges and are decoded below.
        out += static_cast<char>("А"_ch + (trail - 0x90));
        at += 2;
        continue;
      }
      if (lead == 0xD1 && trail >= 0x80 && trail <= 0x8F) {
        out += static_cast<char>("р"_ch + (trail - 0x80));
        at += 2;
        continue;
      }
    }
    const std::size_t start = at;
    const auto c = encoding::decode_utf8(utf8, at);
    if (!c) return {Status::kBadUtf8, start, 0};
    const char last = out.size() > begin ? out.back() : '\0';
    if (*c == kCombiningAcute) {
      // "а" and an acute become "а+". A second acute then finds '+' as the last byte, not a vowel,
      // and is refused.
      if (!is_vowel_letter(last)) return {Status::kNoCp1251Form, start, *c};
      out += '+';
      continue;
    }
    // A grave accent is dropped, so a mark after it still sees the letter.
    if (*c == kCombiningGrave) continue;
    if (const char letter = combined(last, *c)) {
      // Replaces the base letter in place: "и" and a breve, two characters, become the single byte
      // "й".
      out.back() = letter;
      continue;
    }
    if (const auto byte = encoding::char_to_cp1251(*c)) {
      out += static_cast<char>(*byte);
      continue;
    }
    bool found = false;
    for (const auto& precomposed : kGraveLetters) {
      if (precomposed.character == *c) {
        out += precomposed.letter;
        found = true;
      }
    }
    if (!found) return {Status::kNoCp1251Form, start, *c};
  }
  return {};
}

}  // namespace phonetize
