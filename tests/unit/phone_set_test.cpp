// The phone set of the notation and its ASCII names: what exists, how each
// phone is classed, and names that read back to the very phone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/wordlist_generator.h"
#include "common/cp1251.h"
#include "common/phone_set.h"
#include "phonetize/transcriber.h"

using namespace cp1251::literals;

namespace {

using phone_set::Kind;

// What the toolkits can take as a phone name: capital letters and digits,
// a letter first, not the escape prefix, no word-position suffix.
bool is_plain_ascii_name(std::string_view name) {
  if (name.empty() || name.front() < 'A' || name.front() > 'Z' || name.front() == 'X') return false;
  for (const char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

TEST(PhoneSet, EveryPhoneHasOneAsciiNameThatReadsBack) {
  std::set<std::string_view> names;
  std::set<std::string_view> ascii_names;
  for (const auto& phone : phone_set::inventory()) {
    SCOPED_TRACE(phone.ascii);
    EXPECT_TRUE(names.insert(phone.name).second);
    EXPECT_TRUE(ascii_names.insert(phone.ascii).second);
    EXPECT_EQ(phone_set::find(phone.name), &phone);
    EXPECT_EQ(phone_set::find_ascii(phone.ascii), &phone);
    std::string written;
    phone_set::spell(phone.name, phone_set::Spelling::kAscii, written);
    EXPECT_EQ(written, phone.ascii);
    EXPECT_EQ(phone_set::from_ascii(written), std::string(phone.name));
    if (phone.kind != Kind::kSilence) {
      EXPECT_TRUE(is_plain_ascii_name(phone.ascii));
    }
  }
  // Nine vowels and 21 consonants in two forms each, two markers, silence.
  EXPECT_EQ(names.size(), 9u * 2 + 21 * 2 + 2 + 1);
}

TEST(PhoneSet, ClassesAndNames) {
  struct Case {
    std::string_view name;
    std::string_view ascii;
    Kind kind;
    bool stressed;
    bool soft;
  };
  const std::vector<Case> cases = {
      {"а"_cp, "A", Kind::kVowel, false, false},        {"а+"_cp, "A1", Kind::kVowel, true, false},
      {"о+"_cp, "O1", Kind::kVowel, true, false},       {"ъ"_cp, "AX", Kind::kVowel, false, false},
      {"ь+"_cp, "IX1", Kind::kVowel, true, false},      {"|+", "YO1", Kind::kVowel, true, false},
      {"т"_cp, "T", Kind::kConsonant, false, false},    {"т'"_cp, "TJ", Kind::kConsonant, false, true},
      {"щ'"_cp, "SCHJ", Kind::kConsonant, false, true}, {"й'"_cp, "JJ", Kind::kConsonant, false, true},
      {"х"_cp, "KH", Kind::kConsonant, false, false},   {"ц"_cp, "TS", Kind::kConsonant, false, false},
      {"ж"_cp, "ZH", Kind::kConsonant, false, false},   {"1", "ONE", Kind::kMarker, false, false},
      {"2", "TWO", Kind::kMarker, false, false},        {"sil", "sil", Kind::kSilence, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ascii);
    const auto* phone = phone_set::find(c.name);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->ascii, c.ascii);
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
    std::string_view ascii;
  };
  const std::vector<Case> cases = {
      {",", "X2C"}, {"A1", "X4131"}, {"\xA0", "XA0"}, {"е"_cp, "XE5"}, {"т+"_cp, "XF22B"}, {"a b", "X612062"},
  };
  for (const auto& c : cases) {
    std::string written;
    phone_set::spell(c.name, phone_set::Spelling::kAscii, written);
    EXPECT_EQ(written, c.ascii);
    EXPECT_EQ(phone_set::from_ascii(written), std::string(c.name));
  }
  // Neither a name of the table nor a well-formed escape; an escape of a
  // phone of the set is not its name either.
  for (const std::string_view ascii : {"", "X", "X2", "X2G", "x2C", "X2c", "XE0", "A2", "sil1"}) {
    EXPECT_EQ(phone_set::from_ascii(ascii), std::nullopt) << ascii;
  }
  EXPECT_EQ(phone_set::parse_spelling("ascii"), phone_set::Spelling::kAscii);
  EXPECT_EQ(phone_set::parse_spelling("ASCII"), phone_set::Spelling::kAscii);
  EXPECT_EQ(phone_set::parse_spelling("latin"), std::nullopt);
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
  std::map<std::string, std::string> by_ascii;
  for (const auto& [phone, count] : seen) {
    SCOPED_TRACE(phone);
    EXPECT_NE(phone_set::find(phone), nullptr);
    std::string ascii;
    phone_set::spell(phone, phone_set::Spelling::kAscii, ascii);
    EXPECT_TRUE(by_ascii.emplace(ascii, phone).second);
    EXPECT_EQ(phone_set::from_ascii(ascii), phone);
  }
  // The generator's list reaches well over half of the set, markers and the
  // number words' "|" included.
  EXPECT_GT(seen.size(), 45u);
  for (const std::string_view phone : {"1", "2", "|+"}) EXPECT_TRUE(seen.contains(std::string(phone))) << phone;
}

}  // namespace
