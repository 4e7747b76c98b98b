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
  static const option kLongOptions[] = {
      {"help", no_argument, nullptr, cli::kHelpOption},
      {"version", no_argument, nullptr, cli::kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  optind = 0;  // a fresh scan, also when run() is called again
  // protoclone has no option of its own: any option ends the run.
  const int c = getopt_long(argc, argv, "+", kLongOptions, nullptr);
  if (c == -1) return std::nullopt;
  return cli::other_option(c, kProgram, kHelp);
}

}  // namespace protoclone
