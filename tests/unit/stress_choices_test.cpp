// The stress of the words no mark stresses where the lexicon has a choice:
// a homograph by its counts, the first-vowel rule or the guess; the
// particles of hyphenated words; and the stressed form the report shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace phonetize {
namespace {

using namespace cp1251::literals;
using encoding::Encoding;

std::shared_ptr<const StressLexicon> lexicon(std::string_view text) {
  auto load = StressLexicon::parse(text, Encoding::kCp1251);
  EXPECT_EQ(load.status, StressLexicon::Load::Status::kOk);
  return load.lexicon;
}

std::string phones_of(std::string_view entry) {
  TranscriberOptions options;
  options.phrases = true;
  return Transcriber(options).transcribe(entry).phones;
}

// A lexicon of homographs with counts ("за+мок" the frequent one), one
// without ("до+ма"/"дома+"), and forms for the guess to learn "-ок" from.
const std::string kLexicon(
    "за+мок\t37\nзамо+к\t5\nдо+ма\nдома+\nпото+к\nвосто+к\nсто+к\nкого+\nчто+\nтуда+\nни+будь\nли+бо\nта+ки\n"
    "молоко+\nпоко+\nоко+\nмоему+\t20\nмо+ему\t1\n"_cp);

TEST(StressChoices, AHomographIsStressedAsTheWayOfTheOptionsSays) {
  const auto lex = lexicon(kLexicon);
  const auto guess = learn_stress_guess(*lex);
  using Way = StressAmbiguous;
  const struct {
    Way way;
    bool with_guess;
    std::string_view entry;
    std::string_view as_marked;
    GuessReason reason;
    std::string_view evidence;
  } cases[] = {
      {Way::kFrequent, false, "замок"_cp, "за+мок"_cp, GuessReason::kFrequent, "37 of 42"},
      {Way::kFrequent, true, "замок"_cp, "за+мок"_cp, GuessReason::kFrequent, "37 of 42"},
      // Without counts for the form: the guess, or the first vowel.
      {Way::kFrequent, false, "дома"_cp, "до+ма"_cp, GuessReason::kFirstVowel, ""},
      {Way::kFirstVowel, true, "замок"_cp, "за+мок"_cp, GuessReason::kFirstVowel, ""},
      {Way::kGuess, true, "замок"_cp, "замо+к"_cp, GuessReason::kEnding, "ок"_cp},
      {Way::kGuess, false, "замок"_cp, "за+мок"_cp, GuessReason::kFirstVowel, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " way " + std::to_string(static_cast<int>(c.way)) +
                 (c.with_guess ? " guess" : ""));
    TranscriberOptions options;
    options.stress_lexicon = lex;
    if (c.with_guess) options.stress_guess = guess;
    options.stress_ambiguous = c.way;
    options.report_guessed = true;
    const Transcription t = Transcriber(options).transcribe(c.entry);
    EXPECT_EQ(t.phones, phones_of(c.as_marked));
    ASSERT_EQ(t.guessed.size(), 1u);
    EXPECT_TRUE(t.guessed[0].ambiguous);
    EXPECT_EQ(t.guessed[0].reason, c.reason);
    EXPECT_EQ(t.guessed[0].evidence, c.evidence);
    EXPECT_EQ(t.guessed[0].stressed, c.as_marked);
  }
}

// The particles of hyphenated words carry no stress of their own, whatever
// the lexicon lists for them: one phonetic word, stressed on the host.
TEST(StressChoices, HyphenatedParticlesAreUnstressed) {
  TranscriberOptions options;
  options.stress_lexicon = lexicon(kLexicon);
  options.report_guessed = true;
  options.text = true;
  options.phrases = true;
  Transcriber transcriber(options);
  const struct {
    std::string_view entry;
    std::string_view as_marked;  // as one word, marked by hand
    std::string_view words;
  } cases[] = {
      {"кто-нибудь"_cp, "кто+нибудь"_cp, "кто+-нибудь"_cp},
      // The host's "ого" is read "ово" before the particle is glued on.
      {"кого-нибудь"_cp, "ково+нибудь"_cp, "кого+-нибудь"_cp},
      {"что-либо"_cp, "что+либо"_cp, "что+-либо"_cp},
      {"туда-то"_cp, "туда+то"_cp, "туда+-то"_cp},
      {"все-таки"_cp, "все+таки"_cp, "все+-таки"_cp},
      {"кое-что"_cp, "коечто+"_cp, "кое-что+"_cp},
      {"из-за"_cp, "изза+"_cp, "из-за+"_cp},
      {"из-под"_cp, "изпо+д"_cp, "из-по+д"_cp},
      {"по-моему"_cp, "помо+ему"_cp, "по-мо+ему"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry));
    const Transcription t = transcriber.transcribe(c.entry);
    EXPECT_EQ(t.phones, phones_of(c.as_marked));
    EXPECT_EQ(t.words, c.words);
    EXPECT_TRUE(t.guessed.empty());
  }
  // Without a lexicon or the guess the word stage reads them as it always did.
  TranscriberOptions plain;
  plain.text = true;
  plain.phrases = true;
  EXPECT_EQ(Transcriber(plain).transcribe("из-за"_cp).phones, phones_of("и+зза"_cp));
}

// The report of running text shows the word as it was read.
TEST(StressChoices, TheReportShowsTheStressedFormAsRead) {
  TranscriberOptions options;
  options.stress_lexicon = lexicon(kLexicon);
  options.stress_guess = learn_stress_guess(*options.stress_lexicon);
  options.stress_ambiguous = StressAmbiguous::kFrequent;
  options.report_guessed = true;
  options.text = true;
  options.phrases = true;
  options.encoding = Encoding::kUtf8;
  const Transcription t = Transcriber(options).transcribe("Замок, восток и молочко.");
  ASSERT_EQ(t.guessed.size(), 2u);
  EXPECT_EQ(t.guessed[0].word, "замок");
  EXPECT_EQ(t.guessed[0].stressed, "за+мок");
  EXPECT_EQ(t.guessed[1].word, "молочко");
  EXPECT_EQ(t.guessed[1].stressed, "молочко+");
  EXPECT_EQ(t.guessed[1].reason, GuessReason::kEnding);
}

// Words in capitals that running text reads as words (a title, emphasis)
// take the lexicon's stress, a homograph among them its frequent reading;
// an abbreviation is still spelled out.
TEST(StressChoices, CapitalsOfRunningTextAreStressedAsAnyWord) {
  TranscriberOptions options;
  options.stress_lexicon = lexicon(kLexicon + "внима+ние\nосторо+жно\nстуде+нтам\n"_cp.data());
  options.stress_ambiguous = StressAmbiguous::kFrequent;
  options.report_guessed = true;
  options.text = true;
  options.phrases = true;
  options.encoding = Encoding::kUtf8;
  const Transcription t = Transcriber(options).transcribe("ВНИМАНИЕ всем студентам МГУ: там и тут ОСТОРОЖНО, там ЗАМОК.");
  EXPECT_EQ(t.words, "внима+ние всем студе+нтам эм гэ у там и тут осторо+жно там за+мок");
  ASSERT_EQ(t.guessed.size(), 1u);
  EXPECT_EQ(t.guessed[0].reason, GuessReason::kFrequent);
}

}  // namespace
}  // namespace phonetize
