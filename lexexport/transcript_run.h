// lexexport --lab and --kaldi-text: the transcripts of phonetize --words,
// paired with the recordings' names, as the aligner's .lab files or Kaldi's
// text file.
#pragma once

#include <string>
#include <vector>

#include "common/temporary_files.h"
#include "lexexport/exporter.h"
#include "lexexport/transcript_files.h"

namespace lexexport {

// The run for WORDS NAMES DIR (--lab) or WORDS NAMES FILE (--kaldi-text);
// `settings` gives the encoding of both files and the words' form.  Both
// files are read and checked whole before anything is written: names and
// transcripts that do not pair off, or a name the target cannot take, end
// the run with exit status 1 and no file written.  Returns the exit status.
int run_transcripts(TranscriptTarget target, const Settings& settings, const std::vector<std::string>& files,
                    TemporaryFiles& temporaries);

}  // namespace lexexport
