// The command line of phonetize: its options, made from the declarations
// of phonetize/options.h, and its --help.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "phonetize/options.h"

namespace phonetize {

inline constexpr std::string_view kProgram = "phonetize";

// The text of --help.
std::string help_text();

// Reads the options before the file arguments into `settings`; a value when
// the run ends here (help, version, a bad option).  optind is left at the
// first file argument.
std::optional<int> parse_command_line(int argc, char** argv, RunSettings& settings);

}  // namespace phonetize
