// The stress guess learned from a lexicon: the stem rule, the ending rule,
// and the first-vowel rule when neither applies.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "phonetize/stress/guess.h"

namespace {

using namespace cp1251::literals;
using phonetize::GuessReason;
using phonetize::StressedWord;

StressedWord stressed(std::string_view marked) {
  std::string letters(marked);
  const std::size_t plus = letters.find('+');
  letters.erase(plus, 1);
  return {letters, plus - 1};
}

std::string marked(std::string_view word, std::size_t at) {
  std::string text(word);
  if (at != std::string::npos) text.insert(at + 1, 1, '+');
  return text;
}

std::vector<StressedWord> lexicon() {
  std::vector<StressedWord> forms;
  for (const std::string_view f : {"зазу+брить"_cp, "зазу+брил"_cp, "зазу+брила"_cp, "лесники+"_cp, "леснико+в"_cp,
                                   "ко+мната"_cp, "ка+рта"_cp, "рука+"_cp, "река+"_cp, "за+мок"_cp, "замо+к"_cp,
                                   "ко+т"_cp}) {
    forms.push_back(stressed(f));
  }
  return forms;
}

TEST(StressGuess, StemThenEndingThenFirstVowel) {
  const phonetize::StressGuessModel model(lexicon());
  // One-vowel forms and the two stresses of "замок" teach nothing.
  EXPECT_EQ(model.size(), 9u);
  const struct {
    std::string_view word;
    std::string_view stressed;
    GuessReason reason;
    std::string_view evidence;
  } cases[] = {
      // Every form sharing "зазубри" is stressed on it.
      {"зазубрился"_cp, "зазу+брился"_cp, GuessReason::kStem, "зазу+брил"_cp},
      // The forms sharing "лесник" are stressed after it: the ending decides.
      {"лесника"_cp, "лесника+"_cp, GuessReason::kEnding, "ка"_cp},
      // The stem leaves more than four letters, and no form ends in "-ий".
      {"зазубривающий"_cp, "за+зубривающий"_cp, GuessReason::kFirstVowel, ""},
      // "-ата" is stressed on the third vowel from the end, more than "вата"
      // has; of "-та", the third and second equally, the nearer the end wins.
      {"вата"_cp, "ва+та"_cp, GuessReason::kEnding, "та"_cp},
      // No ending seen, or nothing to guess.
      {"эхо"_cp, "э+хо"_cp, GuessReason::kFirstVowel, ""},
      {"кот"_cp, "ко+т"_cp, GuessReason::kFirstVowel, ""},
      {"вк"_cp, "вк"_cp, GuessReason::kFirstVowel, ""},
  };
  for (const auto& c : cases) {
    const phonetize::StressGuess guess = model.guess(c.word);
    SCOPED_TRACE(std::string(c.stressed));
    EXPECT_EQ(marked(c.word, guess.stressed), c.stressed);
    EXPECT_EQ(guess.reason, c.reason);
    EXPECT_EQ(guess.evidence, c.evidence);
  }
}

TEST(StressGuess, TheOrderOfTheFormsDoesNotMatterAndAnEmptyModelGuessesTheFirstVowel) {
  std::vector<StressedWord> forms = lexicon();
  const phonetize::StressGuessModel model(forms);
  std::reverse(forms.begin(), forms.end());
  const phonetize::StressGuessModel reversed(forms);
  for (const std::string_view word : {"зазубрился"_cp, "лесника"_cp, "вата"_cp, "каша"_cp}) {
    EXPECT_EQ(model.guess(word).stressed, reversed.guess(word).stressed);
    EXPECT_EQ(model.guess(word).evidence, reversed.guess(word).evidence);
  }
  const phonetize::StressGuessModel empty;
  EXPECT_EQ(empty.guess("мама"_cp).stressed, 1u);
  EXPECT_EQ(empty.guess("мама"_cp).reason, GuessReason::kFirstVowel);
}

}  // namespace
