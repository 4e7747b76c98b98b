#include "stresslex/stresslex.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/output_file.h"
#include "common/status.h"
#include "stresslex/festival_lexicon.h"
#include "stresslex/lexicon_builder.h"
#include "stresslex/mueller_dictionary.h"

namespace stresslex {
namespace {

constexpr std::string_view kProgram = "stresslex";

constexpr std::string_view kHelp =
    "Usage: stresslex build [OPTION]... OUT\n"
    "Build a stress lexicon for phonetize --stress-lexicon from the stressed\n"
    "dictionaries of the Debian packages mueller7accent-dict and festvox-ru:\n"
    "one stressed word form a line, \"+\" after the stressed vowel, sorted.\n"
    "A form the dictionaries give with two stresses is written with each.\n"
    "\n"
    "  -m, --mueller FILE    the dictd data file whose Russian words mark the\n"
    "                        stressed vowel as a capital (default\n"
    "                        /usr/share/dictd/mueller7accent.dict.dz)\n"
    "  -f, --festival FILE   the voice lexicon of entries (\"word\" pos (N)) (default\n"
    "                        /usr/share/festival/voices/russian/msu_ru_nsh_clunits/\n"
    "                        dict/msu_ru_nsh_dict.scm)\n"
    "  -e, --encoding ENC    write OUT in cp1251 (the default) or utf-8\n"
    "      --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "A dictionary that is missing or unreadable is named and skipped; without\n"
    "any the run fails.  What each dictionary gave and skipped is reported on\n"
    "standard error.\n";

void say(std::string_view message) {
  const std::string line = std::string(kProgram) + ": " + std::string(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

struct Options {
  std::string mueller = std::string(kMuellerDefaultPath);
  std::string festival = std::string(kFestivalDefaultPath);
  encoding::Encoding encoding = encoding::Encoding::kCp1251;
};

std::optional<int> parse_options(int argc, char** argv, Options& options) {
  static const option kLongOptions[] = {
      {"mueller", required_argument, nullptr, 'm'},
      {"festival", required_argument, nullptr, 'f'},
      {"encoding", required_argument, nullptr, 'e'},
      {"help", no_argument, nullptr, cli::kHelpOption},
      {"version", no_argument, nullptr, cli::kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;
  for (;;) {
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
      case 'e': {
        const auto parsed = encoding::parse_encoding(optarg);
        if (!parsed) return cli::refuse(kProgram, encoding::unknown_encoding(optarg));
        options.encoding = *parsed;
        break;
      }
      default:
        return cli::other_option(c, kProgram, kHelp);
    }
  }
}

// "FILE: 67375 forms; skipped: no vowel 57, several capitals 382".
void report_lines(const SourceForms& source) {
  for (const std::string& problem : source.line_problems) say(problem);
  if (source.unreadable_lines > source.line_problems.size()) {
    say(source.path + ": lines skipped besides: " +
        std::to_string(source.unreadable_lines - source.line_problems.size()));
  }
}

void report(const SourceForms& source) {
  std::string line = source.path + ": " + std::to_string(source.forms.size()) + " forms";
  std::string skipped;
  for (std::size_t i = 0; i < kSkipKinds; ++i) {
    if (source.skipped[i].empty()) continue;
    skipped += skipped.empty() ? "; skipped: " : ", ";
    skipped += std::string(skip_reason(static_cast<Skip>(i))) + " " + std::to_string(source.skipped[i].size());
  }
  if (source.unreadable_lines > 0) skipped += "; unreadable lines: " + std::to_string(source.unreadable_lines);
  say(line + skipped);
}

int build(int argc, char** argv) {
  Options options;
  if (const auto done = parse_options(argc, argv, options)) return *done;
  if (argc - optind != 1) {
    say(argc - optind < 1 ? "the output file is missing" : "one output file only");
    return cli::bad_usage(kProgram);
  }
  const std::string out = argv[optind];

  std::vector<SourceForms> sources;
  sources.push_back(read_mueller_dictionary(options.mueller));
  sources.push_back(read_festival_lexicon(options.festival));
  std::vector<const SourceForms*> usable;
  for (const SourceForms& source : sources) {
    report_lines(source);
    if (source.usable) {
      report(source);
      usable.push_back(&source);
    } else {
      say(source.error + "; skipped");
    }
  }
  if (usable.empty()) {
    say("no dictionary to read (install mueller7accent-dict or festvox-ru, or name the files)");
    return kExitFailure;
  }

  const Lexicon lexicon = merge_sources(usable);
  OutputFile file;
  if (!file.open(out)) return cli::refuse(kProgram, "can't write " + out);
  file.write(lexicon_text(lexicon, options.encoding));
  if (!file.commit()) return cli::refuse(kProgram, "can't write " + out);
  say("forms with \"е\" left out for the same word with \"ё\": " + std::to_string(lexicon.yo_restored));
  say("wrote " + std::to_string(lexicon.forms.size()) + " forms to " + out +
      "; spellings with more than one stress: " + std::to_string(lexicon.ambiguous));
  return kExitSuccess;
}

}  // namespace

int run(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "build") == 0) return build(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) return cli::print_help(kHelp);
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) return cli::print_version(kProgram);
  say(argc < 2 ? "a command is missing (build)" : "unknown command '" + std::string(argv[1]) + "'");
  return cli::bad_usage(kProgram);
}

}  // namespace stresslex
