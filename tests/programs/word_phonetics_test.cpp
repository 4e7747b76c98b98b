// One-word entries through the real phonetize program: the dictionary lines
// their transcriptions give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// Feeds a table of stressed words to phonetize as one list and compares the dictionary it writes
// with the table's lines as a whole. Both the input and the expected file are built from the same
// rows in the same order, so a new case needs only a new row and a new count in the last check.
struct DictionaryLine {
  std::string_view entry;
  std::string_view line;  // without the line feed
};

// объё+м, six bytes with its plus sign, is the longest entry here with two tabs; молоко+, with
// seven, has one.
TEST(PhonetizeOneWordEntries, WritesTheDictionaryLinesOfTheirTranscriptions) {
  // Entries shorter than seven bytes get two tabs.
  const DictionaryLine lines[] = {
      {"сего+дня"_cp, "сего+дня \tс' и в о+ д' н' а "_cp},
      {"молоко+"_cp, "молоко+ \tм ъ л а к о+ "_cp},
      {"коне+чно"_cp, "коне+чно \tк а н' э+ ш н а "_cp},
      {"ничего+"_cp, "ничего+ \tн' ь ч' и в о+ "_cp},
      {"лошаде+й"_cp, "лошаде+й \tл ъ ш ы д' э+ й' "_cp},
      {"мя+гкий"_cp, "мя+гкий \tм' а+ х к' ь й' "_cp},
      {"де+тский"_cp, "де+тский \tд' э+ ц к' ь й' "_cp},
      {"гво+здь"_cp, "гво+здь \tг в о+ с' т' "_cp},
      {"сде+лать"_cp, "сде+лать \tз' д' э+ л ъ т' "_cp},
      {"здра+вствуйте"_cp, "здра+вствуйте \tз д р а+ с т в у й' т' э "_cp},
      {"учи+тся"_cp, "учи+тся \tу ч' и+ ц а "_cp},
      {"счастли+вый"_cp, "счастли+вый \tщ' и с л' и+ в ъ й' "_cp},
      {"мужчи+на"_cp, "мужчи+на \tм у щ' и+ н а "_cp},
      {"со+лнце"_cp, "со+лнце \tс о+ н ц э "_cp},
      {"отца+"_cp, "отца+ \t\tа ц а+ "_cp},
      {"пью+"_cp, "пью+ \t\tп' й' у+ "_cp},
      {"объё+м"_cp, "объё+м \t\tа б' й' о+ м "_cp},
      {"бассе+йн"_cp, "бассе+йн \tб а с' э+ й' н "_cp},
      {"кафе+"_cp, "кафе+ \t\tк а ф э+ "_cp},
  };
  std::string words;
  std::string dictionary;
  for (const auto& [entry, line] : lines) {
    words.append(entry).append("\n");
    dictionary.append(line).append("\n");
  }
  // The program closes the dictionary with this line, and the comparison below covers the whole
  // file.
  dictionary += "sil\t[]\tsil\n";

  ScratchDir dir;
  write_file(dir / "words.txt", words);
  const auto result = run_program(PHONETIZE_BIN, {"words.txt", "dict.txt"}, dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(read_file(dir / "dict.txt"), dictionary);
  // One string for each row of the table; the closing sil line is not counted.
  EXPECT_NE(result.output.find("19 strings\n"), std::string::npos);
}

}  // namespace
