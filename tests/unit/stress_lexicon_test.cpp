// The stress lexicon's reader: which lines are stressed forms, homographs,
// case, the UTF-8 accent marks, and the files it cannot read.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "phonetize/stress/lexicon.h"
#include "tests/support/program_runner.h"

namespace phonetize {
namespace {

using namespace cp1251::literals;
using encoding::Encoding;
using Kind = StressLexicon::Stress::Kind;
using Status = StressLexicon::Load::Status;

std::map<std::string, std::size_t> unambiguous_forms(const StressLexicon& lexicon) {
  std::map<std::string, std::size_t> forms;
  lexicon.for_each_unambiguous([&](std::string_view form, std::size_t vowel) { forms.emplace(form, vowel); });
  return forms;
}

TEST(StressLexicon, KeepsStressedFormsAndSkipsTheRest) {
  const std::string text = std::string(
      "молоко+\n"          // 1
      "МОСКВА+\n"          // 2: kept in lower case
      "за+мок\n"           // 3 and 4: homographs
      "замо+к\n"
      "за+мок\n"           // 5: listed again, still ambiguous
      "дом\n"              // 6: one vowel needs no mark
      "  сло+во \t\r\n"    // 7: blanks and a carriage return around it
      "мама\n"             // 8: several vowels, no mark: skipped
      "\n"                 // 9: blank: skipped
      "два сло+ва\n"       // 10: two words: skipped
      "кто+-то\n"          // 11: hyphenated: skipped
      "х+\n"               // 12: "+" after a consonant: skipped
      "ма+ма+\n"           // 13: two marks: skipped
      "ко+т5\n"            // 14: a digit: skipped
      "во+да\n"            // 15
      "во+да"_cp) +        // 16: the same again, no line feed at the end
      "\n" + std::string(255, "а"_ch) + "\n" + std::string(253, "б"_ch) + std::string("а"_cp) + "\n";  // 17 skipped, 18 kept
  const auto load = StressLexicon::parse(text, Encoding::kCp1251);
  ASSERT_EQ(load.status, Status::kOk);
  const StressLexicon& lexicon = *load.lexicon;
  EXPECT_EQ(lexicon.size(), 7u);
  EXPECT_EQ(lexicon.ambiguous_count(), 1u);
  EXPECT_EQ(lexicon.skipped_lines(), 8u);
  EXPECT_EQ(lexicon.first_skipped_line(), 8u);

  const struct {
    std::string form;
    Kind kind;
    std::size_t vowel;
  } lookups[] = {
      {"молоко"_cp.data(), Kind::kStressed, 5}, {"москва"_cp.data(), Kind::kStressed, 5},
      {"замок"_cp.data(), Kind::kAmbiguous, 0}, {"дом"_cp.data(), Kind::kStressed, 1},
      {"слово"_cp.data(), Kind::kStressed, 2},  {"мама"_cp.data(), Kind::kAbsent, 0},
      {"Молоко"_cp.data(), Kind::kAbsent, 0},   {"молок"_cp.data(), Kind::kAbsent, 0},
      {"", Kind::kAbsent, 0},
  };
  for (const auto& l : lookups) {
    const auto stress = lexicon.find(l.form);
    EXPECT_EQ(stress.kind, l.kind) << l.form;
    if (l.kind == Kind::kStressed) {
      EXPECT_EQ(stress.vowel, l.vowel) << l.form;
    }
  }
  EXPECT_EQ(lexicon.find(std::string(253, "б"_ch) + std::string("а"_cp)).vowel, 253u);
  const auto forms = unambiguous_forms(lexicon);
  EXPECT_EQ(forms.size(), 6u);
  EXPECT_EQ(forms.count("замок"_cp.data()), 0u);
  EXPECT_EQ(forms.at("вода"_cp.data()), 1u);
}

// The count column: of a form listed with two stresses the frequent reading
// is the stress of the largest count, whatever the order of the lines; a bad
// count makes a skipped line.
TEST(StressLexicon, CountsGiveTheFrequentReadingOfAnAmbiguousForm) {
  const std::string text(
      "замо+к\t5\n"      // 1
      "за+мок\t37\n"     // 2: the frequent reading, after the other
      "сто+ит\t3\n"      // 3: a tie: the earlier vowel
      "стои+т\t3\n"      // 4
      "мука+\t2\n"       // 5: one line without a count counts 0
      "му+ка\n"          // 6
      "до+ма\n"          // 7: no count at all: no frequent reading
      "дома+\n"          // 8
      "во+ды\t9\n"       // 9: the same stress twice keeps its larger count
      "во+ды\t4\n"       // 10
      "воды+\t6\n"       // 11
      "молоко+\t8\n"     // 12: a count on an unambiguous form says nothing
      "ру+ки\tmany\n"    // 13: not a number: skipped
      "руки+\t0\n"       // 14: 0 is no count: skipped
      "сло+ва\t 4294967296\n"  // 15: too large: skipped
      "слова+\t4294967295 \n"_cp);  // 16: the largest count, padding after it
  const auto load = StressLexicon::parse(text, Encoding::kCp1251);
  ASSERT_EQ(load.status, Status::kOk);
  const StressLexicon& lexicon = *load.lexicon;
  EXPECT_TRUE(lexicon.has_counts());
  EXPECT_EQ(lexicon.skipped_lines(), 3u);
  EXPECT_EQ(lexicon.first_skipped_line(), 13u);
  EXPECT_EQ(lexicon.ambiguous_count(), 5u);
  const struct {
    std::string form;
    Kind kind;
    bool frequent;
    std::size_t vowel;
    std::uint64_t count, total;
  } lookups[] = {
      {"замок"_cp.data(), Kind::kAmbiguous, true, 1, 37, 42}, {"стоит"_cp.data(), Kind::kAmbiguous, true, 2, 3, 6},
      {"мука"_cp.data(), Kind::kAmbiguous, true, 3, 2, 2},    {"дома"_cp.data(), Kind::kAmbiguous, false, 0, 0, 0},
      {"воды"_cp.data(), Kind::kAmbiguous, true, 1, 9, 15},   {"молоко"_cp.data(), Kind::kStressed, false, 5, 0, 0},
      {"слова"_cp.data(), Kind::kStressed, false, 4, 0, 0},   {"руки"_cp.data(), Kind::kAbsent, false, 0, 0, 0},
  };
  for (const auto& l : lookups) {
    const auto stress = lexicon.find(l.form);
    EXPECT_EQ(stress.kind, l.kind) << l.form;
    EXPECT_EQ(stress.frequent, l.frequent) << l.form;
    EXPECT_EQ(stress.vowel, l.vowel) << l.form;
    EXPECT_EQ(stress.count, l.count) << l.form;
    EXPECT_EQ(stress.total, l.total) << l.form;
  }
  // The ambiguous forms still teach the guess nothing.
  EXPECT_EQ(unambiguous_forms(lexicon).size(), 2u);
  // The order of the lines does not matter, nor does the reading seen first.
  const auto reversed = StressLexicon::parse("за+мок\t37\nзамо+к\t5\nстои+т\t3\nсто+ит\t3\n"_cp, Encoding::kCp1251);
  EXPECT_EQ(reversed.lexicon->find("замок"_cp).vowel, 1u);
  EXPECT_EQ(reversed.lexicon->find("стоит"_cp).vowel, 2u);
  EXPECT_FALSE(StressLexicon::parse("за+мок\nзамо+к\n"_cp, Encoding::kCp1251).lexicon->has_counts());
}

TEST(StressLexicon, ManyFormsAreAllFound) {
  // Enough forms for the table to grow well past its first size.
  std::string text;
  std::vector<std::string> forms;
  const std::string_view letters = "бвгджзклмнпрстф"_cp;
  for (std::size_t i = 0; i < 20000; ++i) {
    std::string form;
    for (std::size_t n = i; n != 0; n /= letters.size()) form += letters[n % letters.size()];
    form += "о"_ch;
    forms.push_back(form);
    text += form + "+\n";
  }
  const auto load = StressLexicon::parse(text, Encoding::kCp1251);
  ASSERT_EQ(load.status, Status::kOk);
  EXPECT_EQ(load.lexicon->size(), forms.size());
  for (const auto& form : forms) {
    const auto stress = load.lexicon->find(form);
    ASSERT_EQ(stress.kind, Kind::kStressed) << form;
    ASSERT_EQ(stress.vowel, form.size() - 1) << form;
  }
}

TEST(StressLexicon, ReadsUtf8WithAccentMarks) {
  const std::string text =
      "\xEF\xBB\xBF"
      "молоко́\n"      // an acute accent in place of "+"
      "за́мок\n"
      "замо+к\n"
      "во̀допрово́д\n"  // a grave accent (secondary stress) is dropped
      "café\n";         // outside Windows-1251: skipped
  const auto load = StressLexicon::parse(text, Encoding::kUtf8);
  ASSERT_EQ(load.status, Status::kOk);
  const StressLexicon& lexicon = *load.lexicon;
  EXPECT_EQ(lexicon.find("молоко"_cp).vowel, 5u);
  EXPECT_EQ(lexicon.find("замок"_cp).kind, Kind::kAmbiguous);
  EXPECT_EQ(lexicon.find("водопровод"_cp).vowel, 8u);
  EXPECT_EQ(lexicon.skipped_lines(), 1u);
  EXPECT_EQ(lexicon.first_skipped_line(), 5u);

  const auto bad = StressLexicon::parse("молоко́\nдом\nза\xC3мок\n", Encoding::kUtf8);
  EXPECT_EQ(bad.status, Status::kBadUtf8);
  EXPECT_EQ(bad.line, 3u);
  EXPECT_EQ(bad.lexicon, nullptr);
}

TEST(StressLexicon, FilesThatCannotBeRead) {
  ScratchDir dir;
  EXPECT_EQ(StressLexicon::load_file((dir / "missing.txt").string(), Encoding::kCp1251).status, Status::kCannotOpen);
  EXPECT_EQ(StressLexicon::load_file(dir.path().string(), Encoding::kCp1251).status, Status::kCannotOpen);
  write_file(dir / "lex.txt", "молоко+\r\nдо+м\r\n"_cp);
  const auto load = StressLexicon::load_file((dir / "lex.txt").string(), Encoding::kCp1251);
  ASSERT_EQ(load.status, Status::kOk);
  EXPECT_EQ(load.lexicon->size(), 2u);
  EXPECT_EQ(load.lexicon->skipped_lines(), 0u);
}

}  // namespace
}  // namespace phonetize
