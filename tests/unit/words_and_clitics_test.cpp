/*
 * Runs the word stage on short texts and checks what it leaves behind: the phonetic words, focus
 * and emphasis in the returned store, and word_end_marker in the TranscriberState passed in. The
 * table-driven tests give each text a new state, so a marker set by one case can't reach the next.
 * A text the stage refuses gives a result without a value, so a result is checked before it is
 * dereferenced.
 */
#include "phonetize/rules/words_and_clitics.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

// A string_view converts to std::string only explicitly, so a braced list of views can't fill the
// vector directly; the iterator-range constructor makes the conversion for each element.
std::vector<std::string> strings(std::initializer_list<std::string_view> views) {
  return {views.begin(), views.end()};
}

struct SlotsCase {
  std::string_view text;
  // Empty for a text with nothing before its stop, which still counts as a successful run.
  std::vector<std::string> words;   // the phonetic words left in the store
  // Cases that leave this out also assert that no enclitic set the marker: a joined "-то" or
  // "ведь" keeps it at "*". With several enclitics the last one counts, so "он же ли." ends with
  // "ли*".
  std::string_view marker = "*";    // word_end_marker afterwards
};

TEST(WordStage, SplitsStressesAndJoinsWords) {
  const std::vector<SlotsCase> cases = {
      {"."_cp, {}},
      {"   ."_cp, {}},
      {"кафе+. чай."_cp, strings({"кафе+"_cp})},
      {"мама."_cp, strings({"ма+ма"_cp})},
      {"тр|х со+т."_cp, strings({"тр|+х"_cp, "со+т"_cp})},  // "|" stands for "ё" in number words
      {"да, нет?."_cp, strings({"да+,"_cp, "не+т?"_cp})},
      // Hyphens glue unstressed stretches; after a stress they separate.
      {"по-моему."_cp, strings({"по+моему"_cp})},
      {"из-за угла."_cp, strings({"и+зза"_cp, "у+гла"_cp})},
      {"из-за+ угла."_cp, strings({"иззау+гла"_cp})},
      {"кто+-то."_cp, strings({"кто+то"_cp})},
      {"кто+-нибу+дь."_cp, strings({"кто+нибудь"_cp})},
      {"кто+-нибудь."_cp, strings({"кто+"_cp, "ни+будь"_cp})},
      {"кто+-то-нибу+дь."_cp, strings({"кто+"_cp, "тонибу+дь"_cp})},
      // A host's "ого" and "его" are read at its own end, not hidden by the particle.
      {"кого+-то."_cp, strings({"ково+то"_cp})},
      {"чего+-нибу+дь."_cp, strings({"чево+нибудь"_cp})},
      {"мно+го-то."_cp, strings({"мно+гото"_cp})},
      // Initial "и" after a hard consonant.
      {"от игры."_cp, strings({"оты+гры"_cp})},
      {"дом игра."_cp, strings({"до+м"_cp, "ы+гра"_cp})},
      {"мяч игра."_cp, strings({"мя+ч"_cp, "и+гра"_cp})},
      // Enclitics and word_end_marker.
      {"он же+."_cp, strings({"о+нже"_cp}), "же*"_cp},
      {"он же ли."_cp, strings({"о+нжели"_cp}), "ли*"_cp},
      {"он бы."_cp, strings({"о+нбы"_cp}), "бы*"_cp},
      {"он ли."_cp, strings({"о+нли"_cp}), "ли*"_cp},
      {"он ж."_cp, strings({"о+нж"_cp}), "ж*"_cp},
      {"он же\\."_cp, strings({"о+н"_cp, "же+"_cp})},
      {"же+."_cp, strings({"же+"_cp})},
      {"же мы."_cp, strings({"же+э+*"_cp, "мы+"_cp}), "же*"_cp},
      {"ж."_cp, strings({"жэ+*"_cp}), "ж*"_cp},
      // Final "ведь".
      {"кто+-то ведь."_cp, strings({"кто+тов'ит"_cp})},
      {"пришёл ведь."_cp, strings({"при+шёлв'ит"_cp})},
      {"ведь он."_cp, strings({"ве+дь"_cp, "о+н"_cp})},
      // Proclitics.
      {"в лесу+."_cp, strings({"влесу+"_cp})},
      {"к дому."_cp, strings({"кдо+му"_cp})},
      {"с ёлкой."_cp, strings({"съё+лкой"_cp})},
      {"от его."_cp, strings({"отъе+го"_cp})},
      {"по его."_cp, strings({"пое+го"_cp})},
      {"с домом."_cp, strings({"сдо+мом"_cp})},
      {"по морю."_cp, strings({"помо+рю"_cp})},
      {"надо мной."_cp, strings({"надомно+й"_cp})},
      {"надо мною."_cp, strings({"надомно+ю"_cp})},
      {"надо идти."_cp, strings({"на+до"_cp, "и+дти"_cp})},
      {"по на стол."_cp, strings({"пона+"_cp, "сто+л"_cp})},
      {"на\\ стол."_cp, strings({"на+"_cp, "сто+л"_cp})},
      // A preposition that took a hyphen particle joins the next word left.
      {"о+-то дом."_cp, strings({"отодо+м"_cp})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    TranscriberState state;
    const auto store = run_word_stage(c.text, state);
    // A failed ASSERT leaves the whole test, so the cases after it don't run; the EXPECT lines
    // below let the loop go on.
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(phonetic_words(*store), c.words);
    EXPECT_EQ(state.word_end_marker, c.marker);
  }
}

TEST(WordStage, RejectsWordsWithoutVowel) {
  // One bad word is enough to refuse the text, wherever it stands, and a proclitic such as "к"
  // fails when no word follows to carry it. A hyphen alone is refused too, although a lone "." is
  // accepted with no words.
  const std::vector<std::string_view> cases = {
      "вк."_cp, "к."_cp, "мама к."_cp, "дом вк мама."_cp, "-."_cp, "- дом."_cp,
  };
  for (const auto text : cases) {
    SCOPED_TRACE(std::string(text));
    TranscriberState state;
    // A value other than the default "*", so that a reset to the default would show up as well as
    // a newly attached clitic.
    state.word_end_marker = "бы*"_cp;
    EXPECT_FALSE(run_word_stage(text, state).has_value());
    EXPECT_EQ(state.word_end_marker, "бы*"_cp) << "no clitic may be attached before the check";
  }
}

TEST(WordStage, FindsFocusAndEmphasis) {
  struct Case {
    std::string_view text;
    std::size_t focus;
    bool emphasis;
  };
  // Focus is a zero-based index and falls on the last word unless a backslash moves it; of several
  // marked words the last wins, so "ма\ма мы\ла раму." gives 1, not 2. A one-word text is emphatic
  // without a backslash, but "кто+-то." is not, though its particle joins the host and leaves one
  // word.
  const std::vector<Case> cases = {
      {"мама мыла."_cp, 1, false},
      {"ма\\ма мыла."_cp, 0, true},
      {"ма\\ма мы\\ла раму."_cp, 1, true},
      {"кафе+."_cp, 0, true},
      // The particle was the last word: its host takes the focus.
      {"кто+-то."_cp, 0, false},
      {"мама."_cp, 0, true},
      // The backslash counts wherever it stands in the text, even after the end.
      {"мама мыла. \\."_cp, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    TranscriberState state;
    const auto store = run_word_stage(c.text, state);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(store->focus, c.focus);
    EXPECT_EQ(store->emphasis, c.emphasis);
  }
}

TEST(WordStage, HasNoLimitOnWordsOrWordLength) {
  std::string many;
  for (int i = 0; i < 6000; ++i) many += "да "_cp;
  many += '.';
  TranscriberState state;
  const auto store = run_word_stage(many, state);
  ASSERT_TRUE(store.has_value());
  const auto words = phonetic_words(*store);
  // Must stop the test on a mismatch, because back() on an empty vector is undefined.
  ASSERT_EQ(words.size(), 6000u);
  EXPECT_EQ(words.back(), "да+"_cp);

  // The only vowel is the final "а", so the stress has to land at the far end: "в" joins in front
  // and the result is 1 + 120 + 1 letters plus the "+", 123 characters.
  const std::string long_word(120, "л"_ch);
  const auto joined = run_word_stage(std::string("в "_cp).append(long_word).append("а."_cp), state);
  ASSERT_TRUE(joined.has_value());
  const auto expected = std::string("в"_cp).append(long_word).append("а+"_cp);
  EXPECT_EQ(phonetic_words(*joined), std::vector<std::string>{expected});
}

}  // namespace
}  // namespace phonetize
