/*
 * Turns the command line into an Options value, or into an exit status when the run ends at
 * parsing. A getopt_long loop stores each option as it comes and refuses two different targets on
 * the spot. Rules that join several other options are checked after the loop, so that their order
 * on the command line does not matter. The file arguments are not looked at here: optind is left
 * at the first of them, and run() counts them.
 */
#include "lexexport/options.h"

#include <getopt.h>

#include <string>
#include <string_view>

#include "common/cli.h"

namespace lexexport {
namespace {

constexpr std::string_view kProgram = "lexexport";

constexpr std::string_view kHelp =
    "Usage: lexexport [OPTION]... --kaldi DICTIONARY DIR\n"
    "  or:  lexexport [OPTION]... --mfa DICTIONARY FILE\n"
    "  or:  lexexport [OPTION]... --sphinx DICTIONARY FILE.dic FILE.phone\n"
    "  or:  lexexport [OPTION]... --lab WORDS NAMES DIR\n"
    "  or:  lexexport [OPTION]... --kaldi-text WORDS NAMES FILE\n"
    "  or:  lexexport --phone-table FILE\n"
    "Write an HTK pronunciation dictionary, as phonetize writes it, as the lexicon\n"
    "of another toolkit, in UTF-8.  An entry that the target cannot hold, or that\n"
    "has a phone outside the notation, is left out and named on standard error.\n"
    "Or write the transcripts of phonetize --words (WORDS, with or without --ids)\n"
    "for the recordings NAMES lists (as phonetize --ids writes it), in UTF-8.\n"
    "\n"
    "Targets (one of them):\n"
    "      --kaldi                 a Kaldi-style dictionary folder DIR (made when\n"
    "                              missing): lexicon.txt, nonsilence_phones.txt,\n"
    "                              silence_phones.txt, optional_silence.txt and\n"
    "                              extra_questions.txt\n"
    "      --mfa                   an aligner dictionary FILE: word, tab, phones\n"
    "      --sphinx                a Sphinx dictionary FILE.dic (further\n"
    "                              pronunciations as word(2), ...) and its phone\n"
    "                              list FILE.phone; phones in ASCII\n"
    "      --lab                   a transcript NAME.lab in DIR per recording (made\n"
    "                              when missing, with the folders of a name such as\n"
    "                              spk1/utt2): its words on one line, as the\n"
    "                              aligner reads it\n"
    "      --kaldi-text            Kaldi's text file FILE: \"NAME words...\" per\n"
    "                              recording, sorted by name\n"
    "\n"
    "Options:\n"
    "      --encoding=ENCODING     the encoding of the dictionary, or of WORDS and\n"
    "                              NAMES: cp1251 (the default) or utf-8\n"
    "      --plain-words           words as transcripts hold them: without \"+\"\n"
    "                              and the emphasis backslash, and without the \"w\"\n"
    "                              before a number; the same in the transcripts\n"
    "      --blank-words           with --plain-words: \"_\" becomes a blank (--mfa,\n"
    "                              --lab; the others keep \"_\")\n"
    "      --phones=SPELLING       phones by their ASCII names (ascii) or their IPA\n"
    "                              names (ipa; not for --sphinx); see lexexport(1)\n"
    "      --phone-table=FILE      write the table of ASCII names (with --phones=ipa\n"
    "                              of IPA names) to FILE\n"
    "      --keep-unknown-phones   write phones outside the notation instead of\n"
    "                              leaving their entries out (in ASCII and IPA as X\n"
    "                              and the hexadecimal bytes: \",\" is X2C)\n"
    "      --help                  show this help and exit\n"
    "      --version               show the version and exit\n";

// For a clash that involves a transcript target; two different lexicon targets get the shorter
// message in the loop.
constexpr std::string_view kOneTarget = "one target at a time: --kaldi, --mfa, --sphinx, --lab or --kaldi-text";

}  // namespace

// Fills options as it goes, so after a returned status they may be half set and are not to be
// used. The caller passes a fresh Options, since a target already set would count as given.
std::optional<int> parse_options(int argc, char** argv, Options& options) {
  // The codes start at cli::kFirstOwnOption, apart from the shared ones for help and version. The
  // table below refers to them by name, so their order carries no meaning.
  enum : int {
    kKaldiOption = cli::kFirstOwnOption,
    kMfaOption,
    kSphinxOption,
    kEncodingOption,
    kPlainWordsOption,
    kBlankWordsOption,
    kPhonesOption,
    kPhoneTableOption,
    kKeepUnknownOption,
    kLabOption,
    kKaldiTextOption,
  };
  // With a null flag, getopt_long returns the last field of the entry, which the switch below
  // tells apart. The entry of zeros ends the table and must stay last.
  static const option kLongOptions[] = {
      {"help", no_argument, nullptr, cli::kHelpOption},
      {"version", no_argument, nullptr, cli::kVersionOption},
      {"kaldi", no_argument, nullptr, kKaldiOption},
      {"mfa", no_argument, nullptr, kMfaOption},
      {"sphinx", no_argument, nullptr, kSphinxOption},
      {"encoding", required_argument, nullptr, kEncodingOption},
      {"plain-words", no_argument, nullptr, kPlainWordsOption},
      {"blank-words", no_argument, nullptr, kBlankWordsOption},
      {"phones", required_argument, nullptr, kPhonesOption},
      {"phone-table", required_argument, nullptr, kPhoneTableOption},
      {"keep-unknown-phones", no_argument, nullptr, kKeepUnknownOption},
      {"lab", no_argument, nullptr, kLabOption},
      {"kaldi-text", no_argument, nullptr, kKaldiTextOption},
      {nullptr, 0, nullptr, 0},
  };
  Settings& settings = options.settings;
  optind = 0;  // a fresh scan, also when run() is called again
  for (;;) {
    // The leading "+" stops the scan at the first argument that is not an option. In "--mfa a.dict
    // out.txt --plain-words" the last word is thus a third file, and run() refuses the count.
    // There are no short options.
    const int c = getopt_long(argc, argv, "+", kLongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case kKaldiOption:
      case kMfaOption:
      case kSphinxOption: {
        const Target target = c == kKaldiOption ? Target::kKaldi : c == kMfaOption ? Target::kMfa : Target::kSphinx;
        // The same target given twice is accepted; only a different one is refused.
        if (options.target && *options.target != target) {
          return cli::usage_error(kProgram, "one target at a time: --kaldi, --mfa or --sphinx");
        }
        if (options.transcripts) return cli::usage_error(kProgram, kOneTarget);
        options.target = target;
        break;
      }
      case kLabOption:
      case kKaldiTextOption: {
        const TranscriptTarget target = c == kLabOption ? TranscriptTarget::kLab : TranscriptTarget::kKaldiText;
        // Here any lexicon target clashes, while "--lab --lab" passes. Together with the check in
        // the case above, this ensures that target and transcripts are never both set on a normal
        // return, which run() relies on when it tests transcripts first.
        if (options.target || (options.transcripts && *options.transcripts != target)) {
          return cli::usage_error(kProgram, kOneTarget);
        }
        options.transcripts = target;
        break;
      }
      case kEncodingOption: {
        const auto encoding = encoding::parse_encoding(optarg);
        // An unknown name ends the run instead of falling back to the default. When the option is
        // repeated, the last value stands.
        if (!encoding) return cli::usage_error(kProgram, encoding::unknown_encoding(optarg));
        settings.encoding = *encoding;
        break;
      }
      case kPlainWordsOption:
        settings.plain_words = true;
        break;
      case kBlankWordsOption:
        settings.blank_words = true;
        break;
      case kPhonesOption: {
        const auto spelling = phone_set::parse_spelling(optarg);
        if (!spelling) {
          return cli::usage_error(kProgram, std::string("unknown phone spelling '") + optarg + "' (ascii or ipa)");
        }
        settings.spelling = *spelling;
        break;
      }
      case kPhoneTableOption:
        options.phone_table = optarg;
        // "--phone-table=" gives an empty value, which Options takes to mean that no table is
        // wanted; without this check the option would be silently dropped.
        if (options.phone_table.empty()) return cli::usage_error(kProgram, "--phone-table needs a file name");
        break;
      case kKeepUnknownOption:
        settings.keep_unknown_phones = true;
        break;
      default:
        // Help, version and whatever getopt_long reports as a bad option end here, with the status
        // that other_option() gives.
        return cli::other_option(c, kProgram, kHelp);
    }
  }
  // Tested after the loop so that "--blank-words --plain-words" is as good as the other order.
  if (settings.blank_words && !settings.plain_words) {
    return cli::usage_error(kProgram, "--blank-words goes with --plain-words");
  }
  // A spelling other than kNotation means that --phones was given. These options concern phones,
  // and transcripts hold none, so they are refused rather than ignored.
  if (options.transcripts &&
      (settings.spelling != phone_set::Spelling::kNotation || settings.keep_unknown_phones ||
       !options.phone_table.empty())) {
    return cli::usage_error(kProgram, std::string(option_name(*options.transcripts)) +
                                          " writes words: --phones, --phone-table and --keep-unknown-phones are "
                                          "for the lexicons");
  }
  // An empty optional equals no target, so this needs no test that one was given.
  if (options.target == Target::kSphinx && settings.spelling == phone_set::Spelling::kIpa) {
    return cli::usage_error(kProgram, "--sphinx writes phones in ASCII: --phones=ipa is not for it");
  }
  // Without a lexicon target settings.target keeps its initial value, which says nothing; run()
  // reads it only after testing options.target.
  if (options.target) settings.target = *options.target;
  return std::nullopt;
}

}  // namespace lexexport
