// The options of a transcription run, each declared once.
//
// A declaration holds everything about an option: its long name, its short
// letter, its argument, its text in --help, its keyword argument in Python's
// Transcriber(...) and how it sets the run's settings.  The program's
// getopt_long table and its --help are made from the list, and so are the
// keywords the Python Transcriber takes.
//
// Adding an option: one declaration here (in options.cpp), the code that uses
// the setting, its test and its documentation.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "phonetize/transcriber_options.h"

namespace phonetize {

class StressGuessModel;

// The settings of a run of the phonetize program (and of a Python
// Transcriber, which uses the transcription and the lexicon): the
// transcription, and the files and threads of the run.
struct RunSettings {
  TranscriberOptions transcription;
  bool encoding_given = false;  // -e: the list is read as people have it
  // --stress-lexicon: the lexicon's file; --stress-guess: learn the guess
  // from it (set_up_stress puts both into `transcription`).
  std::optional<std::string> stress_lexicon;
  bool learn_stress_guess = false;
  // --stress-ambiguous: how the lexicon's homographs are stressed; none
  // given: set_up_stress chooses (see there).
  std::optional<StressAmbiguous> stress_ambiguous;
  bool learn_yo_guess = false;  // --guess-yo: learn the "ё" guess from it too
  std::optional<std::string> guessed;  // --guessed: the report of guessed stress
  std::string names_file;              // --ids: the input is a prompts file
  std::string set_aside_file;          // empty: appended to st.txt
  // --latin-lexicon: the file of the Russian spellings of Latin words (the
  // caller loads it into `transcription`).
  std::optional<std::string> latin_lexicon;
  std::string words_file;  // --words: the words of every entry, one line each
  // --word-lexicon: every word of the words with its pronunciations
  // (phonetize/word_lexicon.h).
  std::string word_lexicon_file;
  unsigned threads = 0;                // 0: one per processor
};

struct OptionDeclaration {
  std::string_view name;      // the long option ("stress-lexicon"); empty: Python's only
  char letter = 0;            // the short option, or 0
  std::string_view argument;  // what the option takes ("FILE"); empty: a flag
  // Its text in --help, after the column of the options: lines ending in a
  // line feed.  Empty: not in --help.
  std::string_view help;
  // The keyword argument of Python's Transcriber; empty: the program's only.
  std::string_view keyword;
  // Sets the option, `value` being its argument (nullptr for a flag); the
  // reason when the value is refused, empty when it is taken.  Null for
  // --help and --version, which end the run.
  std::string (*set)(RunSettings& settings, const char* value) = nullptr;

  bool takes_argument() const { return !argument.empty(); }
};

// Every option, in the order of --help.
std::span<const OptionDeclaration> option_declarations();

// The declaration of the option of that long name, or nullptr.
const OptionDeclaration* find_option(std::string_view name);

// The lines of --help for the options, as the program prints them between
// its description and its closing words.
std::string options_help();

// The option that needs a stress lexicon the settings do not give
// (--restore-yo, --stress-guess or --stress-ambiguous), or nullptr.  `has_lexicon` says whether
// a lexicon is given some other way (Python gives one loaded).
const OptionDeclaration* missing_lexicon(const RunSettings& settings, bool has_lexicon);

// A lexicon loaded already, and the way to its stress guess (learned once
// per lexicon by the caller, or learned here when left empty).
struct LoadedLexicon {
  std::shared_ptr<const StressLexicon> lexicon;
  std::function<std::shared_ptr<const StressGuessModel>()> guess;
};

struct StressSetUp {
  // kRefused: a lexicon in UTF-16, or one of which most lines hold no
  // stressed word (read in the wrong encoding).
  enum class Status { kOk, kNeedsLexicon, kCannotOpen, kCannotRead, kBadUtf8, kRefused };
  Status status = Status::kOk;
  const OptionDeclaration* option = nullptr;  // kNeedsLexicon: the option that needs it
  std::size_t line = 0;                       // kBadUtf8: the line
  std::string refusal;                        // kRefused: why, naming the file
  int error = 0;                              // kCannotOpen, kCannotRead: the system's errno
  // kOk: what the caller says on standard error (or as a warning), without
  // the program's name; empty when nothing.
  std::string warning = {};
};

// The values of --stress-ambiguous, as the option and the keyword take them.
struct StressAmbiguousName {
  StressAmbiguous value;
  std::string_view text;
};
inline constexpr StressAmbiguousName kStressAmbiguousNames[] = {
    {StressAmbiguous::kFrequent, "frequent"},
    {StressAmbiguous::kFirstVowel, "first-vowel"},
    {StressAmbiguous::kGuess, "guess"},
};

// Gives settings.transcription the stress sources the settings ask for: the
// lexicon (`loaded`, or read from settings.stress_lexicon in the encoding
// of the transcription) and, with learn_stress_guess, the guess learned from
// it.  Refuses restore_yo, the stress guess and stress_ambiguous without a
// lexicon.  How the lexicon's homographs are stressed: as
// settings.stress_ambiguous says (kGuess learns the guess), or, when it is
// not given, kFrequent for a lexicon that carries counts, else kGuess with
// the guess and kFirstVowel without it (as before there were counts).
// kFrequent on a lexicon without counts is kept, with a warning: every
// homograph then goes to the guess, or to the first-vowel rule.
StressSetUp set_up_stress(RunSettings& settings, const LoadedLexicon* loaded = nullptr);

}  // namespace phonetize
