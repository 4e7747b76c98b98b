#include "phonetize/stress/lexicon.h"

#include <algorithm>
#include <limits>

#include "common/input_file.h"
#include "common/line_reader.h"
#include "phonetize/stress/accent_marks.h"
#include "phonetize/stress/lexicon_format.h"
#include "phonetize/rules/notation.h"

namespace phonetize {

static_assert(StressLexicon::kMaxFormLetters == lexicon_format::kMaxLetters);

// Reads lines one by one into a growing lexicon.
class StressLexicon::Builder {
 public:
  // Room for about `lines` forms of `bytes` bytes in all, so that the table
  // does not grow while it fills.
  Builder(encoding::Encoding encoding, std::size_t lines, std::size_t bytes)
      : encoding_(encoding), lexicon_(new StressLexicon) {
    std::size_t slots = kInitialSlots;
    while (slots < 2 * lines + 2) slots *= 2;
    lexicon_->slots_.resize(slots);
    lexicon_->letters_.reserve(bytes);
  }

  // Adds one line (without its line feed).  False when, in UTF-8, the line
  // is not well-formed.
  bool add_line(std::string_view line) {
    ++line_;
    std::string_view text = line;
    if (encoding_ == encoding::Encoding::kUtf8) {
      notation_.clear();
      const auto conversion = append_notation_of_utf8(line, notation_);
      if (conversion.status == encoding::Conversion::Status::kBadUtf8) return false;
      if (conversion.status != encoding::Conversion::Status::kOk) {
        skip();
        return true;
      }
      text = notation_;
    }
    if (!read_form(text)) skip();
    return true;
  }

  std::size_t line() const { return line_; }

  std::shared_ptr<const StressLexicon> finish() {
    insert_pending();
    choose_frequent_readings();
    return std::shared_ptr<const StressLexicon>(lexicon_.release());
  }

 private:
  static constexpr std::size_t kInitialSlots = 1024;

  void skip() {
    if (lexicon_->skipped_++ == 0) lexicon_->first_skipped_ = line_;
  }

  // One stressed word, as a line of the lexicon holds it.
  bool read_form(std::string_view text) {
    std::uint32_t count = 0;
    if (!lexicon_format::read_line(text, form_, count)) return false;
    if (count != 0) lexicon_->has_counts_ = true;
    add_form(form_.letters, static_cast<std::uint8_t>(form_.stressed), count);
    return true;
  }

  // Forms wait in small batches: the slot of each is fetched from memory
  // while the next lines are read, and they are inserted in order.
  struct Pending {
    std::size_t offset;  // into pending_letters_
    std::size_t length;
    std::uint64_t hash;
    std::uint8_t vowel;
    std::uint32_t count;
  };
  static constexpr std::size_t kBatch = 16;

  void add_form(std::string_view form, std::uint8_t vowel, std::uint32_t count) {
    const std::uint64_t h = hash(form);
    __builtin_prefetch(&lexicon_->slots_[h & (lexicon_->slots_.size() - 1)]);
    pending_.push_back({pending_letters_.size(), form.size(), h, vowel, count});
    pending_letters_.append(form);
    if (pending_.size() == kBatch) insert_pending();
  }

  void insert_pending() {
    for (const Pending& p : pending_) {
      insert(std::string_view(pending_letters_).substr(p.offset, p.length), p.hash, p.vowel, p.count);
    }
    pending_.clear();
    pending_letters_.clear();
  }

  void insert(std::string_view form, std::uint64_t h, std::uint8_t vowel, std::uint32_t count) {
    StressLexicon& lexicon = *lexicon_;
    if ((lexicon.size_ + 1) * 2 > lexicon.slots_.size()) grow();
    Slot* slot = const_cast<Slot*>(lexicon.slot_of(form, h));
    if (slot->length != 0) {
      if (slot->vowel != vowel && slot->vowel != kAmbiguous) {
        // Both stresses are noted, with their counts if they have any: the
        // first one's was noted with its line.
        readings_.push_back({slot->offset, 0, 0, slot->vowel});
        readings_.push_back({slot->offset, count, 0, vowel});
        slot->vowel = kAmbiguous;
        ++lexicon.ambiguous_;
      } else if (count != 0) {
        readings_.push_back({slot->offset, count, 0, vowel});
      }
      return;
    }
    if (lexicon.letters_.size() + form.size() > std::numeric_limits<std::uint32_t>::max()) return;
    slot->offset = static_cast<std::uint32_t>(lexicon.letters_.size());
    slot->length = static_cast<std::uint8_t>(form.size());
    slot->vowel = vowel;
    slot->tag = static_cast<std::uint16_t>(h >> 48);
    lexicon.letters_.append(form);
    ++lexicon.size_;
    if (count != 0) readings_.push_back({slot->offset, count, 0, vowel});
  }

  // Of every ambiguous form whose lines carry counts: the stress of the
  // largest count (the earlier vowel of two equal ones), and the counts of
  // all its stresses added up, each stress's largest count once.  A form
  // whose readings hold one stress only is not ambiguous: a count on the
  // line of an unambiguous form says nothing.
  void choose_frequent_readings() {
    StressLexicon& lexicon = *lexicon_;
    std::sort(readings_.begin(), readings_.end(), [](const Frequent& a, const Frequent& b) {
      if (a.offset != b.offset) return a.offset < b.offset;
      if (a.vowel != b.vowel) return a.vowel < b.vowel;
      return a.count > b.count;
    });
    for (std::size_t i = 0; i < readings_.size();) {
      const std::uint32_t offset = readings_[i].offset;
      Frequent best{offset, 0, 0, 0};
      std::uint64_t total = 0;
      std::size_t stresses = 0;
      for (const std::size_t first = i; i < readings_.size() && readings_[i].offset == offset; ++i) {
        const Frequent& reading = readings_[i];
        // The first of a stress's readings has its largest count.
        if (i > first && readings_[i - 1].vowel == reading.vowel) continue;
        ++stresses;
        total += reading.count;
        if (reading.count > best.count) best = reading;
      }
      if (best.count == 0 || stresses < 2) continue;
      best.total = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, lexicon_format::kMaxCount));
      lexicon.frequent_.push_back(best);
    }
    readings_.clear();
    readings_.shrink_to_fit();
  }

  void grow() {
    StressLexicon& lexicon = *lexicon_;
    std::vector<Slot> old(lexicon.slots_.size() * 2);
    old.swap(lexicon.slots_);
    const std::size_t mask = lexicon.slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.length == 0) continue;
      std::size_t at = hash(std::string_view(lexicon.letters_.data() + slot.offset, slot.length)) & mask;
      while (lexicon.slots_[at].length != 0) at = (at + 1) & mask;
      lexicon.slots_[at] = slot;
    }
  }

  const encoding::Encoding encoding_;
  std::unique_ptr<StressLexicon> lexicon_;
  std::size_t line_ = 0;
  std::string notation_;
  lexicon_format::Form form_;
  std::vector<Pending> pending_;
  std::string pending_letters_;
  // The stresses met of the forms that may be ambiguous, with their counts.
  std::vector<Frequent> readings_;
};

std::uint64_t StressLexicon::hash(std::string_view form) {
  // FNV-1a, then a final mix so that the low bits (the slot) and the high
  // bits (the tag) both depend on every byte.
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char c : form) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3u;
  }
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9u;
  h ^= h >> 32;
  return h;
}

const StressLexicon::Slot* StressLexicon::slot_of(std::string_view form, std::uint64_t h) const {
  const std::size_t mask = slots_.size() - 1;
  const auto tag = static_cast<std::uint16_t>(h >> 48);
  for (std::size_t at = h & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.length == 0) return &slot;
    if (slot.tag == tag && slot.length == form.size() &&
        std::string_view(letters_.data() + slot.offset, slot.length) == form) {
      return &slot;
    }
  }
}

StressLexicon::Stress StressLexicon::find(std::string_view lower_case_form) const {
  if (lower_case_form.empty() || lower_case_form.size() > kMaxFormLetters) return {};
  const Slot& slot = *slot_of(lower_case_form, hash(lower_case_form));
  if (slot.length == 0) return {};
  if (slot.vowel == kAmbiguous) {
    const auto found = std::lower_bound(frequent_.begin(), frequent_.end(), slot.offset,
                                        [](const Frequent& f, std::uint32_t offset) { return f.offset < offset; });
    if (found == frequent_.end() || found->offset != slot.offset) return {Stress::Kind::kAmbiguous, 0};
    return {Stress::Kind::kAmbiguous, found->vowel, true, found->count, found->total};
  }
  return {Stress::Kind::kStressed, slot.vowel};
}

StressLexicon::Load StressLexicon::load_file(const std::string& path, encoding::Encoding encoding) {
  // The whole file at once: one read, and the number of lines known before
  // the table is made.  Read as bytes: parse_file_text decides what the
  // encoding makes of them.
  InputFile file;
  if (!file.open(path)) return {Load::Status::kCannotOpen, 0, nullptr, 0, {}, encoding, file.error()};
  LineReader reader(file, {});
  if (reader.utf16() != encoding::Utf16::kNo) return {Load::Status::kUtf16, 0, nullptr, 0, reader.utf16(), encoding};
  std::string text;
  std::string piece;
  while (reader.read(piece)) text += piece;
  if (file.failed()) return {Load::Status::kCannotRead, 0, nullptr, 0, {}, encoding, file.error()};
  return parse_file_text(text, encoding);
}

StressLexicon::Load StressLexicon::parse_file_text(std::string_view text, encoding::Encoding encoding) {
  if (const auto utf16 = encoding::utf16_of(text); utf16 != encoding::Utf16::kNo) {
    return {Load::Status::kUtf16, 0, nullptr, 0, utf16, encoding};
  }
  Load load = parse(text, encoding);
  if (load.status != Load::Status::kOk) return load;
  // A lexicon read in the wrong encoding: next to nothing is a word.
  const std::size_t lines = load.lines;
  const std::size_t skipped = load.lexicon->skipped_lines();
  if (skipped > lines / 2) {
    return {Load::Status::kMostlySkipped, skipped, nullptr, lines, encoding::Utf16::kNo, encoding};
  }
  return load;
}

std::string StressLexicon::mostly_skipped(const Load& load, std::string_view file, std::string_view option) {
  const bool utf8 = load.encoding == encoding::Encoding::kUtf8;
  return std::string(file) + ": " + std::to_string(load.line) + " of " + std::to_string(load.lines) +
         " lines hold no stressed word; is it in " + (utf8 ? "Windows-1251? (use " : "UTF-8? (use ") +
         std::string(option) + (utf8 ? "cp1251)" : "utf-8)");
}

StressLexicon::Load StressLexicon::parse(std::string_view text, encoding::Encoding encoding) {
  Builder builder(encoding, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), text.size());
  if (encoding == encoding::Encoding::kUtf8 && text.starts_with(encoding::kUtf8ByteOrderMark)) {
    text.remove_prefix(encoding::kUtf8ByteOrderMark.size());
  }
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // As a file is read: a NUL ends the text of its line.
    line = line.substr(0, line.find('\0'));
    if (!builder.add_line(line)) return {Load::Status::kBadUtf8, builder.line(), nullptr};
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return {Load::Status::kOk, 0, builder.finish(), builder.line(), encoding::Utf16::kNo, encoding};
}

}  // namespace phonetize
