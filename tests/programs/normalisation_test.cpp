// Entries with numbers, capitals, signs and loan phrases through the real
// phonetize.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

using namespace cp1251::literals;

namespace {

struct DictionaryLine {
  std::string entry;
  std::string phones;
};

// Splits the dictionary into entries (without the "w" of an entry that starts
// with a number) and phone rows; the closing "sil" line is left out.
std::vector<DictionaryLine> read_dictionary(const std::string& content) {
  std::vector<DictionaryLine> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    const auto end = std::min(content.find('\n', start), content.size());
    const std::string_view line(content.data() + start, end - start);
    start = end + 1;
    const auto gap = line.find(" \t");
    if (gap == std::string_view::npos) continue;
    std::string_view phones = line.substr(gap + 2);
    if (phones.starts_with('\t')) phones.remove_prefix(1);
    lines.push_back({std::string(line.substr(0, gap)), std::string(phones)});
  }
  return lines;
}

struct PhonetizeRun {
  std::vector<DictionaryLine> dictionary;
  std::string set_aside;
};

PhonetizeRun run_phonetize(const std::vector<std::string_view>& entries) {
  ScratchDir dir;
  std::string word_list;
  for (std::string_view e : entries) {
    word_list += e;
    word_list += '\n';
  }
  write_file(dir / "words.txt", word_list);
  const ProgramResult result = run_program(PHONETIZE_BIN, {"words.txt", "dict.txt"}, dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.output;
  PhonetizeRun run;
  run.dictionary = read_dictionary(read_file(dir / "dict.txt"));
  if (std::filesystem::exists(dir / "st.txt")) run.set_aside = read_file(dir / "st.txt");
  return run;
}

const DictionaryLine* find_entry(const PhonetizeRun& run, std::string_view entry) {
  for (const DictionaryLine& line : run.dictionary) {
    if (line.entry == entry || (line.entry.size() == entry.size() + 1 && line.entry.front() == 'w' &&
                                std::string_view(line.entry).substr(1) == entry)) {
      return &line;
    }
  }
  return nullptr;
}

bool is_capital(char c) {
  return std::string_view("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp).find(c) != std::string_view::npos;
}

// None of these entries has a word whose phrase transcription writes the
// phone names "1" or "2", so a digit among the phones is one the
// normalisation left behind.
TEST(NormalisationCli, NoDigitAndNoCapitalReachesThePhones) {
  const std::vector<std::string_view> entries = {
      "3,25"_cp, "2/3"_cp,  "5-ый"_cp,    "1-й_класс"_cp, "МГУ"_cp, "2+3=5"_cp, "де-ю+ре"_cp,
      "5-го1"_cp, "ЁЖ"_cp, "Т34"_cp,     "1,05"_cp,      "СССР"_cp, "ТУ-154"_cp, "А.С._Пушкин"_cp,
      "1000-й"_cp, "3-х"_cp, "1/2/3"_cp, "12345678901234"_cp,
  };
  const PhonetizeRun run = run_phonetize(entries);
  for (std::string_view entry : entries) {
    SCOPED_TRACE(std::string(entry));
    const DictionaryLine* line = find_entry(run, entry);
    ASSERT_NE(line, nullptr) << "not in the dictionary";
    EXPECT_FALSE(line->phones.empty());
    EXPECT_EQ(line->phones.find_first_of("0123456789"), std::string::npos) << line->phones;
    EXPECT_TRUE(std::none_of(line->phones.begin(), line->phones.end(), is_capital)) << line->phones;
  }
}

// Needs the word and phrase stages and the word phonetics: until they are in,
// every blank-separated word is passed through unstressed and untranscribed.
// Complete the expected phone rows once they are.
TEST(NormalisationCli, NumbersSignsAndLoanPhrasesGiveSensibleLines) {
  struct Expected {
    std::string_view entry;
    int stress_marks;             // one per stressed number word
    std::string_view phones_part;  // a piece the phone row must contain
  };
  const std::vector<Expected> expected = {
      {"3,25"_cp, 5, "ц э+ л"_cp},
      {"2/3"_cp, 2, "т р' э+ т'"_cp},
      {"5-ый"_cp, 1, "п' а+ т"_cp},
      {"1-й_класс"_cp, 2, "к л а+ с"_cp},
      {"МГУ"_cp, 3, "г э+ у+"_cp},
      {"2+3=5"_cp, 5, "п л' у+ с"_cp},
      {"де-ю+ре"_cp, 2, "й' у+ р э"_cp},  // "дэ" takes the default stress
      {"300-ый"_cp, 1, "т р | х с о+ т"_cp},  // one word: the "ё" unstressed
  };
  std::vector<std::string_view> entries;
  for (const Expected& e : expected) entries.push_back(e.entry);
  const PhonetizeRun run = run_phonetize(entries);
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.entry));
    EXPECT_EQ(run.set_aside.find(std::string(e.entry) + '\n'), std::string::npos) << "set aside";
    const DictionaryLine* line = find_entry(run, e.entry);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::count(line->phones.begin(), line->phones.end(), '+'), e.stress_marks) << line->phones;
    EXPECT_NE(line->phones.find(e.phones_part), std::string::npos) << line->phones;
    EXPECT_EQ(line->phones.find_first_of(",/=-"), std::string::npos) << line->phones;
  }
}

}  // namespace
