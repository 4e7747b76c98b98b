#include "phonetize/program/run.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/output_file.h"
#include "common/status.h"
#include "phonetize/batch.h"
#include "phonetize/dictionary_run.h"
#include "phonetize/options.h"
#include "phonetize/program/command_line.h"
#include "phonetize/program/word_list_reader.h"
#include "phonetize/prompts.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/text/latin_lexicon.h"
#include "phonetize/transcriber.h"
#include "phonetize/word_lexicon.h"

namespace phonetize {
namespace {

constexpr const char* kSetAsideFile = "st.txt";

struct Block {
  WordListPieces pieces;
  // Prompts (--ids): the recording's name of every line (empty for a blank
  // line).
  std::vector<std::string> names;
  BlockResults results;
  // --word-lexicon: the words of its entries with their pronunciations.
  WordPronunciations words;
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

// `words` (--word-lexicon) gathers the words of the entries into the block.
void transcribe_block(Transcriber& transcriber, Block& block, const RunFormat& format, WordLexiconGatherer* words) {
  Transcription t;
  block.results.start(format);
  block.words.clear();
  block.bad_utf8.reset();
  for (std::size_t i = 0; i < block.pieces.line_count; ++i) {
#ifdef PHONETIZE_FAULT_INJECTION
    inject_fault(block.pieces.lines[i]);
#endif
    transcriber.transcribe(block.pieces.lines[i], t);
    if (t.reason == SetAsideReason::kBadUtf8) {
      block.bad_utf8 = i;
      return;
    }
    block.results.add(t);
    if (words != nullptr) words->add(t, transcriber, block.words);
  }
}

// The same for the lines of a prompts file: the text after the name is the
// entry, and the name goes with it.
void transcribe_prompts(Transcriber& transcriber, Block& block, const RunFormat& format, WordLexiconGatherer* words) {
  Transcription t;
  std::string text;
  block.results.start(format);
  block.words.clear();
  block.bad_utf8.reset();
  block.names.resize(block.pieces.line_count);
  for (std::size_t i = 0; i < block.pieces.line_count; ++i) {
    std::string& name = block.names[i];
    split_prompt(block.pieces.lines[i], name, text);
    if (name.empty()) continue;
    if (format.encoding == encoding::Encoding::kUtf8 && !encoding::is_valid_utf8(name)) {
      block.bad_utf8 = i;
      return;
    }
    transcriber.transcribe(text, t);
    if (t.reason == SetAsideReason::kBadUtf8) {
      block.bad_utf8 = i;
      return;
    }
    block.results.add_prompt(name, t);
    if (words != nullptr) words->add(t, transcriber, block.words);
  }
}

// The options of word lists as people have them ask for the summary of
// guessed stress.
bool summarise(const RunSettings& settings) {
  return settings.encoding_given || settings.transcription.stress_yo || settings.stress_lexicon || settings.guessed;
}

// Loads the Latin lexicon of --latin-lexicon and says on standard error
// what it holds.  A value when the run ends here.
std::optional<int> set_up_latin_lexicon(RunSettings& settings) {
  const std::string& name = *settings.latin_lexicon;
  auto load = text::LatinLexicon::load_file(name, settings.transcription.encoding);
  using Status = text::LatinLexicon::Load::Status;
  switch (load.status) {
    case Status::kOk:
      break;
    case Status::kCannotOpen:
      return fail("Can't open file " + name + "\n", kProgram, name, load.error);
    case Status::kCannotRead:
      return fail("Can't read file " + name + "\n", kProgram, name, load.error);
    case Status::kBadUtf8:
      return fail("Bad UTF-8 in " + name + ", line " + std::to_string(load.line) + "\n");
    case Status::kUtf16:
      return cli::refuse(kProgram, encoding::utf16_refusal(name, load.utf16));
  }
  const text::LatinLexicon& lexicon = *load.lexicon;
  std::string line = std::string(kProgram) + ": " + name + ": spellings: " + std::to_string(lexicon.size());
  if (lexicon.skipped_lines() != 0) {
    line += "; lines skipped, not two fields: " + std::to_string(lexicon.skipped_lines()) + " (the first: line " +
            std::to_string(lexicon.first_skipped_line()) + ")";
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  settings.transcription.latin_lexicon = std::move(load.lexicon);
  return std::nullopt;
}

// Loads the lexicons and learns the guess the settings ask for, and says on
// standard error what the lexicons hold.  A value when the run ends here.
std::optional<int> set_up_transcription(RunSettings& settings) {
  settings.transcription.report_guessed = summarise(settings);
  if (settings.latin_lexicon) {
    if (const auto status = set_up_latin_lexicon(settings)) return status;
  }
  const StressSetUp set_up = set_up_stress(settings);
  if (!settings.stress_lexicon) return std::nullopt;
  const std::string& name = *settings.stress_lexicon;
  switch (set_up.status) {
    case StressSetUp::Status::kOk:
      break;
    case StressSetUp::Status::kNeedsLexicon:  // refused with the options already
    case StressSetUp::Status::kCannotOpen:
      return fail("Can't open file " + name + "\n", kProgram, name, set_up.error);
    case StressSetUp::Status::kCannotRead:
      return fail("Can't read file " + name + "\n", kProgram, name, set_up.error);
    case StressSetUp::Status::kBadUtf8:
      return fail("Bad UTF-8 in " + name + ", line " + std::to_string(set_up.line) + "\n");
    case StressSetUp::Status::kRefused:
      return cli::refuse(kProgram, set_up.refusal);
  }
  const StressLexicon& lexicon = *settings.transcription.stress_lexicon;
  // A lexicon with counts stresses its homographs (with them, by default).
  std::string line = std::string(kProgram) + ": " + name + ": forms: " + std::to_string(lexicon.size()) +
                     (lexicon.has_counts() ? ", with two stresses: " + std::to_string(lexicon.ambiguous_count()) +
                                                 " (with counts: " + std::to_string(lexicon.frequent_count()) + ")"
                                           : ", with two stresses (left unstressed): " +
                                                 std::to_string(lexicon.ambiguous_count()));
  if (lexicon.skipped_lines() != 0) {
    line += "; lines skipped, not one stressed word: " + std::to_string(lexicon.skipped_lines()) +
            " (the first: line " + std::to_string(lexicon.first_skipped_line()) + ")";
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  if (!set_up.warning.empty()) std::fputs((std::string(kProgram) + ": " + set_up.warning + "\n").c_str(), stderr);
  return std::nullopt;
}

int cannot_open(const OutputFile& file) { return cli::cannot_open(kProgram, file); }
int cannot_write(const OutputFile& file) { return cli::cannot_write(kProgram, file); }

// The files a run writes: the dictionary, with --ids the names of its
// lines, with --guessed the report of guessed stress, with --words the
// words of the entries, with --word-lexicon their lexicon, and the set-aside
// entries, all replaced (st.txt appended to) together at the end.
class RunOutputs {
 public:
  explicit RunOutputs(TemporaryFiles& temporaries)
      : dictionary(temporaries), names(temporaries), guessed(temporaries), words(temporaries),
        word_lexicon(temporaries), temporaries_(temporaries), set_(temporaries), set_aside_(temporaries) {}

  // Written as the blocks come back.
  OutputFile dictionary;
  OutputFile names;
  OutputFile guessed;
  OutputFile words;
  // Written once the whole list is read.
  OutputFile word_lexicon;

  // Opens every output; a value when the run ends here.
  std::optional<int> open(const RunSettings& settings, const std::string& dictionary_name) {
    if (!dictionary.open(dictionary_name)) return cannot_open(dictionary);
    set_.add(dictionary);
    if (!settings.names_file.empty()) {
      if (!names.open(settings.names_file)) return cannot_open(names);
      set_.add(names);
    }
    if (!settings.set_aside_file.empty()) {
      if (!set_aside_.open(settings.set_aside_file)) return cannot_open(set_aside_);
      set_aside_open_ = true;
    } else if (exists(kSetAsideFile)) {
      if (!set_aside_.open_for_append(kSetAsideFile)) return cannot_open(set_aside_);
      set_aside_open_ = true;
    } else if (const int error = can_create_here(); error != 0) {
      return fail("Can't open file " + std::string(kSetAsideFile) + "\n", kProgram, kSetAsideFile, error);
    }
    if (settings.guessed) {
      if (!guessed.open(*settings.guessed)) return cannot_open(guessed);
      set_.add(guessed);
    }
    if (!settings.words_file.empty()) {
      if (!words.open(settings.words_file)) return cannot_open(words);
      set_.add(words);
    }
    if (!settings.word_lexicon_file.empty()) {
      if (!word_lexicon.open(settings.word_lexicon_file)) return cannot_open(word_lexicon);
      set_.add(word_lexicon);
    }
    return std::nullopt;
  }

  // Puts every output in place, the set-aside entries last; a value when
  // that fails.  The dictionary is complete on the disk before anything is
  // appended to st.txt, and replaces its target only after that.
  std::optional<int> commit(std::string_view set_aside_entries) {
    if (const OutputFile* failed = set_.finish_all()) return cannot_write(*failed);
    // A stop signal waits until the set-aside entries, the dictionary, the
    // names and the report are all in place.
    const auto hold = temporaries_.hold();
    if (!set_aside_open_ && !set_aside_.open_for_append(kSetAsideFile)) return cannot_open(set_aside_);
    set_aside_.write(set_aside_entries);
    set_.add(set_aside_);
    if (const OutputFile* failed = set_.commit_all()) return cannot_write(*failed);
    return std::nullopt;
  }

 private:
  static bool exists(const char* name) {
    struct stat info {};
    return ::lstat(name, &info) == 0;
  }
  // A run that fails must not leave a new, empty st.txt behind, so one that
  // does not exist yet is created only when the outputs are committed;
  // until then it is enough that the current folder can take it.  The
  // errno of why it cannot, or 0.
  static int can_create_here() { return ::access(".", W_OK | X_OK) == 0 ? 0 : errno; }

  TemporaryFiles& temporaries_;
  OutputSet set_;
  OutputFile set_aside_;
  bool set_aside_open_ = false;
};

// What the transcription of a word list gave.
struct ListOutcome {
  std::uint64_t written = 0;  // dictionary lines
  std::string set_aside;      // the set-aside entries, one per line
  std::optional<std::uint64_t> bad_utf8_line;
  std::string duplicate_names;  // prompts: the message about names given twice
};

// Transcribes the word list (or prompts file) on the settings' threads and
// writes the dictionary, the names and the report as the blocks come back in
// order; prints the progress count.
ListOutcome transcribe_list(const RunSettings& settings, InputFile& input, const std::string& input_name,
                            RunOutputs& outputs, GuessedReport& report, SetAsideCounts& set_aside_counts,
                            WordLexicon* lexicon) {
  const TranscriberOptions& options = settings.transcription;
  const bool prompts = !settings.names_file.empty();
  const bool words = !settings.words_file.empty();
  ListOutcome outcome;
  // A line of running text is read whole, as a prompt is.
  WordListReader reader(input, input_name, prompts || options.text ? std::string::npos : kEntryChars,
                        options.encoding);
  DuplicateNames duplicates;
  const RunFormat format{options.encoding, options.stress_guess != nullptr, options.text || words, words, options.text};
  const unsigned threads = settings.threads != 0 ? settings.threads : default_thread_count();
  std::vector<Transcriber> transcribers;
  transcribers.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) transcribers.emplace_back(options);
  std::vector<WordLexiconGatherer> gatherers;
  if (lexicon != nullptr) gatherers.assign(threads, WordLexiconGatherer({options.encoding, options.phones}));
  OrderedPipeline<Block> pipeline(threads);
  pipeline.run([&reader](Block& block) { return reader.fill(block.pieces); },
               [](const Block& block) { return block.pieces.line_count == 0; },
               [&](unsigned worker, Block& block) {
                 (prompts ? transcribe_prompts : transcribe_block)(transcribers[worker], block, format,
                                                                   lexicon != nullptr ? &gatherers[worker] : nullptr);
               },
               [&](Block& block) {
                 // After a piece that is not UTF-8 the run fails: nothing
                 // more is written.
                 if (outcome.bad_utf8_line) return;
                 if (block.bad_utf8) {
                   outcome.bad_utf8_line = block.pieces.line_numbers[*block.bad_utf8];
                   return;
                 }
                 const BlockResults& results = block.results;
                 outputs.dictionary.write(results.dictionary);
                 if (prompts) {
                   outputs.names.write(results.dictionary_names);
                   duplicates.check(block.names.data(), block.pieces.line_count);
                 }
                 outcome.set_aside += results.set_aside;
                 if (words) outputs.words.write(results.words);
                 if (lexicon != nullptr) lexicon->add(block.words);
                 set_aside_counts.add(results);
                 if (options.report_guessed) {
                   report.add(results);
                   if (settings.guessed) outputs.guessed.write(report.take_lines());
                 }
                 // The progress count: "%d\r" before every hundredth
                 // dictionary line, counted from 0.
                 for (const std::uint64_t end = outcome.written + results.written; outcome.written < end;
                      ++outcome.written) {
                   if (outcome.written % 100 == 0) std::printf("%" PRIu64 "\r", outcome.written);
                 }
               });
  if (!outcome.bad_utf8_line) outcome.bad_utf8_line = reader.bad_utf8_line();
  outcome.duplicate_names = duplicates.message(input_name);
  return outcome;
}

}  // namespace

int run(int argc, char** argv, TemporaryFiles& temporaries) {
  RunSettings settings;
  if (const auto status = parse_command_line(argc, argv, settings)) return *status;
  argc -= optind - 1;
  argv += optind - 1;
  if (argc < 3) return fail("Translate\nNo parameters!\n");
  const std::string input_name = argv[1];
  const std::string output_name = argv[2];

  InputFile input;
  if (!input.open(input_name)) {
    return fail("Can't open file " + input_name + "\n", kProgram, input_name, input.error());
  }
  // Read as bytes, UTF-16 would be cut at every NUL: refused before
  // anything is written.
  if (const auto utf16 = opening_utf16(input); utf16 != encoding::Utf16::kNo) {
    return cli::refuse(kProgram, encoding::utf16_refusal(input_name, utf16));
  }
  if (const auto status = set_up_transcription(settings)) return *status;
  RunOutputs outputs(temporaries);
  if (const auto status = outputs.open(settings, output_name)) return *status;
  std::printf("Russian phonetic translation from %s to HTK dict %s\n", input_name.c_str(),
              output_name.c_str());

  // The set-aside entries are kept until the whole word list has been read
  // and are appended in one write: a run on st.txt itself ends, and a run
  // that fails appends nothing.
  GuessedReport report(settings.learn_stress_guess || settings.transcription.restore_yo);
  SetAsideCounts set_aside_counts;
  std::optional<WordLexicon> lexicon;
  if (!settings.word_lexicon_file.empty()) {
    lexicon.emplace(WordLexiconFormat{settings.transcription.encoding, settings.transcription.phones});
  }
  const ListOutcome outcome = transcribe_list(settings, input, input_name, outputs, report, set_aside_counts,
                                              lexicon ? &*lexicon : nullptr);
  if (input.failed()) return fail("Can't read file " + input_name + "\n", kProgram, input_name, input.error());
  if (outcome.bad_utf8_line) {
    return fail("Bad UTF-8 in " + input_name + ", line " + std::to_string(*outcome.bad_utf8_line) + "\n");
  }
  if (!outcome.duplicate_names.empty()) return cli::refuse(kProgram, outcome.duplicate_names);
  outputs.dictionary.write(kDictionaryEnd);
  std::printf("%" PRIu64 " strings\n", outcome.written);
  if (const auto summary = report.summary(kProgram)) std::fputs(summary->c_str(), stderr);
  if (settings.transcription.text) std::fputs(set_aside_counts.summary(kProgram).c_str(), stderr);
  if (lexicon) {
    outputs.word_lexicon.write(lexicon->text());
    std::fputs(lexicon->summary(kProgram, settings.word_lexicon_file).c_str(), stderr);
  }
  if (const auto status = outputs.commit(outcome.set_aside)) return *status;
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
