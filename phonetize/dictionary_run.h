// A word-list run: the entries of a word list transcribed in blocks and
// written in input order as a dictionary, the list of the set-aside entries
// and the report of guessed stress, with the counts of the summary.
//
// Every transcription starts from a fresh word-end marker, so the entries of
// a block do not depend on those of another: blocks go to Transcribers on
// threads of their own (phonetize/batch.h) and are written in input order,
// which gives the same files for any number of threads.  A worker fills a
// block's BlockResults; the thread that writes hands them to a GuessedReport
// in order.  The phonetize program and Python's write_dictionary both run
// word lists this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "phonetize/stress/guess.h"
#include "phonetize/transcriber.h"

namespace phonetize {

// Entries go to the workers in blocks of this many.
inline constexpr std::size_t kBlockEntries = 256;
// The most threads a run may ask for.
inline constexpr unsigned kMaxThreads = 256;

// What the files of a run are written in.
struct RunFormat {
  // The encoding of the dictionary, the set-aside list and the report.
  // Windows-1251 results go into a UTF-8 file converted; a UTF-8 result
  // never goes into a Windows-1251 file (the caller refuses it first).
  encoding::Encoding encoding = encoding::Encoding::kCp1251;
  // Each line of the report says how its word was guessed (with the stress
  // guess).
  bool with_reasons = false;
  // Each set-aside entry is followed by a tab and why it was set aside
  // (Transcriber::append_reason).
  bool set_aside_reasons = false;
  // Every entry gives a line of words (BlockResults::words).
  bool words = false;
  // Each line of the report shows what was chosen (running text): the word,
  // its stressed form, the reason and the evidence, tab-separated.
  bool stressed_forms = false;
};

// The results of one block: its dictionary lines, its set-aside entries,
// its guessed words and its counts, in the run's encoding.  Each block has
// cache lines of its own: workers append to their blocks' strings all the
// time.
struct BlockResults {
  std::string dictionary;     // the dictionary lines of its transcribed entries
  std::string set_aside;      // its set-aside entries, one per line
  std::uint64_t written = 0;  // how many dictionary lines
  // Prompts: the names of the dictionary lines, one per line.
  std::string dictionary_names;
  // For the report of guessed stress (with TranscriberOptions::report_guessed):
  // the report's lines, repeats included, each followed by a line feed; for
  // each of them whether the word is a homograph of the lexicon and how it
  // was guessed.
  std::string guessed;
  std::vector<bool> ambiguous;
  std::vector<GuessReason> reasons;
  std::uint64_t entries = 0;              // entries that are not empty
  std::uint64_t entries_guessed = 0;      // entries with a guessed word
  std::uint64_t without_cp1251_form = 0;  // entries set aside for a character outside Windows-1251
  std::uint64_t from_lexicon = 0;         // words the lexicon stressed
  std::uint64_t restored_yo = 0;          // of those, with "ё" restored
  std::uint64_t yo_ambiguous = 0;         // words whose "ё" spellings match two forms
  std::uint64_t numbers_as_written = 0;   // running text: number forms read as written (Transcription)
  // With RunFormat::words: a line for every entry that is not empty, its
  // words (Transcription::words), or nothing for a set-aside entry; a
  // prompt's line starts with its name.
  std::string words;
  // The set-aside entries by reason, as kSetAsideReasonNames orders them.
  std::uint64_t set_aside_by_reason[kSetAsideReasonCount] = {};

  // Empties the results for a new block written as `format` says.
  void start(const RunFormat& format);

  // An entry of a word list: its dictionary line, or its line among the
  // set-aside entries; an empty entry is skipped.
  void add(const Transcription& t);

  // An entry of a prompts file with the recording's name: the name goes to
  // the names of the dictionary lines, or in front of the set-aside entry (a
  // name without any text is set aside alone).
  void add_prompt(std::string_view name, const Transcription& t);

  const RunFormat& format() const { return format_; }

 private:
  // Counts the entry for the summary and keeps its guessed words.
  void note(const Transcription& t);
  // The end of a set-aside line: with the reasons, a tab and the reason.
  void end_set_aside(const Transcription& t);
  // Appends `text`, written in the encoding of `t`, in the run's encoding.
  void put(const Transcription& t, std::string_view text, std::string& out);
  RunFormat format_;
  std::string scratch_;
};

// The set-aside entries of a run counted by reason, and the number forms
// read as written, for the summary of a run on running text.
class SetAsideCounts {
 public:
  void add(const BlockResults& block);
  // "PROGRAM: set aside: 3 (no vowel: 1, Latin word: 2)", or
  // "PROGRAM: set aside: 0"; followed by "; number forms read as written:
  // 2" when there were any.
  std::string summary(std::string_view program) const;

 private:
  std::uint64_t by_reason_[kSetAsideReasonCount] = {};
  std::uint64_t numbers_as_written_ = 0;
};

// A set of words kept in one string: no allocation per word, and a table of
// sixteen bytes a word at most half full.
class DistinctWords {
 public:
  // True when `word` is new (it is added).
  bool insert(std::string_view word);
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;  // 0: empty (a guessed word is never empty)
  };
  void grow();
  std::string letters_;
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// The words of the report of guessed stress, each once, in the order they
// first came, and the counts of the summary.
//
// With the stress guess each line of the report holds the word, a tab and
// how it was guessed, and with the stress guess or "ё" restored the summary
// also says how the words got their stress.  With RunFormat::stressed_forms
// a line is "WORD<TAB>STRESSED<TAB>REASON<TAB>EVIDENCE" (the evidence empty
// for the first-vowel rule, its tab kept), and a word is listed once for
// each stressed form it was given.  Homographs stressed by their counts or
// by a context rule are counted at the end of the summary when there are
// any.
class GuessedReport {
 public:
  explicit GuessedReport(bool stress_counts) : stress_counts_(stress_counts) {}

  void add(const BlockResults& block);

  // The report's new lines since the last call.
  std::string take_lines();

  // The summary line, "PROGRAM: 12 entries, ...", when there is anything to
  // say.
  std::optional<std::string> summary(std::string_view program) const;

 private:
  std::string stress_counts() const;
  std::string homograph_counts() const;
  // The guessed words listed with `reason`.
  std::uint64_t guessed_by(GuessReason reason) const { return by_reason_[static_cast<std::size_t>(reason)]; }

  const bool stress_counts_;
  std::uint64_t from_lexicon_ = 0;
  std::uint64_t restored_yo_ = 0;
  std::uint64_t yo_ambiguous_ = 0;
  std::uint64_t by_reason_[kGuessReasonCount] = {};
  DistinctWords seen_;
  std::string report_;
  std::uint64_t entries_ = 0;
  std::uint64_t entries_guessed_ = 0;
  std::uint64_t ambiguous_ = 0;
  std::uint64_t without_cp1251_form_ = 0;
};

}  // namespace phonetize
