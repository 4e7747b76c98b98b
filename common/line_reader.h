// The one reader of text files at the edge of the programs: what the file's
// encoding means for its lines is decided here, so that what lies behind it
// sees lines as the run reads them.
//
// A LineReader reads an InputFile from its start, in one of three ways:
//
//  - bytes (no encoding given): lines as the bytes stand, as a dictionary is
//    read that the program does not interpret;
//  - Windows-1251: the same bytes; the opening lines are looked at once, and
//    a file that reads as Cyrillic UTF-8 is warned about;
//  - UTF-8: a byte-order mark at the very start is skipped, lines are cut by
//    characters rather than bytes, and reading stops at the first line that
//    is not well-formed UTF-8 (see Settings::check).
//
// Whichever way, a file in UTF-16 (a byte-order mark FF FE or FE FF, or
// plainly UTF-16 text without one, see encoding::utf16_of) is refused before
// its first line: utf16() tells so right after construction, and read()
// returns nothing.
//
// Lines are read as InputFile::read_line reads them: "\r\n" is one line
// feed, a NUL byte ends the text of its line.  With Settings::max_chars a
// longer line comes in pieces of at most that many characters, the last of
// them holding the line feed; each piece knows the line it comes from.
//
// Warnings go, one line each, to Settings::warn when it is set:
//   "PROGRAM: FILE looks like UTF-8; this run reads Windows-1251 (use
//    --encoding utf-8)"
//   "PROGRAM: FILE, line N: longer than MAX characters; the rest of the line
//    is read as further entries"
// The second once for each line that is cut (a cut that leaves nothing but
// the line feed does not count).
//
// A word list is read as
//
//   LineReader::Settings settings;
//   settings.encoding = encoding;
//   settings.max_chars = 499;
//   settings.program = "phonetize";
//   settings.name = path;
//   settings.warn = [](const std::string& line) { std::fputs(line.c_str(), stderr); };
//   LineReader reader(input, std::move(settings));
//   if (reader.utf16() != encoding::Utf16::kNo) refuse ...;
//   while (reader.read(piece)) take(piece, reader.line());
//   if (reader.failed()) ...; if (reader.bad_utf8_line()) ...;
//
// and a prompts file the same way with whole lines (max_chars left as npos).
// With Check::kLinesItCuts that is a word list's reading as phonetize has
// always done it, warnings and their order included: the pieces, the line
// of each, the line that stops a UTF-8 run, and the moment the opening lines
// are judged (after 100 lines or 64 KiB, or at the end of the file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/encoding.h"

class InputFile;

// Whether `file`, opened and not yet read, is in UTF-16, by its opening
// bytes (see encoding::utf16_of): for a program that refuses it before it
// writes anything.
encoding::Utf16 opening_utf16(InputFile& file);

class LineReader {
 public:
  // Which lines are checked to be UTF-8 (in UTF-8 only).
  enum class Check {
    // The lines the reader has to take apart: cut into pieces, longer than
    // its 64 KiB chunk, or the last line without a line feed.  The others
    // are handed on as read, for the caller to check as it converts them
    // (and to name the line, see line()).
    kLinesItCuts,
    // Every line: reading stops at the first line that is not UTF-8.
    kEveryLine,
    // None (whole lines only, max_chars npos): every line is handed on as
    // read, for a caller that takes a line that is not UTF-8 as one more
    // bad entry and reads on.
    kNone,
  };

  struct Settings {
    // The file's encoding; none for bytes as they stand.
    std::optional<encoding::Encoding> encoding;
    // Pieces of at most this many characters (in UTF-8; bytes otherwise,
    // which in Windows-1251 are its characters); npos for whole lines.
    std::size_t max_chars = std::string::npos;
    Check check = Check::kLinesItCuts;
    // The program and the file, as the warnings name them.
    std::string_view program;
    std::string name;
    // Takes each warning, a whole line with its line feed; none when empty.
    std::function<void(const std::string&)> warn;
  };

  // Reads `input`, opened and not yet read, and looks at its opening bytes
  // (a read error there shows in input.failed(), and read() returns false).
  LineReader(InputFile& input, Settings settings);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Whether the file is UTF-16, and so refused.
  encoding::Utf16 utf16() const { return utf16_; }

  // Reads the next piece into `piece`: a whole line with its line feed, the
  // last line of the file perhaps without one, or the next piece of a line
  // cut at max_chars characters.  False at the end of the file, on a read
  // error (see InputFile::failed()), at a line that is not UTF-8 (see
  // bad_utf8_line()), and for a UTF-16 file.
  bool read(std::string& piece);

  // True after a read error of the file, and its errno (InputFile's).
  bool failed() const;
  int error() const;

  // The line the last piece read comes from, counted from 1.
  std::uint64_t line() const { return piece_line_; }

  // The line that stopped reading as not well-formed UTF-8.
  std::optional<std::uint64_t> bad_utf8_line() const { return bad_utf8_line_; }

  // In Windows-1251, after the opening lines have been looked at (at the
  // latest at the end of the file): whether they read as Cyrillic UTF-8.
  bool looks_like_utf8() const { return looks_like_utf8_; }

 private:
  bool read_utf8(std::string& piece, std::size_t& chars);
  bool read_whole_utf8_line(std::string& piece);
  std::size_t max_piece_bytes() const;
  void note_sample(const std::string& piece);
  void judge_sample();
  void warn(const std::string& message) const;

  InputFile& input_;
  const Settings settings_;
  encoding::Utf16 utf16_ = encoding::Utf16::kNo;
  std::uint64_t line_ = 1;        // the line the next piece belongs to
  std::uint64_t piece_line_ = 0;  // the line of the last piece
  bool cut_ = false;              // the last piece was cut at max_chars
  bool warned_ = false;           // the current line has been named already
  bool first_ = true;             // nothing read yet
  // UTF-8: bytes read and not yet handed out, from at_ on.
  std::string pending_;
  std::size_t at_ = 0;
  std::string chunk_;
  bool ended_ = false;
  std::optional<std::uint64_t> bad_utf8_line_;
  // Windows-1251: the opening lines, until they are judged.
  std::string sample_;
  std::size_t sample_lines_ = 0;
  bool judged_ = false;
  bool looks_like_utf8_ = false;
};
