#include "phonetize/stress/accent_marks.h"

#include "phonetize/rules/notation.h"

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

// The letter a combining mark turns the last letter into, or NUL.
char combined(char last, char32_t mark) {
  if (mark == kCombiningBreve) return last == "и"_ch ? "й"_ch : last == "И"_ch ? "Й"_ch : '\0';
  if (mark == kCombiningDiaeresis) return last == "е"_ch ? "ё"_ch : last == "Е"_ch ? "Ё"_ch : '\0';
  return '\0';
}

char letter_with_grave(char32_t c) {
  for (const auto& precomposed : kGraveLetters) {
    if (precomposed.character == c) return precomposed.letter;
  }
  return '\0';
}

}  // namespace

encoding::Conversion append_notation_of_utf8(std::string_view utf8, std::string& out) {
  using Status = encoding::Conversion::Status;
  // No character gives more than one byte: the text is written through a
  // pointer into room for all of it, and cut to what was written.
  const std::size_t begin = out.size();
  out.resize(begin + utf8.size());
  char* const first = out.data() + begin;
  char* to = first;
  const auto finish = [&](encoding::Conversion conversion) {
    out.resize(static_cast<std::size_t>(to - out.data()));
    return conversion;
  };
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      *to++ = static_cast<char>(lead);
      ++at;
      continue;
    }
    // The letters А to я: two bytes each, the usual case.
    if (at + 1 < utf8.size()) {
      const auto trail = static_cast<unsigned char>(utf8[at + 1]);
      if (lead == 0xD0 && trail >= 0x90 && trail <= 0xBF) {
        *to++ = static_cast<char>("А"_ch + (trail - 0x90));
        at += 2;
        continue;
      }
      if (lead == 0xD1 && trail >= 0x80 && trail <= 0x8F) {
        *to++ = static_cast<char>("р"_ch + (trail - 0x80));
        at += 2;
        continue;
      }
    }
    const std::size_t start = at;
    const auto c = encoding::decode_utf8(utf8, at);
    if (!c) return finish({Status::kBadUtf8, start, 0});
    const char last = to > first ? to[-1] : '\0';
    if (*c == kCombiningAcute) {
      if (!is_vowel_letter(last)) return finish({Status::kNoCp1251Form, start, *c});
      *to++ = '+';
    } else if (*c == kCombiningGrave) {
      // dropped
    } else if (const char letter = combined(last, *c)) {
      to[-1] = letter;
    } else if (const auto byte = encoding::char_to_cp1251(*c)) {
      *to++ = static_cast<char>(*byte);
    } else if (const char plain = letter_with_grave(*c)) {
      *to++ = plain;
    } else {
      return finish({Status::kNoCp1251Form, start, *c});
    }
  }
  return finish({});
}

}  // namespace phonetize
