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

}  // namespace
}  // namespace phonetize::lexicon_format
