// The stress lexicon file between the program that writes it and the one
// that reads it: what stresslex writes, in either encoding, loads back as
// the same forms.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/stress/lexicon_format.h"

namespace phonetize::lexicon_format {
namespace {

using namespace cp1251::literals;

TEST(LexiconFormat, WrittenFormsLoadBackInEitherEncoding) {
  const std::vector<Form> forms = {
      {std::string("ёлка"_cp), 0}, {std::string("замок"_cp), 1}, {std::string("замок"_cp), 3},
      {std::string("дом"_cp), 1},  {std::string("дом"_cp), 1},   {std::string("молоко"_cp), 5},
  };
  for (const auto encoding : {encoding::Encoding::kCp1251, encoding::Encoding::kUtf8}) {
    const std::string text = lexicon_text(forms, encoding);
    // Sorted by the bytes of the encoding, each once: "ё" comes before "а"
    // in Windows-1251 and after "я" in UTF-8.
    EXPECT_EQ(text, encoding == encoding::Encoding::kUtf8 ? std::string("до+м\nза+мок\nзамо+к\nмолоко+\nё+лка\n")
                                                          : std::string("ё+лка\nдо+м\nза+мок\nзамо+к\nмолоко+\n"_cp));
    const auto load = StressLexicon::parse(text, encoding);
    ASSERT_EQ(load.status, StressLexicon::Load::Status::kOk);
    EXPECT_EQ(load.lexicon->skipped_lines(), 0u);
    std::map<std::string, std::size_t> loaded;
    load.lexicon->for_each_unambiguous([&](std::string_view form, std::size_t vowel) { loaded.emplace(form, vowel); });
    const std::map<std::string, std::size_t> unambiguous = {
        {std::string("ёлка"_cp), 0}, {std::string("дом"_cp), 1}, {std::string("молоко"_cp), 5}};
    EXPECT_EQ(loaded, unambiguous);
    EXPECT_EQ(load.lexicon->find("замок"_cp).kind, StressLexicon::Stress::Kind::kAmbiguous);
  }
  // A form of one vowel is written with its mark all the same.
  Form read;
  ASSERT_TRUE(read_line(written(forms[3]), read));
  EXPECT_EQ(read, forms[3]);
  EXPECT_EQ(written(forms[3]), "до+м"_cp);
}

TEST(LexiconFormat, CountColumnIsWrittenWhereGivenAndReadBack) {
  const std::vector<Form> forms = {
      {std::string("замок"_cp), 1}, {std::string("замок"_cp), 3}, {std::string("дом"_cp), 1}, {std::string("замок"_cp), 1}};
  const std::vector<std::uint32_t> counts = {5, 37, 0, 9};
  // The form given twice keeps its larger count.
  EXPECT_EQ(lexicon_text(forms, counts, encoding::Encoding::kCp1251), "до+м\nза+мок\t9\nзамо+к\t37\n"_cp);

  struct Case {
    std::string_view line;
    bool read;
    std::uint32_t count;
  };
  const Case cases[] = {
      {"за+мок\t37"_cp, true, 37},      {" за+мок \t 37 \r"_cp, true, 37}, {"за+мок\t"_cp, true, 0},
      {"за+мок"_cp, true, 0},           {"за+мок\t4294967295"_cp, true, 4294967295u},
      {"за+мок\t4294967296"_cp, false, 0}, {"за+мок\t0"_cp, false, 0},       {"за+мок\tмного"_cp, false, 0},
      {"за+мок\t3 4"_cp, false, 0},      {"за+мок\t-3"_cp, false, 0},        {"\t37"_cp, false, 0},
  };
  for (const Case& c : cases) {
    Form form;
    std::uint32_t count = 99;
    EXPECT_EQ(read_line(c.line, form, count), c.read) << c.line;
    if (c.read) {
      EXPECT_EQ(count, c.count) << c.line;
      EXPECT_EQ(form, (Form{std::string("замок"_cp), 1})) << c.line;
    }
  }
  // Without room for a count, a line with one is not a form.
  Form form;
  EXPECT_FALSE(read_line("за+мок\t37"_cp, form));
}

}  // namespace
}  // namespace phonetize::lexicon_format
