// lexprep --transcripts: one utterance per recording from phonetize's
// transcripts (--ids --words) and a word lexicon with a line per
// pronunciation.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

const char* const kOutputs[] = {"monophones", "phones.mlf", "words.mlf", "gram.txt", "stat.txt"};

ProgramResult lexprep_words(const ScratchDir& dir, std::vector<std::string> options) {
  for (const char* file : {"lexicon.txt", "monophones", "phones.mlf", "words.mlf", "gram.txt"}) {
    options.emplace_back(file);
  }
  return run_program(LEXPREP_BIN, options, dir.path());
}

// "в" takes three pronunciations, the first its own; "ко\" (an emphasis
// mark, escaped in the lexicon) and a number word show that the lexicon's
// escapes are read back before its words are matched with the transcripts'.
const std::string kLexicon = std::string(
    "в \t\tв \n"
    "в \t\tф \n"
    "в \t\tв' \n"
    "ле+су \t\tл' и+ с у \n"
    "ко\\\\ \t\tк о \n"
    "два+ \t\tд в а+ \n"
    "два+ \t\tд в а+ 1 \n"
    "sil\t[]\tsil\n"_cp);

TEST(WordTranscripts, EachRecordingGetsItsWordsAndTheirFirstPronunciations) {
  ScratchDir dir;
  write_file(dir / "lexicon.txt", kLexicon);
  // t2 is a prompt phonetize set aside: its name alone, not in names.txt.
  write_file(dir / "words.txt", "t1 в ле+су\nt2\nspk/t3  ко\\\tв два+ \n"_cp);
  write_file(dir / "names.txt", "t1\nspk/t3\n");
  const auto result = lexprep_words(dir, {"--transcripts", "words.txt", "--names", "names.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.output << result.errors;
  EXPECT_EQ(result.errors, "lexprep: 1 recording without words left out (set aside by phonetize); the first: t2\n");
  EXPECT_TRUE(result.output.ends_with("2 recordings, 4 words with 7 pronunciations\n")) << result.output;

  EXPECT_EQ(read_file(dir / "words.mlf"),
            "#!MLF!#\n\"*/t1.lab\"\nв\nле+су\n.\n\"**/spk/t3.lab\"\nко\\\\\nв\nдва+\n.\n"_cp);
  // No short pause between the words: the flat start has no model for one.
  EXPECT_EQ(read_file(dir / "phones.mlf"),
            "#!MLF!#\n\"*/t1.lab\"\nsil\nв\nл'\nи+\nс\nу\nsil\n.\n"
            "\"**/spk/t3.lab\"\nsil\nк\nо\nв\nд\nв\nа+\nsil\n.\n"_cp);
  // Every phone of every pronunciation has a model, "1" of the alternative
  // of "два+" too, in order of appearance in the lexicon.
  EXPECT_EQ(read_file(dir / "monophones"), "в\nф\nв'\nл'\nи+\nс\nу\nк\nо\nд\nа+\n1\nsil\n"_cp);
  // Each word once, in order of appearance; HParse needs the backslash
  // escaped.
  EXPECT_EQ(read_file(dir / "gram.txt"),
            "$wrd =\nв \t|\nле+су \t|\nко\\\\ \t|\nдва+ \t;\n( sil < $wrd > sil )\n"_cp);
  // The phones as the phone-level MLF holds them; the alternatives' own
  // phones with 0.
  EXPECT_EQ(read_file(dir / "stat.txt"),
            "в\t    3\nа+\t    1\nд\t    1\nо\t    1\nк\t    1\nу\t    1\nс\t    1\nи+\t    1\nл'\t    1\n"
            "1\t    0\nв'\t    0\nф\t    0\n"_cp);
}

TEST(WordTranscripts, AsciiPhoneNamesInThePhoneFiles) {
  ScratchDir dir;
  write_file(dir / "lexicon.txt", kLexicon);
  write_file(dir / "words.txt", "t1 в ле+су\n"_cp);
  write_file(dir / "names.txt", "t1\n");
  const auto result =
      lexprep_words(dir, {"--phones=ascii", "--transcripts", "words.txt", "--names", "names.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(read_file(dir / "phones.mlf"), "#!MLF!#\n\"*/t1.lab\"\nsil\nV\nLJ\nI1\nS\nU\nsil\n.\n");
  EXPECT_EQ(read_file(dir / "words.mlf"), "#!MLF!#\n\"*/t1.lab\"\nв\nле+су\n.\n"_cp);
}

TEST(WordTranscripts, TranscriptsThatDoNotFitTheLexiconOrTheNamesReplaceNothing) {
  const struct {
    std::string_view words;
    std::string_view names;
    std::string_view errors;
  } cases[] = {
      {"t1 в лесу\n"_cp, "t1\n", "lexprep: words.txt, line 1: the word лесу of t1 is not in lexicon.txt\n"_cp},
      {"t1 в\nt2 ле+су\n"_cp, "t1\n",
       "lexprep: names.txt holds 1 name for the 2 recordings with words in words.txt\n"},
      {"t1 в\nt2\n"_cp, "t1\nt2\n",
       "lexprep: names.txt holds 2 names for the 1 recording with words in words.txt\n"},
      {"t1 в\nt3 ле+су\n"_cp, "t1\nt2\n",
       "lexprep: words.txt, line 2: the recording t3, where names.txt has t2\n"},
      {"t1 в\nt1 ле+су\n"_cp, "t1\nt1\n", "lexprep: names.txt, line 2: the name t1 is given twice\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_file(dir / "lexicon.txt", kLexicon);
    write_file(dir / "words.txt", c.words);
    write_file(dir / "names.txt", c.names);
    for (const char* file : kOutputs) write_file(dir / file, "previous\n");
    const auto result = lexprep_words(dir, {"--transcripts", "words.txt", "--names", "names.txt"});
    EXPECT_EQ(result.exit_status, 1) << c.words;
    EXPECT_EQ(result.errors, c.errors) << c.words;
    for (const char* file : kOutputs) EXPECT_EQ(read_file(dir / file), "previous\n") << c.words << file;
  }

  ScratchDir dir;
  write_file(dir / "lexicon.txt", kLexicon);
  write_file(dir / "words.txt", "t1 в\n"_cp);
  const auto unnamed = lexprep_words(dir, {"--transcripts", "words.txt"});
  EXPECT_EQ(unnamed.exit_status, 1);
  EXPECT_EQ(unnamed.errors,
            "lexprep: --transcripts needs --names (the names phonetize --ids wrote)\nTry 'lexprep --help'.\n");
  write_file(dir / "names.txt", "t1\n");
  write_file(dir / "lexicon.txt", "в\nле+су\n"_cp);  // a word list, not a lexicon
  const auto word_list = lexprep_words(dir, {"--transcripts", "words.txt", "--names", "names.txt"});
  EXPECT_EQ(word_list.exit_status, 1);
  EXPECT_TRUE(word_list.errors.starts_with("lexprep: lexicon.txt: no line is a dictionary line")) << word_list.errors;
  EXPECT_FALSE(std::filesystem::exists(dir / "words.mlf"));
}

// The records of a Master Label File, by label file.
std::map<std::string, std::vector<std::string>> records_of(const std::string& mlf) {
  std::map<std::string, std::vector<std::string>> records;
  std::vector<std::string>* open = nullptr;
  const auto lines = lines_of(mlf);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (open == nullptr) {
      open = &records[lines[i]];
    } else if (lines[i] == ".") {
      open = nullptr;
    } else {
      open->push_back(lines[i]);
    }
  }
  return records;
}

std::vector<std::string> split_blanks(const std::string& text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) items.push_back(text.substr(start, i - start));
  }
  return items;
}

// Running text through phonetize --text --ids --words, and a lexicon of each
// of its words said alone (phonetize --text on a list of them): every
// recording of both MLFs is its transcript, word for word and pronunciation
// for pronunciation.
TEST(WordTranscripts, PhonetizeTranscriptsOfRunningTextGoThroughWhole) {
  ScratchDir dir;
  write_file(dir / "prompts.txt",
             "utt1 В лесу родилась ёлочка.\n"
             "utt2 В 1995 году к нам пришли 3 гостя!\n"
             "spk2/utt3 С утра было тихо, в доме никого.\n"
             "utt4 \"Кто там?\" - спросил кот.\n"_cp);
  const auto phonetized =
      run_program(PHONETIZE_BIN, {"--text", "--ids", "names.txt", "--words", "words.txt", "prompts.txt", "dict.txt"},
                  dir.path());
  ASSERT_EQ(phonetized.exit_status, 0) << phonetized.errors;
  std::string distinct;
  std::map<std::string, bool> seen;
  const auto transcripts = lines_of(read_file(dir / "words.txt"));
  for (const auto& line : transcripts) {
    const auto items = split_blanks(line);
    for (std::size_t i = 1; i < items.size(); ++i) {
      if (!seen[items[i]]) distinct += items[i] + "\n";
      seen[items[i]] = true;
    }
  }
  write_file(dir / "distinct.txt", distinct);
  const auto alone = run_program(PHONETIZE_BIN, {"--text", "distinct.txt", "lexicon.txt"}, dir.path());
  ASSERT_EQ(alone.exit_status, 0) << alone.errors;
  // phonetize --text writes a word list's entry under the word as read.
  std::map<std::string, std::string> pronunciation;
  for (const auto& line : lines_of(read_file(dir / "lexicon.txt"))) {
    const auto tab = line.find('\t');
    pronunciation[line.substr(0, line.find(' '))] = line.substr(line.find_last_of('\t') + 1);
    ASSERT_NE(tab, std::string::npos);
  }

  const auto result = lexprep_words(dir, {"--transcripts", "words.txt", "--names", "names.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.output << result.errors;
  const auto words = records_of(read_file(dir / "words.mlf"));
  const auto phones = records_of(read_file(dir / "phones.mlf"));
  ASSERT_EQ(words.size(), transcripts.size());
  for (const auto& line : transcripts) {
    const auto items = split_blanks(line);
    ASSERT_GE(items.size(), 2u) << line;
    const std::string file = items[0].find('/') == std::string::npos ? "\"*/" + items[0] + ".lab\""
                                                                     : "\"**/" + items[0] + ".lab\"";
    ASSERT_TRUE(words.contains(file)) << file;
    EXPECT_EQ(words.at(file), std::vector<std::string>(items.begin() + 1, items.end())) << line;
    std::vector<std::string> want = {"sil"};
    for (std::size_t i = 1; i < items.size(); ++i) {
      ASSERT_TRUE(pronunciation.contains(items[i])) << items[i];
      for (const auto& phone : split_blanks(pronunciation.at(items[i]))) want.push_back(phone);
    }
    want.push_back("sil");
    EXPECT_EQ(phones.at(file), want) << line;
  }
}

}  // namespace
