/*
 * Converts text between Windows-1251 and UTF-8 and judges from a sample which encoding a file is
 * in. The table kUpperHalf is the source of the others, which are computed from it at compile
 * time: a sorted one for the way back and a packed one for the way to UTF-8. Text going to UTF-8
 * is copied from packed entries; text coming back is decoded by decode_utf8 and mapped by
 * char_to_cp1251. The same decode_utf8 decides what is well formed for is_valid_utf8 and
 * looks_like_utf8_cyrillic, so a change to it reaches all three.
 */
#include "common/encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace encoding {
namespace {

// The characters of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The bytes 0x80 to 0xBF by their character, for the look-up of the
// characters outside the alphabet А to я.
struct Pair {
  char16_t character;
  unsigned char byte;
};
// Sorted by character because char_to_cp1251 searches it by halving, and the byte order is not
// character order (0x201A comes before 0x0453). The bytes from 0xC0 up are left out, since that
// function computes them.
constexpr std::array<Pair, 64> kSortedLowerRows = [] {
  std::array<Pair, 64> pairs{};
  for (std::size_t i = 0; i < 64; ++i) pairs[i] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.character < b.character; });
  return pairs;
}();

// The UTF-8 bytes of each byte 0x80 to 0xFF: length, then up to three bytes.
constexpr std::array<std::array<char, 4>, 128> kUtf8OfUpperHalf = [] {
  std::array<std::array<char, 4>, 128> table{};
  for (std::size_t i = 0; i < 128; ++i) {
    const char32_t c = kUpperHalf[i];
    auto& entry = table[i];
    // No entry of kUpperHalf exceeds 16 bits, so two or three bytes are enough. For example,
    // 0x20AC becomes E2 82 AC with length 3.
    if (c < 0x800) {
      entry = {2, static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0};
    } else {
      entry = {3, static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return table;
}();

bool is_ascii(unsigned char c) { return c < 0x80; }

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<Encoding> parse_encoding(std::string_view name) {
  std::string lower;
  // Only ASCII letters are folded, so the outcome does not depend on the locale.
  for (const char c : name) lower += lower_ascii(c);
  if (lower == "cp1251" || lower == "windows-1251") return Encoding::kCp1251;
  if (lower == "utf-8" || lower == "utf8") return Encoding::kUtf8;
  return std::nullopt;
}

std::string unknown_encoding(std::string_view name) {
  return "unknown encoding '" + std::string(name) + "': give utf-8 or cp1251";
}

char32_t cp1251_to_char(unsigned char byte) { return is_ascii(byte) ? byte : kUpperHalf[byte - 0x80]; }

std::optional<unsigned char> char_to_cp1251(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // These 64 letters are consecutive in both encodings, so an offset is enough: U+0416 becomes
  // 0xC6.
  if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(0xC0 + (c - 0x0410));
  if (c > 0xFFFF) return std::nullopt;
  const auto* at = std::lower_bound(kSortedLowerRows.begin(), kSortedLowerRows.end(), c,
                                    [](const Pair& p, char32_t value) { return p.character < value; });
  // lower_bound gives the first entry not below c, which may be a larger neighbour or the end, so
  // equality still has to be tested.
  if (at != kSortedLowerRows.end() && at->character == c) return at->byte;
  return std::nullopt;
}

// The UTF-8 form of every byte, packed: the bytes in the low three bytes, the
// length in the high byte, so that one four-byte store writes any of them.
constexpr std::array<std::uint32_t, 256> kPackedUtf8 = [] {
  std::array<std::uint32_t, 256> table{};
  // An ASCII byte is its own UTF-8 form with length 1: 0x41 is packed as 0x01000041.
  for (std::size_t b = 0; b < 128; ++b) table[b] = static_cast<std::uint32_t>(b) | (1u << 24);
  for (std::size_t i = 0; i < 128; ++i) {
    const auto& entry = kUtf8OfUpperHalf[i];
    std::uint32_t packed = static_cast<std::uint32_t>(entry[0]) << 24;
    // The first UTF-8 byte goes lowest, so 0xC0 (D0 90) is packed as 0x020090D0. The cast to
    // unsigned char prevents sign extension, which would overwrite the length in the high byte.
    for (int k = 0; k < entry[0]; ++k) packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(entry[1 + k])) << (8 * k);
    table[128 + i] = packed;
  }
  return table;
}();

void append_utf8_of_cp1251(std::string_view cp1251, std::string& out) {
  // A stretch at a time through a buffer with room for its longest form
  // (three bytes a character) and one byte more for the last four-byte store.
  constexpr std::size_t kStretch = 128;
  std::array<char, 3 * kStretch + 1> buffer;
  out.reserve(out.size() + 2 * cp1251.size());
  for (std::size_t i = 0; i < cp1251.size(); i += kStretch) {
    const std::string_view stretch = cp1251.substr(i, kStretch);
    char* to = buffer.data();
    for (const char c : stretch) {
      const std::uint32_t packed = kPackedUtf8[static_cast<unsigned char>(c)];
      // Taking the bytes out by shifts keeps their order the same on machines of either
      // endianness.
      const char bytes[4] = {static_cast<char>(packed), static_cast<char>(packed >> 8),
                             static_cast<char>(packed >> 16), 0};
      std::memcpy(to, bytes, 4);
      // Advances by the real length only, so the next store overwrites the spare bytes. The 128th
      // character starts at 381 at the latest and its store ends at 385, exactly the buffer's
      // size.
      to += packed >> 24;
    }
    out.append(buffer.data(), static_cast<std::size_t>(to - buffer.data()));
  }
}

std::string utf8_of_cp1251(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  append_utf8_of_cp1251(cp1251, out);
  return out;
}

// The length is chosen by magnitude alone, and surrogates or values above U+10FFFF are not
// refused, so the caller has to pass a real character. U+0416 gives D0 96.
void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& at) {
  if (at >= text.size()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return static_cast<char32_t>(text[at++]);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation bytes, so
  // they all fall through to the refusal below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // The subtraction cannot wrap, because at was found to be below the size on entry.
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char trail = byte(at + i);
    if ((trail & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (trail & 0x3F);
  }
  // Sequences of the right shape can still be wrong: E0 80 80 yields 0, below the least value for
  // three bytes, ED A0 80 yields the surrogate U+D800, and F4 90 80 80 yields 0x110000.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += length;
  return c;
}

bool is_valid_utf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (!decode_utf8(text, at)) return false;
  }
  return true;
}

bool looks_like_utf8_cyrillic(std::string_view sample) {
  bool previous_cyrillic = false;
  bool pair = false;
  std::size_t at = 0;
  while (at < sample.size()) {
    const std::size_t start = at;
    const auto c = decode_utf8(sample, at);
    if (!c) {
      // A sequence cut by the end of the sample is not a fault of the text:
      // a lead byte and fewer continuation bytes than it announces.
      const auto lead = static_cast<unsigned char>(sample[start]);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      // If all the announced bytes are present, the decoding failed for another reason than the
      // cut. A sample ending in a lone D0 has one byte of two and is accepted.
      if (lead < 0xC2 || lead > 0xF4 || sample.size() - start >= length) return false;
      for (std::size_t i = start + 1; i < sample.size(); ++i) {
        if ((static_cast<unsigned char>(sample[i]) & 0xC0) != 0x80) return false;
      }
      // What was found before the cut still decides the answer.
      break;
    }
    const bool cyrillic = *c >= 0x0400 && *c <= 0x04FF;
    // Has to come before previous_cyrillic is updated, or a single letter would count as a pair
    // with itself. Once set, pair stays set.
    pair = pair || (cyrillic && previous_cyrillic);
    previous_cyrillic = cyrillic;
  }
  return pair;
}

namespace {

// True when the code units of `sample` with their high byte at `high` (0 for
// big-endian, 1 for little-endian) read as UTF-16 text (see utf16_of).
bool reads_as_utf16(std::string_view sample, std::size_t high) {
  // An odd last byte is ignored.
  const std::size_t units = sample.size() / 2;
  if (units < 2) return false;
  std::size_t outside = 0;
  bool ascii = false;
  for (std::size_t i = 0; i < units; ++i) {
    const auto high_byte = static_cast<unsigned char>(sample[2 * i + high]);
    const auto low_byte = static_cast<unsigned char>(sample[2 * i + 1 - high]);
    if (high_byte == 0 && low_byte == 0) return false;
    if (high_byte == 0x00 && low_byte < 0x80) ascii = true;
    if (high_byte != 0x00 && high_byte != 0x04) ++outside;
  }
  // The division rounds down, so below 16 units no outsider is allowed, while a full sample of 512
  // bytes, 256 units, allows 16. Requiring ASCII means that a sample of Cyrillic letters alone,
  // without a space or line end, is not recognised.
  return ascii && outside <= units / 16;
}

}  // namespace

Utf16 utf16_of(std::string_view opening) {
  if (opening.starts_with("\xFF\xFE") || opening.starts_with("\xFE\xFF")) return Utf16::kByteOrderMark;
  const std::string_view sample = opening.substr(0, kUtf16SampleBytes);
  // Trying both byte orders is enough, as the answer does not tell which one matched.
  if (reads_as_utf16(sample, 1) || reads_as_utf16(sample, 0)) return Utf16::kUnmarked;
  return Utf16::kNo;
}

std::string utf16_refusal(std::string_view file, Utf16 found) {
  const std::string_view what = found == Utf16::kByteOrderMark
                                    ? " is in UTF-16 (it opens with the byte-order mark of UTF-16)"
                                    : " looks like UTF-16 (every other byte is 0x00 or 0x04)";
  return std::string(file) + std::string(what) + "; convert it to UTF-8 or Windows-1251";
}

Conversion append_cp1251_of_utf8(std::string_view utf8, std::string& out) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Runs of ASCII are copied whole.
    std::size_t run = at;
    while (run < utf8.size() && is_ascii(static_cast<unsigned char>(utf8[run]))) ++run;
    out.append(utf8.data() + at, run - at);
    at = run;
    // Text that ends in ASCII has to leave here: at the end decode_utf8 returns nothing, which
    // would be reported as kBadUtf8.
    if (at == utf8.size()) break;
    // Kept because decode_utf8 moves at past a well-formed character, while kNoCp1251Form has to
    // report where that character begins.
    const std::size_t start = at;
    const auto c = decode_utf8(utf8, at);
    if (!c) return {Conversion::Status::kBadUtf8, start, 0};
    const auto byte = char_to_cp1251(*c);
    if (!byte) return {Conversion::Status::kNoCp1251Form, start, *c};
    out += static_cast<char>(*byte);
  }
  // The default members of Conversion mean success; empty input comes straight here.
  return {};
}

}  // namespace encoding
