#include "phonetize/program/run.h"

#include <getopt.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <algorithm>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/input_file.h"
#include "common/output_file.h"
#include "common/status.h"
#include "phonetize/batch.h"
#include "phonetize/prompts.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace phonetize {
namespace {

constexpr std::string_view kProgram = "phonetize";

// A line is read at most this many characters at a time; the rest of a
// longer line comes as further entries.
constexpr std::size_t kEntryChars = 499;
constexpr const char* kSetAsideFile = "st.txt";

// Entries are transcribed in blocks.  Every transcription starts from a fresh
// word-end marker, so the entries of a block do not depend on those of
// another: blocks go to transcribers on threads of their own and are written
// in input order, which gives the same files for any number of threads.
constexpr std::size_t kBlockEntries = 256;
constexpr unsigned long kMaxThreads = 256;

constexpr std::string_view kHelp =
    "Usage: phonetize [OPTION]... WORDLIST DICTIONARY\n"
    "Transcribe a stressed Russian word list (Windows-1251, \"+\" after the\n"
    "stressed vowel, \"_\" between the words of a phrase) into an HTK\n"
    "pronunciation dictionary.  Entries with several stressed words are set\n"
    "aside in st.txt, in the current directory.\n"
    "\n"
    "  -e, --encoding=ENC       read the word list (and the lexicon) in ENC and\n"
    "                           write the dictionary, st.txt and the report in\n"
    "                           it: cp1251 (the default) or utf-8; in UTF-8 an\n"
    "                           acute accent after a vowel marks the stress\n"
    "      --stress-lexicon=FILE  stress the unmarked words found in FILE (one\n"
    "                           stressed form per line, \"+\" after the vowel)\n"
    "      --stress-yo          stress an unmarked word that holds \"ё\" on it\n"
    "      --restore-yo         with --stress-lexicon: transcribe a word the\n"
    "                           lexicon lacks as the one form in it that writes\n"
    "                           \"ё\" for some of its \"е\" (\"елка\" as \"ё+лка\")\n"
    "      --stress-guess       with --stress-lexicon: stress a word the lexicon\n"
    "                           lacks (or holds with two stresses) as its stem\n"
    "                           or its ending in the lexicon suggests\n"
    "      --guessed=FILE       list in FILE every word stressed on its first\n"
    "                           vowel for want of a mark (with --stress-guess,\n"
    "                           every guessed word, a tab and how: \"stem\" and\n"
    "                           the related form, \"ending\" and the ending, or\n"
    "                           \"first vowel\")\n"
    "      --phrases            transcribe an entry with several \"+\" as a phrase\n"
    "                           of stressed words instead of setting it aside\n"
    "      --ids=NAMES          read a prompts file (a recording's name, white\n"
    "                           space, its words) and write to NAMES the name of\n"
    "                           every dictionary entry, one a line; set-aside\n"
    "                           entries keep their name in front\n"
    "      --set-aside=FILE     write the set-aside entries to FILE (replaced)\n"
    "                           instead of appending them to st.txt\n"
    "  -j, --threads=N          transcribe on N threads (default: one per processor)\n"
    "      --help               show this help and exit\n"
    "      --version            show the version and exit\n"
    "\n"
    "With -e, --stress-lexicon, --stress-yo or --guessed, a run that had to\n"
    "guess stress prints a summary on standard error.\n";

struct Options {
  unsigned threads = 0;  // 0: the default
  std::optional<encoding::Encoding> encoding;  // given with -e
  bool stress_yo = false;
  bool restore_yo = false;
  bool stress_guess = false;
  std::optional<std::string> stress_lexicon;
  std::optional<std::string> guessed;
  bool phrases = false;
  std::string names_file;      // --ids: the input is a prompts file
  std::string set_aside_file;  // empty: appended to st.txt

  encoding::Encoding list_encoding() const { return encoding.value_or(encoding::Encoding::kCp1251); }
  // The options of word lists as people have them ask for the summary of
  // guessed stress.
  bool summarise() const { return encoding || stress_yo || stress_lexicon || guessed; }
};

// Parses the options before the file arguments; a value when the run ends
// here (help, version, a bad option).
std::optional<int> parse_options(int argc, char** argv, Options& options) {
  enum : int {
    kStressYoOption = cli::kFirstOwnOption,
    kStressLexiconOption,
    kGuessedOption,
    kRestoreYoOption,
    kStressGuessOption,
    kPhrasesOption,
    kIdsOption,
    kSetAsideOption
  };
  static const option kLongOptions[] = {
      {"threads", required_argument, nullptr, 'j'},
      {"encoding", required_argument, nullptr, 'e'},
      {"stress-yo", no_argument, nullptr, kStressYoOption},
      {"stress-lexicon", required_argument, nullptr, kStressLexiconOption},
      {"guessed", required_argument, nullptr, kGuessedOption},
      {"phrases", no_argument, nullptr, kPhrasesOption},
      {"ids", required_argument, nullptr, kIdsOption},
      {"set-aside", required_argument, nullptr, kSetAsideOption},
      {"restore-yo", no_argument, nullptr, kRestoreYoOption},
      {"stress-guess", no_argument, nullptr, kStressGuessOption},
      {"help", no_argument, nullptr, cli::kHelpOption},
      {"version", no_argument, nullptr, cli::kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;  // a fresh scan, also when run() is called again
  for (;;) {
    const int c = getopt_long(argc, argv, "+j:e:", kLongOptions, nullptr);
    if (c == -1) {
      // Both work on the lexicon's forms.
      if (!options.stress_lexicon && (options.restore_yo || options.stress_guess)) {
        return cli::refuse(kProgram, std::string(options.restore_yo ? "--restore-yo" : "--stress-guess") +
                                         " needs --stress-lexicon");
      }
      return std::nullopt;
    }
    switch (c) {
      case 'j': {
        const auto n = cli::parse_count(optarg, kMaxThreads);
        if (!n) return cli::refuse(kProgram, "bad thread count '" + std::string(optarg) + "': give 1 to 256");
        options.threads = static_cast<unsigned>(*n);
        break;
      }
      case kPhrasesOption:
        options.phrases = true;
        break;
      case kIdsOption:
      case kSetAsideOption:
        if (*optarg == '\0') return cli::refuse(kProgram, "an empty file name");
        (c == kIdsOption ? options.names_file : options.set_aside_file) = optarg;
        break;
      case 'e':
        options.encoding = encoding::parse_encoding(optarg);
        if (!options.encoding) return cli::refuse(kProgram, "unknown encoding '" + std::string(optarg) + "': give utf-8 or cp1251");
        break;
      case kStressYoOption:
        options.stress_yo = true;
        break;
      case kStressLexiconOption:
        options.stress_lexicon = optarg;
        break;
      case kGuessedOption:
        options.guessed = optarg;
        break;
      case kRestoreYoOption:
        options.restore_yo = true;
        break;
      case kStressGuessOption:
        options.stress_guess = true;
        break;
      default:
        return cli::other_option(c, kProgram, kHelp);
    }
  }
}

// Each block has cache lines of its own: workers append to their blocks'
// strings all the time.
struct Block {
  std::vector<std::string> lines;
  std::size_t line_count = 0;
  std::vector<std::uint64_t> line_numbers;  // UTF-8: the line of the word list each piece comes from
  std::string dictionary;     // the dictionary lines of its transcribed entries
  std::string set_aside;      // its set-aside entries, one per line
  std::uint64_t written = 0;  // how many dictionary lines
  // Prompts (--ids): the recording's name of every line (empty for a blank
  // line) and the names of the dictionary lines, one per line.
  std::vector<std::string> names;
  std::string dictionary_names;
  // For the report of guessed stress (with TranscriberOptions::report_guessed).
  std::string guessed;           // the guessed words in order, repeats included, each followed by a line feed
  std::vector<bool> ambiguous;   // for each of them: a homograph of the lexicon
  std::vector<GuessReason> reasons;  // for each of them, with the stress guess: how it was guessed
  std::uint64_t entries = 0;             // entries that are not empty
  std::uint64_t entries_guessed = 0;     // entries with a guessed word
  std::uint64_t without_cp1251_form = 0;  // entries set aside for a character outside Windows-1251
  std::uint64_t from_lexicon = 0;         // words the lexicon stressed
  std::uint64_t restored_yo = 0;          // of those, with "ё" restored
  std::uint64_t yo_ambiguous = 0;         // words whose "ё" spellings match two forms
  // UTF-8: the first piece that is not well-formed UTF-8.
  std::optional<std::size_t> bad_utf8;
};

#ifdef PHONETIZE_FAULT_INJECTION
// Built into the tests' copy of the program only: the entries "throw
// bad_alloc" and "throw system_error" make the worker that transcribes them
// throw, as running out of memory or a failing system call would.
void inject_fault(std::string_view line) {
  if (line == "throw bad_alloc\n") throw std::bad_alloc();
  if (line == "throw system_error\n") throw std::system_error(EIO, std::generic_category(), "injected");
}
#endif

// Counts an entry for the summary and keeps its guessed words for the report
// (with the stress guess, each says how it was guessed).
void note_entry(const Transcription& t, Block& block, bool with_reasons) {
  if (t.kind != EntryKind::kEmpty) ++block.entries;
  if (t.reason == SetAsideReason::kNoCp1251Form) ++block.without_cp1251_form;
  block.from_lexicon += t.from_lexicon;
  block.restored_yo += t.restored_yo;
  block.yo_ambiguous += t.yo_ambiguous;
  if (!t.guessed.empty()) {
    ++block.entries_guessed;
    for (const auto& guessed : t.guessed) {
      block.guessed += guessed.word;
      if (with_reasons) {
        switch (guessed.reason) {
          case GuessReason::kStem:
            block.guessed += "\tstem ";
            break;
          case GuessReason::kEnding:
            block.guessed += "\tending ";
            break;
          case GuessReason::kFirstVowel:
            block.guessed += "\tfirst vowel";
            break;
        }
        block.guessed += guessed.evidence;
      }
      block.guessed += '\n';
      block.ambiguous.push_back(guessed.ambiguous);
      block.reasons.push_back(guessed.reason);
    }
  }
}

// Empties what a block's transcription fills.
void clear_results(Block& block) {
  block.dictionary.clear();
  block.set_aside.clear();
  block.written = 0;
  block.guessed.clear();
  block.ambiguous.clear();
  block.reasons.clear();
  block.entries = block.entries_guessed = block.without_cp1251_form = 0;
  block.from_lexicon = block.restored_yo = block.yo_ambiguous = 0;
  block.bad_utf8.reset();
}

void transcribe_block(Transcriber& transcriber, Block& block) {
  Transcription t;
  clear_results(block);
  for (std::size_t i = 0; i < block.line_count; ++i) {
#ifdef PHONETIZE_FAULT_INJECTION
    inject_fault(block.lines[i]);
#endif
    transcriber.transcribe(block.lines[i], t);
    if (t.reason == SetAsideReason::kBadUtf8) {
      block.bad_utf8 = i;
      return;
    }
    if (t.kind == EntryKind::kSetAside) {
      block.set_aside += t.entry;
      block.set_aside += '\n';
    } else if (t.kind == EntryKind::kTranscribed) {
      Transcriber::append_dictionary_line(t, block.dictionary);
      ++block.written;
    }
    note_entry(t, block, transcriber.options().stress_guess != nullptr);
  }
}

// The same for the lines of a prompts file: the text after the name is the
// entry, and the name goes with it, to the names file or in front of the
// set-aside entry.  A name without any text is set aside alone.
void transcribe_prompts(Transcriber& transcriber, Block& block) {
  Transcription t;
  std::string text;
  clear_results(block);
  block.dictionary_names.clear();
  block.names.resize(block.line_count);
  for (std::size_t i = 0; i < block.line_count; ++i) {
    std::string& name = block.names[i];
    split_prompt(block.lines[i], name, text);
    if (name.empty()) continue;
    if (transcriber.options().encoding == encoding::Encoding::kUtf8 && !encoding::is_valid_utf8(name)) {
      block.bad_utf8 = i;
      return;
    }
    transcriber.transcribe(text, t);
    if (t.reason == SetAsideReason::kBadUtf8) {
      block.bad_utf8 = i;
      return;
    }
    note_entry(t, block, transcriber.options().stress_guess != nullptr);
    if (t.kind == EntryKind::kTranscribed) {
      Transcriber::append_dictionary_line(t, block.dictionary);
      block.dictionary_names += name;
      block.dictionary_names += '\n';
      ++block.written;
    } else {
      block.set_aside += name;
      if (!t.entry.empty()) {
        block.set_aside += ' ';
        block.set_aside += t.entry;
      }
      block.set_aside += '\n';
    }
  }
}

// A set of words kept in one string: no allocation per word, and a table of
// sixteen bytes a word at most half full.
class DistinctWords {
 public:
  // True when `word` is new (it is added).
  bool insert(std::string_view word) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t hash = std::hash<std::string_view>{}(word);
    for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[at];
      if (slot.length == 0) {
        slot = {hash, static_cast<std::uint32_t>(letters_.size()), static_cast<std::uint32_t>(word.size())};
        letters_.append(word);
        ++size_;
        return true;
      }
      if (slot.hash == hash && std::string_view(letters_).substr(slot.offset, slot.length) == word) return false;
    }
  }
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;  // 0: empty (a guessed word is never empty)
  };
  void grow() {
    std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.length == 0) continue;
      std::size_t at = slot.hash & (slots_.size() - 1);
      while (slots_[at].length != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }
  std::string letters_;
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// The words of the report of guessed stress, each once, in the order they
// first came, and the counts of the summary.
//
// With the stress guess each line of the report holds the word, a tab and
// how it was guessed, and with the stress guess or "ё" restored the summary
// also says how the words got their stress.
class GuessedReport {
 public:
  explicit GuessedReport(bool stress_counts) : stress_counts_(stress_counts) {}

  void add(const Block& block) {
    entries_ += block.entries;
    entries_guessed_ += block.entries_guessed;
    without_cp1251_form_ += block.without_cp1251_form;
    from_lexicon_ += block.from_lexicon;
    restored_yo_ += block.restored_yo;
    yo_ambiguous_ += block.yo_ambiguous;
    std::size_t start = 0;
    for (std::size_t i = 0; i < block.ambiguous.size(); ++i) {
      const std::size_t end = block.guessed.find('\n', start);
      const std::string_view line = std::string_view(block.guessed).substr(start, end - start);
      start = end + 1;
      const std::string_view word = line.substr(0, line.find('\t'));
      if (word.empty() || !seen_.insert(word)) continue;
      report_ += line;
      report_ += '\n';
      if (block.ambiguous[i]) ++ambiguous_;
      ++by_reason_[static_cast<std::size_t>(block.reasons[i])];
    }
  }

  // The report's new lines since the last call.
  std::string take_lines() { return std::exchange(report_, {}); }

  // The summary line, when there is anything to say.
  std::optional<std::string> summary() const {
    if (seen_.size() == 0 && without_cp1251_form_ == 0) return std::nullopt;
    return std::string(kProgram) + ": " + std::to_string(entries_) + " entries, " + std::to_string(entries_guessed_) +
           " with guessed stress; guessed words: " + std::to_string(seen_.size()) +
           ", ambiguous in the lexicon: " + std::to_string(ambiguous_) +
           "; entries set aside for characters without a Windows-1251 form: " + std::to_string(without_cp1251_form_) +
           stress_counts() + "\n";
  }

 private:
  // "; words stressed from the lexicon: 120 (ё restored: 3, ё ambiguous: 1);
  // guessed words by their stem: 5, by their ending: 2, by the first-vowel
  // rule: 1".  The lexicon's words are counted each time they occur, the
  // guessed ones once, as the report lists them.
  std::string stress_counts() const {
    if (!stress_counts_) return {};
    return "; words stressed from the lexicon: " + std::to_string(from_lexicon_) +
           " (ё restored: " + std::to_string(restored_yo_) + ", ё ambiguous: " + std::to_string(yo_ambiguous_) +
           "); guessed words by their stem: " + std::to_string(by_reason_[0]) +
           ", by their ending: " + std::to_string(by_reason_[1]) +
           ", by the first-vowel rule: " + std::to_string(by_reason_[2]);
  }

  const bool stress_counts_;
  std::uint64_t from_lexicon_ = 0;
  std::uint64_t restored_yo_ = 0;
  std::uint64_t yo_ambiguous_ = 0;
  std::uint64_t by_reason_[3] = {};  // in the order of GuessReason
  DistinctWords seen_;
  std::string report_;
  std::uint64_t entries_ = 0;
  std::uint64_t entries_guessed_ = 0;
  std::uint64_t ambiguous_ = 0;
  std::uint64_t without_cp1251_form_ = 0;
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
  bool fill(Block& block) {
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

// The Transcribers' options from the command line; loads the lexicon.  A
// value when the run ends here.
std::optional<int> set_up_transcription(const Options& options, TranscriberOptions& transcriber_options) {
  transcriber_options.encoding = options.list_encoding();
  transcriber_options.stress_yo = options.stress_yo;
  transcriber_options.restore_yo = options.restore_yo;
  transcriber_options.report_guessed = options.summarise();
  if (!options.stress_lexicon) return std::nullopt;
  const std::string& name = *options.stress_lexicon;
  auto load = StressLexicon::load_file(name, options.list_encoding());
  switch (load.status) {
    case StressLexicon::Load::Status::kOk:
      break;
    case StressLexicon::Load::Status::kCannotOpen:
      return fail("Can't open file " + name + "\n");
    case StressLexicon::Load::Status::kCannotRead:
      return fail("Can't read file " + name + "\n");
    case StressLexicon::Load::Status::kBadUtf8:
      return fail("Bad UTF-8 in " + name + ", line " + std::to_string(load.line) + "\n");
    case StressLexicon::Load::Status::kUtf16:
      return cli::refuse(kProgram, encoding::utf16_refusal(name, load.utf16));
    case StressLexicon::Load::Status::kMostlySkipped:
      return cli::refuse(kProgram, StressLexicon::mostly_skipped(load, name, "--encoding "));
  }
  const StressLexicon& lexicon = *load.lexicon;
  std::string line = std::string(kProgram) + ": " + name + ": forms: " + std::to_string(lexicon.size()) +
                     ", with two stresses (left unstressed): " + std::to_string(lexicon.ambiguous_count());
  if (lexicon.skipped_lines() != 0) {
    line += "; lines skipped, not one stressed word: " + std::to_string(lexicon.skipped_lines()) +
            " (the first: line " + std::to_string(lexicon.first_skipped_line()) + ")";
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  if (options.stress_guess) transcriber_options.stress_guess = learn_stress_guess(lexicon);
  transcriber_options.stress_lexicon = std::move(load.lexicon);
  return std::nullopt;
}

}  // namespace

int run(int argc, char** argv, TemporaryFiles& temporaries) {
  Options options;
  if (const auto status = parse_options(argc, argv, options)) return *status;
  argc -= optind - 1;
  argv += optind - 1;
  if (argc < 3) return fail("Translate\nNo parameters!\n");
  const std::string input_name = argv[1];
  const std::string output_name = argv[2];

  InputFile input;
  if (!input.open(input_name)) {
    return fail("Can't open file " + input_name + "\n", kProgram, input_name, input.error());
  }
  TranscriberOptions transcriber_options;
  if (const auto status = set_up_transcription(options, transcriber_options)) return *status;
  transcriber_options.phrases = options.phrases;
  OutputFile dictionary(temporaries);
  if (!dictionary.open(output_name)) {
    return fail("Can't open file " + output_name + "\n", kProgram, output_name, dictionary.error());
  }
  const bool prompts = !options.names_file.empty();
  OutputFile names(temporaries);
  if (prompts && !names.open(options.names_file)) {
    return fail("Can't open file " + options.names_file + "\n", kProgram, options.names_file, names.error());
  }
  OutputFile set_aside(temporaries);
  if (options.set_aside_file.empty()) {
    if (!set_aside.open_for_append(kSetAsideFile)) {
      return fail("Can't open file \n", kProgram, kSetAsideFile, set_aside.error());
    }
  } else if (!set_aside.open(options.set_aside_file)) {
    return fail("Can't open file " + options.set_aside_file + "\n", kProgram, options.set_aside_file,
                set_aside.error());
  }
  OutputFile guessed(temporaries);
  if (options.guessed && !guessed.open(*options.guessed)) {
    return fail("Can't open file " + *options.guessed + "\n", kProgram, *options.guessed, guessed.error());
  }
  std::printf("Russian phonetic translation from %s to HTK dict %s\n", input_name.c_str(),
              output_name.c_str());

  // The set-aside entries are kept until the whole word list has been read
  // and are appended in one write: a run on st.txt itself ends, and a run
  // that fails appends nothing.
  std::string set_aside_entries;
  std::uint64_t written = 0;
  WordListReader reader(input, input_name, prompts ? std::string::npos : kEntryChars, options.list_encoding());
  DuplicateNames duplicates;
  std::optional<std::uint64_t> bad_utf8_line;
  GuessedReport report(options.stress_guess || options.restore_yo);
  const unsigned threads = options.threads != 0 ? options.threads : default_thread_count();
  std::vector<Transcriber> transcribers;
  transcribers.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) transcribers.emplace_back(transcriber_options);
  OrderedPipeline<Block> pipeline(threads);
  pipeline.run([&reader](Block& block) { return reader.fill(block); },
               [](const Block& block) { return block.line_count == 0; },
               [&](unsigned worker, Block& block) {
                 (prompts ? transcribe_prompts : transcribe_block)(transcribers[worker], block);
               },
               [&](Block& block) {
                 // After a piece that is not UTF-8 the run fails: nothing
                 // more is written.
                 if (bad_utf8_line) return;
                 if (block.bad_utf8) {
                   bad_utf8_line = block.line_numbers[*block.bad_utf8];
                   return;
                 }
                 // The progress count: "%d\r" before every hundredth
                 // dictionary line, counted from 0.
                 dictionary.write(block.dictionary);
                 if (prompts) {
                   names.write(block.dictionary_names);
                   duplicates.check(block.names.data(), block.line_count);
                 }
                 set_aside_entries += block.set_aside;
                 if (transcriber_options.report_guessed) {
                   report.add(block);
                   if (options.guessed) guessed.write(report.take_lines());
                 }
                 for (const std::uint64_t end = written + block.written; written < end; ++written) {
                   if (written % 100 == 0) std::printf("%" PRIu64 "\r", written);
                 }
               });
  if (input.failed()) return fail("Can't read file " + input_name + "\n", kProgram, input_name, input.error());
  if (!bad_utf8_line) bad_utf8_line = reader.bad_utf8_line();
  if (bad_utf8_line) return fail("Bad UTF-8 in " + input_name + ", line " + std::to_string(*bad_utf8_line) + "\n");
  if (const std::string message = duplicates.message(input_name); !message.empty()) {
    return cli::refuse(kProgram, message);
  }
  dictionary.write(kDictionaryEnd);
  std::printf("%" PRIu64 " strings\n", written);
  if (const auto summary = report.summary()) std::fputs(summary->c_str(), stderr);
  // The dictionary is complete on the disk before anything is appended to
  // st.txt, and replaces its target only after that.
  if (!dictionary.finish()) {
    return fail("Can't write file " + output_name + "\n", kProgram, output_name, dictionary.error());
  }
  if (prompts && !names.finish()) {
    return fail("Can't write file " + options.names_file + "\n", kProgram, options.names_file, names.error());
  }
  if (options.guessed && !guessed.finish()) {
    return fail("Can't write file " + *options.guessed + "\n", kProgram, *options.guessed, guessed.error());
  }
  // A stop signal waits until the set-aside entries, the dictionary, the
  // names and the report are all in place.
  const auto hold = temporaries.hold();
  set_aside.write(set_aside_entries);
  if (!set_aside.commit()) {
    return fail("Can't write file " + set_aside.path() + "\n", kProgram, set_aside.path(), set_aside.error());
  }
  if (!dictionary.commit()) {
    return fail("Can't write file " + output_name + "\n", kProgram, output_name, dictionary.error());
  }
  if (prompts && !names.commit()) {
    return fail("Can't write file " + options.names_file + "\n", kProgram, options.names_file, names.error());
  }
  if (options.guessed && !guessed.commit()) {
    return fail("Can't write file " + *options.guessed + "\n", kProgram, *options.guessed, guessed.error());
  }
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
