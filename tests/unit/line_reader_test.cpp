// LineReader: byte-order marks, UTF-16 refused, UTF-8 checked and cut by
// characters, the warnings, and the line each piece comes from.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;
using namespace std::string_literals;
using encoding::Encoding;
using encoding::Utf16;
using Check = LineReader::Check;

// As max_chars this is larger than the length of any line, so a line is never cut and comes as one
// piece.
constexpr std::size_t kWhole = std::string::npos;

struct Read {
  // The line number is taken right after the read that returned the piece, so pieces cut from one
  // line share its number.
  std::vector<std::pair<std::string, std::uint64_t>> pieces;  // each with its line
  std::string warnings;
  // Stays empty unless a check found a line that is not UTF-8; reading then ended at that line.
  std::optional<std::uint64_t> bad_utf8_line;
  Utf16 utf16 = Utf16::kNo;
  bool looks_like_utf8 = false;
};

// Puts content in a scratch file, reads it through a LineReader to the end and gathers what the
// reader gave and reported. An empty encoding reads plain bytes. Callers compare the fields of the
// result, so a test needs no file handling of its own.
Read read_all(std::string_view content, std::optional<Encoding> encoding, std::size_t max_chars,
              Check check = Check::kLinesItCuts) {
  ScratchDir dir;
  write_file(dir / "in.txt", content);
  InputFile input;
  EXPECT_TRUE(input.open((dir / "in.txt").string()));
  Read read;
  LineReader::Settings settings;
  settings.encoding = encoding;
  settings.max_chars = max_chars;
  settings.check = check;
  settings.program = "prog";
  settings.name = "in.txt";
  // Appends without a separator, since each warning brings its own line feed; two warnings compare
  // as one string. The lambda holds a reference to read, which is declared before the reader and
  // so outlives it.
  settings.warn = [&read](const std::string& line) { read.warnings += line; };
  // The settings are moved from here, so every field has to be set above.
  LineReader reader(input, std::move(settings));
  // Asked before the first read, because UTF-16 has to be known before any line is handed out.
  read.utf16 = reader.utf16();
  std::string piece;
  while (reader.read(piece)) read.pieces.emplace_back(piece, reader.line());
  // Ill-formed UTF-8 also ends the loop, yet does not count as a failure; it shows only in
  // bad_utf8_line.
  EXPECT_FALSE(reader.failed());
  // Asked after the loop: a bad line is met only in reading, and a short file is judged for UTF-8
  // only at its end.
  read.bad_utf8_line = reader.bad_utf8_line();
  read.looks_like_utf8 = reader.looks_like_utf8();
  return read;
}

using Pieces = std::vector<std::pair<std::string, std::uint64_t>>;

const std::string kLong3 = "prog: in.txt, line 1: longer than 3 characters; the rest of the line is read as further entries\n";

// The line feed stays on the last piece of its line and counts toward the limit. With a limit of
// 3, "abcdefg\n" gives "abc", "def" and "g\n", while "abc\n" gives "abc" and a lone "\n", which is
// no text left over and so brings no warning.
TEST(LineReader, PiecesAndTheirLines) {
  const std::optional<Encoding> bytes;
  const struct {
    const char* what;
    // A std::string, so that a case can hold a NUL by giving its length; a plain literal would end
    // at the NUL.
    std::string content;
    std::optional<Encoding> encoding;
    std::size_t max_chars;
    Pieces pieces;
    std::string warnings;
  } cases[] = {
      {"CRLF, no final line feed", "a\r\nb", bytes, kWhole, {{"a\n", 1}, {"b", 2}}, ""},
      {"a NUL ends the line's text", std::string("ab\0cd\nef\n", 9), bytes, kWhole, {{"ab\n", 1}, {"ef\n", 2}}, ""},
      {"bytes keep a byte-order mark", "\xEF\xBB\xBFма\n", bytes, kWhole, {{"\xEF\xBB\xBFма\n", 1}}, ""},
      {"Windows-1251 keeps it too", "\xEF\xBB\xBF\n", Encoding::kCp1251, kWhole, {{"\xEF\xBB\xBF\n", 1}}, ""},
      {"UTF-8 skips it", "\xEF\xBB\xBFма\nпа\n", Encoding::kUtf8, kWhole, {{"ма\n", 1}, {"па\n", 2}}, ""},
      {"UTF-8 skips it before a cut line", "\xEF\xBB\xBFабвг\n", Encoding::kUtf8, 3,
       {{"абв", 1}, {"г\n", 1}}, kLong3},
      {"only at the very start", "а\n\xEF\xBB\xBFб\n", Encoding::kUtf8, kWhole,
       {{"а\n", 1}, {"\xEF\xBB\xBFб\n", 2}}, ""},
      {"cut by bytes in Windows-1251", "abcdefg\nxy\n", Encoding::kCp1251, 3,
       {{"abc", 1}, {"def", 1}, {"g\n", 1}, {"xy\n", 2}}, kLong3},
      {"cut by characters in UTF-8", "абвгд\nxy\n", Encoding::kUtf8, 3,
       {{"абв", 1}, {"гд\n", 1}, {"xy\n", 2}}, kLong3},
      {"CRLF counts as one character", "абв\r\nг\n", Encoding::kUtf8, 3, {{"абв", 1}, {"\n", 1}, {"г\n", 2}}, ""},
      {"a cut that leaves the line feed names no line", "abc\nd\n", Encoding::kCp1251, 3,
       {{"abc", 1}, {"\n", 1}, {"d\n", 2}}, ""},
      {"each long line named once", "abcdefg\nhijk", bytes, 3,
       {{"abc", 1}, {"def", 1}, {"g\n", 1}, {"hij", 2}, {"k", 2}},
       kLong3 + "prog: in.txt, line 2: longer than 3 characters; the rest of the line is read as further entries\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = read_all(c.content, c.encoding, c.max_chars);
    EXPECT_EQ(read.pieces, c.pieces);
    EXPECT_EQ(read.warnings, c.warnings);
    EXPECT_EQ(read.bad_utf8_line, std::nullopt);
  }
}

// Which lines are checked, and where reading stops.
TEST(LineReader, LinesThatAreNotUtf8) {
  // Pieces list what was handed on before reading stopped. With a limit of 2, "аб" of the bad
  // second line still comes out, because the stray byte lies after it; a bad line that fits the
  // limit gives nothing when it is checked.
  const struct {
    const char* what;
    std::string content;
    std::size_t max_chars;
    Check check;
    Pieces pieces;
    std::optional<std::uint64_t> bad;
  } cases[] = {
      {"a short line is handed on", "а\n\xFF\nб\n", 499, Check::kLinesItCuts, {{"а\n", 1}, {"\xFF\n", 2}, {"б\n", 3}},
       std::nullopt},
      {"a line it cuts is checked", "ok\nаб\xC3в\nг\n", 2, Check::kLinesItCuts, {{"ok", 1}, {"\n", 1}, {"аб", 2}}, 2},
      {"the last line without a line feed is checked", "а\n\xFF", 499, Check::kLinesItCuts, {{"а\n", 1}}, 2},
      {"every line", "а\n\xFF\nб\n", 499, Check::kEveryLine, {{"а\n", 1}}, 2},
      {"every whole line", "а\nб\xC3\n", kWhole, Check::kEveryLine, {{"а\n", 1}}, 2},
      {"none", "\xFF\nа\n\xFE", kWhole, Check::kNone, {{"\xFF\n", 1}, {"а\n", 2}, {"\xFE", 3}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = read_all(c.content, Encoding::kUtf8, c.max_chars, c.check);
    EXPECT_EQ(read.pieces, c.pieces);
    EXPECT_EQ(read.bad_utf8_line, c.bad);
  }
}

// A long UTF-8 line is read in chunks of 64 KiB: characters cut by a chunk's
// end are whole in the pieces, and every piece has at most max_chars.
TEST(LineReader, CutsLongUtf8LinesAcrossChunks) {
  // The shift moves the three wide characters (2, 3 and 4 bytes) across the end of the first
  // chunk, at byte 65536. Shift 0 cuts "я" after one byte, 1 puts the end between "я" and "€", 2
  // and 3 cut "€" after one and two bytes.
  for (const std::size_t shift : {0, 1, 2, 3}) {
    SCOPED_TRACE(shift);
    const std::string line = std::string((1 << 16) - 1 - shift, 'x') + "я€𝄞" + std::string(300, 'y') + "жж";
    // The second copy has no line feed, so the end of the input is covered as well.
    const std::string content = line + "\n" + line;
    const Read read = read_all(content, Encoding::kUtf8, 499);
    ASSERT_EQ(read.bad_utf8_line, std::nullopt);
    std::string joined;
    for (const auto& [piece, line_number] : read.pieces) {
      EXPECT_TRUE(encoding::is_valid_utf8(piece));
      std::size_t chars = 0;
      // decode_utf8 moves at past one character, so the loop counts characters, not bytes.
      for (std::size_t at = 0; at < piece.size(); ++chars) encoding::decode_utf8(piece, at);
      EXPECT_LE(chars, 499u);
      EXPECT_EQ(line_number, joined.size() <= line.size() ? 1u : 2u);
      joined += piece;
    }
    // Nothing is lost, doubled or reordered at a cut or a chunk's end.
    EXPECT_EQ(joined, content);
    EXPECT_EQ(read.pieces.back().second, 2u);
  }
}

TEST(LineReader, WarnsOfUtf8ReadAsWindows1251) {
  const std::string warning = "prog: in.txt looks like UTF-8; this run reads Windows-1251 (use --encoding utf-8)\n";
  std::string many;
  // 150 lines of 6 bytes put the UTF-8 line of the fourth case at byte 900, past the part that is
  // judged.
  for (int i = 0; i < 150; ++i) many += "ма+ма\n"_cp;
  const struct {
    const char* what;
    std::string content;
    std::optional<Encoding> encoding;
    std::string warnings;
  } cases[] = {
      {"UTF-8 read as Windows-1251", "ма+ма\nпа+па\n", Encoding::kCp1251, warning},
      {"a short file is judged at its end", "ма+ма", Encoding::kCp1251, warning},
      {"Windows-1251 itself", "ма+ма\n"_cp.data(), Encoding::kCp1251, ""},
      {"UTF-8 after the opening lines", many + "ма+ма\n", Encoding::kCp1251, ""},
      {"no warning read as bytes", "ма+ма\n", std::nullopt, ""},
      {"no warning read as UTF-8", "ма+ма\n", Encoding::kUtf8, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = read_all(c.content, c.encoding, kWhole);
    EXPECT_EQ(read.warnings, c.warnings);
    // The flag goes with the warning: it stays false for UTF-8 text that is read as UTF-8 or as
    // bytes.
    EXPECT_EQ(read.looks_like_utf8, !c.warnings.empty());
  }
}

// UTF-16 is refused in every encoding, before any line; stray NULs and
// Windows-1251 are not taken for it.
TEST(LineReader, RefusesUtf16) {
  const struct {
    const char* what;
    std::string content;
    Utf16 utf16;
  } cases[] = {
      {"little-endian mark", "\xFF\xFE\x3C\x04\x30\x04\n\0"s, Utf16::kByteOrderMark},
      {"big-endian mark", "\xFE\xFF\x04\x3C\x04\x30\0\n"s, Utf16::kByteOrderMark},
      {"the mark alone", "\xFF\xFE", Utf16::kByteOrderMark},
      {"little-endian Cyrillic, no mark", std::string("\x3C\x04\x30\x04+\0\x3C\x04\x30\x04\n\0", 12), Utf16::kUnmarked},
      {"big-endian ASCII, no mark", std::string("\0a\0b\0\n", 6), Utf16::kUnmarked},
      {"stray NULs", std::string("ма\0ма+\nпа\0\0па\n\0\n"_cp), Utf16::kNo},
      {"a NUL code unit", std::string("a\0\0\0b\0\n\0", 8), Utf16::kNo},
      {"one code unit", std::string("a\0", 2), Utf16::kNo},
      {"Windows-1251", "ма+ма\n"_cp.data(), Utf16::kNo},
      {"UTF-8 with its mark", "\xEF\xBB\xBFма\n", Utf16::kNo},
      {"empty", "", Utf16::kNo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(encoding::utf16_of(c.content), c.utf16);
    // No encoding, Windows-1251 and UTF-8: the answer must not depend on how the file was to be
    // read.
    for (const auto reading : {std::optional<Encoding>(), std::optional(Encoding::kCp1251), std::optional(Encoding::kUtf8)}) {
      const Read read = read_all(c.content, reading, kWhole);
      EXPECT_EQ(read.utf16, c.utf16);
      if (c.utf16 != Utf16::kNo) {
        EXPECT_TRUE(read.pieces.empty());
      }
    }
  }
  // A little text outside the two blocks (a dash, a quote) is still UTF-16.
  std::string text;
  // Fifteen pairs of "а" and a line feed make 30 code units inside the two blocks; the dash below
  // is the only one of 31 outside them.
  for (int i = 0; i < 15; ++i) text += "\x30\x04\n\0"s;
  text += "\x14\x20";  // U+2014
  EXPECT_EQ(encoding::utf16_of(text), Utf16::kUnmarked);
  EXPECT_EQ(encoding::utf16_refusal("in.txt", Utf16::kByteOrderMark),
            "in.txt is in UTF-16 (it opens with the byte-order mark of UTF-16); convert it to UTF-8 or Windows-1251");
}

TEST(Encoding, UnknownEncodingMessage) {
  EXPECT_EQ(encoding::unknown_encoding("koi8-r"), "unknown encoding 'koi8-r': give utf-8 or cp1251");
}

}  // namespace
