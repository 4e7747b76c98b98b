/*
 * Turns the leading options of the command line into an Options record and leaves the file
 * arguments to the caller. Each pass of the loop takes one option from getopt_long, which reports
 * through the globals optarg and optind, and either stores its value or returns a status that ends
 * the run. An empty result means go on, with optind at the first file argument. Values stored
 * before a bad option stay in the record.
 */
#include "lexprep/options.h"

#include <getopt.h>

#include <string>
#include <string_view>

#include "common/cli.h"

namespace lexprep {
namespace {

constexpr std::string_view kProgram = "lexprep";

constexpr std::string_view kHelp =
    "Usage: lexprep [OPTION]... DICTIONARY MONOPHONES PHONE_MLF WORD_MLF GRAMMAR\n"
    "  or:  lexprep --transcripts=WORDS --names=NAMES [OPTION]... WORD_LEXICON\n"
    "                 MONOPHONES PHONE_MLF WORD_MLF GRAMMAR\n"
    "Turn an HTK pronunciation dictionary into the monophone list, a phone-level\n"
    "and a word-level Master Label File (one utterance per entry), a word-loop\n"
    "grammar in HParse notation, and the phone counts in stat.txt, in the\n"
    "current directory.\n"
    "\n"
    "      --names=NAMES   name utterance n of both MLFs \"*/NAME.lab\" after line n\n"
    "                      of NAMES (as phonetize --ids writes it) instead of\n"
    "                      numbering them; a NAME in folders (\"spk1/001\") is\n"
    "                      written \"**/spk1/001.lab\", which HTK matches on the\n"
    "                      whole path\n"
    "      --transcripts=WORDS\n"
    "                      one utterance per recording instead: WORDS holds per\n"
    "                      line a recording's name and its words (as phonetize\n"
    "                      --ids --words writes them), the dictionary is the word\n"
    "                      lexicon (phonetize --word-lexicon, every pronunciation\n"
    "                      of a word on a line of its own); the word-level MLF gets\n"
    "                      the words, the phone-level MLF each word's first\n"
    "                      pronunciation between two sil, the grammar a loop over\n"
    "                      the words, the monophone list the phones of every\n"
    "                      pronunciation; needs --names, whose names must be the\n"
    "                      transcripts' own (a name alone is a prompt without an\n"
    "                      entry and is left out)\n"
    "      --phones=SPELLING\n"
    "                      name the phones of the monophone list, the phone-level\n"
    "                      MLF and stat.txt by their ASCII names (ascii) or by\n"
    "                      their IPA names in UTF-8 (ipa), which triphone names\n"
    "                      can hold (the tables are in lexexport(1))\n"
    "      --help          show this help and exit\n"
    "      --version       show the version and exit\n";

}  // namespace

std::optional<int> parse_options(int argc, char** argv, Options& options) {
  // These codes share a table with the help and version codes of cli and must differ from them, or
  // the switch would take a request for help as a file option.
  enum : int { kNamesOption = cli::kFirstOwnOption, kPhonesOption, kTranscriptsOption };
  // getopt_long also accepts an unambiguous beginning of a name, such as --tr=WORDS, so a new
  // entry can make a shortened form ambiguous.
  static const option kLongOptions[] = {
      {"names", required_argument, nullptr, kNamesOption},
      {"help", no_argument, nullptr, cli::kHelpOption},
      {"version", no_argument, nullptr, cli::kVersionOption},
      {"phones", required_argument, nullptr, kPhonesOption},
      {"transcripts", required_argument, nullptr, kTranscriptsOption},
      {nullptr, 0, nullptr, 0},
  };
  // In glibc, 0 rather than 1 also resets the scanner's internal state.
  optind = 0;  // a fresh scan, also when run() is called again
  for (;;) {
    // The leading + stops the scan at the first file argument: in "--phones=ipa dict --help" the
    // --help is left as a file argument. No letters follow it, so every short option is unknown.
    const int c = getopt_long(argc, argv, "+", kLongOptions, nullptr);
    if (c == -1) return std::nullopt;
    switch (c) {
      case kNamesOption:
        // "--names=" satisfies required_argument with an empty string, so it has to be caught
        // here.
        if (*optarg == '\0') return cli::usage_error(kProgram, "an empty file name");
        options.names_file = optarg;
        break;
      case kTranscriptsOption:
        if (*optarg == '\0') return cli::usage_error(kProgram, "an empty file name");
        options.transcripts_file = optarg;
        break;
      case kPhonesOption: {
        const auto spelling = phone_set::parse_spelling(optarg);
        if (!spelling) {
          return cli::usage_error(kProgram, std::string("unknown phone spelling '") + optarg + "' (ascii or ipa)");
        }
        options.phones = *spelling;
        break;
      }
      // Help and version come here, as does the '?' that getopt_long returns for an unknown option
      // or a missing value.
      default:
        return cli::other_option(c, kProgram, kHelp);
    }
  }
}

}  // namespace lexprep
