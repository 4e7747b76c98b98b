// The program's reading of its word list: pieces of at most kEntryChars
// characters, in blocks for the transcription.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/encoding.h"
#include "common/line_reader.h"
#include "phonetize/dictionary_run.h"
#include "phonetize/program/command_line.h"

namespace phonetize {

// A line is read at most this many characters at a time; the rest of a
// longer line comes as further entries.
inline constexpr std::size_t kEntryChars = 499;

// The pieces of one block as read.
struct WordListPieces {
  std::vector<std::string> lines;
  std::size_t line_count = 0;
  std::vector<std::uint64_t> line_numbers;  // the line of the word list each piece comes from
};

// Reads the word list in blocks of pieces through the line reader of every
// program (common/line_reader.h): in UTF-8 a piece holds kEntryChars
// characters, not bytes, so that a list is cut where its Windows-1251 form
// would be, and reading stops at the first line that is not well-formed
// UTF-8; in Windows-1251 a list that reads as UTF-8 is warned about.  The
// warnings, and which lines were cut into several entries, go to standard
// error.  A list in UTF-16 gives no piece (see utf16()).
class WordListReader {
 public:
  // `line_chars` limits the pieces; a prompts file is read in whole lines.
  WordListReader(InputFile& input, std::string name, std::size_t line_chars, encoding::Encoding encoding)
      : reader_(input, settings(std::move(name), line_chars, encoding)) {}

  // Whether the list is in UTF-16, which is refused.
  encoding::Utf16 utf16() const { return reader_.utf16(); }

  // Fills `block`; false when the word list is exhausted after it (or, in
  // UTF-8, at a line that is not UTF-8).
  bool fill(WordListPieces& block) {
    block.lines.resize(kBlockEntries);
    block.line_numbers.resize(kBlockEntries);
    block.line_count = 0;
    while (block.line_count < kBlockEntries && reader_.read(block.lines[block.line_count])) {
      block.line_numbers[block.line_count] = reader_.line();
      ++block.line_count;
    }
    return block.line_count == kBlockEntries;
  }

  // The first line that is not well-formed UTF-8, in UTF-8.
  std::optional<std::uint64_t> bad_utf8_line() const { return reader_.bad_utf8_line(); }

 private:
  static LineReader::Settings settings(std::string name, std::size_t line_chars, encoding::Encoding encoding) {
    LineReader::Settings settings;
    settings.encoding = encoding;
    settings.max_chars = line_chars;
    settings.program = kProgram;
    settings.name = std::move(name);
    settings.warn = [](const std::string& line) { std::fputs(line.c_str(), stderr); };
    return settings;
  }

  LineReader reader_;
};

}  // namespace phonetize
