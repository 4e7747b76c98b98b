#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/phone_set.h"
#include "common/text_sink.h"
#include "lexprep/phone_table.h"

class InputFile;
class TemporaryFiles;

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

// What a dictionary held.
struct DictionaryCounts {
  std::int64_t entries = 0;  // the utterances written
  // Whether any line holds anything but blanks and tabs, and whether any is
  // a dictionary line: a word that reads as a name, a blank or tab, and its
  // phones, in text without a control character but tab and carriage return
  // (binary data read as lines holds NUL and other control bytes).  The
  // closing "sil" line is one.
  bool any_line = false;
  bool any_dictionary_line = false;

  // True for a file that holds lines but not one dictionary line: a word
  // list, a binary file, UTF-16 text.  An empty file is an empty dictionary.
  bool none_is_a_dictionary_line() const { return any_line && !any_dictionary_line; }
};

// Reads the dictionary to its end and writes the four training files whole:
// one utterance per entry to the two MLFs and the grammar, then the
// monophone list.  Every line is read whole and is at most one entry.  Every
// phone is counted in `table`.  Progress (the count after each hundredth
// entry and "\r") goes to `progress` unless it is null.  The bytes are taken
// as they stand.  Returns what the
// dictionary held; a read error ends the dictionary early and shows in
// dictionary.failed().  With `names`, utterance n of both MLFs takes the
// label file of the n-th name instead of its number; `limits`, when given,
// sees every word, phone and name.  The phones are named in `spelling` in the
// outputs; `table` holds them as the dictionary does.
DictionaryCounts write_training_files(InputFile& dictionary, const TrainingSinks& out, PhoneTable& table,
                                  std::FILE* progress, UtteranceNames* names = nullptr,
                                  HtkLimits* limits = nullptr,
                                  phone_set::Spelling spelling = phone_set::Spelling::kNotation);

// The text of "stat.txt": every phone with its count, the most frequent
// first; among equal counts the phone met later in the dictionary comes
// first.
std::string stat_table(const PhoneTable& table, phone_set::Spelling spelling = phone_set::Spelling::kNotation);

// The same for the phones of `table` counted elsewhere: counts[i] is the count
// of the i-th phone of the table.
std::string stat_table(const PhoneTable& table, std::vector<std::int64_t> counts,
                       phone_set::Spelling spelling = phone_set::Spelling::kNotation);

// The lexprep program.  Its temporary files are recorded in `temporaries`.
// Returns the exit status.
int run(int argc, char** argv, TemporaryFiles& temporaries);

}  // namespace lexprep
