#include "common/line_reader.h"

#include <utility>

#include "common/input_file.h"

namespace {

// The opening lines looked at in Windows-1251: this many, or this many bytes.
constexpr std::size_t kSampleLines = 100;
constexpr std::size_t kSampleBytes = 1 << 16;
// A UTF-8 character takes at most this many bytes.
constexpr std::size_t kMaxCharBytes = 4;
// In UTF-8 a line is read in chunks of this many bytes at most.
constexpr std::size_t kChunkBytes = 1 << 16;

bool ends_line(const std::string& piece) { return !piece.empty() && piece.back() == '\n'; }

}  // namespace

encoding::Utf16 opening_utf16(InputFile& file) {
  return encoding::utf16_of(file.opening(encoding::kUtf16SampleBytes));
}

LineReader::LineReader(InputFile& input, Settings settings)
    : input_(input), settings_(std::move(settings)), utf16_(opening_utf16(input)) {}

bool LineReader::failed() const { return input_.failed(); }

int LineReader::error() const { return input_.error(); }

void LineReader::warn(const std::string& message) const {
  if (settings_.warn) settings_.warn(std::string(settings_.program) + ": " + message + "\n");
}

std::size_t LineReader::max_piece_bytes() const {
  const std::size_t max = settings_.max_chars;
  return max > std::string::npos / kMaxCharBytes ? std::string::npos : max * kMaxCharBytes;
}

// A whole line, with the byte-order mark skipped, checked only when asked.
bool LineReader::read_whole_utf8_line(std::string& piece) {
  if (bad_utf8_line_ || !input_.read_line(piece, std::string::npos)) return false;
  if (std::exchange(first_, false) && std::string_view(piece).starts_with(encoding::kUtf8ByteOrderMark)) {
    piece.erase(0, encoding::kUtf8ByteOrderMark.size());
  }
  if (settings_.check == Check::kEveryLine && !encoding::is_valid_utf8(piece)) {
    bad_utf8_line_ = line_;
    return false;
  }
  return true;
}

// The next piece of at most max_chars characters, with `chars` its length
// in characters.  A whole line of at most max_chars bytes, the usual case,
// is handed on as it is read (and checked only with Check::kEveryLine).
// Longer lines are cut here, and checked.
bool LineReader::read_utf8(std::string& piece, std::size_t& chars) {
  if (bad_utf8_line_) return false;
  if (at_ == pending_.size() && !ended_) {
    if (!input_.read_line(piece, kChunkBytes)) {
      ended_ = true;
      return false;
    }
    if (std::exchange(first_, false) && std::string_view(piece).starts_with(encoding::kUtf8ByteOrderMark)) {
      piece.erase(0, encoding::kUtf8ByteOrderMark.size());
    }
    if (piece.size() <= settings_.max_chars && ends_line(piece)) {
      if (settings_.check == Check::kEveryLine && !encoding::is_valid_utf8(piece)) {
        bad_utf8_line_ = line_;
        return false;
      }
      chars = piece.size();
      return true;
    }
    pending_.swap(piece);
    at_ = 0;
  }
  // Enough bytes for a whole piece: the rest of the line, or as many as
  // max_chars characters can take.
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
  while (end < pending_.size() && chars < settings_.max_chars) {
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

void LineReader::note_sample(const std::string& piece) {
  if (sample_lines_ == kSampleLines || sample_.size() >= kSampleBytes) return;
  sample_ += piece;
  if (++sample_lines_ == kSampleLines || sample_.size() >= kSampleBytes) judge_sample();
}

void LineReader::judge_sample() {
  if (judged_) return;
  judged_ = true;
  looks_like_utf8_ = encoding::looks_like_utf8_cyrillic(sample_);
  if (looks_like_utf8_) {
    warn(settings_.name + " looks like UTF-8; this run reads Windows-1251 (use --encoding utf-8)");
  }
  sample_ = {};
}

bool LineReader::read(std::string& piece) {
  if (utf16_ != encoding::Utf16::kNo) return false;
  const bool utf8 = settings_.encoding == encoding::Encoding::kUtf8;
  const bool cp1251 = settings_.encoding == encoding::Encoding::kCp1251;
  std::size_t chars = 0;
  bool got = false;
  if (utf8) {
    const bool whole = settings_.check == Check::kNone && settings_.max_chars == std::string::npos;
    got = whole ? read_whole_utf8_line(piece) : read_utf8(piece, chars);
    if (whole) chars = piece.size();
  } else {
    got = input_.read_line(piece, settings_.max_chars);
    chars = piece.size();
    if (got && cp1251 && !judged_) note_sample(piece);
  }
  if (!got) {
    if (cp1251) judge_sample();
    return false;
  }
  piece_line_ = line_;
  // The first piece after a cut that holds more than the line feed names
  // its line.
  const bool ends = ends_line(piece);
  if (cut_ && !warned_ && !(ends && piece.size() == 1)) {
    warn(settings_.name + ", line " + std::to_string(line_) + ": longer than " +
         std::to_string(settings_.max_chars) + " characters; the rest of the line is read as further entries");
    warned_ = true;
  }
  cut_ = !ends && chars >= settings_.max_chars;
  if (!cut_) {
    ++line_;
    warned_ = false;
  }
  return true;
}
