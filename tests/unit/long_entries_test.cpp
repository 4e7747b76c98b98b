// Entries of a megabyte through the whole transcriber.  Nothing in the rules
// may recurse once per link of a number chain or move the rest of a word at
// each insert: such an entry would overflow the stack or take minutes.  How
// the cost grows with the length is measured in bench/long_entry_bench.cpp;
// here each kind must come out whole and as its short form predicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "phonetize/transcriber.h"

namespace {

using namespace cp1251::literals;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

std::string times(std::string_view unit, std::size_t count) {
  std::string out;
  out.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += unit;
  return out;
}

struct LongEntry {
  std::string entry;
  std::string phones;  // empty: only checked for having no digit
};

// Each entry repeats a unit to a megabyte; its phones repeat the phones the
// unit has inside such an entry, between those of its first and last unit.
LongEntry long_entry(std::string_view kind) {
  if (kind == "comma_chain") {
    // "1,1,...,1": every link a decimal fraction whose second number is the
    // rest of the chain; the denominators of all links follow the last one.
    const std::size_t links = kMegabyte / 2;
    return {times("1,", links) + "1", times("а д н а+ ц э+ л ъ й' ь "_cp, links) + std::string("а д н а+ "_cp) +
                                          times("д' и с' а+ т ъ й' ь "_cp, links - 1) +
                                          std::string("д' и с' а+ т ъ й' а "_cp)};
  }
  if (kind == "slash_chain") {
    // "1/1/.../1": each numerator feminine, the last number a denominator.
    const std::size_t links = kMegabyte / 2;
    return {times("1/", links) + "1", times("а д н а+ "_cp, links) + std::string("п' э+ р в ъ й' а "_cp)};
  }
  if (kind == "long_word") {
    const std::size_t units = kMegabyte / 3;
    return {times("льа"_cp, units),
            std::string("л' й' а+ "_cp) + times("л' й' ь "_cp, units - 2) + std::string("л' й' а "_cp)};
  }
  if (kind == "long_phrase") {
    const std::size_t units = kMegabyte / 6;
    return {std::string("мо+ре"_cp) + times("_и_дом"_cp, units),
            std::string("м о+ р' ь и д о+ м "_cp) + times("ы д о+ м "_cp, units - 1)};
  }
  return {times("1234567890", kMegabyte / 10), {}};  // digit_run
}

class LongEntries : public testing::TestWithParam<std::string_view> {};

TEST_P(LongEntries, AMegabyteIsTranscribedWhole) {
  const LongEntry e = long_entry(GetParam());
  phonetize::Transcriber transcriber;
  phonetize::Transcription t;
  transcriber.transcribe(e.entry, t);
  ASSERT_EQ(t.kind, phonetize::EntryKind::kTranscribed);
  EXPECT_EQ(t.phones.find_first_of("0123456789"), std::string::npos);
  if (!e.phones.empty()) {
    EXPECT_TRUE(t.phones == e.phones) << "the phones differ from the unit's repeated phones";
  } else {
    // Every digit is read as a word of its own, with its stress.
    const auto digits = static_cast<std::size_t>(
        std::count_if(e.entry.begin(), e.entry.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(static_cast<std::size_t>(std::count(t.phones.begin(), t.phones.end(), '+')), digits);
  }
  std::string line;
  phonetize::Transcriber::append_dictionary_line(t, line);
  EXPECT_EQ(line.back(), '\n');
}

// One test per kind, so that they can run side by side.
INSTANTIATE_TEST_SUITE_P(Kinds, LongEntries,
                         testing::Values("comma_chain", "slash_chain", "long_word", "long_phrase", "digit_run"),
                         [](const testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); });

}  // namespace

namespace {

// Running text of a quarter of a megabyte: a number chain, nested brackets
// and the forms the text stage reads from several tokens (thousands
// groups, ranges, hyphen endings, compounds, abbreviations, Roman
// numerals) repeated.  Each must be read whole, without a digit left for
// the rules and without a cost that grows with the square of the length.
class LongRunningText : public testing::TestWithParam<std::string_view> {};

TEST_P(LongRunningText, AQuarterMegabyteIsReadWhole) {
  const std::size_t length = kMegabyte / 4;
  const std::string_view unit = GetParam();
  const std::string line = times(unit, length / unit.size());
  phonetize::TranscriberOptions options;
  options.text = true;
  options.encoding = encoding::Encoding::kUtf8;
  phonetize::Transcriber transcriber(options);
  phonetize::Transcription t;
  transcriber.transcribe(line, t);
  ASSERT_EQ(t.kind, phonetize::EntryKind::kTranscribed);
  EXPECT_EQ(t.phones.find_first_of("0123456789"), std::string::npos);
  EXPECT_EQ(t.words.find_first_of("0123456789"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongRunningText,
                         testing::Values("1-", "1 000 ", "5-7-", "((а) ", "2-го ", "30-летней ", "т.е. ", "XX век ",
                                         "1.", "1:", "8-800-"),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                           std::string name;
                           for (const char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name + std::to_string(info.index);
                         });

}  // namespace
