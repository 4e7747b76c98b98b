// stresslex: reading the two stress dictionaries, the "ё" rule of the merge,
// and the program at its command line.
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "stresslex/festival_lexicon.h"
#include "stresslex/lexicon_builder.h"
#include "stresslex/mueller_dictionary.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;
using stresslex::SourceForms;
using stresslex::StressedForm;

// The program repeats these paths in its messages, so the expected texts below are put together
// from the same strings.
const std::string kMueller = std::string(TEST_DATA_DIR) + "/stresslex/mueller.dict";
const std::string kFestival = std::string(TEST_DATA_DIR) + "/stresslex/festival.scm";

// The scratch directory is the working directory of the run, so bare names such as "out.txt" or
// "missing.scm" are looked up there and come back unchanged in the messages.
ProgramResult stresslex_run(const ScratchDir& dir, const std::vector<std::string>& args) {
  return run_program(STRESSLEX_BIN, args, dir.path());
}

// "за+мок" in UTF-8 as a form.
StressedForm form(std::string_view utf8) {
  // The conversion comes first because in Windows-1251 a letter is one byte, so the index counts
  // letters. For "за+мок" the "+" is at 2, and once it is erased the stressed letter is at 1, the
  // "а"; in UTF-8 the "+" would be at 4. The text must hold a "+" after its first letter: without
  // one, erase throws std::out_of_range.
  std::string cp;
  encoding::append_cp1251_of_utf8(utf8, cp);
  const std::size_t plus = cp.find('+');
  cp.erase(plus, 1);
  return {cp, plus - 1};
}

// Undoes form(): the "+" goes in after the stressed letter, at 2 for an index of 1, and before the
// conversion, since the index counts Windows-1251 bytes and not UTF-8 ones.
std::string marked_utf8(const StressedForm& f) {
  std::string text = f.letters;
  text.insert(f.stressed + 1, 1, '+');
  return encoding::utf8_of_cp1251(text);
}

TEST(Stresslex, BuildsTheLexiconFromBothDictionaries) {
  ScratchDir dir;
  const auto result =
      stresslex_run(dir, {"build", "--mueller", kMueller, "--festival", kFestival, "--encoding", "utf-8", "out.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(read_file(dir / "out.txt"), read_test_data("stresslex/expected.txt"));
  // Standard error is compared whole and in order: for each dictionary the lines it could not
  // read, then its totals, and at the end the result of the merge. A change to a data file
  // therefore has to be carried into these counts and line numbers as well as into expected.txt.
  const std::string summary[] = {
      kMueller + ", line 18: not UTF-8; line skipped",
      kMueller + ": 11 forms; skipped: no vowel 1, Latin letters 1, several capitals 1, no stress mark 2, "
                 "initial capital (maybe a name's) 1; unreadable lines: 1",
      kFestival + ", line 16: not an entry (\"word\" part-of-speech (stressed vowel)); line skipped",
      kFestival + ": 10 forms; skipped: Latin letters 1, no stress mark 1, unreadable part of speech 1, "
                  "stress number out of range 2, several words 1; unreadable lines: 1",
      "forms with \"е\" left out for the same word with \"ё\": 1",
      "wrote 17 forms to out.txt; spellings with more than one stress: 1",
  };
  std::string expected;
  for (const std::string& line : summary) expected += "stresslex: " + line + "\n";
  EXPECT_EQ(result.errors, expected);

  // The default encoding: the same forms in Windows-1251, sorted by its bytes.
  ASSERT_EQ(stresslex_run(dir, {"build", "-m", kMueller, "-f", kFestival, "cp.txt"}).exit_status, 0);
  // The two encodings sort differently: "ё" is B8 in Windows-1251, below "а" at E0, but D1 91 in
  // UTF-8, after "я" at D1 8F. So "ё+лка" comes first here, and the lines have to be sorted again
  // after their conversion before they can equal expected.txt.
  const std::string cp1251 = read_file(dir / "cp.txt");
  auto cp_lines = lines_of(cp1251);
  EXPECT_TRUE(std::is_sorted(cp_lines.begin(), cp_lines.end()));
  EXPECT_EQ(cp_lines.front(), "ё+лка"_cp);
  for (std::string& line : cp_lines) line = encoding::utf8_of_cp1251(line);
  std::sort(cp_lines.begin(), cp_lines.end());
  EXPECT_EQ(cp_lines, lines_of(read_test_data("stresslex/expected.txt")));
}

TEST(Stresslex, ReadsTheCompressedDictionary) {
  ScratchDir dir;
  const std::string text = read_test_data("stresslex/mueller.dict");
  const std::string compressed = (dir / "mueller.dict.dz").string();
  gzFile file = gzopen(compressed.c_str(), "wb9");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
  // gzclose writes out what zlib still holds and the gzip trailer, so the file is complete only
  // after it and must not be read earlier.
  ASSERT_EQ(gzclose(file), Z_OK);
  const SourceForms plain = stresslex::read_mueller_dictionary(kMueller);
  const SourceForms unpacked = stresslex::read_mueller_dictionary(compressed);
  ASSERT_TRUE(unpacked.usable) << unpacked.error;
  EXPECT_EQ(unpacked.forms, plain.forms);

  // A compressed file cut short is a read error, named.
  write_file(dir / "cut.dz", read_file(compressed).substr(0, 40));
  // Forty bytes reach past the gzip header, so the file still starts as a compressed one and the
  // data break off partway. The forms unpacked up to there must not pass for a whole dictionary.
  const SourceForms cut = stresslex::read_mueller_dictionary((dir / "cut.dz").string());
  EXPECT_FALSE(cut.usable);
  EXPECT_NE(cut.error.find("cut.dz"), std::string::npos) << cut.error;
}

// One usable dictionary is enough: the other costs a message and the exit status stays 0. Only
// when neither can be read does the program fail, and then it leaves no output file.
TEST(Stresslex, SkipsADictionaryItCannotUseAndFailsWithoutAny) {
  ScratchDir dir;
  write_file(dir / "empty", "");
  write_file(dir / "other", "just some text\nin English\n");
  // The length is given because the text holds zero bytes; without it the string would end at the
  // first of them, after three bytes.
  write_file(dir / "utf16", std::string("\xFF\xFE(\0\x22\0\x3C\x04\x22\0)\0\n\0", 14));
  const struct {
    std::string mueller, festival;
    int status;
    // Looked for anywhere in standard error, because the report on the other dictionary stands
    // there too.
    std::string message;  // in standard error
  } cases[] = {
      {kMueller, "missing.scm", 0, "stresslex: can't open missing.scm: No such file or directory; skipped\n"},
      {"missing.dz", kFestival, 0, "stresslex: can't open missing.dz: No such file or directory; skipped\n"},
      {"empty", kFestival, 0, "stresslex: empty is empty; skipped\n"},
      {kMueller, "other", 0,
       "stresslex: other, line 1: not an entry (\"word\" part-of-speech (stressed vowel)); line skipped\n"
       "stresslex: other, line 2: not an entry (\"word\" part-of-speech (stressed vowel)); line skipped\n"
       "stresslex: other holds no stressed Russian word: not a lexicon of the expected format; skipped\n"},
      {"other", kFestival, 0,
       "stresslex: other holds no stressed Russian word: not a dictionary of the expected format; skipped\n"},
      {kMueller, "utf16", 0,
       "stresslex: utf16 is in UTF-16 (it opens with the byte-order mark of UTF-16); convert it to UTF-8 or "
       "Windows-1251; skipped\n"},
      {"utf16", kFestival, 0, "stresslex: utf16 is in UTF-16 (it opens with the byte-order mark of UTF-16)"},
      {"missing.dz", "missing.scm", 1,
       "stresslex: no dictionary to read (install mueller7accent-dict or festvox-ru, or name the files)\n"},
  };
  for (const auto& c : cases) {
    // The directory is shared by all the cases, so a file left by a successful one would make the
    // last case, which must write none, fail.
    std::filesystem::remove(dir / "out.txt");
    const auto result = stresslex_run(dir, {"build", "--mueller", c.mueller, "--festival", c.festival, "out.txt"});
    EXPECT_EQ(result.exit_status, c.status) << c.mueller << " " << c.festival;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    EXPECT_EQ(std::filesystem::exists(dir / "out.txt"), c.status == 0);
  }
}

TEST(Stresslex, RefusesBadCommandLines) {
  ScratchDir dir;
  // The errors are compared by their end, since in the last two cases the dictionaries are read
  // and reported on before the output fails. /dev/full can be opened but refuses the data with "No
  // space left on device", which tests a failure in writing rather than in opening.
  const struct {
    std::vector<std::string> args;
    std::string errors;
  } cases[] = {
      {{}, "stresslex: a command is missing (build)\nTry 'stresslex --help'.\n"},
      {{"make", "out.txt"}, "stresslex: unknown command 'make'\nTry 'stresslex --help'.\n"},
      {{"build"}, "stresslex: the output file is missing\nTry 'stresslex --help'.\n"},
      {{"build", "a", "b"}, "stresslex: one output file only\nTry 'stresslex --help'.\n"},
      {{"build", "-e", "koi8-r", "out.txt"},
       "stresslex: unknown encoding 'koi8-r': give utf-8 or cp1251\nTry 'stresslex --help'.\n"},
      {{"build", "--mueller", kMueller, "--festival", kFestival, "no/such/dir/out.txt"},
       "stresslex: can't write no/such/dir/out.txt: No such file or directory\n"},
      {{"build", "--mueller", kMueller, "--festival", kFestival, "/dev/full"},
       "stresslex: can't write /dev/full: No space left on device\n"},
  };
  for (const auto& c : cases) {
    const auto result = stresslex_run(dir, c.args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(result.errors.ends_with(c.errors)) << result.errors;
  }
  // Two of the refused command lines, the unknown command and the unknown encoding, name out.txt,
  // and neither may create it.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
  const auto help = stresslex_run(dir, {"build", "--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: stresslex build")) << help.output;
  EXPECT_EQ(stresslex_run(dir, {"--version"}).output, "stresslex 1.1.0\n");
}

// The "ё" rule: a form with "е" goes where the other dictionary writes "ё"
// in its place with the same stress, and does not list the "е" form itself.
TEST(Stresslex, KeepsTheYoFormOnlyWhereTheOtherDictionaryWritesIt) {
  // A form goes if the other source has the same word and stress with "ё" wherever this one has
  // it, and in at least one more place. Counting letters from 0, "трёхзвё+здный" has "ё" at 2 and
  // 6, so it replaces "трёхзве+здный" with "ё" at 2 only. In the last case one form has it at 2
  // and the other at 6, so both stay.
  const struct {
    std::vector<std::string> first, second, merged;
  } cases[] = {
      {{"ё+лка"}, {"е+лка"}, {"ё+лка"}},
      {{"е+лка"}, {"ё+лка"}, {"ё+лка"}},
      {{"всё+", "все+"}, {"все+"}, {"все+", "всё+"}},  // two words
      {{"всё+"}, {"всё+", "все+"}, {"все+", "всё+"}},  // the "ё" source lists "все" too
      {{"ё+лка"}, {"ёлка+"}, {"ёлка+", "ё+лка"}},         // another stress: ambiguous
      {{"трёхзвё+здный"}, {"трехзве+здный"}, {"трёхзвё+здный"}},
      {{"трёхзвё+здный"}, {"трёхзве+здный"}, {"трёхзвё+здный"}},
      {{"трёхзве+здный"}, {"трехзвё+здный"}, {"трехзвё+здный", "трёхзве+здный"}},  // neither covers the other
  };
  for (const auto& c : cases) {
    SourceForms first, second;
    for (const auto& f : c.first) first.forms.push_back(form(f));
    for (const auto& f : c.second) second.forms.push_back(form(f));
    // Each source is finished after its last form is added and before the merge sees it.
    first.finish();
    second.finish();
    const auto lexicon = stresslex::merge_sources({&first, &second});
    std::vector<std::string> merged;
    for (const auto& f : lexicon.forms) merged.push_back(marked_utf8(f));
    std::vector<std::string> expected = c.merged;
    // Both lists are sorted as UTF-8 text, so the table can give its forms in any order and the
    // Windows-1251 order of the lexicon does not matter.
    std::sort(merged.begin(), merged.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(merged, expected) << c.first.front() << " / " << c.second.front();
  }
}

// A word of one vowel needs no stress number, also where its "е" is "ё".
TEST(Stresslex, OneVowelWordsOfTheVoiceLexiconWithoutAStressNumber) {
  SourceForms source;
  // The 0 marks no vowel as stressed, yet "мед" and "и" have just one that can be. fix_yo turns
  // the "е" of "мед" into "ё", and the mark goes on that letter. "в" and "с" have no vowel and end
  // up among the skipped entries.
  stresslex::read_festival_text("(\"в\" prp (0))\n(\"мед\" n (0) fix_yo)\n(\"с\" prp (0))\n(\"и\" cc (0))\n", source);
  source.finish();
  std::vector<std::string> forms;
  for (const auto& f : source.forms) forms.push_back(marked_utf8(f));
  // The forms come in sorted order, not as read: "и" is the last entry of the text.
  EXPECT_EQ(forms, (std::vector<std::string>{"и+", "мё+д"}));
  EXPECT_EQ(source.skipped[static_cast<std::size_t>(stresslex::Skip::kNoVowel)].size(), 2u);
}

// With the Debian packages installed: the lexicon they give.
TEST(Stresslex, BuildsFromTheInstalledPackages) {
  // The run below names no dictionaries and so depends on the default paths; both must exist, or
  // the test is skipped rather than failed.
  if (!std::filesystem::exists(stresslex::kMuellerDefaultPath) ||
      !std::filesystem::exists(stresslex::kFestivalDefaultPath)) {
    GTEST_SKIP() << "mueller7accent-dict or festvox-ru is not installed";
  }
  ScratchDir dir;
  const auto result = stresslex_run(dir, {"build", "-e", "utf-8", "out.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const auto lines = lines_of(read_file(dir / "out.txt"));
  // A lower bound, because the exact number depends on the installed packages.
  EXPECT_GT(lines.size(), 150000u);
  // The checks below rest on this order: adjacent_find sees only neighbours, so it finds every
  // repeated line only in a sorted list, and binary_search needs the same.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
  for (const char* expected : {"за+мок", "замо+к", "ё+лка", "ещё+", "все+", "всё+"}) {
    EXPECT_TRUE(std::binary_search(lines.begin(), lines.end(), expected)) << expected;
  }
  // These have a "ё" twin with the same stress and must be gone, while "все+" above stays beside
  // "всё+" as a word of its own.
  for (const char* unexpected : {"е+лка", "еще+"}) {
    EXPECT_FALSE(std::binary_search(lines.begin(), lines.end(), unexpected)) << unexpected;
  }
}

}  // namespace
