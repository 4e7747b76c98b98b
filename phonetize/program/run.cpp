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
#include "common/output_file.h"
#include "common/status.h"
#include "phonetize/batch.h"
#include "phonetize/dictionary_run.h"
#include "phonetize/options.h"
#include "phonetize/program/command_line.h"
#include "phonetize/program/word_list_reader.h"
#include "phonetize/prompts.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace phonetize {
namespace {

constexpr const char* kSetAsideFile = "st.txt";

struct Block {
  WordListPieces pieces;
  // Prompts (--ids): the recording's name of every line (empty for a blank
  // line).
  std::vector<std::string> names;
  BlockResults results;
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

void transcribe_block(Transcriber& transcriber, Block& block, const RunFormat& format) {
  Transcription t;
  block.results.start(format);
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
  }
}

// The same for the lines of a prompts file: the text after the name is the
// entry, and the name goes with it.
void transcribe_prompts(Transcriber& transcriber, Block& block, const RunFormat& format) {
  Transcription t;
  std::string text;
  block.results.start(format);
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
  }
}

// The options of word lists as people have them ask for the summary of
// guessed stress.
bool summarise(const RunSettings& settings) {
  return settings.encoding_given || settings.transcription.stress_yo || settings.stress_lexicon || settings.guessed;
}

// Loads the lexicon and learns the guess the settings ask for, and says on
// standard error what the lexicon holds.  A value when the run ends here.
std::optional<int> set_up_transcription(RunSettings& settings) {
  settings.transcription.report_guessed = summarise(settings);
  const StressSetUp set_up = set_up_stress(settings);
  if (!settings.stress_lexicon) return std::nullopt;
  const std::string& name = *settings.stress_lexicon;
  switch (set_up.status) {
    case StressSetUp::Status::kOk:
      break;
    case StressSetUp::Status::kNeedsLexicon:  // refused with the options already
    case StressSetUp::Status::kCannotOpen:
      return fail("Can't open file " + name + "\n");
    case StressSetUp::Status::kCannotRead:
      return fail("Can't read file " + name + "\n");
    case StressSetUp::Status::kBadUtf8:
      return fail("Bad UTF-8 in " + name + ", line " + std::to_string(set_up.line) + "\n");
  }
  const StressLexicon& lexicon = *settings.transcription.stress_lexicon;
  std::string line = std::string(kProgram) + ": " + name + ": forms: " + std::to_string(lexicon.size()) +
                     ", with two stresses (left unstressed): " + std::to_string(lexicon.ambiguous_count());
  if (lexicon.skipped_lines() != 0) {
    line += "; lines skipped, not one stressed word: " + std::to_string(lexicon.skipped_lines()) +
            " (the first: line " + std::to_string(lexicon.first_skipped_line()) + ")";
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  return std::nullopt;
}

int cannot_open(const OutputFile& file) {
  return fail("Can't open file " + file.path() + "\n", kProgram, file.path(), file.error());
}

int cannot_write(const OutputFile& file) {
  return fail("Can't write file " + file.path() + "\n", kProgram, file.path(), file.error());
}

// The set-aside entries are appended to st.txt in the current folder.  A
// run that fails must not leave a new, empty st.txt behind, so one that
// does not exist yet is created only when the run's outputs are committed;
// until then it is enough that the folder can take it.  The errno of why it
// cannot, or 0.
int can_create_set_aside() { return ::access(".", W_OK | X_OK) == 0 ? 0 : errno; }

bool set_aside_exists() {
  struct stat info {};
  return ::lstat(kSetAsideFile, &info) == 0;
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
  const encoding::Encoding list_encoding = settings.transcription.encoding;

  InputFile input;
  if (!input.open(input_name)) {
    return fail("Can't open file " + input_name + "\n", kProgram, input_name, input.error());
  }
  if (const auto status = set_up_transcription(settings)) return *status;
  const TranscriberOptions& transcriber_options = settings.transcription;

  // The outputs replaced together at the end: the dictionary, the names,
  // the report of guessed stress, then the set-aside entries.
  OutputSet outputs(temporaries);
  OutputFile dictionary(temporaries);
  if (!dictionary.open(output_name)) return cannot_open(dictionary);
  outputs.add(dictionary);
  const bool prompts = !settings.names_file.empty();
  OutputFile names(temporaries);
  if (prompts) {
    if (!names.open(settings.names_file)) return cannot_open(names);
    outputs.add(names);
  }
  OutputFile set_aside(temporaries);
  bool set_aside_open = true;
  if (!settings.set_aside_file.empty()) {
    if (!set_aside.open(settings.set_aside_file)) return cannot_open(set_aside);
  } else if (set_aside_exists()) {
    if (!set_aside.open_for_append(kSetAsideFile)) return cannot_open(set_aside);
  } else if (const int error = can_create_set_aside(); error == 0) {
    set_aside_open = false;
  } else {
    return fail("Can't open file " + std::string(kSetAsideFile) + "\n", kProgram, kSetAsideFile, error);
  }
  OutputFile guessed(temporaries);
  if (settings.guessed) {
    if (!guessed.open(*settings.guessed)) return cannot_open(guessed);
    outputs.add(guessed);
  }
  std::printf("Russian phonetic translation from %s to HTK dict %s\n", input_name.c_str(),
              output_name.c_str());

  // The set-aside entries are kept until the whole word list has been read
  // and are appended in one write: a run on st.txt itself ends, and a run
  // that fails appends nothing.
  std::string set_aside_entries;
  std::uint64_t written = 0;
  WordListReader reader(input, input_name, prompts ? std::string::npos : kEntryChars, list_encoding);
  DuplicateNames duplicates;
  std::optional<std::uint64_t> bad_utf8_line;
  GuessedReport report(settings.learn_stress_guess || transcriber_options.restore_yo);
  const RunFormat format{list_encoding, transcriber_options.stress_guess != nullptr};
  const unsigned threads = settings.threads != 0 ? settings.threads : default_thread_count();
  std::vector<Transcriber> transcribers;
  transcribers.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) transcribers.emplace_back(transcriber_options);
  OrderedPipeline<Block> pipeline(threads);
  pipeline.run([&reader](Block& block) { return reader.fill(block.pieces); },
               [](const Block& block) { return block.pieces.line_count == 0; },
               [&](unsigned worker, Block& block) {
                 (prompts ? transcribe_prompts : transcribe_block)(transcribers[worker], block, format);
               },
               [&](Block& block) {
                 // After a piece that is not UTF-8 the run fails: nothing
                 // more is written.
                 if (bad_utf8_line) return;
                 if (block.bad_utf8) {
                   bad_utf8_line = block.pieces.line_numbers[*block.bad_utf8];
                   return;
                 }
                 const BlockResults& results = block.results;
                 dictionary.write(results.dictionary);
                 if (prompts) {
                   names.write(results.dictionary_names);
                   duplicates.check(block.names.data(), block.pieces.line_count);
                 }
                 set_aside_entries += results.set_aside;
                 if (transcriber_options.report_guessed) {
                   report.add(results);
                   if (settings.guessed) guessed.write(report.take_lines());
                 }
                 // The progress count: "%d\r" before every hundredth
                 // dictionary line, counted from 0.
                 for (const std::uint64_t end = written + results.written; written < end; ++written) {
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
  if (const auto summary = report.summary(kProgram)) std::fputs(summary->c_str(), stderr);
  // The dictionary is complete on the disk before anything is appended to
  // st.txt, and replaces its target only after that.
  if (const OutputFile* failed = outputs.finish_all()) return cannot_write(*failed);
  // A stop signal waits until the set-aside entries, the dictionary, the
  // names and the report are all in place (and st.txt is not created
  // before that).
  const auto hold = temporaries.hold();
  if (!set_aside_open && !set_aside.open_for_append(kSetAsideFile)) return cannot_open(set_aside);
  set_aside.write(set_aside_entries);
  outputs.add(set_aside);
  if (const OutputFile* failed = outputs.commit_all()) return cannot_write(*failed);
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
