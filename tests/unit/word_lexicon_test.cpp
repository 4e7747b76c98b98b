// The word lexicon of running text: words cut out of the phones of their
// entries, clitic groups cut into their words or kept whole, words without
// a vowel, the order and uniqueness of the lines, and on generated entries
// that the pieces of an entry always give back its phones.
#include "phonetize/word_lexicon.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/encoding.h"
#include "phonetize/rules/state.h"
#include "phonetize/rules/words_and_clitics.h"
#include "phonetize/transcriber.h"
#include "tests/support/cp1251_text.h"
#include "tests/support/wordlist_generator.h"

namespace phonetize {
namespace {

TranscriberOptions text_options(encoding::Encoding encoding = encoding::Encoding::kUtf8) {
  TranscriberOptions options;
  options.text = true;
  options.phrases = true;
  options.phonetic_words = true;
  options.encoding = encoding;
  return options;
}

// The lexicon of `lines`, read as running text in UTF-8.
WordLexicon lexicon_of(const std::vector<std::string>& lines, WordLexiconFormat format = {encoding::Encoding::kUtf8}) {
  Transcriber transcriber(text_options());
  WordLexiconGatherer gatherer(format);
  WordLexicon lexicon(format);
  WordPronunciations block;
  Transcription t;
  for (const std::string& line : lines) {
    transcriber.transcribe(line, t);
    gatherer.add(t, transcriber, block);
  }
  lexicon.add(block);
  return lexicon;
}

// The pronunciations of each word of a lexicon's text, in order.
std::map<std::string, std::vector<std::string>> pronunciations_of(const std::string& text) {
  std::map<std::string, std::vector<std::string>> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line == "sil\t[]\tsil") continue;
    const std::size_t blank = line.find(" \t");
    words[line.substr(0, blank)].push_back(line.substr(line.find_first_not_of('\t', blank + 1)));
  }
  return words;
}

struct TraceCase {
  std::string text;  // as the word stage takes it
  std::vector<std::size_t> starts;
  std::vector<std::size_t> phonetic_words;
};

const TraceCase kTraceCases[] = {
    {"брат зайди.", {0, 5}, {0, 1}},
    // A preposition joins the word after it, a particle the word before.
    {"в саду ли.", {0, 2, 7}, {0, 0, 0}},
    {"сказа+л бы и ушёл.", {0, 8, 11, 13}, {0, 0, 1, 2}},
    // After a stressed part a hyphen parts the word; a particle is glued back.
    {"кто+-то пришёл.", {0, 5, 8}, {0, 0, 1}},
    {"вво+д-вы+вод.", {0, 6}, {0, 1}},
};

TEST(WordLexicon, TheWordStageTracesWhereEachWordWent) {
  for (const TraceCase& c : kTraceCases) {
    const std::string text = test_support::cp1251_of(c.text);
    TranscriberState state;
    const auto traced = run_word_stage(text, state, true);
    ASSERT_TRUE(traced.has_value()) << c.text;
    EXPECT_EQ(traced->starts, c.starts) << c.text;
    EXPECT_EQ(phonetic_word_of_slots(*traced), c.phonetic_words) << c.text;
    // The words are the same without the trace, which is then empty.
    const auto plain = run_word_stage(text, state);
    EXPECT_EQ(phonetic_words(*plain), phonetic_words(*traced)) << c.text;
    EXPECT_TRUE(phonetic_word_of_slots(*plain).empty()) << c.text;
  }
}

struct GroupCase {
  std::string line;
  // Each word and its pronunciations, alone first.
  std::map<std::string, std::vector<std::string>> words;
  std::uint64_t cut = 0;
  std::uint64_t kept_whole = 0;
};

const GroupCase kGroupCases[] = {
    // A one-consonant preposition is the first phone of its group, voiced,
    // devoiced or softened as the host's first consonant makes it.
    {"в саду", {{"в", {"в ", "ф "}}, {"са+ду", {"с а+ д у "}}}, 1, 0},
    {"с братом", {{"с", {"с ", "з "}}, {"бра+том", {"б р а+ т ъ м "}}}, 1, 0},
    {"с ним", {{"с", {"с ", "с' "}}, {"ним", {"н' и+ м "}}}, 1, 0},
    // A preposition with a vowel loses its stress; an enclitic its own.
    {"от игры", {{"от", {"о+ т ", "а т "}}, {"и+гры", {"и+ г р ы ", "ы+ г р ы "}}}, 1, 0},
    {"сказал бы", {{"ска+зал", {"с к а+ з ъ л "}}, {"бы", {"б ы+ ", "б ы "}}}, 1, 0},
    // Three words in one phonetic word.
    {"в то же время",
     {{"в", {"в ", "ф "}}, {"то", {"т о+ "}}, {"же", {"ж э+ ", "ж э "}}, {"вре+мя", {"в р' э+ м' а "}}},
     1,
     0},
    // The "1" of a final "у" before an unstressed word goes with its word.
    {"к нему и он",
     {{"к", {"к "}}, {"не+му", {"н' э+ м у ", "н' э+ м у 1 "}}, {"и", {"и+ ", "и "}}, {"он", {"о+ н "}}},
     1,
     0},
    // Two "в" heard as one, "т" and "с" as "ц": kept whole, alone forms only.
    {"в вагоне", {{"в", {"в "}}, {"ва+гоне", {"в а+ г ъ н' э "}}}, 0, 1},
    {"от смысла", {{"от", {"о+ т "}}, {"смы+сла", {"с м ы+ с л а "}}}, 0, 1},
    // Words of their own: the voicing across the border is a pronunciation.
    {"брат зайди", {{"брат", {"б р а+ т ", "б р а+ д "}}, {"за+йди", {"з а+ й' д' и "}}}, 0, 0},
};

TEST(WordLexicon, CliticGroupsAreCutWhereTheirPhonesLineUpWithTheirWords) {
  for (const GroupCase& c : kGroupCases) {
    const WordLexicon lexicon = lexicon_of({c.line});
    EXPECT_EQ(pronunciations_of(lexicon.text()), c.words) << c.line;
    EXPECT_EQ(lexicon.groups().cut, c.cut) << c.line;
    EXPECT_EQ(lexicon.groups().kept_whole, c.kept_whole) << c.line;
  }
}

TEST(WordLexicon, WordsWithoutAVowelSoundAsTheirLettersAlone) {
  // Alone "в" would be read as the letter's name and "ж" given a vowel.
  const WordLexicon lexicon = lexicon_of({"он ж пришёл", "пришёл бы", "шёл ль", "к окну в ёлке"});
  const auto words = pronunciations_of(lexicon.text());
  EXPECT_EQ(words.at("ж").front(), "ж ");
  EXPECT_EQ(words.at("бы").front(), "б ы+ ");
  EXPECT_EQ(words.at("ль").front(), "л' ");
  EXPECT_EQ(words.at("к").front(), "к ");
  EXPECT_EQ(words.at("в"), (std::vector<std::string>{"в ", "в' "}));
}

TEST(WordLexicon, EachWordOnceInOrderOfFirstAppearanceWithoutRepeatedLines) {
  const WordLexicon lexicon = lexicon_of({"брат зайди", "", "брат, зайди", "зайди брат"});
  EXPECT_EQ(lexicon.text(),
            "брат \t\tб р а+ т \n"  // alone, then as "зайди" voices it
            "брат \t\tб р а+ д \n"
            "за+йди \t\tз а+ й' д' и \n"
            "sil\t[]\tsil\n");
  EXPECT_EQ(lexicon.words(), 2u);
  EXPECT_EQ(lexicon.pronunciations(), 3u);
}

TEST(WordLexicon, WrittenInTheEncodingAndSpellingOfTheRun) {
  const WordLexicon ascii = lexicon_of({"в саду"}, {encoding::Encoding::kCp1251, phone_set::Spelling::kAscii});
  std::string expected;
  encoding::append_cp1251_of_utf8("в \t\tV \nв \t\tF \nса+ду \t\tS A1 D U \nsil\t[]\tsil\n", expected);
  EXPECT_EQ(ascii.text(), expected);
}

// On generated entries read as running text: each entry's phonetic words
// give back its phones, every word of it is in the lexicon, and where every
// word of an entry got a piece, the pieces are the entry's phones.
TEST(WordLexicon, ThePiecesOfAnEntryAreItsPhones) {
  TranscriberOptions options = text_options(encoding::Encoding::kCp1251);
  Transcriber transcriber(options);
  const WordLexiconFormat format{encoding::Encoding::kCp1251};
  WordLexiconGatherer gatherer(format);
  WordLexicon lexicon(format);
  bench::WordListGenerator generator(24);
  Transcription t;
  WordPronunciations block;
  std::size_t whole = 0;
  std::vector<std::string> transcript_words;
  for (int i = 0; i < 20000; ++i) {
    std::string entry;
    generator.append_entry(entry);
    transcriber.transcribe(entry, t);
    if (t.kind != EntryKind::kTranscribed) continue;
    ASSERT_FALSE(t.phonetic_words.empty()) << entry;
    std::string joined;
    for (const PhoneticWordSpan& span : t.phonetic_words) joined += span.phones;
    ASSERT_EQ(joined, t.phones) << entry;
    for (std::size_t at = 0; at < t.words.size();) {
      const std::size_t end = std::min(t.words.find(' ', at), t.words.size());
      transcript_words.push_back(t.words.substr(at, end - at));
      at = end + 1;
    }
    block.clear();
    gatherer.add(t, transcriber, block);
    std::string pieces;
    bool every_word = true;
    for (std::size_t n = 0; n < block.size(); ++n) {
      ASSERT_FALSE(block.alone(n).empty()) << entry;
      every_word = every_word && !block.in_context(n).empty();
      pieces += block.in_context(n);
    }
    if (every_word) {
      ++whole;
      EXPECT_EQ(pieces, t.phones) << entry;
    }
    lexicon.add(block);
  }
  EXPECT_GT(whole, 10000u);
  // Every word of every transcript has a line.
  const auto words = pronunciations_of(lexicon.text());
  EXPECT_EQ(words.size(), lexicon.words());
  for (const std::string& word : transcript_words) EXPECT_TRUE(words.contains(word)) << word;
}

}  // namespace
}  // namespace phonetize
