// A stress lexicon: where the stress falls in the word forms it lists.
//
// File format.  One stressed word form per line, in the encoding of the word
// list it serves (Windows-1251, or UTF-8 for a run with --encoding utf-8),
// with "+" right after the stressed vowel, as in a word list:
//
//   молоко+
//   за+мок
//   замо+к
//   Москва+
//
// In UTF-8 a combining acute accent (U+0301) after the vowel may stand for
// the "+", and a combining grave accent (secondary stress) is dropped.  A
// form of one vowel may go without a mark.  Case does not matter: forms are
// kept in lower case and looked up so.  Leading and trailing blanks and tabs
// and a carriage return before the line feed are ignored.
//
// A line that is not one stressed word is skipped and counted, not an error
// of its own: a blank line, several words (a blank, tab, "_" or "-" inside), a
// byte that is not a Russian letter or "+", a "+" that does not follow a
// vowel, two marks, no mark on a form of several vowels, more than 254
// letters.  A form listed with two different stresses (homographs such as
// "за+мок" and "замо+к") is ambiguous: it is kept as such.  Listing a form
// twice with the same stress is harmless.
//
// A line may end in a count column: a tab and how often the sources attest
// the form with this stress, a decimal number from 1 to 4294967295
// ("за+мок\t37"; a count that is not such a number makes the line a skipped
// one).  stresslex writes it on the lines of the forms it lists with two
// stresses.  Of an ambiguous form the lexicon then also knows the frequent
// reading: the stress with the largest count (a stress listed twice keeps
// its larger count; a line without one counts 0).  Two stresses of the same
// count leave the earlier vowel of the word as the frequent one, whatever
// the order of the lines; a form none of whose lines carries a count has no
// frequent reading.
//
// A file of which more than half of the lines are skipped is refused: it is
// not a lexicon, or not in the encoding it is read in (a UTF-8 lexicon read
// as Windows-1251 has no Russian letter on any line).  A file in UTF-16 is
// refused too.
//
// A loaded lexicon never changes; one instance is shared, through a
// std::shared_ptr<const StressLexicon>, by the Transcribers of every thread.
// Memory is proportional to the forms: their letters once, and a hash table
// of eight bytes a slot at most half full; the frequent readings of the
// ambiguous forms lie in a small table of their own (sixteen bytes a form),
// so the slots of the others do not grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"

namespace phonetize {

class StressLexicon {
 public:
  // What loading met.
  struct Load {
    enum class Status {
      kOk,
      kCannotOpen,  // the file cannot be opened (or is a directory)
      kCannotRead,  // a read error
      kBadUtf8,     // in UTF-8: a line that is not well-formed UTF-8 (see line)
      kUtf16,       // the file is in UTF-16 (see utf16)
      kMostlySkipped,  // more than half of the lines skipped (see line and lines)
    } status = Status::kOk;
    // kBadUtf8: the line, counted from 1; kMostlySkipped: the lines skipped.
    std::size_t line = 0;
    std::shared_ptr<const StressLexicon> lexicon;  // for kOk
    std::size_t lines = 0;                         // kOk, kMostlySkipped: the lines read
    encoding::Utf16 utf16 = encoding::Utf16::kNo;  // kUtf16: what gave it away
    encoding::Encoding encoding = encoding::Encoding::kCp1251;  // what the lexicon was read in
    int error = 0;  // kCannotOpen, kCannotRead: the system's errno
  };

  // Loads the lexicon file `path`, whose lines are in `encoding`.  Refuses a
  // file in UTF-16 and one of which more than half of the lines are skipped.
  static Load load_file(const std::string& path, encoding::Encoding encoding);
  // Reads the whole text of a lexicon file, as load_file does once it has
  // read it, with the same refusals.
  static Load parse_file_text(std::string_view text, encoding::Encoding encoding);
  // Reads a lexicon held in memory: the lines of a file, or forms one by
  // one.  A byte-order mark opening UTF-8 text is skipped.  Refuses no text
  // for the lines it skips.
  static Load parse(std::string_view text, encoding::Encoding encoding);

  // The refusal of kMostlySkipped, asking whether the file is in the other
  // encoding: "FILE: 9 of 10 lines hold no stressed word; is it in UTF-8?
  // (use --encoding utf-8)", `option` being "--encoding " there.
  static std::string mostly_skipped(const Load& load, std::string_view file, std::string_view option);

  // Where a form's stress falls.
  struct Stress {
    enum class Kind { kAbsent, kStressed, kAmbiguous } kind = Kind::kAbsent;
    // kStressed: the position of the stressed vowel in the form; kAmbiguous:
    // that of the frequent reading, when `frequent`.
    std::size_t vowel = 0;
    // kAmbiguous: the counts give a frequent reading; `count` is its count
    // and `total` the largest count of each stress, added up.
    bool frequent = false;
    std::uint64_t count = 0;
    std::uint64_t total = 0;
  };

  // Looks up a word given in lower-case Windows-1251 letters, without marks.
  Stress find(std::string_view lower_case_form) const;

  // How many distinct forms, ambiguous ones included.
  std::size_t size() const { return size_; }
  // How many forms are listed with two different stresses.
  std::size_t ambiguous_count() const { return ambiguous_; }
  // Whether any line carries a count, and how many ambiguous forms have a
  // frequent reading.
  bool has_counts() const { return has_counts_; }
  std::size_t frequent_count() const { return frequent_.size(); }
  // How many lines were skipped as not one stressed word, and the first of
  // them (counted from 1; 0 when none was).
  std::size_t skipped_lines() const { return skipped_; }
  std::size_t first_skipped_line() const { return first_skipped_; }

  // Calls visit(form, vowel) for every form that has one stress, in no
  // particular order: the form in lower-case Windows-1251 without marks, and
  // the position of its stressed vowel (the "+" goes after form[vowel]).
  template <typename Visit>
  void for_each_unambiguous(Visit&& visit) const {
    for (const Slot& slot : slots_) {
      if (slot.length == 0 || slot.vowel == kAmbiguous) continue;
      visit(std::string_view(letters_.data() + slot.offset, slot.length), std::size_t{slot.vowel});
    }
  }

  // The longest form a lexicon holds, in letters.
  static constexpr std::size_t kMaxFormLetters = 254;

  class Builder;

 private:
  StressLexicon() = default;

  static constexpr std::uint8_t kAmbiguous = 0xFF;
  struct Slot {
    std::uint32_t offset = 0;  // into letters_
    std::uint8_t length = 0;   // 0: an empty slot
    std::uint8_t vowel = 0;    // or kAmbiguous
    std::uint16_t tag = 0;     // high bits of the hash, to skip most comparisons
  };

  static std::uint64_t hash(std::string_view form);
  const Slot* slot_of(std::string_view form, std::uint64_t hash) const;

  std::string letters_;      // every form's letters, one after another
  std::vector<Slot> slots_;  // open addressing, a power of two in size
  std::size_t size_ = 0;
  std::size_t ambiguous_ = 0;
  std::size_t skipped_ = 0;
  std::size_t first_skipped_ = 0;
  bool has_counts_ = false;
  // The frequent readings of the ambiguous forms, sorted by their offset
  // into letters_, which names the form.
  struct Frequent {
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
    std::uint32_t total = 0;
    std::uint8_t vowel = 0;
  };
  std::vector<Frequent> frequent_;
};

}  // namespace phonetize
