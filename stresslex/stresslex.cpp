/*
 * Runs the command line: run() picks the command, and build() takes it from the options to a
 * written lexicon. build() opens the output, reads the dictionaries and then the word list, merges
 * what was usable, commits the file and prints the totals. A source that fails is named and passed
 * over, but with no usable dictionary the run is refused before the word list is read. The place
 * of the output name travels from parse_options() to build() in getopt's global `optind`.
 */
#include "stresslex/stresslex.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/output_file.h"
#include "common/status.h"
#include "stresslex/aspell_word_list.h"
#include "stresslex/festival_lexicon.h"
#include "stresslex/lexicon_builder.h"
#include "stresslex/mueller_dictionary.h"

namespace stresslex {
namespace {

// Every message, the summaries as well as the failures, goes to standard
// error: standard output stays free for what a script pipes on.
constexpr std::string_view kProgram = "stresslex";

// The default path of --mueller is written out here and also held in kMuellerDefaultPath; the two
// must be changed together.
constexpr std::string_view kHelp =
    "Usage: stresslex build [OPTION]... OUT\n"
    "Build a stress lexicon for phonetize --stress-lexicon from the stressed\n"
    "dictionaries of the Debian packages mueller7accent-dict and festvox-ru:\n"
    "one stressed word form a line, \"+\" after the stressed vowel, sorted.\n"
    "A form the dictionaries give with two well attested stresses is written\n"
    "with each, and a tab and how often the dictionaries attest it; a stress\n"
    "attested rarely beside another is left out.  The forms with \"ё\" of the\n"
    "word list of aspell-ru are written with \"ё\", stressed on it, and their\n"
    "spellings with \"е\" left out where those are no words of their own.\n"
    "\n"
    "  -m, --mueller FILE    the dictd data file whose Russian words mark the\n"
    "                        stressed vowel as a capital (default\n"
    "                        /usr/share/dictd/mueller7accent.dict.dz)\n"
    "  -f, --festival FILE   the voice lexicon of entries (\"word\" pos (N)) (default\n"
    "                        /usr/share/festival/voices/russian/msu_ru_nsh_clunits/\n"
    "                        dict/msu_ru_nsh_dict.scm)\n"
    "      --aspell FILE     read the word list from FILE (UTF-8, forms separated\n"
    "                        by blanks), not from `aspell -d ru dump master |\n"
    "                        aspell -l ru expand`\n"
    "      --no-aspell       read no word list\n"
    "  -e, --encoding ENC    write OUT in cp1251 (the default) or utf-8\n"
    "      --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "A dictionary or word list that is missing or unreadable is named and\n"
    "skipped; without any dictionary the run fails.  What each gave and\n"
    "skipped is reported on standard error.\n";

// The initial values are those of a run without options. Where an option is repeated, the last
// value replaces the earlier ones.
struct Options {
  std::string mueller = std::string(kMuellerDefaultPath);
  std::string festival = std::string(kFestivalDefaultPath);
  // The word list's file; empty for the aspell pipeline.
  std::string aspell;
  // Wins over a given `aspell` file in whichever order the two options come, because build() tests
  // it first.
  bool no_aspell = false;
  encoding::Encoding encoding = encoding::Encoding::kCp1251;
};

// The codes of the options without a letter.
constexpr int kAspellOption = cli::kFirstOwnOption;
constexpr int kNoAspellOption = cli::kFirstOwnOption + 1;

// Returns no value when the options are read and build() may go on, or the exit code when the run
// ends here, as after a usage error. On success `optind` is the index of the first operand.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
  static const option kLongOptions[] = {
      {"mueller", required_argument, nullptr, 'm'},
      {"festival", required_argument, nullptr, 'f'},
      {"encoding", required_argument, nullptr, 'e'},
      {"aspell", required_argument, nullptr, kAspellOption},
      {"no-aspell", no_argument, nullptr, kNoAspellOption},
      {"help", no_argument, nullptr, cli::kHelpOption},
      {"version", no_argument, nullptr, cli::kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  // Zero makes GNU getopt set up its whole state anew, so a second call in the same process does
  // not go on from where the first one stopped.
  optind = 0;
  for (;;) {
    // The leading "+" ends the options at the first operand. In "build out -e utf-8" the scan
    // stops at "out" with `optind` 1, three operands are left, and build() refuses them as more
    // than one output file.
    const int c = getopt_long(argc, argv, "+m:f:e:", kLongOptions, nullptr);
    switch (c) {
      case -1:
        return std::nullopt;
      case 'm':
        options.mueller = optarg;
        break;
      case 'f':
        options.festival = optarg;
        break;
      case kAspellOption:
        options.aspell = optarg;
        break;
      case kNoAspellOption:
        options.no_aspell = true;
        break;
      case 'e': {
        // Parsed at once, so that an unknown name ends the run before the output is opened or a
        // dictionary read.
        const auto parsed = encoding::parse_encoding(optarg);
        if (!parsed) return cli::usage_error(kProgram, encoding::unknown_encoding(optarg));
        options.encoding = *parsed;
        break;
      }
      default:
        // Takes --help and --version as well as the code getopt gives for an unknown option or a
        // missing argument.
        return cli::other_option(c, kProgram, kHelp);
    }
  }
}

// "FILE: 67375 forms; skipped: no vowel 57, several capitals 382".
void report_lines(const SourceForms& source) {
  for (const std::string& problem : source.line_problems) cli::warn(kProgram, problem);
  // bad_line() keeps the text of the first ten and counts them all: with 12 bad lines ten are
  // printed above and this says 2.
  if (source.unreadable_lines > source.line_problems.size()) {
    cli::warn(kProgram, source.path + ": lines skipped besides: " +
                            std::to_string(source.unreadable_lines - source.line_problems.size()));
  }
}

// "aspell-ru: 1487976 forms, 71424 with "ё"; skipped: words of other letters 3".
void report(const WordList& words) {
  std::string line = words.path + ": " + std::to_string(words.forms_read) + " forms, " +
                     std::to_string(words.yo_forms.size()) + " with \"ё\"";
  if (words.skipped_words > 0) line += "; skipped: words of other letters " + std::to_string(words.skipped_words);
  if (words.unreadable_lines > 0) line += "; unreadable lines: " + std::to_string(words.unreadable_lines);
  cli::warn(kProgram, line);
}

void report(const SourceForms& source) {
  std::string line = source.path + ": " + std::to_string(source.forms.size()) + " forms";
  std::string skipped;
  // The index is cast back to Skip, so the enumerators must run from 0 without gaps and kSkipKinds
  // must be their number. A new reason needs both that constant and skip_reason() changed.
  for (std::size_t i = 0; i < kSkipKinds; ++i) {
    if (source.skipped[i].empty()) continue;
    // `skipped` is empty until the first reason is added, so that one gets the heading and the
    // later ones a comma.
    skipped += skipped.empty() ? "; skipped: " : ", ";
    // Counts distinct spellings, as each reason holds a set: one word skipped five times for the
    // same reason adds 1.
    skipped += std::string(skip_reason(static_cast<Skip>(i))) + " " + std::to_string(source.skipped[i].size());
  }
  if (source.unreadable_lines > 0) skipped += "; unreadable lines: " + std::to_string(source.unreadable_lines);
  cli::warn(kProgram, line + skipped);
}

// "can't write OUT: REASON".
int cannot_write(const OutputFile& file) {
  std::string message = "can't write " + file.path();
  if (file.error() != 0) message += ": " + std::generic_category().message(file.error());
  return cli::refuse(kProgram, message);
}

// Expects argv[0] to be the command word, which getopt passes over as it would a program's name.
// The result is the exit code of the process.
int build(int argc, char** argv, TemporaryFiles& temporaries) {
  Options options;
  if (const auto done = parse_options(argc, argv, options)) return *done;
  if (argc - optind != 1) {
    return cli::usage_error(kProgram, argc - optind < 1 ? "the output file is missing" : "one output file only");
  }
  // Opened before the dictionaries are read, so that an output that cannot
  // be written is told at once.
  OutputFile file(temporaries);
  if (!file.open(argv[optind])) return cannot_write(file);
  const std::string& out = file.path();

  std::vector<SourceForms> sources;
  sources.push_back(read_mueller_dictionary(options.mueller));
  sources.push_back(read_festival_lexicon(options.festival));
  // Holds pointers into `sources`, so it is filled after both dictionaries are in; a later
  // push_back could move the elements and leave the pointers dangling.
  std::vector<const SourceForms*> usable;
  for (const SourceForms& source : sources) {
    // Comes before the test of `usable`, so the bad lines of a refused dictionary are shown too;
    // they may explain why it gave nothing.
    report_lines(source);
    if (source.usable) {
      report(source);
      usable.push_back(&source);
    } else {
      cli::warn(kProgram, source.error + "; skipped");
    }
  }
  if (usable.empty()) {
    return cli::refuse(kProgram, "no dictionary to read (install mueller7accent-dict or festvox-ru, or name the files)");
  }

  // The word list, where there is one.
  WordList words;
  if (!options.no_aspell) {
    // A named file replaces the aspell pipeline altogether; the two are not combined.
    words = options.aspell.empty() ? read_aspell_dictionary() : read_word_list_file(options.aspell);
    // Three outcomes are told apart: a usable list, an unusable one with no error, which stands
    // for aspell not being installed, and one with an error to show. None of them ends the run.
    if (words.usable) {
      report(words);
    } else if (words.error.empty()) {
      cli::warn(kProgram, std::string(kAspellName) + " is not installed; ё restoration uses the two dictionaries only");
    } else {
      cli::warn(kProgram, words.error + "; skipped");
    }
  }

  // A null pointer tells the merge that there is no word list, both after --no-aspell and after a
  // failed read.
  const Lexicon lexicon = merge_sources(usable, words.usable ? &words : nullptr);
  file.write(lexicon_text(lexicon, options.encoding));
  OutputSet outputs(temporaries);
  outputs.add(file);
  // Committed before the totals are printed, so "wrote" does not appear when the commit reports a
  // failure. The set holds this one output, hence the message names `file`.
  if (outputs.commit_all() != nullptr) return cannot_write(file);
  if (words.usable) {
    std::string added = words.path + ": forms with \"ё\" added: " + std::to_string(lexicon.yo_added);
    if (lexicon.compounds_left_out > 0) {
      added += "; compounds left out, their stress unknown: " + std::to_string(lexicon.compounds_left_out);
    }
    cli::warn(kProgram, added);
  }
  cli::warn(kProgram,
            "forms with \"е\" left out for the same word with \"ё\": " + std::to_string(lexicon.yo_restored));
  // Said only when the weighing left a reading out, so that dictionaries
  // without variants are summed up as they always were.
  if (lexicon.slips_dropped != 0 || lexicon.names_dropped != 0) {
    cli::warn(kProgram, "readings left out as rarely attested: " + std::to_string(lexicon.slips_dropped) +
                            "; names' readings left out for a common word's: " + std::to_string(lexicon.names_dropped));
  }
  // The first number counts forms, not spellings: three spellings, one of them kept with two
  // stresses, give 4 forms and 1 spelling with more than one stress.
  cli::warn(kProgram, "wrote " + std::to_string(lexicon.forms.size()) + " forms to " + out +
                          "; spellings with more than one stress: " + std::to_string(lexicon.ambiguous));
  return kExitSuccess;
}

}  // namespace

// `argc` is tested before argv[1] is read. The array is passed on one place further: "stresslex
// build -e utf-8 out" has 5 arguments, build() sees 4, and after the options `optind` is 3, which
// leaves the one operand it asks for.
int run(int argc, char** argv, TemporaryFiles& temporaries) {
  if (argc >= 2 && std::strcmp(argv[1], "build") == 0) return build(argc - 1, argv + 1, temporaries);
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) return cli::print_help(kHelp);
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) return cli::print_version(kProgram);
  return cli::usage_error(kProgram,
                          argc < 2 ? "a command is missing (build)" : "unknown command '" + std::string(argv[1]) + "'");
}

}  // namespace stresslex
