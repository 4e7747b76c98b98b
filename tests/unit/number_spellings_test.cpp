/*
 * Checks that restore_number_spelling turns spoken numeral forms back into written ones in place,
 * starting at a given offset and leaving other words alone.
 */
#include "phonetize/text/number_spellings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp1251.h"

namespace phonetize::text {
namespace {

using namespace cp1251::literals;

// The last rows guard against matching too much: "трицепс" begins like "трицати+", and "опятсо"
// contains "пятсо", but not at its start.
TEST(NumberSpellings, TheSaidSpellingsOfTheNumeralTablesAreWrittenAsWritten) {
  const struct {
    std::string_view said, written;
  } cases[] = {
      {"двена+цать"_cp, "двена+дцать"_cp},     {"оди+ннацать"_cp, "оди+ннадцать"_cp},
      {"пятнацати"_cp, "пятнадцати"_cp},       {"два+цать"_cp, "два+дцать"_cp},
      {"двацати+"_cp, "двадцати+"_cp},         {"дваца+тый"_cp, "двадца+тый"_cp},
      {"три+цать"_cp, "три+дцать"_cp},         {"трица+тый"_cp, "тридца+тый"_cp},
      {"пядеся+т"_cp, "пятьдеся+т"_cp},        {"шесдеся+т"_cp, "шестьдеся+т"_cp},
      {"пятсо+т"_cp, "пятьсо+т"_cp},           {"шессо+т"_cp, "шестьсо+т"_cp},
      {"восемсо+т"_cp, "восемьсо+т"_cp},       {"девятсо+т"_cp, "девятьсо+т"_cp},
      {"двацатипятиле+тний"_cp, "двадцатипятиле+тний"_cp},
      // Written right already, or no number at all.
      {"се+мьдесят"_cp, "се+мьдесят"_cp},      {"трёхсо+тый"_cp, "трёхсо+тый"_cp},
      {"трицепс"_cp, "трицепс"_cp},            {"кафе+"_cp, "кафе+"_cp},
      {"отрица+тельный"_cp, "отрица+тельный"_cp}, {"опятсо"_cp, "опятсо"_cp},
  };
  for (const auto& c : cases) {
    // The prefix is two bytes long in this code page, so the word begins at offset 2. Letters may
    // be inserted, so the result is compared from there to the end.
    std::string words("и "_cp);
    words += c.said;
    restore_number_spelling(words, 2);
    EXPECT_EQ(words.substr(2), c.written) << c.said;
  }
}

}  // namespace
}  // namespace phonetize::text
