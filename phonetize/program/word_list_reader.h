// The program's reading of its word list: pieces of at most kEntryChars
// characters, in blocks for the transcription.
#pragma once

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/encoding.h"
#include "common/input_file.h"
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
  std::vector<std::uint64_t> line_numbers;  // UTF-8: the line of the word list each piece comes from
};

// Reads the word list piece by piece, as lines of at most kEntryChars
// characters, and says on standard error which lines were long enough to be
// cut into several entries.
//
// In UTF-8 a piece holds kEntryChars characters, not bytes, so that a list
// is cut where its Windows-1251 form would be; a byte-order mark at the start
// is skipped, and reading stops at the first line that is not well-formed
// UTF-8.  In Windows-1251 the first lines are looked at once: a list that
// reads as UTF-8 gets a warning on standard error.
class WordListReader {
 public:
  // `line_chars` limits the pieces; a prompts file is read in whole lines.
  WordListReader(InputFile& input, std::string name, std::size_t line_chars, encoding::Encoding encoding)
      : input_(input), name_(std::move(name)), line_chars_(line_chars), utf8_(encoding == encoding::Encoding::kUtf8) {}

  // Fills `block`; false when the word list is exhausted after it (or, in
  // UTF-8, at a line that is not UTF-8).
  bool fill(WordListPieces& block) {
    block.lines.resize(kBlockEntries);
    if (utf8_) block.line_numbers.resize(kBlockEntries);
    block.line_count = 0;
    while (block.line_count < kBlockEntries) {
      if (utf8_) block.line_numbers[block.line_count] = line_;
      if (!read(block.lines[block.line_count])) break;
      ++block.line_count;
    }
    if (block.line_count < kBlockEntries) judge_sample();
    return block.line_count == kBlockEntries;
  }

  // The first line that is not well-formed UTF-8, in UTF-8.
  std::optional<std::uint64_t> bad_utf8_line() const { return bad_utf8_line_; }

 private:
  static constexpr std::size_t kSampleLines = 100;
  static constexpr std::size_t kSampleBytes = 1 << 16;
  // A UTF-8 character takes at most this many bytes.
  static constexpr std::size_t kMaxCharBytes = 4;
  static constexpr std::size_t kChunkBytes = 1 << 16;

  // The next piece of at most kEntryChars characters, with `chars` its
  // length in characters.  A whole line of at most kEntryChars bytes, the
  // usual case, is handed on as it is read: the Transcriber finds out
  // whether it is well-formed.  Longer lines are cut here, and checked.
  bool read_utf8(std::string& piece, std::size_t& chars) {
    if (bad_utf8_line_) return false;
    if (at_ == pending_.size() && !ended_) {
      if (!input_.read_line(piece, kChunkBytes)) {
        ended_ = true;
        return false;
      }
      if (first_ && std::string_view(piece).starts_with(encoding::kUtf8ByteOrderMark)) {
        piece.erase(0, encoding::kUtf8ByteOrderMark.size());
      }
      first_ = false;
      if (piece.size() <= line_chars_ && !piece.empty() && piece.back() == '\n') {
        chars = piece.size();
        return true;
      }
      pending_.swap(piece);
      at_ = 0;
    }
    // Enough bytes for a whole piece: the rest of the line, or as many as
    // kEntryChars characters can take.
    while (!ended_ && (pending_.size() == at_ || pending_.back() != '\n') &&
           pending_.size() - at_ < max_piece_bytes()) {
      pending_.erase(0, at_);
      at_ = 0;
      if (!input_.read_line(chunk_, kChunkBytes)) {
        ended_ = true;
        break;
      }
      pending_ += chunk_;
    }
    if (at_ == pending_.size()) return false;
    std::size_t end = at_;
    chars = 0;
    while (end < pending_.size() && chars < line_chars_) {
      ++chars;
      if (pending_[end] == '\n') {
        ++end;
        break;
      }
      if (!encoding::decode_utf8(pending_, end)) {
        bad_utf8_line_ = line_;
        return false;
      }
    }
    piece.assign(pending_, at_, end - at_);
    at_ = end;
    return true;
  }

  // The most bytes a piece of line_chars_ characters can take.
  std::size_t max_piece_bytes() const {
    return line_chars_ > std::string::npos / kMaxCharBytes ? std::string::npos : line_chars_ * kMaxCharBytes;
  }

  // In Windows-1251: keeps the first lines for judge_sample().
  void note_sample(const std::string& piece) {
    if (sample_lines_ == kSampleLines || sample_.size() >= kSampleBytes) return;
    sample_ += piece;
    if (++sample_lines_ == kSampleLines || sample_.size() >= kSampleBytes) judge_sample();
  }

  void judge_sample() {
    if (utf8_ || judged_) return;
    judged_ = true;
    if (encoding::looks_like_utf8_cyrillic(sample_)) {
      std::fprintf(stderr, "%.*s: %s looks like UTF-8; this run reads Windows-1251 (use --encoding utf-8)\n",
                   static_cast<int>(kProgram.size()), kProgram.data(), name_.c_str());
    }
    sample_ = {};
  }

  bool read(std::string& piece) {
    std::size_t chars = 0;
    if (utf8_) {
      if (!read_utf8(piece, chars)) return false;
    } else {
      if (!input_.read_line(piece, line_chars_)) return false;
      chars = piece.size();
      if (!judged_) note_sample(piece);
    }
    const bool continues = cut_;
    const bool ends_line = !piece.empty() && piece.back() == '\n';
    if (continues && !warned_ && !(ends_line && piece.size() == 1)) {
      std::fprintf(stderr,
                   "%.*s: %s, line %" PRIu64 ": longer than %zu characters; the rest of the line is read as "
                   "further entries\n",
                   static_cast<int>(kProgram.size()), kProgram.data(), name_.c_str(), line_, kEntryChars);
      warned_ = true;
    }
    cut_ = !ends_line && chars >= line_chars_;
    if (!cut_) {
      ++line_;
      warned_ = false;
    }
    return true;
  }

  InputFile& input_;
  const std::string name_;
  const std::size_t line_chars_;
  const bool utf8_;
  std::uint64_t line_ = 1;  // the line the next piece belongs to
  bool cut_ = false;        // the last piece was cut at kEntryChars
  bool warned_ = false;     // the current line has been named already
  // UTF-8: bytes read and not yet handed out, from at_ on.
  std::string pending_;
  std::size_t at_ = 0;
  std::string chunk_;
  bool first_ = true;
  bool ended_ = false;
  std::optional<std::uint64_t> bad_utf8_line_;
  // Windows-1251: the first lines, until they are judged.
  std::string sample_;
  std::size_t sample_lines_ = 0;
  bool judged_ = false;
};

}  // namespace phonetize
