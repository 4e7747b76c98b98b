#pragma once

#include <optional>
#include <string>

#include "common/phone_set.h"

namespace lexprep {

// What the options before the file arguments ask for.
struct Options {
  std::string names_file;  // --names: the utterances' names, one a line
  std::string transcripts_file;  // --transcripts: per recording its name and words
  phone_set::Spelling phones = phone_set::Spelling::kNotation;  // how the phone outputs name the phones
};

// Parses the options of argv and leaves optind at the first file argument; a
// value when the run ends here (help, version, a bad option).
std::optional<int> parse_options(int argc, char** argv, Options& options);

}  // namespace lexprep
