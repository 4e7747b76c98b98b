// stresslex: reading the two stress dictionaries and the word list, the
// weighing and the "ё" rules of the merge, and the program at its command
// line.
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

const std::string kMueller = std::string(TEST_DATA_DIR) + "/stresslex/mueller.dict";
const std::string kFestival = std::string(TEST_DATA_DIR) + "/stresslex/festival.scm";
// The fixtures of the weighing and the word list: the two dictionaries with
// variants of a form, and a word list with "ё".
const std::string kVariants = std::string(TEST_DATA_DIR) + "/stresslex/variants";
const std::string kVariantMueller = kVariants + "/mueller.dict";
const std::string kVariantFestival = kVariants + "/festival.scm";
const std::string kAspell = kVariants + "/aspell.txt";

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
  const auto result = stresslex_run(
      dir, {"build", "--no-aspell", "--mueller", kMueller, "--festival", kFestival, "--encoding", "utf-8", "out.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.output, "");
  // "за+мок" and "замо+к", each attested twice, carry their counts.
  EXPECT_EQ(read_file(dir / "out.txt"), read_test_data("stresslex/expected.txt"));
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
  ASSERT_EQ(stresslex_run(dir, {"build", "--no-aspell", "-m", kMueller, "-f", kFestival, "cp.txt"}).exit_status, 0);
  const std::string cp1251 = read_file(dir / "cp.txt");
  auto cp_lines = lines_of(cp1251);
  EXPECT_TRUE(std::is_sorted(cp_lines.begin(), cp_lines.end()));
  EXPECT_EQ(cp_lines.front(), "ё+лка"_cp);
  for (std::string& line : cp_lines) line = encoding::utf8_of_cp1251(line);
  std::sort(cp_lines.begin(), cp_lines.end());
  EXPECT_EQ(cp_lines, lines_of(read_test_data("stresslex/expected.txt")));
}

// The fixtures show each rule: "сЕбе" once beside "себЕ" twice is a slip;
// "зАмок" and "замОк" are both attested twice; the surname "зу+бов" goes for
// the noun "зубо+в"; "мерзнут" and "звездам" of the voice lexicon are
// written with "ё", "звезды+" (of "звезда") and "небо", "неба" (a word the
// dictd dictionary gives, and its stem's copy) stay; the word list adds its
// forms with "ё", "трёхэтажный" stressed as "двухэтажный".
TEST(Stresslex, WeighsVariantsAndTakesTheWordListsYo) {
  ScratchDir dir;
  const std::vector<std::string> sources = {"--mueller", kVariantMueller, "--festival", kVariantFestival,
                                            "--aspell", kAspell};
  std::vector<std::string> args = {"build"};
  args.insert(args.end(), sources.begin(), sources.end());
  for (const char* arg : {"--encoding", "utf-8", "out.txt"}) args.push_back(arg);
  const auto result = stresslex_run(dir, args);
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(read_file(dir / "out.txt"), read_test_data("stresslex/variants/expected.txt"));
  const std::string summary[] = {
      kVariantMueller + ", line 18: not UTF-8; line skipped",
      kVariantMueller + ": 19 forms; skipped: no vowel 1, Latin letters 1, several capitals 1, no stress mark 2, "
                        "initial capital (maybe a name's) 1; unreadable lines: 1",
      kVariantFestival + ", line 16: not an entry (\"word\" part-of-speech (stressed vowel)); line skipped",
      kVariantFestival + ": 16 forms; skipped: Latin letters 1, no stress mark 1, unreadable part of speech 1, "
                         "stress number out of range 2, several words 1; unreadable lines: 1",
      kAspell + ": 17 forms, 9 with \"ё\"",
      kAspell + ": forms with \"ё\" added: 5; compounds left out, their stress unknown: 1",
      "forms with \"е\" left out for the same word with \"ё\": 3",
      "readings left out as rarely attested: 1; names' readings left out for a common word's: 1",
      "wrote 34 forms to out.txt; spellings with more than one stress: 1",
  };
  std::string expected;
  for (const std::string& line : summary) expected += "stresslex: " + line + "\n";
  EXPECT_EQ(result.errors, expected);

  // Without the word list the forms with "ё" are the dictionaries'.
  args = {"build", "--no-aspell", "-m", kVariantMueller, "-f", kVariantFestival, "-e", "utf-8", "no-list.txt"};
  const auto without = stresslex_run(dir, args);
  ASSERT_EQ(without.exit_status, 0) << without.errors;
  EXPECT_EQ(without.errors.find("aspell"), std::string::npos) << without.errors;
  const auto lines = lines_of(read_file(dir / "no-list.txt"));
  for (const char* present : {"ме+рзнут", "зве+здам", "ё+лка", "не+бо", "нё+бо", "не+ба"}) {
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), present) != lines.end()) << present;
  }
}

// A word list that is missing is named, and the run goes on without it.
TEST(Stresslex, GoesOnWithoutTheWordList) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "empty-path");
  const std::string no_aspell = "PATH=" + (dir / "empty-path").string();
  const struct {
    std::string binary;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"/usr/bin/env",
       {no_aspell, STRESSLEX_BIN, "build", "-m", kVariantMueller, "-f", kVariantFestival, "out.txt"},
       "stresslex: aspell-ru is not installed; ё restoration uses the two dictionaries only\n"},
      {STRESSLEX_BIN,
       {"build", "-m", kVariantMueller, "-f", kVariantFestival, "--aspell", "missing.txt", "out.txt"},
       "stresslex: can't open missing.txt: No such file or directory; skipped\n"},
      {STRESSLEX_BIN,
       {"build", "-m", kVariantMueller, "-f", kVariantFestival, "--aspell", kVariantFestival, "out.txt"},
       "stresslex: " + kVariantFestival + " holds no Russian word with \"ё\": not a word list of the expected format; "
       "skipped\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "out.txt");
    const auto result = run_program(c.binary, c.args, dir.path());
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    EXPECT_TRUE(result.errors.find("wrote 29 forms to out.txt") != std::string::npos) << result.errors;
  }
}

TEST(Stresslex, ReadsTheCompressedDictionary) {
  ScratchDir dir;
  const std::string text = read_test_data("stresslex/mueller.dict");
  const std::string compressed = (dir / "mueller.dict.dz").string();
  gzFile file = gzopen(compressed.c_str(), "wb9");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
  ASSERT_EQ(gzclose(file), Z_OK);
  const SourceForms plain = stresslex::read_mueller_dictionary(kMueller);
  const SourceForms unpacked = stresslex::read_mueller_dictionary(compressed);
  ASSERT_TRUE(unpacked.usable) << unpacked.error;
  EXPECT_EQ(unpacked.forms, plain.forms);
  EXPECT_EQ(unpacked.attested, plain.attested);

  // A compressed file cut short is a read error, named.
  write_file(dir / "cut.dz", read_file(compressed).substr(0, 40));
  const SourceForms cut = stresslex::read_mueller_dictionary((dir / "cut.dz").string());
  EXPECT_FALSE(cut.usable);
  EXPECT_NE(cut.error.find("cut.dz"), std::string::npos) << cut.error;
}

TEST(Stresslex, SkipsADictionaryItCannotUseAndFailsWithoutAny) {
  ScratchDir dir;
  write_file(dir / "empty", "");
  write_file(dir / "other", "just some text\nin English\n");
  write_file(dir / "utf16", std::string("\xFF\xFE(\0\x22\0\x3C\x04\x22\0)\0\n\0", 14));
  const struct {
    std::string mueller, festival;
    int status;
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
    std::filesystem::remove(dir / "out.txt");
    const auto result =
        stresslex_run(dir, {"build", "--no-aspell", "--mueller", c.mueller, "--festival", c.festival, "out.txt"});
    EXPECT_EQ(result.exit_status, c.status) << c.mueller << " " << c.festival;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    EXPECT_EQ(std::filesystem::exists(dir / "out.txt"), c.status == 0);
  }
}

TEST(Stresslex, RefusesBadCommandLines) {
  ScratchDir dir;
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
      {{"build", "--no-aspell", "--mueller", kMueller, "--festival", kFestival, "no/such/dir/out.txt"},
       "stresslex: can't write no/such/dir/out.txt: No such file or directory\n"},
      {{"build", "--no-aspell", "--mueller", kMueller, "--festival", kFestival, "/dev/full"},
       "stresslex: can't write /dev/full: No space left on device\n"},
  };
  for (const auto& c : cases) {
    const auto result = stresslex_run(dir, c.args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(result.errors.ends_with(c.errors)) << result.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
  const auto help = stresslex_run(dir, {"build", "--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: stresslex build")) << help.output;
  EXPECT_EQ(stresslex_run(dir, {"--version"}).output, "stresslex 1.1.0\n");
}

// The "ё" rules of the merge.  A form with "е" where a word is written with
// "ё" is that word, unless the "е" spelling is a word of its own: one that a
// source writing "ё" (marked *) gives, stressed where the "ё" is and well
// attested beside it, or stressed elsewhere; or one the word list gives on
// a stem of its own (see WordListTellsTheWordsOfTheirOwn); or a word of
// kWordsBesideTheirYoSpelling.  "ещё+ 150" is
// attested 150 times.
TEST(Stresslex, WritesTheYoWhereTheEIsNoWordOfItsOwn) {
  const struct {
    std::vector<std::string> first, second, merged;
  } cases[] = {
      {{"ё+лка"}, {"е+лка"}, {"ё+лка"}},
      {{"е+лка"}, {"ё+лка"}, {"ё+лка"}},
      {{"*всё+", "*все+"}, {"все+"}, {"все+", "всё+"}},      // two words
      {{"*всё+", "*всё+", "*всё+"}, {"все+"}, {"всё+"}},     // no "е" form where "ё" is written
      {{"*не+бо", "*нё+бо"}, {"не+бо"}, {"не+бо", "нё+бо"}},  // two words, one stress
      {{"*ещё+ 150", "*еще+ 2"}, {}, {"ещё+"}},  // "еще" twice beside "ещё" 150 times: a slip
      {{"*вё+сла", "*весла+"}, {"ве+сла"}, {"весла+", "вё+сла"}},  // "весла+" is a word, "ве+сла" is "вё+сла"
      {{"трёхэта+жный"}, {"трехэта+жный"}, {"трёхэта+жный"}},      // a compound's "ё" unstressed
      {{"сё+ла"}, {"се+ла"}, {"се+ла", "сё+ла"}},  // a word of the table, stressed as the "ё" word
      {{"сё+л"}, {}, {"се+л", "сё+л"}},            // written where the "ё" word is
      {{"ё+лка"}, {"ёлка+"}, {"ёлка+", "ё+лка"}},                  // another stress: ambiguous
      {{"трёхзвё+здный"}, {"трехзве+здный"}, {"трёхзвё+здный"}},
      {{"трёхзвё+здный"}, {"трёхзве+здный"}, {"трёхзвё+здный"}},
      {{"трёхзве+здный"}, {"трехзвё+здный"}, {"трехзвё+здный", "трёхзве+здный"}},  // neither covers the other
  };
  for (const auto& c : cases) {
    SourceForms first, second;
    auto attest = [](SourceForms& source, std::string entry) {
      source.writes_yo |= entry.starts_with("*");
      if (entry.starts_with("*")) entry.erase(0, 1);
      const std::size_t blank = entry.find(' ');
      const int times = blank == std::string::npos ? 1 : std::stoi(entry.substr(blank + 1));
      for (int i = 0; i < times; ++i) source.attest(form(entry.substr(0, blank)));
    };
    for (const auto& f : c.first) attest(first, f);
    for (const auto& f : c.second) attest(second, f);
    first.finish();
    second.finish();
    const auto lexicon = stresslex::merge_sources({&first, &second});
    std::vector<std::string> merged;
    for (const auto& f : lexicon.forms) merged.push_back(marked_utf8(f));
    std::vector<std::string> expected = c.merged;
    std::sort(merged.begin(), merged.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(merged, expected) << c.first.front();
  }
}

// The word list: its forms with "ё", and which of their "е" spellings are
// words of their own: those on a line that is not the "е" copy of a line
// with "ё".  Words of other letters are left out.
TEST(Stresslex, WordListTellsTheWordsOfTheirOwn) {
  stresslex::WordList list;
  stresslex::read_word_list_text(
      "звёзды звёздах\nзвезды звездах\nзвезда звезды\n Ёлка  ёлки\nелки\nуёмистый/A\nJohn\nвсё\nвсе\n"
      "жеребёнок жеребята\nжеребята жеребенок\n",
      list);
  auto utf8 = [](const std::vector<std::string>& forms) {
    std::vector<std::string> out;
    for (const auto& f : forms) out.push_back(encoding::utf8_of_cp1251(f));
    return out;
  };
  EXPECT_EQ(list.forms_read, 17u);
  EXPECT_EQ(list.skipped_words, 2u);
  // In the order of their Windows-1251 bytes, "ё" first.
  EXPECT_EQ(utf8(list.yo_forms),
            (std::vector<std::string>{"ёлка", "ёлки", "всё", "жеребёнок", "звёздах", "звёзды"}));
  // "звезды" of "звезда" is a word of its own; "елки" stands on a line of
  // its own, but a line "ёлки" there is not.  A copy may hold forms without
  // "ё" ("жеребята").
  EXPECT_EQ(utf8(list.own_ye), (std::vector<std::string>{"елки", "звезды"}));
  ASSERT_EQ(list.ye_copies.size(), 3u);
  EXPECT_EQ(utf8(list.ye_copies[0]), (std::vector<std::string>{"звездах", "звезды"}));
  EXPECT_EQ(utf8(list.ye_copies[1]), (std::vector<std::string>{"все"}));
  EXPECT_EQ(utf8(list.ye_copies[2]), (std::vector<std::string>{"жеребенок", "жеребята"}));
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

// With the Debian packages installed: the lexicon they give.  Where the
// dictionaries stray ("сЕбе" twice beside "себЕ" 219 times, the voice
// lexicon's "голову" on its third vowel and "идёт" on its first, the
// surname "зу+бов"), their dominant common reading is the lexicon's; the
// voice lexicon's "мерзнут" is "мёрзнут" where aspell-ru tells it.
TEST(Stresslex, BuildsFromTheInstalledPackages) {
  if (!std::filesystem::exists(stresslex::kMuellerDefaultPath) ||
      !std::filesystem::exists(stresslex::kFestivalDefaultPath)) {
    GTEST_SKIP() << "mueller7accent-dict or festvox-ru is not installed";
  }
  ScratchDir dir;
  const auto result = stresslex_run(dir, {"build", "-e", "utf-8", "out.txt"});
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const bool aspell = result.errors.find("aspell-ru is not installed") == std::string::npos;
  std::vector<std::string> lines;
  std::vector<std::string> forms;  // without the counts
  for (const std::string& line : lines_of(read_file(dir / "out.txt"))) {
    lines.push_back(line);
    forms.push_back(line.substr(0, line.find('\t')));
  }
  EXPECT_GT(lines.size(), aspell ? 250000u : 150000u);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
  std::vector<std::string> expected = {"за+мок\t4", "замо+к\t20", "ё+лка", "ещё+", "все+", "всё+", "себе+",
                                       "кого+", "зубо+в", "го+лову", "туда+", "её+", "идё+т", "уже+"};
  std::vector<std::string> unexpected = {"е+лка", "еще+", "се+бе", "ко+го", "зу+бов", "голову+",
                                         "ту+да", "и+дёт", "иде+т", "ее+"};
  if (aspell) {
    expected.push_back("мё+рзнут");
    unexpected.push_back("ме+рзнут");
  }
  for (const std::string& line : expected) {
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end()) << line;
  }
  for (const std::string& form : unexpected) {
    EXPECT_TRUE(std::find(forms.begin(), forms.end(), form) == forms.end()) << form;
  }
}

}  // namespace
