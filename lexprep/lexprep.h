#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/text_sink.h"
#include "lexprep/phone_table.h"

class InputFile;

namespace lexprep {

class HtkLimits;
class UtteranceNames;

// The outputs written while the dictionary is read, in command-line order.
struct TrainingSinks {
  TextSink& monophones;
  TextSink& phone_mlf;
  TextSink& word_mlf;
  TextSink& grammar;
};

// Reads the dictionary to its end and writes the four training files whole:
// one utterance per entry to the two MLFs and the grammar, then the
// monophone list.  Every phone is counted in `table`.  Progress ("%ld\r"
// every 100 entries) goes to `progress` unless it is null.  Returns the
// number of entries; a read error ends the dictionary early and shows in
// dictionary.failed().  With `names`, utterance n of both MLFs takes the
// label file of the n-th name instead of its number; `limits`, when given,
// sees every word, phone and name.
long write_training_files(InputFile& dictionary, const TrainingSinks& out, PhoneTable& table,
                          std::FILE* progress, UtteranceNames* names = nullptr, HtkLimits* limits = nullptr);

// The text of "stat.txt": every phone with its count, the most frequent
// first; among equal counts the phone met later in the dictionary comes
// first.
std::string stat_table(const PhoneTable& table);

// The lexprep program.  Returns the exit status.
int run(int argc, char** argv);

}  // namespace lexprep
