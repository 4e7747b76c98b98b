// The phone set of the notation and its ASCII and IPA names: what exists, how
// each phone is classed, and names that read back to the very phone.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wordlist_generator.h"
#include "common/cp1251.h"
#include "common/encoding.h"
#include "common/htk_names.h"
#include "common/phone_set.h"
#include "phonetize/transcriber.h"

using namespace cp1251::literals;

namespace {

using phone_set::Kind;

using phone_set::Spelling;

// What the toolkits can take as a phone name: capital letters and digits,
// a letter first, not the escape prefix, no word-position suffix.
bool is_plain_ascii_name(std::string_view name) {
  if (name.empty() || name.front() < 'A' || name.front() > 'Z' || name.front() == 'X') return false;
  for (const char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// An IPA name HTK takes as it stands, also inside a triphone name ("a-b+c"):
// UTF-8 with no ASCII byte but letters and digits, no escape prefix.
bool is_plain_ipa_name(std::string_view name) {
  if (name.empty() || name.front() == 'X' || !encoding::is_valid_utf8(name)) return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (byte < 0x80 && !letter_or_digit) return false;
  }
  std::string written;
  htk::append_name(written, name);
  return written == name;
}

TEST(PhoneSet, EveryPhoneHasOneNameInEachSpellingThatReadsBack) {
  std::set<std::string_view> names, ascii_names, ipa_names;
  for (const auto& phone : phone_set::inventory()) {
    SCOPED_TRACE(phone.ascii);
    EXPECT_TRUE(names.insert(phone.name).second);
    EXPECT_TRUE(ascii_names.insert(phone.ascii).second);
    EXPECT_TRUE(ipa_names.insert(phone.ipa).second);
    EXPECT_EQ(phone_set::find(phone.name), &phone);
    EXPECT_EQ(phone_set::find_ascii(phone.ascii), &phone);
    EXPECT_EQ(phone_set::find_ipa(phone.ipa), &phone);
    EXPECT_EQ(phone_set::spelled(phone.name, Spelling::kAscii), phone.ascii);
    EXPECT_EQ(phone_set::spelled(phone.name, Spelling::kIpa), phone.ipa);
    EXPECT_EQ(phone_set::spelled(phone.name, Spelling::kIpa, encoding::Encoding::kUtf8), phone.ipa);
    EXPECT_EQ(phone_set::spelled(phone.name, Spelling::kNotation), phone.name);
    EXPECT_EQ(phone_set::spelled(phone.name, Spelling::kNotation, encoding::Encoding::kUtf8),
              encoding::utf8_of_cp1251(phone.name));
    for (const auto spelling : {Spelling::kNotation, Spelling::kAscii, Spelling::kIpa}) {
      EXPECT_EQ(phone_set::read_spelled(phone_set::spelled(phone.name, spelling), spelling), std::string(phone.name));
    }
    EXPECT_TRUE(is_plain_ipa_name(phone.ipa)) << phone.ipa;
    if (phone.kind != Kind::kSilence) {
      EXPECT_TRUE(is_plain_ascii_name(phone.ascii));
    }
  }
  // Nine vowels and 21 consonants in two forms each, two markers, silence.
  EXPECT_EQ(names.size(), 9u * 2 + 21 * 2 + 2 + 1);
  EXPECT_EQ(ipa_names.size(), names.size());
}

TEST(PhoneSet, ClassesAndNames) {
  struct Case {
    std::string_view name;
    std::string_view ascii;
    std::string_view ipa;
    Kind kind;
    bool stressed;
    bool soft;
  };
  const std::vector<Case> cases = {
      {"а"_cp, "A", "a", Kind::kVowel, false, false},
      {"а+"_cp, "A1", "ˈa", Kind::kVowel, true, false},  // the stress mark before the vowel
      {"о+"_cp, "O1", "ˈo", Kind::kVowel, true, false},
      {"ы"_cp, "Y", "ɨ", Kind::kVowel, false, false},
      {"ъ"_cp, "AX", "ə", Kind::kVowel, false, false},    // reduced after a hard consonant
      {"ь"_cp, "IX", "ɪ", Kind::kVowel, false, false},    // reduced after a soft one
      {"ь+"_cp, "IX1", "ˈɪ", Kind::kVowel, true, false},
      {"|+", "YO1", "ˈɵ", Kind::kVowel, true, false},
      {"т"_cp, "T", "t", Kind::kConsonant, false, false},
      {"т'"_cp, "TJ", "tʲ", Kind::kConsonant, false, true},
      {"г"_cp, "G", "ɡ", Kind::kConsonant, false, false},  // U+0261, not the Latin g
      {"л"_cp, "L", "ɫ", Kind::kConsonant, false, false},
      {"л'"_cp, "LJ", "lʲ", Kind::kConsonant, false, true},
      {"щ'"_cp, "SCHJ", "ɕː", Kind::kConsonant, false, true},
      {"ш'"_cp, "SHJ", "ɕ", Kind::kConsonant, false, true},
      {"ч'"_cp, "CHJ", "t͡ɕ", Kind::kConsonant, false, true},
      {"й'"_cp, "JJ", "j", Kind::kConsonant, false, true},
      {"й"_cp, "J", "jˠ", Kind::kConsonant, false, false},
      {"х"_cp, "KH", "x", Kind::kConsonant, false, false},
      {"ц"_cp, "TS", "t͡s", Kind::kConsonant, false, false},
      {"ж"_cp, "ZH", "ʐ", Kind::kConsonant, false, false},
      {"ш"_cp, "SH", "ʂ", Kind::kConsonant, false, false},
      {"1", "ONE", "1", Kind::kMarker, false, false},
      {"2", "TWO", "2", Kind::kMarker, false, false},
      {"sil", "sil", "sil", Kind::kSilence, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ascii);
    const auto* phone = phone_set::find(c.name);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->ascii, c.ascii);
    EXPECT_EQ(phone->ipa, c.ipa);
    EXPECT_EQ(phone->kind, c.kind);
    EXPECT_EQ(phone->stressed, c.stressed);
    EXPECT_EQ(phone->soft, c.soft);
  }
  // Not phones of the set: letters that transcription leaves no trace of,
  // marks on the wrong letters, doubled marks, Latin letters, punctuation.
  for (const std::string_view name : std::vector<std::string_view>{"", "е"_cp, "я+"_cp, "а'"_cp, "т+"_cp, "т''"_cp, "а++"_cp, "'"_cp, "+", "a", "A1", ",", "sil+", "3", "||"}) {
    EXPECT_EQ(phone_set::find(name), nullptr) << name;
  }
}

TEST(PhoneSet, PhonesOutsideTheSetAreEscapedAndReadBack) {
  struct Case {
    std::string_view name;
    std::string_view escape;
  };
  // Latin "a" and "t" are IPA names of the set, so the phones of those
  // letters need the escape in IPA as much as "A1" does in ASCII.
  const std::vector<Case> cases = {
      {",", "X2C"}, {"A1", "X4131"}, {"a", "X61"}, {"t", "X74"}, {"\xA0", "XA0"}, {"е"_cp, "XE5"}, {"т+"_cp, "XF22B"},
      {"a b", "X612062"},
  };
  for (const auto& c : cases) {
    for (const auto spelling : {Spelling::kAscii, Spelling::kIpa}) {
      EXPECT_EQ(phone_set::spelled(c.name, spelling), c.escape);
      EXPECT_EQ(phone_set::spelled(c.name, spelling, encoding::Encoding::kUtf8), c.escape);
      EXPECT_EQ(phone_set::read_spelled(c.escape, spelling), std::string(c.name));
    }
    // In the notation a phone is its own name, in the set or not.
    EXPECT_EQ(phone_set::spelled(c.name, Spelling::kNotation), c.name);
  }
  // Neither a name of the table nor a well-formed escape; an escape of a
  // phone of the set is not its name either.
  for (const std::string_view ascii : {"", "X", "X2", "X2G", "x2C", "X2c", "XE0", "A2", "sil1", "a", "ˈa"}) {
    EXPECT_EQ(phone_set::from_ascii(ascii), std::nullopt) << ascii;
  }
  for (const std::string_view ipa : {"", "X", "XE0", "X61X", "A", "A1", "ˈ", "ʲ", "aʲ", "ˈtʲ", "ts", "t͡", "ɕ ː", "g", "l"}) {
    EXPECT_EQ(phone_set::from_ipa(ipa), std::nullopt) << ipa;
  }
}

TEST(PhoneSet, SpellingNames) {
  const std::vector<std::pair<std::string_view, std::optional<Spelling>>> cases = {
      {"ascii", Spelling::kAscii}, {"ASCII", Spelling::kAscii}, {"ipa", Spelling::kIpa}, {"IPA", Spelling::kIpa},
      {"Ipa", Spelling::kIpa},     {"latin", std::nullopt},     {"", std::nullopt},      {"ipa ", std::nullopt},
      {"ip", std::nullopt},        {"notation", Spelling::kNotation},
  };
  for (const auto& [name, spelling] : cases) EXPECT_EQ(phone_set::parse_spelling(name), spelling) << name;
}

// Every phone that phonetize writes for a generated list of 100,000 entries
// is in the set, and distinct phones have distinct ASCII names that read back.
TEST(PhoneSet, CoversWhatTheTranscriberWrites) {
  bench::WordListGenerator generator(2024);
  phonetize::Transcriber transcriber;
  phonetize::Transcription t;
  std::map<std::string, std::size_t> seen;  // phone -> occurrences
  std::string entry;
  for (int i = 0; i < 100000; ++i) {
    entry.clear();
    generator.append_entry(entry);
    transcriber.transcribe(entry, t);
    if (t.kind != phonetize::EntryKind::kTranscribed) continue;
    for (std::size_t start = 0; start < t.phones.size();) {
      const auto end = t.phones.find(' ', start);
      ++seen[t.phones.substr(start, end - start)];
      start = end + 1;
    }
  }
  std::map<std::string, std::string> by_ascii, by_ipa;
  for (const auto& [phone, count] : seen) {
    SCOPED_TRACE(phone);
    EXPECT_NE(phone_set::find(phone), nullptr);
    const std::string ascii = phone_set::spelled(phone, Spelling::kAscii);
    const std::string ipa = phone_set::spelled(phone, Spelling::kIpa);
    EXPECT_TRUE(by_ascii.emplace(ascii, phone).second);
    EXPECT_TRUE(by_ipa.emplace(ipa, phone).second);
    EXPECT_EQ(phone_set::from_ascii(ascii), phone);
    EXPECT_EQ(phone_set::from_ipa(ipa), phone);
  }
  // The generator's list reaches well over half of the set, markers and the
  // number words' "|" included.
  EXPECT_GT(seen.size(), 45u);
  for (const std::string_view phone : {"1", "2", "|+"}) EXPECT_TRUE(seen.contains(std::string(phone))) << phone;
}

}  // namespace
