// phonetize --text on running text at the command line: whole lines read,
// pauses kept out of the phones and between the phrases, the words as read
// (--words, with and without --ids), the reasons of the set-aside entries
// and their count, the Latin lexicon, and the notation's runs untouched.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

const std::string kPhonetize = PHONETIZE_BIN;
const std::filesystem::path kSamples = SAMPLES_DIR;

ProgramResult phonetize(const ScratchDir& dir, const std::vector<std::string>& args) {
  return run_program(kPhonetize, args, dir.path());
}

// The dictionary lines of a dictionary, without its closing line.
std::vector<std::string> entries_of(const std::string& dictionary) {
  std::vector<std::string> lines = lines_of(dictionary);
  if (!lines.empty() && lines.back() == "sil\t[]\tsil") lines.pop_back();
  return lines;
}

struct TextCase {
  std::string line;   // UTF-8 running text
  std::string words;  // its line of --words
  std::string phones;
};

// Lines of plain words and punctuation: what they read is the rules' own.
const TextCase kTextCases[] = {
    // A leading dialogue dash, a comma and a full stop are no phones.
    {"— Нет, не так.", "нет не так", "н' э+ т н' и т а+ к "},
    // Everything after the first full stop is read too.
    {"Аппетит приходит... и уходит.", "а+ппетит при+ходит и у+ходит",
     "а+ п' ь т' ь т п р' и+ х ъ д' ь т и у+ х ъ д' ь т "},
    // The pause keeps the final devoicing of "брат"; without it "з" voices it.
    {"брат, зайди", "брат за+йди", "б р а+ т з а+ й' д' и "},
    {"брат зайди", "брат за+йди", "б р а+ д з а+ й' д' и "},
    // A stress as written stays; a word of one vowel takes no mark.
    {"«Любо+вь», сказа+л он.", "любо+вь сказа+л он", "л' у б о+ ф с к а з а+ л о+ н "},
    // Quotes of the ASCII kind are punctuation, not the long-soft mark.
    {"Скажи \"нет\".", "ска+жи нет", "с к а+ ж ы н' э+ т "},
    // A hyphen inside a word stays; the non-breaking hyphen is one too, the
    // figure dash between words a pause.
    {"кто-нибудь по‑моему", "кто+-нибудь по+-моему", "к т о+ н' ь б у т' п о+ м ъ й' ь м у "},
    {"Москва ‒ столица", "мо+сква сто+лица", "м о+ с к в а с т о+ л' ь ц а "},
};

TEST(TextOption, RunningTextIsReadWholeWithoutPunctuationInThePhones) {
  ScratchDir dir;
  std::string list;
  for (const TextCase& c : kTextCases) list += c.line + "\n";
  write_file(dir / "text.txt", list);
  const ProgramResult run = phonetize(dir, {"--text", "-e", "utf-8", "--words", "words.txt", "text.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  const std::vector<std::string> entries = entries_of(read_file(dir / "out.dic"));
  const std::vector<std::string> words = lines_of(read_file(dir / "words.txt"));
  ASSERT_EQ(entries.size(), std::size(kTextCases));
  ASSERT_EQ(words.size(), std::size(kTextCases));
  for (std::size_t i = 0; i < std::size(kTextCases); ++i) {
    const TextCase& c = kTextCases[i];
    EXPECT_EQ(words[i], c.words) << c.line;
    // The dictionary's word is the line as written.
    const std::string& entry = entries[i];
    EXPECT_EQ(entry.substr(entry.find('\t') + (entry.find("\t\t") != std::string::npos ? 2 : 1)), c.phones)
        << c.line;
    std::string escaped = c.line;
    for (std::size_t at = 0; (at = escaped.find(' ', at)) != std::string::npos;) escaped.replace(at, 1, "\\040");
    EXPECT_EQ(entry.substr(0, entry.find(" \t")), escaped);
  }
  EXPECT_EQ(read_file(dir / "st.txt"), "");
  EXPECT_NE(run.errors.find("phonetize: set aside: 0\n"), std::string::npos) << run.errors;
}

// Windows-1251 running text reads the same.
TEST(TextOption, Windows1251TextReadsAsItsUtf8Twin) {
  ScratchDir dir;
  write_file(dir / "text.txt", "Брат, зайди.\n"_cp);
  const ProgramResult run = phonetize(dir, {"--text", "--words", "words.txt", "text.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(read_file(dir / "out.dic"), "Брат,\\040зайди. \tб р а+ т з а+ й' д' и \nsil\t[]\tsil\n"_cp);
  EXPECT_EQ(read_file(dir / "words.txt"), "брат за+йди\n"_cp);
}

TEST(TextOption, SetAsideEntriesSayWhyAndAreCounted) {
  ScratchDir dir;
  write_file(dir / "text.txt",
             "вк, вк\n"
             "Добрый день!\n"
             "...\n"
             "\n"
             "Улыбка 😀 и всё.\n");
  const ProgramResult run = phonetize(dir, {"--text", "-e", "utf-8", "--words", "words.txt", "text.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(read_file(dir / "st.txt"),
            "вк, вк\tno vowel\n"
            "...\tno phones\n"
            "Улыбка 😀 и всё.\tcharacter outside Windows-1251: 😀\n");
  // One line for every entry of the list, an empty one when set aside; the
  // empty line of the list is no entry.
  EXPECT_EQ(read_file(dir / "words.txt"), "\nдо+брый день\n\n\n");
  EXPECT_NE(run.errors.find("phonetize: set aside: 3 (no vowel: 1, no phones: 1, "
                            "character outside Windows-1251: 1)\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(entries_of(read_file(dir / "out.dic")).size(), 1u);
}

TEST(TextOption, PromptsGiveTheirNamesToTheWords) {
  ScratchDir dir;
  write_file(dir / "prompts.txt",
             "rec1 Нет, не так.\n"
             "rec2 вк\n"
             "rec3\n"
             "\n"
             "rec4 Брат, зайди.\n");
  const ProgramResult run = phonetize(
      dir, {"--text", "-e", "utf-8", "--ids", "names.txt", "--words", "words.txt", "prompts.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(read_file(dir / "words.txt"), "rec1 нет не так\nrec2\nrec3\nrec4 брат за+йди\n");
  EXPECT_EQ(read_file(dir / "names.txt"), "rec1\nrec4\n");
  EXPECT_EQ(read_file(dir / "st.txt"), "rec2 вк\tno vowel\nrec3\tno phones\n");
}

// --words on the notation: the words as marked, and the reasons in st.txt;
// the dictionary is the one of a run without it.
TEST(TextOption, WordsOfTheNotationLeaveTheDictionaryAlone) {
  ScratchDir dir;
  // A word of one vowel loses its mark, the phrase stress is a stress.
  write_file(dir / "list.txt", "Любо+вь_и_голуби,\nмолоко\nвк\nза+мок_у_мо+ря\nёлка\nко+т\nв_лесу\\_тёмном\n"_cp);
  ASSERT_EQ(phonetize(dir, {"list.txt", "plain.dic"}).exit_status, 0);
  const std::string plain_set_aside = read_file(dir / "st.txt");
  std::filesystem::remove(dir / "st.txt");
  const ProgramResult run = phonetize(dir, {"--words", "words.txt", "list.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(read_file(dir / "out.dic"), read_file(dir / "plain.dic"));
  EXPECT_EQ(plain_set_aside, "вк\nза+мок_у_мо+ря\n"_cp);
  EXPECT_EQ(read_file(dir / "st.txt"), "вк\tno vowel\nза+мок_у_мо+ря\tseveral stresses\n"_cp);
  EXPECT_EQ(read_file(dir / "words.txt"), "любо+вь и го+луби\nмо+локо\n\n\nё+лка\nкот\nв лесу+ тё+мном\n"_cp);
  // No summary of set-aside entries without --text.
  EXPECT_EQ(run.errors.find("set aside:"), std::string::npos) << run.errors;
}

// A line of running text is one entry however long; the notation's lines
// are still cut into pieces of 499 characters.
TEST(TextOption, ALongLineIsNotCut) {
  ScratchDir dir;
  std::string line;
  std::string words;
  for (int i = 0; i < 60; ++i) {
    line += "Мама мыла раму, ";
    words += std::string(words.empty() ? "" : " ") + "ма+ма мы+ла ра+му";
  }
  line += "конец.";
  words += " ко+нец";
  ASSERT_GT(line.size(), 1000u);
  write_file(dir / "text.txt", line + "\n");
  const ProgramResult run = phonetize(dir, {"--text", "-e", "utf-8", "--words", "words.txt", "text.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(entries_of(read_file(dir / "out.dic")).size(), 1u);
  EXPECT_EQ(read_file(dir / "words.txt"), words + "\n");
  EXPECT_EQ(run.errors.find("cut"), std::string::npos) << run.errors;

  const ProgramResult notation = phonetize(dir, {"-e", "utf-8", "--phrases", "text.txt", "notation.dic"});
  ASSERT_EQ(notation.exit_status, 0) << notation.output << notation.errors;
  EXPECT_GT(entries_of(read_file(dir / "notation.dic")).size(), 1u);
}

TEST(TextOption, TheTypographicCharactersOutsideWindows1251ReadAsTheirTwins) {
  ScratchDir dir;
  // U+2010 and U+2011 are hyphens, U+2015 a dash.
  write_file(dir / "text.txt", "северо‐запад ― юго‑восток\n");
  const ProgramResult run = phonetize(dir, {"--text", "-e", "utf-8", "--words", "words.txt", "text.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(read_file(dir / "words.txt"), "се+веро-запад ю+го-восток\n");
  EXPECT_EQ(read_file(dir / "st.txt"), "");
}

TEST(TextOption, ALatinWordIsSetAsideOrReadByTheLatinLexicon) {
  ScratchDir dir;
  write_file(dir / "text.txt", "Откро+й Windows, пожа+луйста.\n");
  write_file(dir / "latin.txt", "Windows\tви+ндоус\nnot two fields\n");
  const ProgramResult without = phonetize(dir, {"--text", "-e", "utf-8", "--words", "w1.txt", "text.txt", "1.dic"});
  ASSERT_EQ(without.exit_status, 0) << without.output << without.errors;
  EXPECT_EQ(read_file(dir / "st.txt"), "Откро+й Windows, пожа+луйста.\tLatin word: Windows\n");
  EXPECT_EQ(read_file(dir / "w1.txt"), "\n");
  EXPECT_NE(without.errors.find("phonetize: set aside: 1 (Latin word: 1)\n"), std::string::npos) << without.errors;

  std::filesystem::remove(dir / "st.txt");
  const ProgramResult with = phonetize(
      dir, {"--text", "-e", "utf-8", "--latin-lexicon", "latin.txt", "--words", "w2.txt", "text.txt", "2.dic"});
  ASSERT_EQ(with.exit_status, 0) << with.output << with.errors;
  EXPECT_EQ(read_file(dir / "st.txt"), "");
  EXPECT_EQ(read_file(dir / "w2.txt"), "откро+й ви+ндоус пожа+луйста\n");
}

TEST(TextOption, TheLatinLexiconSaysWhatItHolds) {
  ScratchDir dir;
  write_file(dir / "text.txt", "Добрый день.\n");
  write_file(dir / "latin.txt", "Windows\tви+ндоус\nnot two fields\nLinux\tли+накс\n");
  const ProgramResult run =
      phonetize(dir, {"--text", "-e", "utf-8", "--latin-lexicon", "latin.txt", "text.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_NE(run.errors.find("phonetize: latin.txt: spellings: 2; lines skipped, not two fields: 1 (the first: line 2)\n"),
            std::string::npos)
      << run.errors;
}

// Refused before anything is written.
TEST(TextOption, RunsThatCannotBeDoneWriteNothing) {
  struct Refusal {
    std::vector<std::string> args;
    std::string output;  // standard output, after which the run ends
  };
  const Refusal refusals[] = {
      {{"--text", "--latin-lexicon", "missing.txt", "text.txt", "out.dic"}, "Can't open file missing.txt\n"},
      {{"--words", "words.txt", "text.txt"}, "Translate\nNo parameters!\n"},
      {{"--words", "words.txt"}, "Translate\nNo parameters!\n"},
      {{"--latin-lexicon", "latin.txt", "text.txt", "out.dic"}, ""},
  };
  for (const Refusal& refusal : refusals) {
    ScratchDir dir;
    write_file(dir / "text.txt", "Добрый день.\n"_cp);
    write_file(dir / "latin.txt", "Windows\tви+ндоус\n"_cp);
    const ProgramResult run = phonetize(dir, refusal.args);
    EXPECT_EQ(run.exit_status, 1) << refusal.args[0];
    EXPECT_EQ(run.output, refusal.output) << refusal.args[0];
    for (const char* written : {"out.dic", "st.txt", "words.txt"}) {
      EXPECT_FALSE(std::filesystem::exists(dir / written)) << written << " after " << refusal.args[0];
    }
  }
  ScratchDir dir;
  write_file(dir / "text.txt", "Добрый день.\n"_cp);
  const ProgramResult missing = phonetize(dir, {"--text", "--latin-lexicon", "missing.txt", "text.txt", "out.dic"});
  EXPECT_EQ(missing.errors, "phonetize: missing.txt: No such file or directory\n");
  const ProgramResult alone = phonetize(dir, {"--latin-lexicon", "latin.txt", "text.txt", "out.dic"});
  EXPECT_NE(alone.errors.find("--latin-lexicon needs --text"), std::string::npos) << alone.errors;
}

// Without --text and --words the sample list gives what it always gave;
// with --words the dictionary is the same and every entry has its line.
TEST(TextOption, TheSampleListIsUntouchedByTheWords) {
  ScratchDir dir;
  std::filesystem::copy_file(kSamples / "words.txt", dir / "words.txt");
  ASSERT_EQ(phonetize(dir, {"words.txt", "plain.dic"}).exit_status, 0);
  const std::string plain_set_aside = read_file(dir / "st.txt");
  std::filesystem::remove(dir / "st.txt");
  ASSERT_EQ(phonetize(dir, {"--words", "spoken.txt", "words.txt", "out.dic"}).exit_status, 0);
  EXPECT_EQ(read_file(dir / "out.dic"), read_file(dir / "plain.dic"));
  std::size_t entries = 0;
  for (const std::string& line : lines_of(read_file(dir / "words.txt"))) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++entries;
  }
  EXPECT_EQ(lines_of(read_file(dir / "spoken.txt")).size(), entries);
  // The same entries set aside, each now with its reason.
  std::string without_reasons;
  for (const std::string& line : lines_of(read_file(dir / "st.txt"))) {
    without_reasons += line.substr(0, line.rfind('\t')) + "\n";
  }
  EXPECT_EQ(without_reasons, plain_set_aside);
}

// A number with a hyphen that has no reading is read as written and counted
// after the set-aside entries; the forms that read are not counted, and
// neither is a set-aside entry's.
TEST(TextOption, NumberFormsReadAsWrittenAreCounted) {
  ScratchDir dir;
  write_file(dir / "text.txt",
             "С 1-го мая по 5-ка дней.\n"
             "Его 1500-летие и 30-летие.\n"
             "В 90-х годах.\n"
             "вк 5-ка\n");
  const ProgramResult run = phonetize(dir, {"--text", "-e", "utf-8", "--words", "words.txt", "text.txt", "out.dic"});
  ASSERT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(read_file(dir / "words.txt"),
            "с пе+рвого ма+я по пя+та дней\n"
            "е+го ты+сяча пятьсо+т ле+тие и тридцатиле+тие\n"
            "в девяно+стых го+дах\n"
            "\n");
  EXPECT_NE(run.errors.find("phonetize: set aside: 1 (no vowel: 1); number forms read as written: 2\n"),
            std::string::npos)
      << run.errors;
  // Without them the summary says nothing of number forms.
  write_file(dir / "text.txt", "В 90-х годах.\n");
  const ProgramResult plain = phonetize(dir, {"--text", "-e", "utf-8", "text.txt", "out.dic"});
  EXPECT_NE(plain.errors.find("phonetize: set aside: 0\n"), std::string::npos) << plain.errors;
}

}  // namespace
