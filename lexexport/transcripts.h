// The transcripts of the recordings: the words phonetize --words wrote for
// each entry, paired with the names of the recordings.
//
// WORDS holds one line per entry of a word list or a prompts file, its
// words as read and stressed, one blank between them.  It comes in two
// forms:
//  - written with --ids (from prompts): every line begins with the
//    recording's name and a blank, and a set-aside entry's line is its name
//    alone;
//  - written without: the words alone, and an empty line for a set-aside
//    entry.
// NAMES lists the recordings, one name a line, in the order of the
// dictionary's entries, which is the order of the lines of WORDS that hold
// words (phonetize --ids writes it so; set-aside entries are not in it).
//
// WORDS is taken for the first form when its first line of two fields or
// more begins with the first name of NAMES; then the first field of every
// such line must be the next name.  Otherwise the lines that are not empty
// pair with the names in turn.  Either way the names and the transcripts
// must pair off one to one, every name once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexexport {

struct Transcript {
  std::string name;   // as NAMES gives it, without the white space around it
  std::string words;  // separated by single blanks
  std::size_t line = 0;  // the line of NAMES that gives the name, from 1
};

struct TranscriptSettings {
  // Every word as lexicons hold it with --plain-words (see plain_words.h).
  bool plain_words = false;
  bool blank_words = false;  // with plain_words: "_" parts the word in two
};

// The lines of a text file (without line feeds) and its name for messages.
struct NamedLines {
  std::string file;
  std::vector<std::string> lines;
};

struct Transcripts {
  std::vector<Transcript> transcripts;  // in the order of NAMES
  std::uint64_t set_aside = 0;          // the lines of WORDS without words
  bool with_names = false;              // WORDS begins each line with its name
  std::string error;                    // why the files do not pair off; empty when they do
};

// Pairs the lines of WORDS with the names of NAMES.  The lines are in one
// encoding, Windows-1251 or UTF-8 (only ASCII bytes are looked at); so are
// the names and words of the result.  Messages name the files and lines:
// "names.txt, line 3: an empty name", "names.txt, line 4: the name utt1 is
// given twice", "names.txt holds 3 names for the 2 transcripts of
// words.txt", "words.txt, line 4 is the transcript of utt5, but line 3 of
// names.txt names utt4".
Transcripts pair_transcripts(const NamedLines& words, const NamedLines& names, const TranscriptSettings& settings);

}  // namespace lexexport
