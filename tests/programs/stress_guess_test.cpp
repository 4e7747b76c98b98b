// phonetize --restore-yo and --stress-guess at the command line: which words
// take their stress from the lexicon, with "ё" restored, from the guess, and
// from the first-vowel rule, and what the report of guessed stress says.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "phonetize/transcriber.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// "несет" has two spellings with "ё" in the lexicon; "лесник" is stressed
// after the stem in every form that shares it; every "зазубри..." on "у".
const std::string kLexicon =
    "ма+ма\nза+мок\nзамо+к\nё+лка\nвсе+\nвсё+\nмё+д\nнесё+т\nнёсе+т\nлесники+\nлеснико+в\n"
    "рука+\nрека+\nзазу+брил\nзазу+брила\nко+мната\nка+рта\n"_cp.data();

struct Case {
  std::string_view entry;
  std::string_view as_marked;  // what the rules read
  std::string_view guessed;    // its line of the report, if it is guessed
};

const Case kCases[] = {
    {"мама"_cp, "ма+ма"_cp, ""},                           // a known form
    {"замок"_cp, "за+мок"_cp, "замок\tfirst vowel"_cp},     // ambiguous, and no rule applies
    {"елка"_cp, "ё+лка"_cp, ""},                           // known only with "ё"
    {"Елка"_cp, "Ё+лка"_cp, ""},
    {"мед"_cp, "мёд"_cp, ""},                              // one vowel, but its "ё" matters
    {"все"_cp, "все"_cp, ""},                              // held as written: never changed
    {"несет"_cp, "несе+т"_cp, "несет\tending сет"_cp},      // two "ё" spellings: left alone, then guessed
    {"лесника"_cp, "лесника+"_cp, "лесника\tending ка"_cp},  // the stem's relatives are stressed after it
    {"зазубрился"_cp, "зазу+брился"_cp, "зазубрился\tstem зазу+брил"_cp},
    {"эхо"_cp, "э+хо"_cp, "эхо\tfirst vowel"_cp},           // no ending of the lexicon
    {"ЛЕСНИКА"_cp, "ЛЕСНИКА"_cp, ""},                      // capitals: spelled out, never guessed
    {"лесника2"_cp, "лесника2"_cp, ""},                    // a digit: never guessed
};

constexpr std::string_view kSummary =
    "phonetize: 12 entries, 5 with guessed stress; guessed words: 5, ambiguous in the lexicon: 1; entries set "
    "aside for characters without a Windows-1251 form: 0; words stressed from the lexicon: 4 (ё restored: 3, "
    "ё ambiguous: 1); guessed words by their stem: 1, by their ending: 2, by the first-vowel rule: 2\n";

std::string word_list() {
  std::string list;
  for (const Case& c : kCases) (list += c.entry) += '\n';
  return list;
}

// The dictionary of the entries as written, with the phones of their marked
// forms.
std::string expected_dictionary() {
  std::string dictionary;
  phonetize::Transcriber transcriber;
  for (const Case& c : kCases) {
    phonetize::Transcription t = transcriber.transcribe(c.as_marked);
    t.entry = c.entry;
    phonetize::Transcriber::append_dictionary_line(t, dictionary);
  }
  return dictionary + std::string(phonetize::kDictionaryEnd);
}

std::string expected_report() {
  std::string report;
  for (const Case& c : kCases) {
    if (!c.guessed.empty()) (report += c.guessed) += '\n';
  }
  return report;
}

std::string errors_after_lexicon_line(const std::string& errors) { return errors.substr(errors.find('\n') + 1); }

TEST(StressGuessCli, EachWordTakesItsStressFromTheLexiconTheGuessOrTheFirstVowel) {
  ScratchDir dir;
  write_file(dir / "lexicon.txt", kLexicon);
  write_file(dir / "in.txt", word_list());
  const auto result = run_program(PHONETIZE_BIN,
                                  {"--stress-lexicon", "lexicon.txt", "--restore-yo", "--stress-guess", "--guessed",
                                   "guessed.txt", "in.txt", "out.dic"},
                                  dir.path());
  ASSERT_EQ(result.exit_status, 0) << result.output << result.errors;
  EXPECT_EQ(read_file(dir / "out.dic"), expected_dictionary());
  EXPECT_EQ(read_file(dir / "guessed.txt"), expected_report());
  EXPECT_EQ(errors_after_lexicon_line(result.errors), kSummary);

  // In UTF-8 the report, with its related forms and endings, is UTF-8.
  write_file(dir / "lexicon.txt", encoding::utf8_of_cp1251(kLexicon));
  write_file(dir / "in.txt", encoding::utf8_of_cp1251(word_list()));
  const auto utf8 = run_program(PHONETIZE_BIN,
                                {"-e", "utf-8", "--stress-lexicon", "lexicon.txt", "--restore-yo", "--stress-guess",
                                 "--guessed", "guessed.txt", "in.txt", "out.dic"},
                                dir.path());
  ASSERT_EQ(utf8.exit_status, 0) << utf8.output << utf8.errors;
  EXPECT_EQ(read_file(dir / "guessed.txt"), encoding::utf8_of_cp1251(expected_report()));
  EXPECT_EQ(read_file(dir / "out.dic"), encoding::utf8_of_cp1251(expected_dictionary()));
}

TEST(StressGuessCli, WithoutTheGuessTheReportListsWordsOnly) {
  ScratchDir dir;
  write_file(dir / "lexicon.txt", kLexicon);
  write_file(dir / "in.txt", "елка\nлесника\nзамок\n"_cp.data());
  const auto result = run_program(
      PHONETIZE_BIN, {"--stress-lexicon", "lexicon.txt", "--restore-yo", "--guessed", "guessed.txt", "in.txt", "out.dic"},
      dir.path());
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(read_file(dir / "guessed.txt"), "лесника\nзамок\n"_cp);
  EXPECT_NE(read_file(dir / "out.dic").find("й' о+ л к а"_cp), std::string::npos);
}

// A lexicon with counts: its homographs take their frequent reading by
// default, and the report says so; with --text it shows the stressed form
// of each word, its reason and its evidence in columns of their own.
TEST(StressGuessCli, CountsChooseTheReadingOfAHomographAndTheReportShowsIt) {
  ScratchDir dir;
  write_file(dir / "lexicon.txt", kLexicon + "до+ма\t40\nдома+\t9\nту+да\t1\nтуда+\t300\n"_cp.data());
  write_file(dir / "in.txt", "замок\nдома\nэхо\nлесника\n"_cp.data());
  const std::vector<std::string> guess = {"--stress-lexicon", "lexicon.txt", "--stress-guess", "--guessed",
                                          "guessed.txt"};
  const auto run = [&](std::vector<std::string> options) {
    options.insert(options.begin(), guess.begin(), guess.end());
    options.insert(options.end(), {"in.txt", "out.dic"});
    return run_program(PHONETIZE_BIN, options, dir.path());
  };
  // Without --text the report keeps its columns.
  const auto words = run({});
  ASSERT_EQ(words.exit_status, 0) << words.errors;
  EXPECT_EQ(read_file(dir / "guessed.txt"),
            "замок\tfirst vowel\nдома\tfrequent 40 of 49\nэхо\tfirst vowel\nлесника\tending ка\n"_cp);
  EXPECT_NE(words.errors.find(": forms: 18, with two stresses: 3 (with counts: 2)\n"), std::string::npos)
      << words.errors;
  EXPECT_TRUE(words.errors.ends_with(
      "by the first-vowel rule: 2; homographs by their counts: 1, by a context rule: 0\n"))
      << words.errors;

  write_file(dir / "in.txt", "Замок дома, а эхо туда.\nЛесника дома нет!\n"_cp.data());
  const auto text = run({"--text"});
  ASSERT_EQ(text.exit_status, 0) << text.errors;
  EXPECT_EQ(read_file(dir / "guessed.txt"),
            "замок\tза+мок\tfirst vowel\t\nдома\tдо+ма\tfrequent\t40 of 49\nэхо\tэ+хо\tfirst vowel\t\n"
            "туда\tтуда+\tfrequent\t300 of 301\nлесника\tлесника+\tending\tка\n"_cp);

  // The first-vowel rule and the guess on request.
  EXPECT_EQ(run({"--text", "--stress-ambiguous=first-vowel"}).exit_status, 0);
  EXPECT_EQ(read_file(dir / "guessed.txt").find("frequent"), std::string::npos);
  std::filesystem::remove(dir / "out.dic");
  const auto refused = run({"--stress-ambiguous=often"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.errors,
            "phonetize: unknown --stress-ambiguous value 'often' (frequent, first-vowel or guess)\n"
            "Try 'phonetize --help'.\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dic"));

  // Asked for on a lexicon without counts: said, and left to the guess.
  write_file(dir / "lexicon.txt", kLexicon);
  const auto uncounted = run({"--stress-ambiguous=frequent"});
  ASSERT_EQ(uncounted.exit_status, 0);
  EXPECT_NE(uncounted.errors.find("phonetize: the stress lexicon carries no counts: --stress-ambiguous=frequent leaves "
                                  "the words it lists with two stresses to the stress guess\n"),
            std::string::npos)
      << uncounted.errors;
}

// --guess-yo: a word no spelling of the lexicon holds takes the "ё" of the
// forms sharing its stem, and the report lists it with the form it went by.
TEST(StressGuessCli, GuessedYoIsListedWithTheRelatedForm) {
  ScratchDir dir;
  write_file(dir / "lexicon.txt", kLexicon + "звездолё+тчик\nзвездолё+тчиками\n"_cp.data());
  write_file(dir / "in.txt", "звездолетчикамии\nелка\n"_cp.data());
  const auto run = [&](std::vector<std::string> options) {
    options.insert(options.begin(), {"--stress-lexicon", "lexicon.txt", "--guessed", "guessed.txt"});
    options.insert(options.end(), {"in.txt", "out.dic"});
    return run_program(PHONETIZE_BIN, options, dir.path());
  };
  const auto without = run({"--restore-yo"});
  ASSERT_EQ(without.exit_status, 0) << without.errors;
  EXPECT_EQ(read_file(dir / "guessed.txt"), "звездолетчикамии\n"_cp);

  const auto with = run({"--guess-yo", "--stress-guess"});
  ASSERT_EQ(with.exit_status, 0) << with.errors;
  EXPECT_EQ(read_file(dir / "guessed.txt"), "звездолетчикамии\tyo звездолётчиками\n"_cp);
  phonetize::Transcriber transcriber;
  EXPECT_EQ(read_file(dir / "out.dic").substr(0, read_file(dir / "out.dic").find('\n') + 1),
            [&] {
              phonetize::Transcription t = transcriber.transcribe("звездолё+тчикамии"_cp);
              t.entry = "звездолетчикамии"_cp;
              std::string line;
              phonetize::Transcriber::append_dictionary_line(t, line);
              return line;
            }());
  EXPECT_TRUE(with.errors.ends_with("; ё guessed from related forms: 1\n")) << with.errors;

  write_file(dir / "in.txt", "Звездолетчикамии нет.\n"_cp.data());
  ASSERT_EQ(run({"--guess-yo", "--stress-guess", "--text"}).exit_status, 0);
  EXPECT_EQ(read_file(dir / "guessed.txt"), "звездолетчикамии\tзвездолё+тчикамии\tyo\tзвездолётчиками\n"_cp);
}

TEST(StressGuessCli, RefusedWithoutALexicon) {
  ScratchDir dir;
  write_file(dir / "in.txt", "мама\n"_cp.data());
  for (const std::string option : {"--restore-yo", "--guess-yo", "--stress-guess", "--stress-ambiguous"}) {
    const std::vector<std::string> args = option == "--stress-ambiguous"
                                              ? std::vector<std::string>{option, "guess", "in.txt", "out.dic"}
                                              : std::vector<std::string>{option, "in.txt", "out.dic"};
    const auto result = run_program(PHONETIZE_BIN, args, dir.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.errors, "phonetize: " + option + " needs --stress-lexicon\nTry 'phonetize --help'.\n");
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dic"));
  }
}

// With the lexicon built from the installed dictionaries, their unmarked
// forms come out with the dictionaries' stress: the same phones as the
// forms marked by hand, except the forms with two stresses.
TEST(StressGuessCli, TheInstalledDictionariesFormsComeOutWithTheirStress) {
  if (!std::filesystem::exists("/usr/share/dictd/mueller7accent.dict.dz") ||
      !std::filesystem::exists("/usr/share/festival/voices/russian/msu_ru_nsh_clunits/dict/msu_ru_nsh_dict.scm")) {
    GTEST_SKIP() << "mueller7accent-dict or festvox-ru is not installed";
  }
  ScratchDir dir;
  ASSERT_EQ(run_program(STRESSLEX_BIN, {"build", "lexicon.txt"}, dir.path()).exit_status, 0);
  std::map<std::string, std::vector<std::string>> stresses;
  std::istringstream lexicon(read_file(dir / "lexicon.txt"));
  for (std::string line; std::getline(lexicon, line);) {
    line.resize(std::min(line.size(), line.find('\t')));
    std::string unmarked = line;
    std::erase(unmarked, '+');
    stresses[unmarked].push_back(line);
  }
  std::string marked, unmarked;
  for (const auto& [form, marks] : stresses) {
    if (marks.size() != 1) continue;
    (marked += marks.front()) += '\n';
    (unmarked += form) += '\n';
  }
  write_file(dir / "marked.txt", marked);
  write_file(dir / "unmarked.txt", unmarked);
  ASSERT_EQ(run_program(PHONETIZE_BIN, {"marked.txt", "marked.dic"}, dir.path()).exit_status, 0);
  const auto result = run_program(
      PHONETIZE_BIN, {"--stress-lexicon", "lexicon.txt", "--restore-yo", "--stress-guess", "unmarked.txt", "unmarked.dic"},
      dir.path());
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  // The phones of each line: what follows the tabs (one or two, by the
  // length of the word).
  auto phones = [](const std::string& dictionary) {
    std::vector<std::string> rows;
    std::istringstream in(dictionary);
    for (std::string line; std::getline(in, line);) rows.push_back(line.substr(line.rfind('\t') + 1));
    return rows;
  };
  const auto expected = phones(read_file(dir / "marked.dic"));
  const auto got = phones(read_file(dir / "unmarked.dic"));
  ASSERT_EQ(got.size(), expected.size());
  std::size_t differences = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != expected[i] && ++differences <= 5) ADD_FAILURE() << "line " << i + 1 << ": " << got[i];
  }
  EXPECT_EQ(differences, 0u);
}

}  // namespace
