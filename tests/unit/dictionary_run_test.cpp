// The word-list run shared by the program and Python: a block's results in
// the run's encoding, and the report of guessed stress across blocks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "tests/support/cp1251_text.h"
#include "phonetize/dictionary_run.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace phonetize {
namespace {

using namespace cp1251::literals;
using encoding::Encoding;

using test_support::cp1251_of;

// Windows-1251 results go into a UTF-8 run converted, as a UTF-8 entry of
// the same words gives them (the dictionary's tabs count characters), and
// into a Windows-1251 run as they are.
TEST(DictionaryRun, AResultIsWrittenInTheRunsEncoding) {
  auto load = StressLexicon::parse("за+мок\nзамо+к\nмолоко+\nкра+сный\n", Encoding::kUtf8);
  ASSERT_EQ(load.status, StressLexicon::Load::Status::kOk);
  TranscriberOptions options;
  options.stress_lexicon = load.lexicon;
  options.stress_guess = learn_stress_guess(*load.lexicon);
  options.report_guessed = true;
  Transcriber transcriber(options);
  const std::vector<std::string> entries = {"кот",          "молоко", "бе+лый_медве+дь", "",
                                            "ужасный_замок", "вк",     "сине-зелёный_лес"};
  for (const Encoding run : {Encoding::kUtf8, Encoding::kCp1251}) {
    BlockResults from_cp1251;
    BlockResults expected;
    from_cp1251.start({run, true});
    expected.start({run, true});
    Transcription t;
    for (const std::string& entry : entries) {
      transcriber.transcribe(cp1251_of(entry), Encoding::kCp1251, t);
      from_cp1251.add(t);
      transcriber.transcribe(run == Encoding::kUtf8 ? entry : cp1251_of(entry), run, t);
      expected.add(t);
    }
    EXPECT_EQ(from_cp1251.dictionary, expected.dictionary);
    EXPECT_EQ(from_cp1251.set_aside, expected.set_aside);
    EXPECT_EQ(from_cp1251.guessed, expected.guessed);
    EXPECT_EQ(from_cp1251.written, 4u);
    EXPECT_EQ(from_cp1251.entries, 6u);
  }
}

GuessedWord guessed(std::string_view word, GuessReason reason, std::string_view evidence, bool ambiguous = false,
                    std::string_view stressed = {}) {
  return {std::string(word), ambiguous, reason, std::string(evidence), std::string(stressed)};
}

Transcription with_guesses(std::vector<GuessedWord> words) {
  Transcription t;
  t.kind = EntryKind::kTranscribed;
  t.entry = "x";
  t.phones = "k ";
  t.guessed = std::move(words);
  t.from_lexicon = 2;
  return t;
}

// The report lists each guessed word once, across blocks, with how it was
// guessed; the summary counts the entries and the words.
TEST(DictionaryRun, TheReportListsEachGuessedWordOnce) {
  const RunFormat format{Encoding::kCp1251, true};
  BlockResults first;
  first.start(format);
  first.add(with_guesses({guessed("замок"_cp, GuessReason::kFirstVowel, "", true),
                          guessed("сильный"_cp, GuessReason::kEnding, "ный"_cp)}));
  Transcription aside;
  aside.kind = EntryKind::kSetAside;
  aside.reason = SetAsideReason::kNoCp1251Form;
  aside.entry = "caf\xE9";
  first.add(aside);
  BlockResults second;
  second.start(format);
  second.add(with_guesses({guessed("замок"_cp, GuessReason::kFirstVowel, "", true),
                           guessed("лесника"_cp, GuessReason::kStem, "лесни+к"_cp)}));
  second.add(Transcription{});  // an empty entry counts for nothing

  GuessedReport report(true);
  report.add(first);
  EXPECT_EQ(report.take_lines(), "замок\tfirst vowel\nсильный\tending ный\n"_cp);
  report.add(second);
  EXPECT_EQ(report.take_lines(), "лесника\tstem лесни+к\n"_cp);
  EXPECT_EQ(first.set_aside, "caf\xE9\n");
  EXPECT_EQ(report.summary("p"),
            "p: 3 entries, 2 with guessed stress; guessed words: 3, ambiguous in the lexicon: 1; entries set aside "
            "for characters without a Windows-1251 form: 1; words stressed from the lexicon: 4 (ё restored: 0, ё "
            "ambiguous: 0); guessed words by their stem: 1, by their ending: 1, by the first-vowel rule: 1\n");
  // Without the reasons a line is the word alone; nothing to say, no summary.
  BlockResults plain;
  plain.start({Encoding::kCp1251, false});
  plain.add(with_guesses({guessed("лесника"_cp, GuessReason::kStem, "лесни+к"_cp)}));
  EXPECT_EQ(plain.guessed, "лесника\n"_cp);
  EXPECT_EQ(GuessedReport(false).summary("p"), std::nullopt);
}

// The report of running text: four columns, a word listed once per
// stressed form; the homographs by their counts and by a context rule are
// counted at the end of the summary.
TEST(DictionaryRun, TheReportOfRunningTextShowsWhatWasChosen) {
  RunFormat format{Encoding::kCp1251, true};
  format.stressed_forms = true;
  BlockResults block;
  block.start(format);
  block.add(with_guesses({guessed("дома"_cp, GuessReason::kFrequent, "40 of 49", true, "до+ма"_cp),
                          guessed("эхо"_cp, GuessReason::kFirstVowel, "", false, "э+хо"_cp),
                          guessed("дома"_cp, GuessReason::kContext, "after a number", true, "дома+"_cp),
                          guessed("дома"_cp, GuessReason::kFrequent, "40 of 49", true, "до+ма"_cp)}));
  GuessedReport report(false);
  report.add(block);
  EXPECT_EQ(report.take_lines(),
            "дома\tдо+ма\tfrequent\t40 of 49\nэхо\tэ+хо\tfirst vowel\t\nдома\tдома+\tcontext\tafter a number\n"_cp);
  EXPECT_EQ(report.summary("p"),
            "p: 1 entries, 1 with guessed stress; guessed words: 3, ambiguous in the lexicon: 2; entries set aside "
            "for characters without a Windows-1251 form: 0; homographs by their counts: 1, by a context rule: 1\n");
  // In UTF-8 the stressed form is converted with the rest.
  format.encoding = Encoding::kUtf8;
  block.start(format);
  block.add(with_guesses({guessed("эхо"_cp, GuessReason::kFirstVowel, "", false, "э+хо"_cp)}));
  EXPECT_EQ(block.guessed, "эхо\tэ+хо\tfirst vowel\t\n");
}

// A prompt's name goes with its entry: to the names of the dictionary
// lines, or in front of the set-aside entry; a name alone is set aside.
TEST(DictionaryRun, PromptsKeepTheirNames) {
  BlockResults block;
  block.start({});
  Transcriber transcriber;
  block.add_prompt("u1", transcriber.transcribe("ма+ма"_cp));
  block.add_prompt("u2", transcriber.transcribe("бе+лый_медве+дь"_cp));
  block.add_prompt("u3", transcriber.transcribe(""));
  EXPECT_EQ(block.dictionary_names, "u1\n");
  EXPECT_EQ(block.set_aside, "u2 бе+лый_медве+дь\nu3\n"_cp);
  EXPECT_EQ(block.written, 1u);
  EXPECT_EQ(block.entries, 2u);
}

}  // namespace
}  // namespace phonetize
