#include "protoclone/options.h"

#include <getopt.h>

#include <string_view>

#include "common/cli.h"

namespace protoclone {
namespace {

constexpr std::string_view kProgram = "protoclone";

constexpr std::string_view kHelp =
    "Usage: protoclone [OPTION]... PROTOTYPE MONOPHONES HMMDEFS\n"
    "Clone a prototype HMM definition into one left-to-right model per\n"
    "monophone.  MONOPHONES holds each phone name followed by its number of\n"
    "emitting states.\n"
    "\n"
    "      --help        show this help and exit\n"
    "      --version     show the version and exit\n";

}  // namespace

std::optional<int> parse_options(int argc, char** argv, Options& /*options*/) {
  enum : int { kHelpOption = 0x100, kVersionOption };
  static const option kLongOptions[] = {
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;  // a fresh scan, also when run() is called again
  for (;;) {
    const int c = getopt_long(argc, argv, "+", kLongOptions, nullptr);
    if (c == -1) return std::nullopt;
    switch (c) {
      case kHelpOption:
        return cli::print_help(kHelp);
      case kVersionOption:
        return cli::print_version(kProgram);
      default:
        return cli::bad_usage(kProgram);
    }
  }
}

}  // namespace protoclone
