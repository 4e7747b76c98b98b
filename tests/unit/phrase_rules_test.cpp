/*
 * Follows an entry from run_word_stage through transcribe_phonetic_words, apply_cross_word_rules
 * and write_phrase_string, and checks what each stage leaves. One TranscriberState serves both of
 * the first two stages, because the word phonetics reads what the word stage and the clitics left
 * in it. Small callbacks replace the real word phonetics, so the expected texts show the phrase
 * rules alone. The later tests skip the first stages and pass hand-framed words straight to the
 * cross-word rules, which edit them in place.
 */
#include "phonetize/rules/phrase_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "phonetize/rules/notation.h"
#include "phonetize/rules/words_and_clitics.h"

namespace phonetize {
namespace {

// Stands in for the word phonetics: the word as it is, framed.
void frame_only(std::string& word, TranscriberState& /*state*/) { word = "*" + word + "*"; }

// Shows what the word phonetics finds in word_end_marker when it is called.
void frame_marker(std::string& word, TranscriberState& state) { word = "*" + state.word_end_marker; }

struct Transcribed {
  // Copies the text, so a result does not depend on the framed word it was taken from, which is
  // gone once the helper returns.
  Transcribed(std::string_view t, bool u) : text(t), unstressed(u) {}
  std::string text;
  bool unstressed;
  bool operator==(const Transcribed&) const = default;
};

std::vector<Transcribed> phonetic_word_list(std::string_view entry, WordTranscriber transcribe) {
  TranscriberState state;
  auto store = run_word_stage(entry, state);
  EXPECT_TRUE(store.has_value());
  // EXPECT_TRUE records a failure but goes on, so this return keeps an empty store from being
  // dereferenced.
  if (!store) return {};
  std::vector<Transcribed> result;
  for (const auto& word : transcribe_phonetic_words(*store, state, transcribe)) {
    result.emplace_back(transcription_of(word.framed), word.unstressed);
  }
  return result;
}

std::string phrase_of(std::string_view entry, WordTranscriber transcribe) {
  TranscriberState state;
  auto store = run_word_stage(entry, state);
  EXPECT_TRUE(store.has_value());
  if (!store) return {};
  // Kept in a variable because the cross-word rules change these words before they are written
  // out.
  auto words = transcribe_phonetic_words(*store, state, transcribe);
  apply_cross_word_rules(words);
  std::string text;
  write_phrase_string(words, text);
  return text;
}

TEST(PhoneticWords, UnstressedFunctionWordsAreFlaggedOrFixed) {
  struct Case {
    std::string_view entry;
    std::vector<Transcribed> words;
  };
  // The flag and the letters are separate results: "ведь" before another word is flagged and
  // becomes "в'ит'", but alone it is still flagged and keeps "ве+дь". A backslash marks the focus
  // word and is gone from the result.
  const std::vector<Case> cases = {
      {"ну и что."_cp, {{"ну2"_cp, true}, {"и"_cp, true}, {"что+"_cp, true}}},
      {"он ведь пришёл."_cp, {{"о+н"_cp, false}, {"в'ит'"_cp, true}, {"при+шёл"_cp, false}}},
      {"не он."_cp, {{"н'и"_cp, true}, {"о+н"_cp, false}}},
      {"как дом."_cp, {{"как"_cp, true}, {"до+м"_cp, false}}},
      // The last word and the focus word keep their stress and their letters.
      {"ведь."_cp, {{"ве+дь"_cp, true}}},
      {"дом ну."_cp, {{"до+м"_cp, false}, {"ну+"_cp, true}}},
      {"во\\т дом."_cp, {{"во+т"_cp, true}, {"до+м"_cp, false}}},
      {"не\\ он."_cp, {{"не+"_cp, true}, {"о+н"_cp, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry));
    EXPECT_EQ(phonetic_word_list(c.entry, frame_only), c.words);
  }
}

TEST(PhoneticWords, WordPhoneticsRunsAfterAllCliticsAreAttached) {
  // The last enclitic of the entry is what every word sees.
  const std::vector<Transcribed> expected = {{"ли"_cp, false}, {"ли"_cp, false}};
  // Four written words give two phonetic ones. A callback run as soon as "он бы" was complete
  // could not have seen "ли" yet.
  EXPECT_EQ(phonetic_word_list("он бы мама ли."_cp, frame_marker), expected);
}

TEST(PhoneticWords, EveryFunctionWordOfALongPhraseIsFlagged) {
  // An unflagged "то" would lose its vowel before the next "то".
  std::string entry;
  std::string expected = "# ";
  for (int i = 0; i < 20; ++i) {
    entry += "то "_cp;
    expected += "то "_cp;
  }
  entry += "мама."_cp;
  expected += "ма+ма #"_cp;
  EXPECT_EQ(phrase_of(entry, frame_only), expected);
}

// The first "в'ит'" is voiced to "в'ид'" before "дом", the second stands before a vowel and stays.
// If both words shared one fixed form, the edit to the first would show in the second.
TEST(PhoneticWords, FixedFormsAreFreshCopies) {
  EXPECT_EQ(phrase_of("ведь дом ведь он."_cp, frame_only), "# в'ид' до+м в'ит' о+н #"_cp);
}

struct BorderCase {
  std::string_view word;
  std::string_view next;
  std::string_view expected;  // the transcription of `word` afterwards
  // True keeps the final vowel from being reduced, as the row with "то" shows.
  bool unstressed = false;
};

TEST(CrossWordRules, VoiceAndReduceTheEndOfAWord) {
  // Voicing runs back through the final cluster and past softness marks: "кос'т'" gives "коз'д'",
  // while "ксфт" gives "ксвд", with the "с" untouched. A reduced final vowel becomes "ъ" after a
  // hard consonant and "ь" after a soft one; "у" stays and gets a "1".
  const std::vector<BorderCase> cases = {
      // Voicing before a voiced obstruent other than "в".
      {"*вот*"_cp, "*до+м*"_cp, "вод"_cp},
      {"*вот*"_cp, "*вада+*"_cp, "вот"_cp},
      {"*ка+к*"_cp, "*жэ+*"_cp, "ка+г"_cp},
      {"*хво+ст*"_cp, "*бы+л*"_cp, "хво+зд"_cp},
      {"*в'ит'*"_cp, "*до+м*"_cp, "в'ид'"_cp},
      {"*кос'т'*"_cp, "*бы+л*"_cp, "коз'д'"_cp},
      {"*ксфт*"_cp, "*до+м*"_cp, "ксвд"_cp},
      {"*т*"_cp, "*до+м*"_cp, "д"_cp},
      // Final vowel before an unstressed first vowel.
      {"*ма+ма*"_cp, "*пашла+*"_cp, "ма+мъ"_cp},
      {"*ма+ма*"_cp, "*до+ма*"_cp, "ма+ма"_cp},
      {"*д'а+д'а*"_cp, "*пашла+*"_cp, "д'а+д'ь"_cp},
      {"*вож\"и*"_cp, "*пашла+*"_cp, "вож\"ь"_cp},
      {"*к+и*"_cp, "*пашла+*"_cp, "к+ь"_cp},
      {"*ру+ку**"_cp, "*пад'н'а+л*"_cp, "ру+ку1"_cp},
      {"*ру+ку*"_cp, "*пад'н'а+л*"_cp, "ру+ку1"_cp},
      {"*ра+д'ьо*"_cp, "*пашла+*"_cp, "ра+д'ьо"_cp},
      {"*ра+д'ио*"_cp, "*пашла+*"_cp, "ра+д'ио"_cp},
      {"*кафэ+*"_cp, "*пашла+*"_cp, "кафэ+"_cp},
      {"*а*"_cp, "*пашла+*"_cp, "ъ"_cp},
      {"*то**"_cp, "*пашла+*"_cp, "то"_cp, true},
      // A next word without a vowel leaves the vowel alone.
      {"*ма+ма*"_cp, "*к*"_cp, "ма+ма"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + std::string(c.next));
    std::vector<PhoneticWord> words = {{std::string(c.word), c.unstressed}, {std::string(c.next), false}};
    apply_cross_word_rules(words);
    EXPECT_EQ(transcription_of(words[0].framed), c.expected);
    // Compares the whole framed string, since transcription_of would hide a change behind the
    // second "*".
    EXPECT_EQ(words[1].framed, c.next) << "the last word never changes";
  }
}

TEST(PhraseString, WritesEachTranscriptionFollowedByABlank) {
  struct Case {
    std::vector<std::string_view> framed;
    std::string_view expected;
  };
  // Without words the result is "#" and two blanks, with no closing "#". Only the text between the
  // first two "*" is written, so "бы" in the third row is dropped.
  const std::vector<Case> cases = {
      {{}, "#  "},
      {{"*кафэ+*"_cp}, "# кафэ+ #"_cp},
      {{"*кафэ+**"_cp, "*жэ+э+**бы*"_cp}, "# кафэ+ жэ+э+ #"_cp},
      {{"*вот*"_cp, "*дру+к*"_cp, "*да+ча*"_cp}, "# вод дру+г да+ча #"_cp},
  };
  for (const auto& c : cases) {
    std::vector<PhoneticWord> words;
    for (const auto framed : c.framed) words.push_back({std::string(framed), false});
    apply_cross_word_rules(words);
    // The old content must vanish: write_phrase_string replaces the string and does not append to
    // it.
    std::string text = "old text";
    write_phrase_string(words, text);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
}  // namespace phonetize
