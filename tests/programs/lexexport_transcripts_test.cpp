// lexexport --lab and --kaldi-text: the transcripts of phonetize --words for
// the recordings of a names file, as the aligner's .lab files and Kaldi's
// text file; and a word lexicon beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lexexport/transcript_files.h"
#include "lexexport/transcripts.h"
#include "tests/support/cp1251_text.h"
#include "tests/support/program_runner.h"

namespace lexexport {
namespace {

namespace fs = std::filesystem;

Transcripts pair(const std::vector<std::string>& words, const std::vector<std::string>& names, bool plain = false) {
  TranscriptSettings settings;
  settings.plain_words = plain;
  return pair_transcripts({"words.txt", words}, {"names.txt", names}, settings);
}

// "NAME: words" per transcript, for comparing.
std::vector<std::string> listed(const Transcripts& paired) {
  std::vector<std::string> out;
  for (const auto& t : paired.transcripts) out.push_back(t.name + ": " + t.words);
  return out;
}

// Both forms of WORDS pair with the same names; the lines of set-aside
// entries are skipped.
TEST(Transcripts, PairWithTheNamesInEitherForm) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> names;
    bool plain;
    std::vector<std::string> expected;
    std::uint64_t set_aside;
  };
  const std::vector<std::string> names = {"utt1", "spk1/utt3", "utt5"};
  const std::vector<Case> cases = {
      {"written with --ids: set-aside entries are their name alone",
       {"utt1 в ле+су ро+дилась", "utt2", "spk1/utt3 кто+-нибу+дь", "utt4", "utt5 ко мне"},
       names,
       false,
       {"utt1: в ле+су ро+дилась", "spk1/utt3: кто+-нибу+дь", "utt5: ко мне"},
       2},
      {"without --ids: set-aside entries are empty lines",
       {"в ле+су ро+дилась", "", "кто+-нибу+дь", "", "ко мне"},
       names,
       false,
       {"utt1: в ле+су ро+дилась", "spk1/utt3: кто+-нибу+дь", "utt5: ко мне"},
       2},
      {"plain words; white space of any width; blank lines after the last name",
       {"utt1\tв  ле+су ", "spk1/utt3 кто+-нибу+дь", "utt5 ма\\ма w25 2+2"},
       {"utt1", " spk1/utt3 ", "utt5", "", ""},
       true,
       {"utt1: в лесу", "spk1/utt3: кто-нибудь", "utt5: мама 25 2+2"},
       0},
      {"one word a line, without --ids: no line has two fields",
       {"да", "", "нет"},
       {"r1", "r2"},
       false,
       {"r1: да", "r2: нет"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto paired = pair(c.words, c.names, c.plain);
    EXPECT_EQ(paired.error, "");
    EXPECT_EQ(listed(paired), c.expected);
    EXPECT_EQ(paired.set_aside, c.set_aside);
  }
}

TEST(Transcripts, FilesThatDoNotPairOffAreRefused) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> names;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"u1 да", "u2", "u3 нет"}, {"u1"}, "names.txt holds 1 name for the 2 transcripts of words.txt"},
      {{"да", "", "нет"}, {"u1", "u2", "u3"}, "names.txt holds 3 names for the 2 transcripts of words.txt"},
      {{"u1 да", "u3 нет"}, {"u1", "u2"}, "words.txt, line 2 is the transcript of u3, but line 2 of names.txt names u2"},
      {{"u1 да", "u2", "u3 нет"},
       {"u1", "u2", "u3"},
       "words.txt, line 2: u2 has no words, but line 2 of names.txt names it"},
      // Written with --ids for another list of names.
      {{"u2 да", "u3 нет"}, {"u1", "u2"}, "words.txt, line 1 begins with u2, which line 2 of names.txt names, but its "
                                          "first name is u1"},
      {{"да", "нет"}, {"u1", "", "u2"}, "names.txt, line 2: an empty name"},
      {{"да", "нет"}, {"u1", "u1"}, "names.txt, line 2: the name u1 is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const auto paired = pair(c.words, c.names);
    EXPECT_EQ(paired.error, c.error);
    EXPECT_TRUE(paired.transcripts.empty() || !paired.error.empty());
  }
}

TEST(TranscriptFiles, LabNames) {
  struct Case {
    std::string name;
    std::string problem;  // empty: a safe name
  };
  const std::vector<Case> cases = {
      {"utt1", ""},
      {"spk1/utt2", ""},
      {"a.b/..c", ""},
      {"/corpus/utt1", "it is an absolute path"},
      {"../utt1", "it has the part \"..\""},
      {"spk1/../../utt1", "it has the part \"..\""},
      {"./utt1", "it has the part \".\""},
      {"spk1//utt1", "it has an empty part"},
      {"spk1/", "it has an empty part"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lab_name_problem(c.name).value_or(""), c.problem) << c.name;
  }
  EXPECT_EQ(lab_path("spk1/utt2"), "spk1/utt2.lab");
}

// Sorted as the C locale sorts the names, which is what Kaldi's validator
// checks: bytes, capitals before small letters, a prefix first.
TEST(TranscriptFiles, KaldiTextSortedByNameAsBytes) {
  const std::vector<Transcript> transcripts = {
      {"utt10", "б", 1}, {"utt1", "а", 2}, {"Utt2", "в", 3}, {"утт1", "г", 4}, {"utt1a", "д", 5}, {"spk1/u", "е", 6}};
  EXPECT_EQ(kaldi_text(transcripts), "Utt2 в\nspk1/u е\nutt1 а\nutt10 б\nutt1a д\nутт1 г\n");
  EXPECT_EQ(kaldi_name_problem("utt_1-ы").value_or(""), "");
  EXPECT_EQ(kaldi_name_problem("utt\x01").value_or(""), "it holds white space or a control character");
  EXPECT_EQ(kaldi_name_problem("u t").value_or(""), "it holds white space or a control character");
}

// The program on files written by hand as phonetize writes them.
class LexexportTranscripts : public ::testing::Test {
 protected:
  ProgramResult run(const std::vector<std::string>& args) { return run_program(LEXEXPORT_BIN, args, dir.path()); }
  std::string out(const std::string& name) { return read_file(dir / name); }
  bool exists(const std::string& name) { return fs::exists(dir / name); }
  // Every file below `folder`, as "path: contents".
  std::vector<std::string> files_below(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir / folder)) {
      if (entry.is_regular_file()) {
        found.push_back(fs::relative(entry.path(), dir / folder).string() + ": " + read_file(entry.path()));
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  ScratchDir dir;
};

// phonetize --text --ids names.txt --words words.txt on five prompts, two of
// them set aside.
const std::string kWordsWithIds =
    "utt1 в ле+су ро+дилась ё+лочка\n"
    "utt2\n"
    "spk1/utt3 в ты+сяча девятьсо+т пятьдеся+т шесто+м го+ду\n"
    "utt4\n"
    "spk2/utt5 ко мне\n";
const std::string kNames = "utt1\nspk1/utt3\nspk2/utt5\n";

TEST_F(LexexportTranscripts, LabFilesOnePerRecordingInNestedFolders) {
  write_file(dir / "words.txt", kWordsWithIds);
  write_file(dir / "names.txt", kNames);
  const auto result = run({"--encoding=utf-8", "--lab", "words.txt", "names.txt", "corpus/lab"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "lexexport: the words hold the stress mark \"+\", at which the aligner parts words: for the aligner give "
            "--plain-words here and with --mfa\n"
            "lexexport: words.txt: 3 transcripts, 2 set-aside entries skipped\n");
  EXPECT_EQ(files_below("corpus/lab"), (std::vector<std::string>{
                                           "spk1/utt3.lab: в ты+сяча девятьсо+т пятьдеся+т шесто+м го+ду\n",
                                           "spk2/utt5.lab: ко мне\n",
                                           "utt1.lab: в ле+су ро+дилась ё+лочка\n",
                                       }));

  // Without the marks, from the Windows-1251 files of a run without -e,
  // into the folder as it is: the files are replaced, others stay.
  write_file(dir / "corpus/lab/other.lab", "kept\n");
  write_file(dir / "words.cp1251", test_support::cp1251_of(kWordsWithIds));
  const auto plain = run({"--plain-words", "--lab", "words.cp1251", "names.txt", "corpus/lab"});
  EXPECT_EQ(plain.exit_status, 0);
  EXPECT_EQ(plain.errors, "lexexport: words.cp1251: 3 transcripts, 2 set-aside entries skipped\n");
  EXPECT_EQ(files_below("corpus/lab"), (std::vector<std::string>{
                                           "other.lab: kept\n",
                                           "spk1/utt3.lab: в тысяча девятьсот пятьдесят шестом году\n",
                                           "spk2/utt5.lab: ко мне\n",
                                           "utt1.lab: в лесу родилась ёлочка\n",
                                       }));
}

TEST_F(LexexportTranscripts, KaldiTextSortedByName) {
  // Without --ids: the lines of words pair with the names in turn.
  write_file(dir / "words.txt", "ма+ма мы+ла ра+му\n\nко мне\nв ле+су\n");
  write_file(dir / "names.txt", "s2-b\ns1-a\ns10-c\n");
  const auto result = run({"--encoding=utf-8", "--kaldi-text", "words.txt", "names.txt", "text"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors, "lexexport: words.txt: 3 transcripts, 1 set-aside entries skipped\n");
  EXPECT_EQ(out("text"), "s1-a ко мне\ns10-c в ле+су\ns2-b ма+ма мы+ла ра+му\n");
  ASSERT_EQ(run({"--encoding=utf-8", "--plain-words", "--kaldi-text", "words.txt", "names.txt", "text"}).exit_status,
            0);
  EXPECT_EQ(out("text"), "s1-a ко мне\ns10-c в лесу\ns2-b мама мыла раму\n");

  // "_" parts a word with --blank-words where the target holds blanks: in
  // the .lab files, not in Kaldi's text, whose lexicon keeps the "_" too.
  write_file(dir / "words.txt", "ну_и_что+\n\nко мне\nв_ле+су\n");
  const auto kept = run({"--encoding=utf-8", "--plain-words", "--blank-words", "--kaldi-text", "words.txt",
                         "names.txt", "text"});
  EXPECT_EQ(kept.exit_status, 0);
  EXPECT_EQ(kept.errors.substr(0, kept.errors.find('\n') + 1),
            "lexexport: --blank-words: Kaldi's text file splits lines at white space; \"_\" is kept\n");
  EXPECT_EQ(out("text"), "s1-a ко мне\ns10-c в_лесу\ns2-b ну_и_что\n");
  ASSERT_EQ(run({"--encoding=utf-8", "--plain-words", "--blank-words", "--lab", "words.txt", "names.txt", "lab"})
                .exit_status,
            0);
  EXPECT_EQ(out("lab/s10-c.lab"), "в лесу\n");
  EXPECT_EQ(out("lab/s2-b.lab"), "ну и что\n");
}

// Refused before anything is written: no file, no folder, the earlier
// outputs as they were.
TEST_F(LexexportTranscripts, RefusalsWriteNothing) {
  write_file(dir / "words.txt", kWordsWithIds);
  write_file(dir / "names.txt", kNames);
  write_file(dir / "short.txt", "utt1\nspk1/utt3\n");
  write_file(dir / "unsafe.txt", "utt1\n../utt3\nspk2/utt5\n");
  write_file(dir / "blank.txt", "utt1\nspk1/utt 3\nspk2/utt5\n");
  write_file(dir / "words2.txt", "да\nнет\nтак\n");
  write_file(dir / "text", "old\n");
  write_file(dir / "bad.txt", "\xFF\n");
  struct Case {
    std::vector<std::string> args;
    std::string errors;
    std::string output = "";
  };
  const std::vector<Case> cases = {
      {{"--lab", "--encoding=utf-8", "words.txt", "short.txt", "lab"},
       "lexexport: short.txt holds 2 names for the 3 transcripts of words.txt\n"},
      {{"--kaldi-text", "--encoding=utf-8", "words.txt", "short.txt", "text"},
       "lexexport: short.txt holds 2 names for the 3 transcripts of words.txt\n"},
      {{"--lab", "--encoding=utf-8", "words.txt", "unsafe.txt", "lab"},
       "lexexport: words.txt, line 3 is the transcript of spk1/utt3, but line 2 of unsafe.txt names ../utt3\n"},
      {{"--lab", "--encoding=utf-8", "words2.txt", "blank.txt", "lab"}, ""},  // a blank in a file name is allowed
      {{"--kaldi-text", "--encoding=utf-8", "words2.txt", "blank.txt", "text"},
       "lexexport: blank.txt, line 2: the name spk1/utt 3 cannot be a name of Kaldi's text file: it holds white "
       "space or a control character\n"},
      {{"--kaldi-text", "--encoding=utf-8", "bad.txt", "names.txt", "text"}, "", "Bad UTF-8 in bad.txt, line 1\n"},
      {{"--kaldi-text", "missing.txt", "names.txt", "text"},
       "lexexport: missing.txt: No such file or directory\n",
       "Can't open file missing.txt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 2]);
    const auto result = run(c.args);
    if (c.errors.empty() && c.output.empty()) {
      EXPECT_EQ(result.exit_status, 0) << result.errors;
      continue;
    }
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(result.output, c.output);
  }
  EXPECT_EQ(out("text"), "old\n");
  EXPECT_TRUE(exists("lab/spk1/utt 3.lab"));
  fs::remove_all(dir / "lab");

  // A name that is no safe path, where the transcripts name it too.
  write_file(dir / "words3.txt", "utt1 да\n../utt3 нет\nspk2/utt5 так\n");
  const auto unsafe = run({"--lab", "--encoding=utf-8", "words3.txt", "unsafe.txt", "lab"});
  EXPECT_EQ(unsafe.exit_status, 1);
  EXPECT_EQ(unsafe.errors,
            "lexexport: unsafe.txt, line 2: the name ../utt3 cannot be a file below lab: it has the part \"..\"\n");
  EXPECT_FALSE(exists("lab"));
  EXPECT_FALSE(exists("utt3.lab"));

  // A file in the way of a speaker's folder: the folders made are removed,
  // the .lab files written so far are not put in place.
  fs::create_directory(dir / "lab");
  write_file(dir / "lab/spk2", "in the way");
  const auto blocked = run({"--lab", "--encoding=utf-8", "words.txt", "names.txt", "lab"});
  EXPECT_EQ(blocked.exit_status, 1);
  EXPECT_EQ(blocked.output, "Can't create folder lab/spk2\n");
  EXPECT_EQ(files_below("lab"), std::vector<std::string>{"spk2: in the way"});
}

TEST_F(LexexportTranscripts, BadUsage) {
  write_file(dir / "words.txt", kWordsWithIds);
  write_file(dir / "names.txt", kNames);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string one_target = "one target at a time: --kaldi, --mfa, --sphinx, --lab or --kaldi-text";
  const std::vector<Case> cases = {
      {{"--lab", "words.txt", "names.txt"}, "--lab takes WORDS NAMES DIR"},
      {{"--kaldi-text", "words.txt", "text"}, "--kaldi-text takes WORDS NAMES FILE"},
      {{"--lab", "--kaldi-text", "words.txt", "names.txt", "out"}, one_target},
      {{"--kaldi", "--lab", "words.txt", "names.txt", "out"}, one_target},
      {{"--kaldi-text", "--mfa", "words.txt", "names.txt", "out"}, one_target},
      {{"--lab", "--phones=ascii", "words.txt", "names.txt", "out"},
       "--lab writes words: --phones, --phone-table and --keep-unknown-phones are for the lexicons"},
      {{"--kaldi-text", "--phone-table=t", "words.txt", "names.txt", "out"},
       "--kaldi-text writes words: --phones, --phone-table and --keep-unknown-phones are for the lexicons"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto result = run(c.args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, "lexexport: " + c.message + "\nTry 'lexexport --help'.\n");
  }
  EXPECT_FALSE(exists("out"));
  EXPECT_FALSE(exists("t"));
}

// The words of a line of Kaldi's text file, after the name.
std::set<std::string> text_words(const std::string& text) {
  std::set<std::string> words;
  for (const auto& line : lines_of(text)) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;  // the name
    while (fields >> word) words.insert(word);
  }
  return words;
}

std::set<std::string> lexicon_words(const std::string& lexicon) {
  std::set<std::string> words;
  for (const auto& line : lines_of(lexicon)) words.insert(line.substr(0, line.find(' ')));
  return words;
}

// A word lexicon in phonetize's format, made by hand: a word once per
// pronunciation, the alone form first, the forms it takes beside other
// words after it.  Exported with the transcripts of the same prompts, every
// word of the text file is a word of lexicon.txt, with or without the marks.
TEST_F(LexexportTranscripts, EveryWordOfTheTextIsInTheLexicon) {
  write_file(dir / "lexicon.txt",
             "в \t\tв \n"
             "ле+су \t\tл' и с у+ \n"
             "в \t\tф \n"
             "ле+су \t\tл' ь с у+ \n"
             "в \t\tв' \n"
             "лес \t\tл' э+ с \n"
             "лес \t\tл' э+ з \n"
             "был \t\tб ы+ л \n"
             "за+мок \t\tз а+ м ъ к \n"
             "замо+к \t\tз а м о+ к \n"
             "ма+ма \t\tм а+ м а \n"
             "ма\\\\ма \t\tм а+ м а \n"
             "sil\t[]\tsil\n");
  write_file(dir / "words.txt",
             "r1 в ле+су\nr2 лес был\nr3\nr4 в за+мок\nr5 в лес замо+к\nr6 ма+ма\n");
  write_file(dir / "names.txt", "r1\nr2\nr4\nr5\nr6\n");
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain words" : "marked words");
    std::vector<std::string> kaldi = {"--encoding=utf-8", "--kaldi", "lexicon.txt", "dict"};
    std::vector<std::string> text = {"--encoding=utf-8", "--kaldi-text", "words.txt", "names.txt", "text"};
    if (plain) {
      kaldi.insert(kaldi.begin(), "--plain-words");
      text.insert(text.begin(), "--plain-words");
    }
    ASSERT_EQ(run(kaldi).exit_status, 0);
    ASSERT_EQ(run(text).exit_status, 0);
    const auto missing = [&] {
      std::vector<std::string> words;
      const auto known = lexicon_words(out("dict/lexicon.txt"));
      for (const auto& word : text_words(out("text"))) {
        if (!known.contains(word)) words.push_back(word);
      }
      return words;
    }();
    EXPECT_EQ(missing, std::vector<std::string>{});
  }
  // The plain lexicon: a word once per pronunciation ("ле+су" with both of
  // its own), the words that became one ("за+мок", "замо+к") with both,
  // "ма+ма" and "ма\ма" once.
  EXPECT_EQ(out("dict/lexicon.txt"),
            "!SIL sil\n<UNK> spn\n"
            "в в\n"
            "лесу л' и с у+\n"
            "в ф\n"
            "лесу л' ь с у+\n"
            "в в'\n"
            "лес л' э+ с\n"
            "лес л' э+ з\n"
            "был б ы+ л\n"
            "замок з а+ м ъ к\n"
            "замок з а м о+ к\n"
            "мама м а+ м а\n");
  ASSERT_EQ(run({"--encoding=utf-8", "--plain-words", "--sphinx", "lexicon.txt", "ru.dic", "ru.phone"}).exit_status,
            0);
  EXPECT_NE(out("ru.dic").find("в V\nлесу LJ I S U1\nв(2) F\nлесу(2) LJ IX S U1\nв(3) VJ\n"), std::string::npos);
  EXPECT_NE(out("ru.dic").find("замок Z A1 M AX K\nзамок(2) Z A M O1 K\nмама M A1 M A\n"), std::string::npos);
}

// The same from phonetize: prompts of single words make a dictionary whose
// words are the prompts' words, which --plain-words makes the transcripts'.
TEST_F(LexexportTranscripts, PhonetizeSingleWordPromptsToKaldi) {
  write_file(dir / "prompts.txt", "r1 мама\nr2 ёлочка\nr3 вк\nr4 замок\nr5 ко\n");
  const auto phonetized =
      run_program(PHONETIZE_BIN, {"--text", "-e", "utf-8", "--ids", "names.txt", "--words", "words.txt",
                                  "prompts.txt", "dict.txt"},
                  dir.path());
  ASSERT_EQ(phonetized.exit_status, 0) << phonetized.errors;
  ASSERT_EQ(run({"--encoding=utf-8", "--plain-words", "--kaldi", "dict.txt", "dict"}).exit_status, 0);
  ASSERT_EQ(run({"--encoding=utf-8", "--plain-words", "--kaldi-text", "words.txt", "names.txt", "text"}).exit_status,
            0);
  ASSERT_EQ(run({"--encoding=utf-8", "--plain-words", "--lab", "words.txt", "names.txt", "lab"}).exit_status, 0);
  const auto known = lexicon_words(out("dict/lexicon.txt"));
  const auto names = lines_of(out("names.txt"));
  const auto text = lines_of(out("text"));
  ASSERT_EQ(text.size(), names.size());
  for (const auto& line : text) {
    const std::string name = line.substr(0, line.find(' '));
    const std::string words = line.substr(line.find(' ') + 1);
    EXPECT_TRUE(known.contains(words)) << line;
    // The .lab file holds the words of the same line.
    EXPECT_EQ(out("lab/" + name + ".lab"), words + "\n");
  }
}

// With KALDI_UTILS set to Kaldi's egs/wsj/s5/utils, Kaldi's check of a data
// folder passes on the text file, beside the utt2spk and spk2utt of its
// names.  (--non-print: the script looks for a locale named "C.UTF-8", which
// systems may list as "C.utf8", and checks printability in the C locale
// without it.)
TEST_F(LexexportTranscripts, KaldiTextPassesTheDataFolderCheck) {
  const char* utils = std::getenv("KALDI_UTILS");
  if (utils == nullptr || !fs::is_regular_file(fs::path(utils) / "validate_data_dir.sh")) {
    GTEST_SKIP() << "set KALDI_UTILS to Kaldi's egs/wsj/s5/utils";
  }
  fs::create_directory_symlink(fs::absolute(utils), dir / "utils");
  write_file(dir / "words.txt", "spk2/b2 ко мне\nspk1/a10 в ле+су\nspk1/a1\nspk1/a2 ё+лочка ро+дилась\n");
  write_file(dir / "names.txt", "spk2/b2\nspk1/a10\nspk1/a2\n");
  fs::create_directories(dir / "data/train");
  for (const bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain words" : "marked words");
    std::vector<std::string> args = {"--encoding=utf-8", "--kaldi-text", "words.txt", "names.txt", "data/train/text"};
    if (plain) args.insert(args.begin(), "--plain-words");
    ASSERT_EQ(run(args).exit_status, 0);
    std::string utt2spk, spk2utt, speaker;
    for (const auto& line : lines_of(out("data/train/text"))) {
      const std::string name = line.substr(0, line.find(' '));
      const std::string of = name.substr(0, name.find('/'));
      utt2spk += name + " " + of + "\n";
      if (of != speaker) spk2utt += (speaker.empty() ? "" : "\n") + of;
      spk2utt += " " + name;
      speaker = of;
    }
    write_file(dir / "data/train/utt2spk", utt2spk);
    write_file(dir / "data/train/spk2utt", spk2utt + "\n");
    const auto check = run_program("/bin/bash", {"utils/validate_data_dir.sh", "--no-feats", "--no-wav", "--non-print",
                                                 "data/train"},
                                   dir.path());
    EXPECT_EQ(check.exit_status, 0) << check.output << check.errors;
    EXPECT_NE(check.output.find("Successfully validated data-directory data/train"), std::string::npos)
        << check.output;
  }
}

// The README's example of transcripts, command by command.
TEST_F(LexexportTranscripts, TheReadmeExample) {
  write_file(dir / "prompts.txt", "spk1/utt1 В лесу родилась ёлочка.\nspk1/utt2 вк, вк\nspk2/utt3 Ко мне!\n");
  ASSERT_EQ(run_program(PHONETIZE_BIN, {"--text", "-e", "utf-8", "--ids", "names.txt", "--words", "words.txt",
                                        "prompts.txt", "dict.txt"},
                        dir.path())
                .exit_status,
            0);
  EXPECT_EQ(out("words.txt"), "spk1/utt1 в ле+су ро+дилась ё+лочка\nspk1/utt2\nspk2/utt3 ко мне\n");
  const auto lab = run({"--encoding=utf-8", "--plain-words", "--lab", "words.txt", "names.txt", "corpus"});
  EXPECT_EQ(lab.exit_status, 0);
  EXPECT_EQ(lab.errors, "lexexport: words.txt: 2 transcripts, 1 set-aside entries skipped\n");
  EXPECT_EQ(out("corpus/spk1/utt1.lab"), "в лесу родилась ёлочка\n");
  fs::create_directories(dir / "data/train");
  const auto text =
      run({"--encoding=utf-8", "--plain-words", "--kaldi-text", "words.txt", "names.txt", "data/train/text"});
  EXPECT_EQ(text.exit_status, 0);
  EXPECT_EQ(text.errors, lab.errors);
  EXPECT_EQ(out("data/train/text"), "spk1/utt1 в лесу родилась ёлочка\nspk2/utt3 ко мне\n");
}

}  // namespace
}  // namespace lexexport
