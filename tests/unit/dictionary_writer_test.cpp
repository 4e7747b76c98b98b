// The phrase string to phone names conversion, in each spelling, and the
// dictionary line layout.
#include <string>

#include <gtest/gtest.h>

#include "common/encoding.h"
#include "common/phone_set.h"
#include "phonetize/dictionary_writer.h"
#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

TEST(PhoneLine, ConvertsThePhraseStringToPhoneNames) {
  const struct {
    std::string_view phrase, phones;
  } cases[] = {
      {"# кафэ+ #"_cp, "к а ф э+ "_cp},
      {"# вл'ису+ #"_cp, "в л' и с у+ "_cp},
      {"#  "_cp, ""},                                  // no phonetic word
      {"# hzj'j #"_cp, "х ц ч' j "_cp},                // voiced х, ц, ч
      {"# мълако+ #"_cp, "м ъ л а к о+ "_cp},
      {"# он #"_cp, "о+ н "_cp},                       // о is always stressed
      {"# й'ой #"_cp, "й' о+ й' "_cp},                 // й is always soft
      {"# х'х\" #"_cp, "х х' "_cp},                    // х keeps only the long-soft mark
      {"# ф'ф\"г'г\" #"_cp, "ф ф г г "_cp},            // ф and г are always hard
      {"# бас\"э+й'н #"_cp, "б а с' э+ й' н "_cp},    // the long-soft mark becomes "'"
      {"# ац^а+ #"_cp, "а ц а+ "_cp},                  // "^" is dropped
      {"# ру+ку1 ну2 #"_cp, "р у+ к у 1 н у 2 "_cp},
      {"# тр|+х #"_cp, "т р |+ х "_cp},
      {"вк."_cp, "в к . "_cp},
  };
  for (const auto& c : cases) {
    std::string phones;
    append_phone_line(c.phrase, phones);
    EXPECT_EQ(phones, c.phones) << "phrase: " << c.phrase;
    std::string utf8;
    append_utf8_phone_line(c.phrase, utf8);
    EXPECT_EQ(utf8, encoding::utf8_of_cp1251(c.phones)) << "phrase: " << c.phrase;
  }
}

// The same phones in the other spellings of the phone set, in either row; a
// phone outside the set ("j", ".") takes the escape.
TEST(PhoneLine, SpellsEveryPhoneByThePhoneSet) {
  const struct {
    std::string_view phrase, ascii, ipa;
  } cases[] = {
      {"# кафэ+ #"_cp, "K A F E1 ", "k a f ˈe "},
      {"# вл'ису+ #"_cp, "V LJ I S U1 ", "v lʲ i s ˈu "},
      {"# щ'ас\"ьj'ц #"_cp, "SCHJ A SJ IX CHJ TS ", "ɕː a sʲ ɪ t͡ɕ t͡s "},
      {"# мълако+ #"_cp, "M AX L A K O1 ", "m ə ɫ a k ˈo "},
      {"# й'ой #"_cp, "JJ O1 JJ ", "j ˈo j "},
      {"# ру+ку1 ну2 тр|+х #"_cp, "R U1 K U ONE N U TWO T R YO1 KH ", "r ˈu k u 1 n u 2 t r ˈɵ x "},
      {"# hzj'j #"_cp, "KH TS CHJ X6A ", "x t͡s t͡ɕ X6A "},
      {"вк."_cp, "V K X2E ", "v k X2E "},
      {"#  "_cp, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrase);
    for (const auto utf8 : {false, true}) {
      std::string ascii = "<", ipa = "<";
      (utf8 ? append_utf8_phone_line : append_phone_line)(c.phrase, ascii, phone_set::Spelling::kAscii);
      (utf8 ? append_utf8_phone_line : append_phone_line)(c.phrase, ipa, phone_set::Spelling::kIpa);
      EXPECT_EQ(ascii, "<" + std::string(c.ascii));
      EXPECT_EQ(ipa, "<" + std::string(c.ipa));
    }
  }
}

TEST(DictionaryLine, PrefixesNumbersAndAlignsWithOneOrTwoTabs) {
  const struct {
    std::string_view entry, line;
  } cases[] = {
      {"кафе+"_cp, "кафе+ \t\tp \n"_cp},
      {"сто+ит"_cp, "сто+ит \t\tp \n"_cp},      // 6 bytes: two tabs
      {"приве+т"_cp, "приве+т \tp \n"_cp},      // 7 bytes: one tab
      {"добрый_день"_cp, "добрый_день \tp \n"_cp},
      {"25", "w25 \t\tp \n"},
      {"12345", "w12345 \t\tp \n"},              // written as 6 bytes
      {"123456", "w123456 \tp \n"},              // written as 7 bytes
      {"1234567", "w1234567 \tp \n"},
      {"007ab", "w007ab \t\tp \n"},              // leading digits have the value 7
      {"-5", "w-5 \t\tp \n"},
      {"+5", "w+5 \t\tp \n"},
      {"0", "0 \t\tp \n"},
      {"00", "00 \t\tp \n"},
      {"+0", "+0 \t\tp \n"},
      {"+", "+ \t\tp \n"},
      // Written as HTK reads names; the tabs count the bytes as written.
      {"ко_мне\\"_cp, "ко_мне\\\\ \tp \n"_cp},
      {"мне\\"_cp, "мне\\\\ \t\tp \n"_cp},
      {"'ах"_cp, "\\'ах \t\tp \n"_cp},
      {"\"ах\""_cp, "\\\"ах\" \t\tp \n"_cp},
  };
  for (const auto& c : cases) {
    std::string line;
    append_dictionary_line(c.entry, "p ", line);
    EXPECT_EQ(line, c.line) << "entry: " << c.entry;
  }
}

TEST(DictionaryLine, WritesPhonesAsHtkReadsThem) {
  const struct {
    std::string_view phones, line;
  } cases[] = {
      {"а+ б \\ ф "_cp, "слово \t\tа+ б \\\\ ф \n"_cp},
      {"' к а+ "_cp, "слово \t\t\\' к а+ \n"_cp},
      {"р у+ к у 1 "_cp, "слово \t\tр у+ к у 1 \n"_cp},
      {"а \t б "_cp, "слово \t\tа \\011 б \n"_cp},  // white space inside a name: octal
      {"", "слово \t\t\n"_cp},
  };
  for (const auto& c : cases) {
    std::string line;
    append_dictionary_line("слово"_cp, c.phones, line);
    EXPECT_EQ(line, c.line) << "phones: " << c.phones;
  }
}

}  // namespace
}  // namespace phonetize
