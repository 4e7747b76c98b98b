#include "phonetize/driver.h"

#include <getopt.h>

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
#include "common/input_file.h"
#include "common/output_file.h"
#include "common/status.h"
#include "phonetize/batch.h"
#include "phonetize/prompts.h"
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
    "  -j, --threads=N   transcribe on N threads (default: one per processor)\n"
    "      --phrases     transcribe an entry with several \"+\" as a phrase of\n"
    "                    stressed words instead of setting it aside\n"
    "      --ids=NAMES   read a prompts file (a recording's name, white space,\n"
    "                    its words) and write to NAMES the name of every\n"
    "                    dictionary entry, one a line; set-aside entries keep\n"
    "                    their name in front\n"
    "      --set-aside=FILE  write the set-aside entries to FILE (replaced)\n"
    "                    instead of appending them to st.txt\n"
    "      --help        show this help and exit\n"
    "      --version     show the version and exit\n";

struct Options {
  unsigned threads = 0;  // 0: the default
  TranscriberOptions transcriber;
  std::string names_file;      // --ids: the input is a prompts file
  std::string set_aside_file;  // empty: appended to st.txt
};

// Parses the options before the file arguments; a value when the run ends
// here (help, version, a bad option).
std::optional<int> parse_options(int argc, char** argv, Options& options) {
  enum : int { kHelpOption = 0x100, kVersionOption, kPhrasesOption, kIdsOption, kSetAsideOption };
  static const option kLongOptions[] = {
      {"threads", required_argument, nullptr, 'j'},
      {"phrases", no_argument, nullptr, kPhrasesOption},
      {"ids", required_argument, nullptr, kIdsOption},
      {"set-aside", required_argument, nullptr, kSetAsideOption},
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;  // a fresh scan, also when run() is called again
  for (;;) {
    const int c = getopt_long(argc, argv, "+j:", kLongOptions, nullptr);
    if (c == -1) return std::nullopt;
    switch (c) {
      case 'j': {
        const auto n = cli::parse_count(optarg, kMaxThreads);
        if (!n) return cli::refuse(kProgram, "bad thread count '" + std::string(optarg) + "': give 1 to 256");
        options.threads = static_cast<unsigned>(*n);
        break;
      }
      case kPhrasesOption:
        options.transcriber.phrases = true;
        break;
      case kIdsOption:
      case kSetAsideOption:
        if (*optarg == '\0') return cli::refuse(kProgram, "an empty file name");
        (c == kIdsOption ? options.names_file : options.set_aside_file) = optarg;
        break;
      case kHelpOption:
        return cli::print_help(kHelp);
      case kVersionOption:
        return cli::print_version(kProgram);
      default:
        return cli::bad_usage(kProgram);
    }
  }
}

// Each block has cache lines of its own: workers append to their blocks'
// strings all the time.
struct Block {
  std::vector<std::string> lines;
  std::size_t line_count = 0;
  std::string dictionary;     // the dictionary lines of its transcribed entries
  std::string set_aside;      // its set-aside entries, one per line
  std::uint64_t written = 0;  // how many dictionary lines
  // Prompts (--ids): the recording's name of every line (empty for a blank
  // line) and the names of the dictionary lines, one per line.
  std::vector<std::string> names;
  std::string dictionary_names;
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

void transcribe_block(Transcriber& transcriber, Block& block) {
  Transcription t;
  block.dictionary.clear();
  block.set_aside.clear();
  block.written = 0;
  for (std::size_t i = 0; i < block.line_count; ++i) {
#ifdef PHONETIZE_FAULT_INJECTION
    inject_fault(block.lines[i]);
#endif
    transcriber.transcribe(block.lines[i], t);
    if (t.kind == EntryKind::kSetAside) {
      block.set_aside += t.entry;
      block.set_aside += '\n';
    } else if (t.kind == EntryKind::kTranscribed) {
      Transcriber::append_dictionary_line(t, block.dictionary);
      ++block.written;
    }
  }
}

// The same for the lines of a prompts file: the text after the name is the
// entry, and the name goes with it, to the names file or in front of the
// set-aside entry.  A name without any text is set aside alone.
void transcribe_prompts(Transcriber& transcriber, Block& block) {
  Transcription t;
  std::string text;
  block.dictionary.clear();
  block.set_aside.clear();
  block.dictionary_names.clear();
  block.written = 0;
  block.names.resize(block.line_count);
  for (std::size_t i = 0; i < block.line_count; ++i) {
    std::string& name = block.names[i];
    split_prompt(block.lines[i], name, text);
    if (name.empty()) continue;
    transcriber.transcribe(text, t);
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

// Reads the word list piece by piece, as lines of at most kEntryChars
// characters, and says on standard error which lines were long enough to be
// cut into several entries.
class WordListReader {
 public:
  // `line_chars` limits the pieces; a prompts file is read in whole lines.
  WordListReader(InputFile& input, std::string name, std::size_t line_chars)
      : input_(input), name_(std::move(name)), line_chars_(line_chars) {}

  // Fills `block`; false when the word list is exhausted after it.
  bool fill(Block& block) {
    block.lines.resize(kBlockEntries);
    block.line_count = 0;
    while (block.line_count < kBlockEntries && read(block.lines[block.line_count])) ++block.line_count;
    return block.line_count == kBlockEntries;
  }

 private:
  bool read(std::string& piece) {
    if (!input_.read_line(piece, line_chars_)) return false;
    const bool continues = cut_;
    const bool ends_line = !piece.empty() && piece.back() == '\n';
    if (continues && !warned_ && !(ends_line && piece.size() == 1)) {
      std::fprintf(stderr,
                   "%.*s: %s, line %" PRIu64 ": longer than %zu characters; the rest of the line is read as "
                   "further entries\n",
                   static_cast<int>(kProgram.size()), kProgram.data(), name_.c_str(), line_, kEntryChars);
      warned_ = true;
    }
    cut_ = !ends_line && piece.size() >= line_chars_;
    if (!cut_) {
      ++line_;
      warned_ = false;
    }
    return true;
  }

  InputFile& input_;
  const std::string name_;
  const std::size_t line_chars_;
  std::uint64_t line_ = 1;  // the line the next piece belongs to
  bool cut_ = false;        // the last piece was cut at kEntryChars
  bool warned_ = false;     // the current line has been named already
};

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
  std::printf("Russian phonetic translation from %s to HTK dict %s\n", input_name.c_str(),
              output_name.c_str());

  // The set-aside entries are kept until the whole word list has been read
  // and are appended in one write: a run on st.txt itself ends, and a run
  // that fails appends nothing.
  std::string set_aside_entries;
  std::uint64_t written = 0;
  WordListReader reader(input, input_name, prompts ? std::string::npos : kEntryChars);
  DuplicateNames duplicates;
  const unsigned threads = options.threads != 0 ? options.threads : default_thread_count();
  std::vector<Transcriber> transcribers;
  transcribers.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) transcribers.emplace_back(options.transcriber);
  OrderedPipeline<Block> pipeline(threads);
  pipeline.run([&reader](Block& block) { return reader.fill(block); },
               [](const Block& block) { return block.line_count == 0; },
               [&](unsigned worker, Block& block) {
                 (prompts ? transcribe_prompts : transcribe_block)(transcribers[worker], block);
               },
               [&](Block& block) {
                 // The progress count: "%d\r" before every hundredth
                 // dictionary line, counted from 0.
                 dictionary.write(block.dictionary);
                 if (prompts) {
                   names.write(block.dictionary_names);
                   duplicates.check(block.names.data(), block.line_count);
                 }
                 set_aside_entries += block.set_aside;
                 for (const std::uint64_t end = written + block.written; written < end; ++written) {
                   if (written % 100 == 0) std::printf("%" PRIu64 "\r", written);
                 }
               });
  if (input.failed()) return fail("Can't read file " + input_name + "\n", kProgram, input_name, input.error());
  if (const std::string message = duplicates.message(input_name); !message.empty()) {
    return cli::refuse(kProgram, message);
  }
  dictionary.write(kDictionaryEnd);
  std::printf("%" PRIu64 " strings\n", written);
  // The dictionary is complete on the disk before anything is appended to
  // st.txt, and replaces its target only after that.
  if (!dictionary.finish()) {
    return fail("Can't write file " + output_name + "\n", kProgram, output_name, dictionary.error());
  }
  if (prompts && !names.finish()) {
    return fail("Can't write file " + options.names_file + "\n", kProgram, options.names_file, names.error());
  }
  // A stop signal waits until the set-aside entries, the dictionary and the
  // names are all in place.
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
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
