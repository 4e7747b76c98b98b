// Running text with the stress lexicon stresslex builds from the installed
// packages: the words whose stress or "ё" running text gets wrong most
// often, each in a sentence of its own, read as a Russian speaker reads them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_runner.h"

namespace {

struct Case {
  std::string_view text;   // as texts write it: no marks, "е" for "ё"
  std::string_view words;  // the line --words writes for it
};

const Case kCases[] = {
    // A stress a source gives once against hundreds of the other is a slip.
    {"Он взял это на себе.", "он взял э+то на себе+"},
    {"У кого есть ключ?", "у кого+ есть ключ"},
    {"Иди туда.", "иди+ туда+"},
    {"Он поднял голову.", "он подня+л го+лову"},
    // A surname's stress does not override the common word's.
    {"Нет зубов.", "нет зубо+в"},
    // A particle after a hyphen leans on its host.
    {"Кто-нибудь видел?", "кто+-нибудь ви+дел"},
    // "ё" written as "е".
    {"Дай еще.", "дай ещё+"},
    {"Я видел ее.", "я ви+дел её+"},
    {"Он идет домой.", "он идё+т домо+й"},
    {"Руки мерзнут.", "ру+ки мё+рзнут"},
    // "все" and "всё", and "уже", by their neighbours.
    {"Мне все равно.", "мне всё равно+"},
    {"Все люди спят.", "все лю+ди спят"},
    {"Он уже пришел.", "он уже+ пришё+л"},
    // A word in capitals read as a word takes the lexicon's stress.
    {"ВНИМАНИЕ: это важно.", "внима+ние э+то ва+жно"},
};

bool installed(const char* path) { return std::filesystem::exists(path); }

TEST(InstalledLexicon, RunningTextReadsTheWordsItGetsWrongMostOften) {
  if (!installed("/usr/share/dictd/mueller7accent.dict.dz") ||
      !installed("/usr/share/festival/voices/russian/msu_ru_nsh_clunits/dict/msu_ru_nsh_dict.scm") ||
      !installed("/usr/lib/aspell/ru.multi")) {
    GTEST_SKIP() << "mueller7accent-dict, festvox-ru or aspell-ru is not installed";
  }
  ScratchDir dir;
  ASSERT_EQ(run_program(STRESSLEX_BIN, {"build", "-e", "utf-8", "lexicon.txt"}, dir.path()).exit_status, 0);
  std::string text;
  for (const Case& c : kCases) text += std::string(c.text) + "\n";
  write_file(dir / "text.txt", text);
  const auto result = run_program(PHONETIZE_BIN,
                                  {"--text", "-e", "utf-8", "--stress-lexicon", "lexicon.txt", "--restore-yo",
                                   "--stress-guess", "--words", "words.txt", "text.txt", "dictionary.txt"},
                                  dir.path());
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const std::vector<std::string> words = lines_of(read_file(dir / "words.txt"));
  ASSERT_EQ(words.size(), std::size(kCases));
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], kCases[i].words) << kCases[i].text;
}

}  // namespace
