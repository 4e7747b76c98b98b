/*
 * Runs single words through the whole chain of word rules, or through the spelling step alone, and
 * compares the results with expected notation. transcribe_word and rewrite_spelling take a bare
 * word, rewrite it in place and add the framing stars themselves. TranscriberState carries
 * word_end_marker from one call to the next, so the loops that rewrite words build a fresh state
 * per word, while the marker test passes one state through two calls.
 */
#include "phonetize/rules/word_phonetics.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "phonetize/rules/loanwords.h"

namespace {

using namespace cp1251::literals;
using phonetize::TranscriberState;
using phonetize::transcribe_word;

// The search starts at 1 to pass over the opening star, so "*уч'и+ца**" gives "уч'и+ца" and "**"
// gives an empty string. An empty argument would make substr(1) throw.
std::string first_segment(const std::string& word) { return word.substr(1, word.find('*', 1) - 1); }

struct WordCase {
  std::string_view word;
  std::string_view transcription;
};

// Words through all the rules, none of them a loanword.
constexpr WordCase kTranscribedWords[] = {
    {"сего+дня"_cp, "с'иво+д'н'а"_cp},
    {"молоко+"_cp, "мълако+"_cp},
    {"коне+чно"_cp, "кан'э+шна"_cp},
    {"ничего+"_cp, "н'ьч'иво+"_cp},
    {"лошаде+й"_cp, "лъшыд'э+й'"_cp},
    {"мя+гкий"_cp, "м'а+х'к'ьй'"_cp},
    {"де+тский"_cp, "д'э+цк'ьй'"_cp},
    {"гво+здь"_cp, "гво+с'т'"_cp},
    {"сде+лать"_cp, "з'д'э+лът'"_cp},
    {"здра+вствуйте"_cp, "здра+ствуй'т'э"_cp},
    {"учи+тся"_cp, "уч'и+ца"_cp},
    {"счастли+вый"_cp, "щ'исл'и+въй'"_cp},
    {"мужчи+на"_cp, "мущ'и+на"_cp},
    {"со+лнце"_cp, "со+нцэ"_cp},
    {"отца+"_cp, "ац^а+"_cp},
    {"пью+"_cp, "п'й'у+"_cp},
    {"объё+м"_cp, "аб'й'о+м"_cp},
    {"бассе+йн"_cp, "бас\"э+й'н"_cp},
};

TEST(TranscribeWord, TranscribesWholeWords) {
  for (const auto& [word, transcription] : kTranscribedWords) {
    SCOPED_TRACE(std::string(word));
    TranscriberState state;
    std::string buffer(word);
    transcribe_word(buffer, state);
    ASSERT_EQ(buffer.front(), '*');
    // Text after the second star is left out of the comparison, because joining a long consonant
    // can leave a spare star there.
    EXPECT_EQ(first_segment(buffer), transcription);
  }
}

// Keeps the table honest: a word that matched a loanword pattern would no longer show what the
// ordinary rules do with "е".
TEST(TranscribeWord, TheTranscribedWordsHaveNoLoanwordPattern) {
  for (const auto& [word, transcription] : kTranscribedWords) {
    SCOPED_TRACE(std::string(word));
    std::string buffer = std::string(word) + "*";
    EXPECT_FALSE(phonetize::resolve_loanword_e(buffer));
  }
}

TEST(TranscribeWord, EmptyWordIsJustTheFrame) {
  TranscriberState state;
  std::string buffer;
  transcribe_word(buffer, state);
  EXPECT_EQ(buffer, "**");
}

TEST(TranscribeWord, LoanwordKeepsTheConsonantHard) {
  TranscriberState state;
  std::string buffer("кафе+"_cp);
  transcribe_word(buffer, state);
  EXPECT_EQ(buffer, "*кафэ+*"_cp);
}

// Two letters become three characters per syllable, so 80 input characters end as 120 plus the two
// stars, and the buffer has to grow in place.
TEST(TranscribeWord, LongWordsGrowWithoutLimit) {
  std::string word;
  std::string expected = "*";
  for (int i = 0; i < 40; ++i) {
    word += "ля"_cp;
    expected += "л'а"_cp;
  }
  expected += '*';
  TranscriberState state;
  transcribe_word(word, state);
  EXPECT_EQ(word, expected);
}

// Stops after the spelling step, so "сего+дня" is expected as "сево+дня" here but as "с'иво+д'н'а"
// after all the rules.
TEST(TranscribeWord, SpellingRulesBeforeTheClusters) {
  const WordCase cases[] = {
      {"лу+чше"_cp, "лу+тше"_cp},
      {"лу+чший"_cp, "лу+тший"_cp},
      {"кра+сного"_cp, "кра+сново"_cp},
      {"ново+го"_cp, "ново+во"_cp},
      {"его+"_cp, "ево+"_cp},
      {"ничего+"_cp, "ничево+"_cp},
      {"си+него"_cp, "си+нево"_cp},
      {"мно+го"_cp, "мно+го"_cp},
      {"немно+го"_cp, "немно+го"_cp},
      {"до+рого"_cp, "до+рого"_cp},
      {"стро+го"_cp, "стро+го"_cp},
      {"сего+дня"_cp, "сево+дня"_cp},
      {"его+р"_cp, "его+р"_cp},  // not an ending
  };
  for (const auto& [word, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    TranscriberState state;
    std::string buffer(word);
    ASSERT_TRUE(phonetize::rewrite_spelling(buffer, state));
    EXPECT_EQ(first_segment(buffer), expected);
  }
}

TEST(TranscribeWord, WordEndMarkerStaysOnlyWhileTheWordHoldsIt) {
  TranscriberState state;
  state.word_end_marker = "бы*"_cp;
  std::string glued("учи+тсябы"_cp);
  transcribe_word(glued, state);
  EXPECT_EQ(first_segment(glued), "уч'и+ца"_cp);
  EXPECT_EQ(state.word_end_marker, "бы*"_cp);

  // This call starts with "бы*" left in the state. The word does not end in it, so the marker must
  // fall back to "*" and "тся" is still found at the plain word end.
  std::string other("мо+ется"_cp);
  transcribe_word(other, state);
  EXPECT_EQ(state.word_end_marker, "*");
  EXPECT_EQ(first_segment(other), "мо+й'ьца"_cp);
}

TEST(TranscribeWord, IrregularSignSkipsTheRestOfSoftnessAndFinalDevoicing) {
  const WordCase cases[] = {
      // Soft sign after "й": "е" stays, no "'" anywhere, "зд" keep their voice.
      {"сейь"_cp, "сейь"_cp},
      {"бойьзд"_cp, "бойьзд"_cp},
      // A sign acting as a voiceless obstruent devoices what stands before it.
      {"объа"_cp, "опъа"_cp},
      {"жьа"_cp, "шьа"_cp},
      {"цъя"_cp, "цъа"_cp},
      // Left of the sign the voicing walk goes on; right of it nothing is devoiced.
      {"вокзайьд"_cp, "вогзайьд"_cp},
  };
  for (const auto& [word, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    TranscriberState state;
    std::string buffer(word);
    transcribe_word(buffer, state);
    // The whole buffer is compared here, so leftovers behind the closing star would fail the case.
    EXPECT_EQ(buffer, "*" + std::string(expected) + "*");
  }
}

}  // namespace
