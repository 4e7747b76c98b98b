// The homographs of running text: the rules on the words line of the text
// stage, and the Transcriber reading them (the words, the phones and the
// report of guessed stress follow the reading; without the options nothing
// changes).
#include "phonetize/text/homographs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"
#include "tests/support/cp1251_text.h"

namespace {

using test_support::cp1251_of;

// Brings the reader's Windows-1251 output back to UTF-8, so that it can be compared with the
// literals of this source and prints legibly when a test fails.
std::string utf8_of(std::string_view cp1251) {
  std::string out;
  encoding::append_utf8_of_cp1251(cp1251, out);
  return out;
}

// One row of the rule table. An empty `rules` means that no choice may be recorded; a rule that
// confirms the spelling, as in "все люди", is still named although `read` equals `words`.
struct Case {
  const char* words;    // the words line of the text stage, UTF-8
  const char* read;     // as the rules rewrite it
  const char* rules;    // the names of the rules that chose, blank-separated
};

// Each row checks three things: the rewritten line, the rules that chose, in order, and the place
// each choice reports for its reading.
TEST(HomographReader, ReadsEachHomographByTheFirstRuleThatApplies) {
  const Case cases[] = {
      {"всё равно", "всё равно", ""},  // written with "ё": no homograph
      {"все равно", "всё равно", "vsyo-set-phrase"},
      {"не все ли равно", "не всё ли равно", "vsyo-set-phrase"},
      {"все люди", "все люди", "vse-before-plural"},
      {"все знают", "все знают", "vse-before-plural"},
      {"мы все", "мы все", "vse-after-plural-pronoun"},
      {"вот и все , что", "вот и всё , что", "vsyo-otherwise"},
      {"все , кто пришел", "все , кто пришел", "vse-before-relative"},
      {"все было", "всё было", "vsyo-otherwise"},
      {"все ему кажется", "всё ему кажется", "vsyo-otherwise"},  // not "-я": reflexive
      {"все новыми", "всё новыми", "vsyo-otherwise"},  // not "-и": instrumental
      {"все время", "всё время", "vsyo-set-phrase"},
      {"вы все равно хотите", "вы всё равно хотите", "vsyo-set-phrase"},  // before the pronoun
      {"все его подключи", "все его подключи", "vse-before-plural"},
      {"все уже знают", "все уже+ знают", "vse-before-plural uzhe-adverb"},
      {"все-таки", "всё-та+ки", "vsyo-taki"},
      {"ее нет", "её+ нет", "eyo"},
      {"уже пришел", "уже+ пришел", "uzhe-adverb"},
      {"чем уже талия", "чем у+же талия", "uzhe-comparative"},
      {"не стоит читать", "не сто+ит читать", "stoit-worth-infinitive"},
      {"стоит на земле", "стои+т на земле", "stoit-stands-place"},
      {"дорого стоит", "дорого сто+ит", "stoit-worth"},
      {"из окна", "из окна+", "okna-otherwise"},
      {"в окна", "в о+кна", "okna-plural"},
      {"две беды", "две беды+", "bedy-genitive"},
      {"наши беды", "наши бе+ды", "bedy-otherwise"},
      {"слова , сказанные", "слова+ , сказанные", "slova-subject"},
      {"ключевые слова", "ключевые слова+", "slova-plural"},
      {"сила слова", "сила сло+ва", "slova-otherwise"},
      {"предложение руки и сердца", "предложение руки+ и сердца", "ruki-hand-and-heart"},
      {"творческих начал", "творческих на+чал", "nachal-genitive-plural"},
      // A writer's mark stands; a pause ends the context.
      {"сто+ит на", "сто+ит на", ""},
      {"стоит , на", "сто+ит , на", "stoit-worth"},
  };
  // One reader and one vector serve all the rows, so each call has to replace the choices of the
  // call before. If they piled up, the third row would give "vsyo-set-phrase" twice.
  phonetize::text::HomographReader reader;
  std::vector<phonetize::text::HomographChoice> choices;
  for (const Case& c : cases) {
    const std::string words = cp1251_of(c.words);
    const std::string read(reader.read(words, true, choices));
    EXPECT_EQ(utf8_of(read), c.read) << c.words;
    std::string rules;
    // Joins the names in the order of the choices: "все уже знают" has to give "vse-before-plural
    // uzhe-adverb", not the reverse.
    for (const auto& choice : choices) {
      if (!rules.empty()) rules += ' ';
      rules += choice.rule->name;
      // The position and length count Windows-1251 bytes of the rewritten line, not of the input.
      // The two differ once a stress mark is put in: "чем уже талия" grows from 13 to 14 bytes.
      // Hence the check runs on `read` before any conversion to UTF-8.
      EXPECT_EQ(read.substr(choice.at, choice.length), choice.rule->reading) << c.words;
    }
    EXPECT_EQ(rules, c.rules) << c.words;
  }
}

// With the second argument false, "все" and "ее" stay as written and leave no choice behind,
// though the table above rewrites "все равно" and "ее нет". Rules that only place a stress mark
// still run, as "уже+" shows.
TEST(HomographReader, WritesNoYoUnlessAsked) {
  phonetize::text::HomographReader reader;
  std::vector<phonetize::text::HomographChoice> choices;
  const std::string words = cp1251_of("все равно ее уже");
  EXPECT_EQ(utf8_of(reader.read(words, false, choices)), "все равно ее уже+");
  // Stops the test here on a wrong count, since the next line reads the first element.
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].rule->name, "uzhe-adverb");
}

// The settings under which the transcriber applies the homograph rules; the last test switches off
// one of them at a time.
phonetize::TranscriberOptions homograph_options() {
  phonetize::TranscriberOptions options;
  options.encoding = encoding::Encoding::kUtf8;
  options.text = true;
  options.restore_yo = true;
  options.report_guessed = true;
  options.stress_ambiguous = phonetize::StressAmbiguous::kFrequent;
  // Both stresses of "стоит" are listed, so the lexicon alone can't settle it. "читать" is left
  // out on purpose of the first-vowel guess expected below, and no form of "все" or "ее" is
  // listed, so a "ё" in those words can't come from here.
  options.stress_lexicon =
      phonetize::StressLexicon::parse("сто+ит\nстои+т\nравно+\nпришё+л\nзна+ют\n", encoding::Encoding::kUtf8).lexicon;
  return options;
}

// Follows one sentence through to the words, the phones and the report. The first "Всё" already
// has its "ё", while "все", "ее", "стоит" and "уже" need a rule.
TEST(TranscriberHomographs, TheWordsThePhonesAndTheReportFollowTheReading) {
  phonetize::Transcriber transcriber(homograph_options());
  const phonetize::Transcription t = transcriber.transcribe("Всё равно, все знают: ее не стоит читать; уже пришёл.");
  ASSERT_EQ(t.kind, phonetize::EntryKind::kTranscribed);
  EXPECT_EQ(t.words, "всё равно+ все зна+ют её+ не сто+ит чи+тать уже+ пришё+л");
  // The pattern runs from "всё" into the first phone of "равно"; the next one shows "стоит" with
  // its stress on the "о".
  EXPECT_NE(t.phones.find("ф с' о+ р"), std::string::npos) << t.phones;
  EXPECT_NE(t.phones.find("с т о+ и т"), std::string::npos) << t.phones;
  std::vector<std::string> report;
  // Flattens each guess to word, reason and evidence. For a context rule the evidence is the
  // rule's name; for the first-vowel guess it is empty, which leaves the blank at the end of
  // "читать first vowel ".
  for (const auto& g : t.guessed) {
    report.push_back(g.word + " " + std::string(phonetize::name_of(g.reason).text) + " " + g.evidence);
  }
  // The words appear as the sentence spells them, "ее" and not "её". "равно", "знают" and "пришёл"
  // are missing because the lexicon gives each a single stress.
  const std::vector<std::string> expected = {"все context vse-before-plural", "ее context eyo",
                                             "стоит context stoit-worth-infinitive", "читать first vowel ",
                                             "уже context uzhe-adverb"};
  EXPECT_EQ(report, expected);
}

// Either change alone has to keep the homograph rules out: stressing ambiguous words by the first
// vowel, or turning the text stage off. `restore_yo` stays on in both, so it isn't enough by
// itself.
TEST(TranscriberHomographs, NothingChangesWithoutTheOptions) {
  phonetize::TranscriberOptions first_vowel = homograph_options();
  first_vowel.stress_ambiguous = phonetize::StressAmbiguous::kFirstVowel;
  phonetize::TranscriberOptions no_text = homograph_options();
  no_text.text = false;
  no_text.words = true;
  for (const auto& options : {first_vowel, no_text}) {
    phonetize::Transcriber transcriber(options);
    // Running text has blanks and punctuation, whereas an entry outside text mode is a phrase
    // joined by "_".
    const auto t = transcriber.transcribe(options.text ? "Все равно, ее уже нет." : "все_равно_ее_уже");
    EXPECT_EQ(t.words.find("всё"), std::string::npos) << t.words;
    EXPECT_EQ(t.words.find("её"), std::string::npos) << t.words;
    for (const auto& g : t.guessed) EXPECT_NE(g.reason, phonetize::GuessReason::kContext) << g.word;
  }
}

}  // namespace
