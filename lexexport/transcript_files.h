// The transcripts as the toolkits read them, in UTF-8.
//
// The aligner reads a recording's transcript from the file beside its
// sound, NAME.lab, as text: the words, separated by blanks, on one line.
// (HTK's label files hold one label a line instead; HTK gets the
// word-level transcripts as one Master Label File from lexprep
// --transcripts.)  Its default tokenizer parts words at "+", so the aligner
// wants --plain-words here and for its dictionary.
//
// Kaldi's text file of a data folder: "NAME word word ..." per recording,
// sorted by the names as bytes (the C locale's order, which
// validate_data_dir.sh checks), every name once.  Kaldi splits the lines at
// white space, and its validator refuses control characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexexport/transcripts.h"

namespace lexexport {

enum class TranscriptTarget { kLab, kKaldiText };

// "--lab", "--kaldi-text" for messages.
std::string_view option_name(TranscriptTarget target);

// Why the name cannot be the path of a .lab file below the folder, or
// nothing when it can: "it is an absolute path", "it has an empty part"
// (two slashes in a row, a slash at the end), "it has the part \"..\""
// (or ".").  A name with folders
// ("spk1/utt2") is a file in a folder below.
std::optional<std::string> lab_name_problem(std::string_view name);

// The path of the recording's .lab file below the folder: NAME.lab.
std::string lab_path(std::string_view name);

// The text of the recording's .lab file: its words and a line feed.
std::string lab_text(const Transcript& transcript);

// Why Kaldi's text file cannot hold the name, or nothing when it can: "it
// holds white space or a control character".
std::optional<std::string> kaldi_name_problem(std::string_view name);

// The whole text file, the transcripts sorted by name.  (A transcript whose
// words were all marks is its name alone.)
std::string kaldi_text(std::vector<Transcript> transcripts);

}  // namespace lexexport
