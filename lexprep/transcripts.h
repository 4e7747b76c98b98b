// Training files for recordings of several words: the transcripts that
// phonetize --ids --words writes (per line the recording's name, white space
// and the words as read and stressed; the name alone for a prompt that got
// no entry) and a word lexicon (lexprep/word_lexicon.h) give
//
//   - the word-level MLF: per recording its label file and its words, one a
//     line (what HVite -a aligns and HResults scores against);
//   - the phone-level MLF: per recording "sil", the first pronunciation of
//     each word (the word said alone), "sil", for the flat start.  Nothing
//     stands between two words: a short pause would need a model of its own
//     ("sp", tied to the middle of "sil"), which realignment can bring in;
//   - the grammar: a loop over the transcripts' words between two silences;
//   - the monophone list: every phone of every pronunciation of the
//     lexicon, in order of appearance, then "sil", so that HVite finds a
//     model for each alternative.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/phone_set.h"
#include "lexprep/lexprep.h"

class InputFile;

namespace lexprep {

class HtkLimits;
class UtteranceNames;
class WordLexicon;

// What the transcripts held.
struct TranscriptCounts {
  std::int64_t utterances = 0;  // the recordings written, each with its words
  std::int64_t without_words = 0;  // names alone: prompts phonetize set aside
  std::string first_without_words;
  // Empty, or why the run must fail: the first transcript word the lexicon
  // lacks, or a name that differs from the names file's.
  std::string error;
  // The phones of the phone-level MLF, counted by their position in the
  // lexicon's phone table.
  std::vector<std::int64_t> phone_counts;
};

// Reads the transcripts to their end (a read error shows in
// transcripts.failed()) and writes the four files whole.  Utterance n takes
// the label file of the n-th name of `names`, which must be the transcript's
// own; `transcripts_name` and `lexicon_name` name the files in messages.
// Progress goes to `progress` as write_training_files does it.
TranscriptCounts write_word_training_files(InputFile& transcripts, const std::string& transcripts_name,
                                           const WordLexicon& lexicon, const std::string& lexicon_name,
                                           const TrainingSinks& out, UtteranceNames& names, std::FILE* progress,
                                           HtkLimits* limits,
                                           phone_set::Spelling spelling = phone_set::Spelling::kNotation);

}  // namespace lexprep
