#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_sink.h"

class InputFile;
class TemporaryFiles;

namespace protoclone {

// The parts of a prototype HMM that every model is made of.
struct Prototype {
  std::string header;      // lines 1 to 3: the global options, written once
  std::string model_key;   // "~h": the first 2 characters of line 4
  std::string begin_hmm;   // line 5 as read: "<BEGINHMM>"
  std::string num_states;  // "<NUMSTATES>": the first 11 characters of line 6
  std::string state_key;   // "<STATE>": the first 7 characters of line 7
  std::string state_body;  // lines 8 to 12 as read: one emitting state
};

// Where an input went wrong: the line (counted from 1) and the text found
// there, and why it is wrong where the text alone does not say.
struct LineFault {
  std::uint64_t line = 0;
  std::string text;
  std::string why;
};

// Reads the first twelve lines of `file` and checks that each holds what is
// taken from it: "~h" opens line 4, line 5 is "<BEGINHMM>" alone, and lines
// 6, 7, 8, 10 and 12 open with "<NUMSTATES>", "<STATE>", "<MEAN>",
// "<VARIANCE>" and "<GCONST>" (keywords in any case of letters, as HTK reads
// them).  HCompV writes a prototype of one stream and one Gaussian with a
// diagonal covariance per state in this layout.  Returns false with `fault` set to the first line
// that differs, its text without the line feed; or with fault.line 0 when
// the file has fewer than twelve lines (or on a read error, see
// file.failed()).
bool read_prototype(InputFile& file, Prototype& prototype, LineFault& fault);

// The most emitting states a model may have.  Models of speech sounds have a
// handful; the bound keeps the transition matrix, which grows with the square
// of the count, below 15 MB of text a model.
inline constexpr int kMaxEmittingStates = 1000;

struct Monophone {
  std::string name;
  int states = 0;  // emitting states, 1 to kMaxEmittingStates
};

// Reads the pairs of name and state count.  White space of any kind
// separates the items, so a pair may even run over a line end; a name is
// read as HTK reads it (quotes and escapes undone).  Returns false with
// `fault` set for a name that reads as empty, a name without a count, a
// count that is not a whole number from 1 to kMaxEmittingStates, or a name
// listed before (HTK loads no two models of one name); a read error ends the
// list early and shows in file.failed().
bool read_monophone_list(InputFile& file, std::vector<Monophone>& list, LineFault& fault);

// Writes the HMM definitions: the prototype's header, then one
// left-to-right model per monophone of the list.
void write_models(const Prototype& prototype, const std::vector<Monophone>& list, TextSink& out);

// The protoclone program.  Its temporary files are recorded in
// `temporaries`.  Returns the exit status.
int run(int argc, char** argv, TemporaryFiles& temporaries);

}  // namespace protoclone
