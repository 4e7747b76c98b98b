// The declared options of a transcription run: --help made from them, what
// each sets or refuses, and the set-up of the stress sources.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "phonetize/options.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"
#include "tests/support/program_runner.h"

namespace phonetize {
namespace {

using namespace cp1251::literals;

// The columns of --help: the text starts in column 27, an option too long
// for it keeps two blanks, and further lines of a text are indented to it.
TEST(RunOptions, HelpLinesKeepTheirColumns) {
  const std::string help = options_help();
  // Each fragment is looked up as a substring, so other options may stand between them, but the
  // blanks inside a fragment must match exactly. The left part of --encoding=ENC takes 20
  // characters and 7 blanks fill it up to 27; --stress-lexicon=FILE already ends at 27, so its
  // text starts after two more blanks, at 29.
  for (const std::string_view line :
       {"  -e, --encoding=ENC       read the word list (and the lexicon) in ENC and\n"
        "                           write the dictionary, st.txt and the report in\n",
        "      --stress-lexicon=FILE  stress the unmarked words found in FILE (one\n",
        "      --stress-yo          stress an unmarked word that holds \"ё\" on it\n",
        "  -j, --threads=N          transcribe on N threads (default: one per processor)\n",
        "      --version            show the version and exit\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  // The first and the last option are pinned, so a declaration put before --encoding or after
  // --version fails here even when its own line is well formed.
  EXPECT_TRUE(help.starts_with("  -e, --encoding")) << help;
  EXPECT_TRUE(help.ends_with("--version            show the version and exit\n")) << help;
  EXPECT_EQ(help.find("report_guessed"), std::string::npos);  // Python's own
}

// A setter returns the message of refusal, and an empty string means that the value was taken.
// Each refusal gets fresh settings; the accepted values share one RunSettings, so the checks at
// the end also show that a later option leaves the earlier ones standing.
TEST(RunOptions, EachOptionSetsItsSettingOrSaysWhyNot) {
  // 0 and 257 lie just outside the range, whose upper end 256 is accepted below; " 4" would be in
  // range and is refused for its blank.
  const struct {
    std::string_view name;
    const char* value;
    std::string refused;
  } cases[] = {
      {"threads", "0", "bad thread count '0': give 1 to 256"},
      {"threads", "257", "bad thread count '257': give 1 to 256"},
      {"threads", " 4", "bad thread count ' 4': give 1 to 256"},
      {"encoding", "koi8-r", "unknown encoding 'koi8-r': give utf-8 or cp1251"},
      {"ids", "", "an empty file name"},
      {"set-aside", "", "an empty file name"},
      {"stress-ambiguous", "often", "unknown --stress-ambiguous value 'often' (frequent, first-vowel or guess)"},
      {"stress-ambiguous", "", "unknown --stress-ambiguous value '' (frequent, first-vowel or guess)"},
  };
  for (const auto& c : cases) {
    RunSettings settings;
    const OptionDeclaration* option = find_option(c.name);
    ASSERT_NE(option, nullptr) << c.name;
    EXPECT_EQ(option->set(settings, c.value), c.refused) << c.name;
  }
  RunSettings settings;
  // A flag has no value and gets a null pointer, which is why the pair holds a const char*: a
  // string_view must not be built from null.
  for (const auto& [name, value] : std::vector<std::pair<std::string_view, const char*>>{
           {"threads", "256"}, {"encoding", "utf-8"}, {"stress-yo", nullptr}, {"phrases", nullptr},
           {"ids", "names"}, {"guessed", "g.txt"}}) {
    EXPECT_EQ(find_option(name)->set(settings, value), "") << name;
  }
  EXPECT_EQ(settings.threads, 256u);
  EXPECT_EQ(settings.transcription.encoding, encoding::Encoding::kUtf8);
  // Giving an encoding sets two fields, the encoding itself and the mark that it was given.
  EXPECT_TRUE(settings.encoding_given);
  EXPECT_TRUE(settings.transcription.stress_yo && settings.transcription.phrases);
  EXPECT_EQ(settings.names_file, "names");
  EXPECT_EQ(settings.guessed, "g.txt");
}

// Every Python keyword names a declared option; all are flags but the
// lexicons, the phones' spelling and the way of the homographs.
TEST(RunOptions, PythonKeywordsAreDeclaredOptions) {
  for (const OptionDeclaration& option : option_declarations()) {
    // An empty keyword means that Python does not offer the option.
    if (option.keyword.empty()) continue;
    EXPECT_NE(option.set, nullptr) << option.keyword;
    // Comparing two truth values checks both directions: a listed keyword that stops taking an
    // argument fails, and so does an unlisted one that takes one. A new keyword with an argument
    // has to be added to this list.
    EXPECT_EQ(option.takes_argument(), option.keyword == "stress_lexicon" || option.keyword == "phones" ||
                                          option.keyword == "latin_lexicon" || option.keyword == "stress_ambiguous")
        << option.keyword;
  }
}

TEST(RunOptions, StressSourcesNeedTheirLexicon) {
  for (const std::string_view name : {"restore-yo", "stress-guess", "stress-ambiguous"}) {
    RunSettings settings;
    find_option(name)->set(settings, name == "stress-ambiguous" ? "frequent" : nullptr);
    const StressSetUp set_up = set_up_stress(settings);
    EXPECT_EQ(set_up.status, StressSetUp::Status::kNeedsLexicon);
    ASSERT_NE(set_up.option, nullptr);
    // The result points to the declaration of the option that lacks its lexicon, so the caller can
    // name it.
    EXPECT_EQ(set_up.option->name, name);
  }
  // With no stress source asked for, having no lexicon is no error, and the pointer stays null.
  RunSettings nothing;
  EXPECT_EQ(set_up_stress(nothing).status, StressSetUp::Status::kOk);
  EXPECT_EQ(nothing.transcription.stress_lexicon, nullptr);
}

// How the homographs are stressed: as --stress-ambiguous says, or by the
// counts when the lexicon has them, and else as before there were counts
// (the guess with --stress-guess, the first-vowel rule without it).
TEST(RunOptions, TheWayOfTheHomographsFollowsTheOptionAndTheCounts) {
  ScratchDir dir;
  // The two files hold the same words, with one homograph stressed in two ways. One entry here has
  // no count, so counts on some of the lines are enough for the lexicon to have them.
  write_file(dir / "counted.txt", "за+мок\t37\nзамо+к\t5\nкра+сный\n"_cp);
  write_file(dir / "plain.txt", "за+мок\nзамо+к\nкра+сный\n"_cp);
  using Way = StressAmbiguous;
  // The guess is learned when it is asked for, even if the homographs go another way, and also
  // when "guess" is the way chosen without --stress-guess. "frequent" on a lexicon without counts
  // is kept as asked, with a warning.
  const struct {
    const char* lexicon;
    const char* option;  // nullptr: not given
    bool guess;
    Way way;
    bool learned;  // the guess is learned
    bool warned;
  } cases[] = {
      {"counted.txt", nullptr, false, Way::kFrequent, false, false},
      {"counted.txt", nullptr, true, Way::kFrequent, true, false},
      {"plain.txt", nullptr, false, Way::kFirstVowel, false, false},
      {"plain.txt", nullptr, true, Way::kGuess, true, false},
      {"counted.txt", "first-vowel", true, Way::kFirstVowel, true, false},
      {"counted.txt", "guess", false, Way::kGuess, true, false},
      {"plain.txt", "frequent", false, Way::kFrequent, false, true},
  };
  for (const auto& c : cases) {
    RunSettings settings;
    settings.stress_lexicon = (dir / c.lexicon).string();
    settings.learn_stress_guess = c.guess;
    // An option not given must stay unset, because only then does the set-up choose the way by the
    // counts.
    if (c.option != nullptr) {
      ASSERT_EQ(find_option("stress-ambiguous")->set(settings, c.option), "");
    }
    // The way and the learned guess are written into the settings, while the status and the
    // warning are returned. A warning comes with kOk, so it does not stop the run.
    const StressSetUp set_up = set_up_stress(settings);
    ASSERT_EQ(set_up.status, StressSetUp::Status::kOk);
    const std::string label = std::string(c.lexicon) + " " + (c.option ? c.option : "-") + (c.guess ? " guess" : "");
    EXPECT_EQ(settings.transcription.stress_ambiguous, c.way) << label;
    EXPECT_EQ(settings.transcription.stress_guess != nullptr, c.learned) << label;
    EXPECT_EQ(!set_up.warning.empty(), c.warned) << label << ": " << set_up.warning;
  }
}

TEST(RunOptions, TheLexiconComesFromItsFileOrLoaded) {
  ScratchDir dir;
  write_file(dir / "lexicon.txt", "за+мок\nкра+сный\nпрекра+сный\n"_cp);
  RunSettings settings;
  settings.stress_lexicon = (dir / "lexicon.txt").string();
  settings.learn_stress_guess = true;
  ASSERT_EQ(set_up_stress(settings).status, StressSetUp::Status::kOk);
  ASSERT_NE(settings.transcription.stress_lexicon, nullptr);
  EXPECT_EQ(settings.transcription.stress_lexicon->size(), 3u);
  EXPECT_NE(settings.transcription.stress_guess, nullptr);

  // A file that is named but cannot be opened has a status of its own, apart from kNeedsLexicon.
  RunSettings missing;
  missing.stress_lexicon = (dir / "missing.txt").string();
  EXPECT_EQ(set_up_stress(missing).status, StressSetUp::Status::kCannotOpen);

  // Loaded already: its own guess is asked for, once, and only when wanted.
  int asked = 0;
  const auto model = std::make_shared<const StressGuessModel>();
  // The lexicon read from the file above is shared here. The lambda refers to the local counter
  // and model, so both must outlive it.
  const LoadedLexicon loaded{settings.transcription.stress_lexicon, [&] {
                               ++asked;
                               return model;
                             }};
  RunSettings with_guess;
  with_guess.learn_stress_guess = true;
  // Restoring "ё" needs a lexicon and no file is named, so kOk below shows that the loaded one
  // meets the need.
  with_guess.transcription.restore_yo = true;
  ASSERT_EQ(set_up_stress(with_guess, &loaded).status, StressSetUp::Status::kOk);
  EXPECT_EQ(with_guess.transcription.stress_lexicon, loaded.lexicon);
  EXPECT_EQ(with_guess.transcription.stress_guess, model);
  RunSettings without_guess;
  ASSERT_EQ(set_up_stress(without_guess, &loaded).status, StressSetUp::Status::kOk);
  EXPECT_EQ(without_guess.transcription.stress_guess, nullptr);
  // The count covers both set-ups: one call from the first, none from the second.
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace phonetize
