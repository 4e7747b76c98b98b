#pragma once

#include <optional>
#include <string>

#include "lexexport/exporter.h"
#include "lexexport/transcript_files.h"

namespace lexexport {

// What the options before the file arguments ask for.
struct Options {
  std::optional<Target> target;                   // a lexicon
  std::optional<TranscriptTarget> transcripts;    // or the transcripts
  Settings settings;
  std::string phone_table;  // where to write the table of phone names; empty for nowhere
};

// Parses the options of argv and leaves optind at the first file argument; a
// value when the run ends here (help, version, a bad option).
std::optional<int> parse_options(int argc, char** argv, Options& options);

}  // namespace lexexport
