// The "ё" guess for words the lexicon lacks in every spelling, through
// restore_yo as the word stage asks it, and its option.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "phonetize/options.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/stress/yo_guess.h"
#include "phonetize/stress/yo_restoration.h"

namespace {

using namespace cp1251::literals;
using phonetize::YoRestoration;
using Kind = YoRestoration::Kind;

// A few paradigms: "ё" kept through the forms, "ё" in some forms only, the
// stress moving off the "ё" in a derivation, a compound with two, and a word
// whose spelling with "е" is a word of its own.
constexpr std::string_view kLexicon =
    "ё+лочка\nё+лочки\nё+лочкой\n"
    "звё+зды\nзвезда+\nзвезды+\n"
    "обмё+рз\nобмё+рзла\nдерза+ть\n"
    "трёхзвё+здный\nтрёхзвё+здная\nзвё+здными\n"
    "ё+жик\n"
    "соверше+нный\nсовершё+нный\n"
    "берё+за\nберё+зу\n"_cp;

std::shared_ptr<const phonetize::StressLexicon> lexicon() {
  static const auto loaded = phonetize::StressLexicon::parse(kLexicon, encoding::Encoding::kCp1251).lexicon;
  return loaded;
}

// The word with its "ё" letters written and "+" after the stressed vowel.
std::string read(const YoRestoration& yo, std::string_view word) {
  std::string text(word);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((yo.yo_letters >> i) & 1u) text[i] = "ё"_ch;
  }
  if (yo.kind == Kind::kRestored || yo.kind == Kind::kGuessed) text.insert(yo.stressed + 1, 1, '+');
  return text;
}

TEST(YoGuess, RestoresTheYoOfTheStemWhereEveryRelativeHasIt) {
  const auto model = phonetize::learn_yo_guess(*lexicon());
  struct Case {
    std::string_view word;
    Kind kind;
    std::string_view read;   // with the "ё" and the stress given
    std::string_view evidence;
  };
  const Case cases[] = {
      // Every form sharing the stem has the "ё".
      {"елочками"_cp, Kind::kGuessed, "ё+лочками"_cp, "ёлочка"_cp},
      // Both "ё" of a compound; the stress on the last.
      {"трехзвездными"_cp, Kind::kGuessed, "трёхзвё+здными"_cp, "трёхзвёздный"_cp},
      // One form of the stem writes "е" there: mixed evidence.
      {"звездам"_cp, Kind::kNone, "звездам"_cp, ""},
      // The forms ending as the word does from its "е" keep "е": the
      // stress has moved off the stem.
      {"обмерзать"_cp, Kind::kNone, "обмерзать"_cp, ""},
      // Both spellings are words: the stem tells nothing.
      {"совершенными"_cp, Kind::kNone, "совершенными"_cp, ""},
      // A stem too short to tell.
      {"ежиха"_cp, Kind::kNone, "ежиха"_cp, ""},
      // Too much of the word after the stem.
      {"елочкообразный"_cp, Kind::kNone, "елочкообразный"_cp, ""},
      // A spelling with "ё" that is a form of the lexicon comes first.
      {"березу"_cp, Kind::kRestored, "берё+зу"_cp, ""},
      // No "е" at all.
      {"колокол"_cp, Kind::kNone, "колокол"_cp, ""},
  };
  std::string scratch;
  for (const Case& c : cases) {
    const YoRestoration yo = phonetize::restore_yo(*lexicon(), model.get(), c.word, scratch);
    EXPECT_EQ(yo.kind, c.kind) << encoding::utf8_of_cp1251(c.word);
    EXPECT_EQ(read(yo, c.word), c.read) << encoding::utf8_of_cp1251(c.word);
    EXPECT_EQ(yo.evidence, c.evidence) << encoding::utf8_of_cp1251(c.word);
    EXPECT_EQ(yo.rule, c.kind == Kind::kGuessed ? phonetize::YoGuess::Rule::kStem : phonetize::YoGuess::Rule::kNone)
        << encoding::utf8_of_cp1251(c.word);
  }
  // Without a model only the lexicon's spellings restore.
  EXPECT_EQ(phonetize::restore_yo(*lexicon(), nullptr, "елочками"_cp, scratch).kind, Kind::kNone);
  EXPECT_EQ(phonetize::restore_yo(*lexicon(), nullptr, "березу"_cp, scratch).kind, Kind::kRestored);
}

// The model learns the same from the forms in any order, and a model with
// no forms guesses nothing.
TEST(YoGuess, LearnsTheSameInAnyOrderAndNothingFromNothing) {
  std::vector<std::string> forms;
  for (const std::string_view form : {"ёлочка"_cp, "ёлочки"_cp, "звезда"_cp, "звёзды"_cp, "кот"_cp}) {
    forms.emplace_back(form);
  }
  const std::vector<std::string> reversed(forms.rbegin(), forms.rend());
  const phonetize::YoGuessModel one(forms);
  const phonetize::YoGuessModel other(reversed);
  EXPECT_EQ(one.size(), 4u);  // "кот" has neither "е" nor "ё"
  for (const std::string_view word : {"елочкам"_cp, "звездах"_cp}) {
    EXPECT_EQ(one.guess(word).yo_letters, other.guess(word).yo_letters) << encoding::utf8_of_cp1251(word);
  }
  EXPECT_EQ(one.guess("елочкам"_cp).yo_letters, 1u);
  EXPECT_EQ(phonetize::YoGuessModel().guess("елочкам"_cp).rule, phonetize::YoGuess::Rule::kNone);
  // A word longer than the letters a mask holds is left alone.
  EXPECT_EQ(one.guess(std::string(70, "е"_ch)).rule, phonetize::YoGuess::Rule::kNone);
}

// --guess-yo needs the lexicon, restores "ё" as --restore-yo does, and
// learns its model from the lexicon.
TEST(YoGuess, TheOptionNeedsTheLexiconAndLearnsFromIt) {
  phonetize::RunSettings alone;
  phonetize::find_option("guess-yo")->set(alone, nullptr);
  const phonetize::StressSetUp refused = phonetize::set_up_stress(alone);
  EXPECT_EQ(refused.status, phonetize::StressSetUp::Status::kNeedsLexicon);
  ASSERT_NE(refused.option, nullptr);
  EXPECT_EQ(refused.option->name, "guess-yo");

  phonetize::RunSettings settings;
  phonetize::find_option("guess-yo")->set(settings, nullptr);
  const phonetize::LoadedLexicon loaded{lexicon(), {}};
  ASSERT_EQ(phonetize::set_up_stress(settings, &loaded).status, phonetize::StressSetUp::Status::kOk);
  EXPECT_TRUE(settings.transcription.restore_yo);
  ASSERT_NE(settings.transcription.yo_guess, nullptr);
  EXPECT_GT(settings.transcription.yo_guess->size(), 0u);

  phonetize::RunSettings without;
  ASSERT_EQ(phonetize::set_up_stress(without, &loaded).status, phonetize::StressSetUp::Status::kOk);
  EXPECT_EQ(without.transcription.yo_guess, nullptr);
}

}  // namespace
