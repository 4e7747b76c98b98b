/*
 * Records the options of a run as settings, then turns those settings into loaded stress sources.
 * One constant table drives the first half: each entry joins an option's names and help text to a
 * setter, and the command line, the help lines and the Python keywords are all made from it. A
 * setter only fills in RunSettings and answers with a reason when it refuses a value; it opens no
 * file and does not check one option against another, since options may come in any order. Once
 * they are all recorded, missing_lexicon looks for an option left without its lexicon, and
 * set_up_stress loads the lexicon, learns the guesses from it and settles the homograph rule. It
 * has to run after the last setter, because it reads the encoding and the learn flags they leave
 * behind.
 */
#include "phonetize/options.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/cli.h"
#include "common/encoding.h"
#include "phonetize/dictionary_run.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/stress/yo_guess.h"

namespace phonetize {
namespace {

// Takes the file name of an option whose setting is a plain string. There an empty string means
// "not given", so an empty argument is refused; stored, it would silently switch the option off.
std::string set_file(std::string& file, const char* value) {
  if (*value == '\0') return "an empty file name";
  file = value;
  return {};
}

// The setter of a flag of the transcription.
template <bool TranscriberOptions::*flag>
std::string set_flag(RunSettings& settings, const char*) {
  // A flag is only ever switched on, so giving it twice changes nothing. The member is a template
  // argument, which makes every instantiation an ordinary function that fits the `set` pointer.
  settings.transcription.*flag = true;
  return {};
}

// The order here is the order of --help, and an entry's index also goes into its getopt_long code
// when it has no letter. An entry with an empty name is skipped by the command line, and one with
// empty help by options_help. The setters capture nothing, as they must to convert to plain
// function pointers.
constexpr OptionDeclaration kOptions[] = {
    {"encoding", 'e', "ENC",
     "read the word list (and the lexicon) in ENC and\n"
     "write the dictionary, st.txt and the report in\n"
     "it: cp1251 (the default) or utf-8; in UTF-8 an\n"
     "acute accent after a vowel marks the stress\n",
     "",
     [](RunSettings& s, const char* value) -> std::string {
       const auto encoding = encoding::parse_encoding(value);
       if (!encoding) return encoding::unknown_encoding(value);
       s.transcription.encoding = *encoding;
       // Kept apart from the encoding itself: "-e cp1251" names the default, yet still asks for
       // the summary of guessed stress.
       s.encoding_given = true;
       return {};
     }},
    {"stress-lexicon", 0, "FILE",
     "stress the unmarked words found in FILE (one\n"
     "stressed form per line, \"+\" after the vowel)\n",
     "stress_lexicon",
     [](RunSettings& s, const char* value) -> std::string {
       s.stress_lexicon = value;
       return {};
     }},
    {"stress-yo", 0, "", "stress an unmarked word that holds \"ё\" on it\n", "stress_yo",
     set_flag<&TranscriberOptions::stress_yo>},
    {"restore-yo", 0, "",
     "with --stress-lexicon: transcribe a word the\n"
     "lexicon lacks as the one form in it that writes\n"
     "\"ё\" for some of its \"е\" (\"елка\" as \"ё+лка\")\n",
     "restore_yo",
     set_flag<&TranscriberOptions::restore_yo>},
    {"guess-yo", 0, "",
     "with --stress-lexicon (implies --restore-yo):\n"
     "give a word the lexicon lacks in every spelling\n"
     "the \"ё\" of the forms sharing its stem, stressed\n",
     "guess_yo",
     [](RunSettings& s, const char*) -> std::string {
       // Only the wish is noted, as the lexicon may be named later on the command line;
       // set_up_stress does the learning.
       s.learn_yo_guess = true;
       s.transcription.restore_yo = true;
       return {};
     }},
    {"stress-guess", 0, "",
     "with --stress-lexicon: stress a word the lexicon\n"
     "lacks (or holds with two stresses and no counts,\n"
     "see --stress-ambiguous) as its stem or its\n"
     "ending in the lexicon suggests\n",
     "stress_guess",
     [](RunSettings& s, const char*) -> std::string {
       s.learn_stress_guess = true;
       return {};
     }},
    {"stress-ambiguous", 0, "HOW",
     "with --stress-lexicon: stress a word it lists\n"
     "with two stresses by the reading its counts\n"
     "attest most (frequent: the default when the\n"
     "lexicon has counts), by the first-vowel rule\n"
     "(first-vowel) or by the guess (guess: implies\n"
     "--stress-guess)\n",
     "stress_ambiguous",
     [](RunSettings& s, const char* value) -> std::string {
       for (const StressAmbiguousName& name : kStressAmbiguousNames) {
         if (name.text == value) {
           s.stress_ambiguous = name.value;
           // The guess rule needs a model to ask, so this value also requests the learning. A
           // later --stress-ambiguous=frequent replaces the rule but leaves the learning on.
           if (name.value == StressAmbiguous::kGuess) s.learn_stress_guess = true;
           return {};
         }
       }
       return "unknown --stress-ambiguous value '" + std::string(value) + "' (frequent, first-vowel or guess)";
     }},
    {"guessed", 0, "FILE",
     "list in FILE every word stressed on its first\n"
     "vowel for want of a mark (with --stress-guess,\n"
     "every guessed word, a tab and how: \"stem\" and\n"
     "the related form, \"ending\" and the ending, or\n"
     "\"first vowel\"), and the homographs stressed\n"
     "by their counts; with --text, a line is the\n"
     "word, its stressed form, the reason and the\n"
     "evidence, tab-separated\n",
     "",
     [](RunSettings& s, const char* value) -> std::string {
       s.guessed = value;
       return {};
     }},
    {"phrases", 0, "",
     "transcribe an entry with several \"+\" as a phrase\n"
     "of stressed words instead of setting it aside\n",
     "phrases",
     set_flag<&TranscriberOptions::phrases>},
    {"text", 0, "",
     "read each entry as a line of running text:\n"
     "punctuation, quotes and dashes are pauses,\n"
     "numbers, abbreviations and symbols are said as\n"
     "words, \"+\" still marks a stress (implies\n"
     "--phrases; a line is never cut)\n",
     "text",
     [](RunSettings& s, const char*) -> std::string {
       s.transcription.text = true;
       s.transcription.phrases = true;
       return {};
     }},
    {"latin-lexicon", 0, "FILE",
     "with --text: read a word in Latin script by its\n"
     "Russian spelling in FILE (\"word<TAB>spelling\"\n"
     "lines); without one it sets its entry aside\n",
     "latin_lexicon",
     [](RunSettings& s, const char* value) -> std::string {
       // The setting is an optional, not a plain string, so set_file cannot take it and the check
       // is repeated here.
       if (*value == '\0') return "an empty file name";
       s.latin_lexicon = value;
       return {};
     }},
    {"words", 0, "FILE",
     "write to FILE the words of every entry as read\n"
     "and stressed, one line each (an empty line, or\n"
     "the name alone, for a set-aside entry); with\n"
     "--text or --words each set-aside entry is\n"
     "followed by a tab and why it was set aside\n",
     "",
     [](RunSettings& s, const char* value) -> std::string {
       // The file name alone would not be enough: this flag asks the transcriber to fill in the
       // words that are written there.
       s.transcription.words = true;
       return set_file(s.words_file, value);
     }},
    {"word-lexicon", 0, "FILE",
     "with --text: write to FILE a dictionary of every\n"
     "word of the entries as --words writes it, first\n"
     "its pronunciation alone, then each other one it\n"
     "takes inside an entry\n",
     "",
     [](RunSettings& s, const char* value) -> std::string {
       s.transcription.phonetic_words = true;
       return set_file(s.word_lexicon_file, value);
     }},
    {"ids", 0, "NAMES",
     "read a prompts file (a recording's name, white\n"
     "space, its words) and write to NAMES the name of\n"
     "every dictionary entry, one a line; set-aside\n"
     "entries keep their name in front\n",
     "", [](RunSettings& s, const char* value) { return set_file(s.names_file, value); }},
    {"set-aside", 0, "FILE",
     "write the set-aside entries to FILE (replaced)\n"
     "instead of appending them to st.txt\n",
     "", [](RunSettings& s, const char* value) { return set_file(s.set_aside_file, value); }},
    {"phones", 0, "SPELLING",
     "spell the phones by their ASCII names (ascii) or\n"
     "by their IPA names (ipa, with --encoding utf-8)\n",
     "phones",
     [](RunSettings& s, const char* value) -> std::string {
       // Whether ipa goes with the encoding is checked after the last option, since --encoding may
       // still follow.
       const auto spelling = phone_set::parse_spelling(value);
       if (!spelling) return "unknown phone spelling '" + std::string(value) + "' (ascii or ipa)";
       s.transcription.phones = *spelling;
       return {};
     }},
    {"threads", 'j', "N", "transcribe on N threads (default: one per processor)\n", "",
     [](RunSettings& s, const char* value) -> std::string {
       const auto n = cli::parse_count(value, kMaxThreads);
       if (!n) return "bad thread count '" + std::string(value) + "': give 1 to 256";
       s.threads = static_cast<unsigned>(*n);
       return {};
     }},
    // Python's own: the program asks for the guessed words whenever it
    // writes their report or the summary.
    {"", 0, "", "", "report_guessed",
     set_flag<&TranscriberOptions::report_guessed>},
    // Python's own: every result's words, also for entries in the notation
    // (the program fills them for --words).
    {"", 0, "", "", "words", set_flag<&TranscriberOptions::words>},
    {"help", 0, "", "show this help and exit\n", "", nullptr},
    {"version", 0, "", "show the version and exit\n", "", nullptr},
};

// The help text starts this far in; an option too long for the column
// keeps two blanks before its text.
constexpr std::size_t kHelpColumn = 27;

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it and
// pointers to its entries.
std::span<const OptionDeclaration> option_declarations() { return kOptions; }

const OptionDeclaration* find_option(std::string_view name) {
  // The match is exact, with no abbreviations. An empty name would find the first entry that has
  // only a keyword.
  const auto* found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                   [name](const OptionDeclaration& option) { return option.name == name; });
  return found == std::end(kOptions) ? nullptr : found;
}

std::string options_help() {
  std::string help;
  for (const OptionDeclaration& option : kOptions) {
    if (option.help.empty()) continue;
    // An option without a letter gets six blanks, the width of "  -e, ", so that the long names
    // line up.
    std::string left = option.letter != 0 ? std::string("  -") + option.letter + ", " : std::string(6, ' ');
    left += "--";
    left += option.name;
    if (option.takes_argument()) {
      left += '=';
      left += option.argument;
    }
    // "  -e, --encoding=ENC" is 20 characters and is padded to 27. "      --stress-ambiguous=HOW"
    // is 28, so it grows to 30 and its first line of text starts three columns further right than
    // the rest.
    left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
    std::string_view text = option.help;
    for (bool first = true; !text.empty(); first = false) {
      // Every help text must end in a line feed. Without one, find gives npos, the sum wraps to 0,
      // nothing is removed from the text and the loop does not end.
      const std::size_t end = text.find('\n') + 1;
      help += first ? left : std::string(kHelpColumn, ' ');
      help += text.substr(0, end);
      text.remove_prefix(end);
    }
  }
  return help;
}

const OptionDeclaration* missing_lexicon(const RunSettings& settings, bool has_lexicon) {
  // Both work on the lexicon's forms.
  if (has_lexicon || settings.stress_lexicon) return nullptr;
  // The implying option is tested before the implied one, so the message names what the user
  // typed: --guess-yo also sets restore_yo, and --stress-ambiguous=guess also sets
  // learn_stress_guess.
  if (settings.learn_yo_guess) return find_option("guess-yo");
  if (settings.transcription.restore_yo) return find_option("restore-yo");
  if (settings.stress_ambiguous) return find_option("stress-ambiguous");
  if (settings.learn_stress_guess) return find_option("stress-guess");
  return nullptr;
}

StressSetUp set_up_stress(RunSettings& settings, const LoadedLexicon* loaded) {
  // A LoadedLexicon whose pointer is null counts as no lexicon, and the settings' file is then
  // used if there is one.
  const bool has_lexicon = loaded != nullptr && loaded->lexicon != nullptr;
  if (const OptionDeclaration* option = missing_lexicon(settings, has_lexicon)) {
    return {StressSetUp::Status::kNeedsLexicon, option, 0, {}};
  }
  TranscriberOptions& options = settings.transcription;
  if (has_lexicon) {
    // A lexicon handed in wins over settings.stress_lexicon, whose file is then not read.
    options.stress_lexicon = loaded->lexicon;
  } else if (settings.stress_lexicon) {
    auto load = StressLexicon::load_file(*settings.stress_lexicon, options.encoding);
    switch (load.status) {
      case StressLexicon::Load::Status::kOk:
        break;
      case StressLexicon::Load::Status::kCannotOpen:
        return {StressSetUp::Status::kCannotOpen, nullptr, 0, {}, load.error};
      case StressLexicon::Load::Status::kCannotRead:
        return {StressSetUp::Status::kCannotRead, nullptr, 0, {}, load.error};
      case StressLexicon::Load::Status::kBadUtf8:
        return {StressSetUp::Status::kBadUtf8, nullptr, load.line, {}};
      case StressLexicon::Load::Status::kUtf16:
        return {StressSetUp::Status::kRefused, nullptr, 0,
                encoding::utf16_refusal(*settings.stress_lexicon, load.utf16)};
      case StressLexicon::Load::Status::kMostlySkipped:
        return {StressSetUp::Status::kRefused, nullptr, 0,
                StressLexicon::mostly_skipped(load, *settings.stress_lexicon, "--encoding ")};
    }
    // Reached only after a good load: each failure above returns before the transcription options
    // are touched.
    options.stress_lexicon = std::move(load.lexicon);
  } else {
    // No lexicon, and no option that needs one: the status is kOk and the options stay as they
    // were.
    return {};
  }
  if (settings.learn_stress_guess) {
    // Testing has_lexicon first keeps a null `loaded` from being followed. The model must be in
    // place before the homograph rule is chosen, because the choice and the warning below both
    // depend on it.
    options.stress_guess = has_lexicon && loaded->guess ? loaded->guess() : learn_stress_guess(*options.stress_lexicon);
  }
  StressSetUp set_up;
  const bool counts = options.stress_lexicon->has_counts();
  if (settings.stress_ambiguous) {
    options.stress_ambiguous = *settings.stress_ambiguous;
    if (options.stress_ambiguous == StressAmbiguous::kFrequent && !counts) {
      // A warning leaves the status at kOk, so a caller that looks only at the status would miss
      // it.
      set_up.warning = std::string("the stress lexicon carries no counts: --stress-ambiguous=frequent leaves the words "
                                   "it lists with two stresses to ") +
                       (options.stress_guess ? "the stress guess" : "the first-vowel rule");
    }
  } else if (counts) {
    options.stress_ambiguous = StressAmbiguous::kFrequent;
  } else {
    options.stress_ambiguous = options.stress_guess ? StressAmbiguous::kGuess : StressAmbiguous::kFirstVowel;
  }
  // Learned anew on each call, even for a lexicon handed in: LoadedLexicon offers a ready model
  // for the stress guess only.
  if (settings.learn_yo_guess) options.yo_guess = learn_yo_guess(*options.stress_lexicon);
  return set_up;
}

}  // namespace phonetize
