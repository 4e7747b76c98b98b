// The Transcriber's options: stress from a lexicon and on "ё" for the words
// left unmarked, the guessed words, UTF-8 entries with the dictionaries'
// accent marks, and why an entry is set aside.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace phonetize {
namespace {

using namespace cp1251::literals;
using encoding::Encoding;

std::shared_ptr<const StressLexicon> lexicon(std::string_view text, Encoding encoding = Encoding::kCp1251) {
  auto load = StressLexicon::parse(text, encoding);
  EXPECT_EQ(load.status, StressLexicon::Load::Status::kOk);
  return load.lexicon;
}

std::string phones_of(std::string_view entry) { return Transcriber().transcribe(entry).phones; }

std::vector<std::string> words_of(const std::vector<GuessedWord>& guessed, bool ambiguous_only = false) {
  std::vector<std::string> words;
  for (const auto& g : guessed) {
    if (!ambiguous_only || g.ambiguous) words.push_back(g.word);
  }
  return words;
}

// A stress from the options gives exactly the phones of the entry marked by
// hand; the dictionary word stays as written.
TEST(TranscriberOptions, UnmarkedWordsTakeTheLexiconsStress) {
  TranscriberOptions options;
  options.stress_lexicon = lexicon("молоко+\nза+мок\nзамо+к\nнибу+дь\nкака+я\nпомо+щник\nмо+ре\n"_cp);
  options.report_guessed = true;
  Transcriber transcriber(options);
  const struct {
    std::string_view entry;
    std::string_view as_marked;  // the entry as a user would mark it
    std::vector<std::string> guessed;
  } cases[] = {
      {"молоко"_cp, "молоко+"_cp, {}},
      {"Молоко"_cp, "Молоко+"_cp, {}},                      // looked up in lower case
      {"МОЛОКО"_cp, "МОЛОКО"_cp, {}},                       // an abbreviation is spelled out, never looked up
      {"мо+локо"_cp, "мо+локо"_cp, {}},                     // the user's mark stands
      {"молоко\\"_cp, "молоко\\"_cp, {}},
      {"молоко2"_cp, "молоко2"_cp, {}},                     // a word holding a digit is never looked up
      {"помощник"_cp, "помо+щник"_cp, {}},                  // normalisation sees the mark ("помо+шник")
      {"кто-нибудь"_cp, "кто+-нибу+дь"_cp, {}},             // one word, stressed on "кто"
      {"какая-то"_cp, "кака+я-то"_cp, {}},
      {"замок"_cp, "замок"_cp, {"замок"_cp.data()}},        // a homograph is left to the first vowel
      {"белый_дом"_cp, "белый_дом"_cp, {"белый"_cp.data()}},  // a word of one vowel is no guess
      {"по_морю,"_cp, "по_морю,"_cp, {"морю"_cp.data()}},   // punctuation is not part of the word
      {"МГУ_25"_cp, "МГУ_25"_cp, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry));
    const Transcription t = transcriber.transcribe(c.entry);
    EXPECT_EQ(t.kind, EntryKind::kTranscribed);
    EXPECT_EQ(t.entry, c.entry);
    EXPECT_EQ(t.phones, phones_of(c.as_marked));
    EXPECT_EQ(words_of(t.guessed), c.guessed);
  }
  EXPECT_EQ(words_of(transcriber.transcribe("замок"_cp).guessed, true), std::vector<std::string>{"замок"_cp.data()});

  // The lexicon's marks do not make a phrase of several stressed words: the
  // set-aside test reads the entry as written.
  const Transcription phrase = transcriber.transcribe("молоко_у_моря"_cp);
  EXPECT_EQ(phrase.kind, EntryKind::kTranscribed);
  EXPECT_EQ(Transcriber().transcribe("молоко+_у_мо+ря"_cp).kind, EntryKind::kSetAside);
  EXPECT_EQ(phrase.phones, phones_of("молоко+_у_мо+ря"_cp.substr(0, 7)) + phones_of("у_мо+ря"_cp));
}

TEST(TranscriberOptions, StressOnYo) {
  TranscriberOptions options;
  options.stress_yo = true;
  options.report_guessed = true;
  Transcriber transcriber(options);
  EXPECT_EQ(transcriber.transcribe("ребёнок"_cp).phones, phones_of("ребё+нок"_cp));
  EXPECT_EQ(transcriber.transcribe("Ёлочка"_cp).phones, phones_of("Ё+лочка"_cp));
  EXPECT_TRUE(transcriber.transcribe("ёлочка"_cp).guessed.empty());
  EXPECT_EQ(transcriber.transcribe("ЁЖИК"_cp).phones, phones_of("ЁЖИК"_cp));
  // Without the option the first vowel is stressed, as always.
  TranscriberOptions plain;
  plain.report_guessed = true;
  const Transcription t = Transcriber(plain).transcribe("ребёнок"_cp);
  EXPECT_EQ(t.phones, phones_of("ребёнок"_cp));
  EXPECT_EQ(words_of(t.guessed), std::vector<std::string>{"ребёнок"_cp.data()});
  // The lexicon comes first.
  options.stress_lexicon = lexicon("трёхэта+жный\n"_cp);
  EXPECT_EQ(Transcriber(options).transcribe("трёхэтажный"_cp).phones, phones_of("трёхэта+жный"_cp));
}

TEST(TranscriberOptions, Utf8EntriesAndTheirAccentMarks) {
  TranscriberOptions options;
  options.encoding = Encoding::kUtf8;
  options.report_guessed = true;
  Transcriber transcriber(options);
  const struct {
    std::string entry;            // UTF-8, as written
    std::string_view as_marked;   // Windows-1251, as the rules read it; empty when set aside
    SetAsideReason reason;
  } cases[] = {
      {"ма+ма", "ма+ма"_cp, SetAsideReason::kNone},
      {"ма\u0301ма", "ма+ма"_cp, SetAsideReason::kNone},           // acute accent: "+"
      {"водопрово\u0301д", "водопрово+д"_cp, SetAsideReason::kNone},
      {"во\u0300допрово\u0301д", "водопрово+д"_cp, SetAsideReason::kNone},  // grave accent dropped
      {"\u045dгрек", "игрек"_cp, SetAsideReason::kNone},           // precomposed grave
      {"и\u0306од", "йод"_cp, SetAsideReason::kNone},              // "й" in two characters
      {"е\u0308лка", "ёлка"_cp, SetAsideReason::kNone},
      {"«ма+ма»", std::string_view("\xAB\xEC\xE0+\xEC\xE0\xBB"), SetAsideReason::kNone},  // in the code page
      {"бе\u0301лый_медве\u0301дь", "", SetAsideReason::kSeveralStresses},
      {"вк", "", SetAsideReason::kNoVowel},
      {"___", "", SetAsideReason::kNoPhones},  // no phone to write
      {"_._", "", SetAsideReason::kNoPhones},
      {"café", "", SetAsideReason::kNoCp1251Form},
      {"м\u0301ама", "", SetAsideReason::kNoCp1251Form},          // an acute accent after a consonant
      {"мама 😀", "", SetAsideReason::kNoCp1251Form},
      {"қазақ", "", SetAsideReason::kNoCp1251Form},
      {"ма\xD0", "", SetAsideReason::kBadUtf8},
      {"\xC0\xAFма", "", SetAsideReason::kBadUtf8},
      {"\xED\xA0\x80", "", SetAsideReason::kBadUtf8},
      {"café\xFF", "", SetAsideReason::kBadUtf8},  // bad UTF-8 after a character outside the code page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const Transcription t = transcriber.transcribe(" " + c.entry + "\n");
    EXPECT_EQ(t.entry, c.entry);
    EXPECT_EQ(t.reason, c.reason);
    if (c.reason == SetAsideReason::kNone) {
      EXPECT_EQ(t.kind, EntryKind::kTranscribed);
      EXPECT_EQ(t.phones, encoding::utf8_of_cp1251(phones_of(c.as_marked)));
    } else {
      EXPECT_EQ(t.kind, EntryKind::kSetAside);
    }
  }
  // The guessed words and the dictionary line are UTF-8 too; the word is
  // written as it stands, and its length counted in characters.
  const Transcription t = transcriber.transcribe("мамочка_ма\u0301ма");
  EXPECT_EQ(words_of(t.guessed), std::vector<std::string>{"мамочка"});
  std::string line;
  Transcriber::append_dictionary_line(transcriber.transcribe("сто+ит"), line);
  Transcriber::append_dictionary_line(transcriber.transcribe("приве+т"), line);
  Transcriber::append_dictionary_line(transcriber.transcribe("ма\u0301ма"), line);
  EXPECT_EQ(line, "сто+ит \t\tс т о+ и т \nприве+т \tп р' и в' э+ т \nма\u0301ма \t\tм а+ м а \n");
}

// The encoding goes with the entry: one Transcriber, with its options,
// reads entries of either encoding in turn, each as a Transcriber made for
// that encoding reads it, and the texts of each result are in the entry's
// encoding.
TEST(TranscriberOptions, OneTranscriberReadsEntriesOfEitherEncoding) {
  TranscriberOptions options;
  options.stress_lexicon = lexicon("за+мок\nзамо+к\nмолоко+\n"_cp);
  options.report_guessed = true;
  TranscriberOptions utf8_options = options;
  utf8_options.encoding = Encoding::kUtf8;
  Transcriber both(options);
  Transcriber cp1251_only(options);
  Transcriber utf8_only(utf8_options);
  const struct {
    std::string entry;
    Encoding encoding;
  } cases[] = {
      {"молоко_и_замок", Encoding::kUtf8},
      {"молоко_и_замок"_cp.data(), Encoding::kCp1251},
      {"ма\u0301ма", Encoding::kUtf8},
      {"café", Encoding::kUtf8},
      {"бе+лый_медве+дь"_cp.data(), Encoding::kCp1251},
      {"кафе"_cp.data(), Encoding::kCp1251},
  };
  Transcription t;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    both.transcribe(c.entry, c.encoding, t);
    const Transcription expected = (c.encoding == Encoding::kUtf8 ? utf8_only : cp1251_only).transcribe(c.entry);
    EXPECT_EQ(t.encoding, c.encoding);
    EXPECT_EQ(t.kind, expected.kind);
    EXPECT_EQ(t.reason, expected.reason);
    EXPECT_EQ(t.phones, expected.phones);
    EXPECT_EQ(words_of(t.guessed), words_of(expected.guessed));
    std::string line, expected_line;
    if (t.kind == EntryKind::kTranscribed) {
      Transcriber::append_dictionary_line(t, line);
      Transcriber::append_dictionary_line(expected, expected_line);
    }
    EXPECT_EQ(line, expected_line);
  }
}

}  // namespace
}  // namespace phonetize
