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

// Reads the first twelve lines of `file`; false when it has fewer (or on a
// read error, see file.failed()).
bool read_prototype(InputFile& file, Prototype& prototype);

struct Monophone {
  std::string name;
  int states = 0;  // emitting states
};

// Where the monophone list went wrong: the line and the text found there.
struct ListFault {
  std::uint64_t line = 0;
  std::string text;
};

// Reads the pairs of name and state count.  White space of any kind
// separates the items, so a pair may even run over a line end; a name is
// read as HTK reads it (quotes and escapes undone).  Returns false with
// `fault` set for a name that reads as empty, a name without a count or a
// bad count; a read error ends the list early and shows in file.failed().
bool read_monophone_list(InputFile& file, std::vector<Monophone>& list, ListFault& fault);

// Writes the HMM definitions: the prototype's header, then one
// left-to-right model per monophone of the list.
void write_models(const Prototype& prototype, const std::vector<Monophone>& list, TextSink& out);

// The protoclone program.  Its temporary files are recorded in
// `temporaries`.  Returns the exit status.
int run(int argc, char** argv, TemporaryFiles& temporaries);

}  // namespace protoclone
