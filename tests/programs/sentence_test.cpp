/*
 * Tests the turning of one entry, ended by a full stop, into a phrase string opened by "#".
 * transcribe_sentence rewrites its argument in place and answers 'y', or answers 'n' and leaves
 * the text as it was. The caller's TranscriberState passes from entry to entry, so the tests reuse
 * one to show that an earlier entry does not disturb a later one. The last two tests run the whole
 * program in a scratch directory and read back its files.
 */
#include "phonetize/rules/sentence.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "phonetize/rules/notation.h"
#include "tests/support/program_runner.h"

namespace phonetize {
namespace {

struct PhraseCase {
  std::string_view entry;   // as the driver hands it over: blanks, final "."
  std::string_view phrase;  // the text afterwards
};

void expect_phrases(const std::vector<PhraseCase>& cases) {
  // One state serves the whole table in order, so a case also fails if the one before it leaves
  // something behind that changes its phrase.
  TranscriberState state;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry));
    std::string text(c.entry);
    EXPECT_EQ(transcribe_sentence(text, state), 'y');
    EXPECT_EQ(text, c.phrase);
  }
}

// Phrases whose words the word phonetics leaves as they are spelt.
TEST(TranscribeSentence, WritesThePhraseString) {
  // An entry without words still answers 'y' and gives just "#" and two blanks.
  expect_phrases({
      {"."_cp, "#  "},
      {"   ."_cp, "#  "},
      {"мама дома."_cp, "# ма+ма до+ма #"_cp},
      {"вот дом."_cp, "# вод до+м #"_cp},
      {"хвост был."_cp, "# хво+зд бы+л #"_cp},
      // Each "ведь" has its own fixed form: voicing one leaves the other.
      {"ведь дом."_cp, "# в'ид' до+м #"_cp},
      {"ведь он."_cp, "# в'ит' о+н #"_cp},
  });
}

// These need the word phonetics (softness, voicing and reduction inside the
// word), which is not in this branch yet.
TEST(TranscribeSentence, WritesThePhraseStringWithWordPhonetics) {
  // The text ends at the first full stop: "кафе+. чай." gives the same phrase as "кафе+.".
  expect_phrases({
      {"кафе+."_cp, "# кафэ+ #"_cp},
      {"кафе+. чай."_cp, "# кафэ+ #"_cp},
      {"в лесу+."_cp, "# вл'ису+ #"_cp},
      {"к дому."_cp, "# гдо+му #"_cp},
      {"же мы."_cp, "# жэ+э+ мы+ #"_cp},
      {"ну и что."_cp, "# ну2 и што+ #"_cp},
      {"вот вода+."_cp, "# вот вада+ #"_cp},
      {"мама пошла+."_cp, "# ма+мъ пашла+ #"_cp},
      {"руку подня+л."_cp, "# ру+ку1 пад'н'а+л #"_cp},
  });
}

TEST(TranscribeSentence, AnswersNoForAWordWithoutVowel) {
  const std::vector<std::string_view> cases = {"вк."_cp, "к."_cp, "мама вк."_cp};
  TranscriberState state;
  for (const auto entry : cases) {
    SCOPED_TRACE(std::string(entry));
    // Another entry goes through the same state first, so the "*" below must hold after use and
    // not just in a new state. In "мама вк." one word without a vowel refuses the whole entry.
    std::string attach("он бы."_cp);
    ASSERT_EQ(transcribe_sentence(attach, state), 'y');
    std::string text(entry);
    EXPECT_EQ(transcribe_sentence(text, state), 'n');
    EXPECT_EQ(text, entry);
    EXPECT_EQ(state.word_end_marker, "*");
  }
}

TEST(TranscribeSentence, StartsEveryEntryWithAFreshWordEndMarker) {
  TranscriberState state;
  std::string first("он бы."_cp);
  ASSERT_EQ(transcribe_sentence(first, state), 'y');
  std::string second("мама."_cp);
  ASSERT_EQ(transcribe_sentence(second, state), 'y');
  EXPECT_EQ(state.word_end_marker, "*");
}

TEST(PhonetizeProgram, SetsEntriesWithoutVowelAside) {
  ScratchDir dir;
  write_file(dir / "words.txt", "вк\nкафе+\nк\nв_лесу+\n"_cp);
  const auto result = run_program(PHONETIZE_BIN, {"words.txt", "dict.txt"}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_NE(result.output.find("2 strings\n"), std::string::npos) << result.output;
  EXPECT_EQ(read_file(dir / "st.txt"), "вк\nк\n"_cp);
  const auto dictionary = read_file(dir / "dict.txt");
  EXPECT_EQ(dictionary.rfind("кафе+ \t\t"_cp, 0), 0u) << dictionary;
  EXPECT_NE(dictionary.find("\nв_лесу+ \t"_cp), std::string::npos) << dictionary;
  EXPECT_TRUE(dictionary.ends_with("sil\t[]\tsil\n")) << dictionary;
}

TEST(PhonetizeProgram, WritesTheDictionaryLinesOfPhrases) {
  ScratchDir dir;
  write_file(dir / "words.txt", "кафе+\nв_лесу+\n"_cp);
  run_program(PHONETIZE_BIN, {"words.txt", "dict.txt"}, dir.path());
  // "кафе+ " is 6 characters and takes two tabs, "в_лесу+ " is 8 and takes one: with tab stops
  // every 8 columns both rows of phones start at column 16.
  EXPECT_EQ(read_file(dir / "dict.txt"),
            "кафе+ \t\tк а ф э+ \nв_лесу+ \tв л' и с у+ \nsil\t[]\tsil\n"_cp);
}

}  // namespace
}  // namespace phonetize
