// Word lists scraped from anywhere: NUL bytes, control characters, bytes
// that are no Russian letter, giant lines, runs of signs, Windows and old
// Mac line ends.  Through phonetize and then lexprep each must run to the
// end (exit status 0, no exception) and give well-formed files, with one
// utterance per dictionary entry.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

namespace {

using namespace cp1251::literals;

// `length` bytes of "мама..." (alternating consonant and vowel).
std::string letters(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += i % 2 == 0 ? "м"_ch : "а"_ch;
  return text;
}

// "1" and `separator` in turn, `length` bytes, ending with a digit.
std::string chain(char separator, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += i % 2 == 0 ? '1' : separator;
  return text;
}

std::string control_characters() {
  std::string list;
  for (int c = 1; c < 32; ++c) {
    if (c == '\n') continue;
    list += "ма"_cp;
    list += static_cast<char>(c);
    list += "ма+\n"_cp;
  }
  return list + "\x7f\x1b[0m\n";
}

// Bytes from 0x80 up that are no letter of the Russian alphabet (only "Ё"
// and "ё" lie below 0xC0), alone and inside a word.
std::string non_letters() {
  std::string alone, inside;
  for (int c = 0x80; c < 0xC0; ++c) {
    if (c == 0xA8 || c == 0xB8) continue;
    alone += static_cast<char>(c);
    inside += "ка"_cp;
    inside += static_cast<char>(c);
    inside += "ша+"_cp;
  }
  return alone + "\n" + inside + "\n";
}

// A dictionary line: a word, a blank, one or two tabs, the phones, each
// non-empty and followed by one blank.
::testing::AssertionResult is_dictionary_line(const std::string& line) {
  const auto separator = line.find(" \t");
  if (separator == 0 || separator == std::string::npos) return ::testing::AssertionFailure() << "no word: " << line;
  std::size_t phones = separator + 2;
  if (phones < line.size() && line[phones] == '\t') ++phones;
  const std::string row = line.substr(phones);
  if (row.empty()) return ::testing::AssertionFailure() << "no phones: " << line;
  if (row.front() == ' ' || row.back() != ' ' || row.find("  ") != std::string::npos) {
    return ::testing::AssertionFailure() << "phones not each followed by one blank: [" << row << "]";
  }
  return ::testing::AssertionSuccess();
}

bool has_htk_space(const std::string& text) { return text.find_first_of(" \t\r\v\f") != std::string::npos; }

// The label lines of an MLF: every line but the header, file names and ".".
std::vector<std::string> labels_of(const std::string& mlf) {
  std::vector<std::string> labels;
  for (const auto& line : lines_of(mlf)) {
    if (line != "#!MLF!#" && line != "." && !line.starts_with('"')) labels.push_back(line);
  }
  return labels;
}

std::size_t count_of(const std::string& text, std::string_view piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(HostileInput, EveryWordListGivesWellFormedFiles) {
  const struct {
    std::string what;
    std::string list;
  } cases[] = {
      {"NUL inside a line", std::string("ма"_cp) + '\0' + std::string("ма+\nпа"_cp) + std::string(2, '\0') +
                                "па\n"_cp.data() + std::string(1, '\0') + "\n"},
      {"control characters", control_characters()},
      {"bytes that are no letter", non_letters()},
      {"498 characters", letters(498) + "\n"},
      {"499 characters", letters(499) + "\n"},
      {"500 characters", letters(500) + "\n"},
      {"5000 characters", letters(5000) + "\n"},
      {"499 capital hard signs", std::string(499, "Ъ"_ch) + "\n"},
      {"499 capitals of every kind", [] {
         std::string caps;
         for (int i = 0; i < 499; ++i) caps += "АБВЁЖЙЪЬЫЮЯ"_cp[i % 11];
         return caps + "\n";
       }()},
      {"499 digits", std::string(499, '1') + "\n" + std::string(499, '9') + "\n" + std::string(499, '0') + "\n"},
      {"a chain 1,1,1", chain(',', 499) + "\n"},
      {"a chain 1/1/1", chain('/', 499) + "\n"},
      {"a chain 1-1-1", chain('-', 499) + "\n"},
      {"only +", std::string(499, '+') + "\n+\n"},
      {"only -", std::string(499, '-') + "\n-\n"},
      {"only backslashes", std::string(499, '\\') + "\n\\\n"},
      {"only _", std::string(499, '_') + "\n_\n"},
      {"only .", std::string(499, '.') + "\n.\n"},
      {"CRLF line ends", "ма+ма\r\nпа+па\r\n\r\n"_cp.data()},
      {"lone CR line ends", "ма+ма\rпа+па\rде+да\r"_cp.data()},
      {"empty file", ""},
      {"no final line feed", "ма+ма\nпа+па"_cp.data()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_file(dir / "words.txt", c.list);
    const auto phonetized = run_program(PHONETIZE_BIN, {"words.txt", "dict"}, dir.path());
    ASSERT_EQ(phonetized.exit_status, 0) << phonetized.output << phonetized.errors;
    // Nothing on standard error but the lines it names as cut (an exception
    // that reached main would be reported there).
    for (const auto& line : lines_of(phonetized.errors)) {
      EXPECT_TRUE(line.starts_with("phonetize: words.txt, line ") && line.ends_with(" further entries")) << line;
    }
    const std::string dictionary = read_file(dir / "dict");
    ASSERT_TRUE(dictionary.ends_with("sil\t[]\tsil\n"));
    auto entries = lines_of(dictionary);
    entries.pop_back();  // the silence line
    // Every line has phones: an entry of only "_" or "." has none and is
    // set aside, since lexprep could not take its line as an utterance.
    for (const auto& line : entries) {
      EXPECT_TRUE(is_dictionary_line(line));
      EXPECT_TRUE(line.ends_with(' ')) << line;
    }
    EXPECT_TRUE(phonetized.output.ends_with(std::to_string(entries.size()) + " strings\n")) << phonetized.output;

    const auto prepared = run_program(LEXPREP_BIN, {"dict", "monophones", "phones.mlf", "words.mlf", "gram"}, dir.path());
    ASSERT_EQ(prepared.exit_status, 0) << prepared.output << prepared.errors;
    for (const auto& line : lines_of(prepared.errors)) {
      EXPECT_TRUE(line.starts_with("lexprep: warning: ")) << line.substr(0, 100);
    }
    const std::string phone_mlf = read_file(dir / "phones.mlf");
    const std::string word_mlf = read_file(dir / "words.mlf");
    const std::size_t utterances = count_of(phone_mlf, "\n\"wavs/t");
    EXPECT_TRUE(prepared.output.ends_with("\r" + std::to_string(utterances) + " strings\n") ||
                prepared.output.ends_with("\n0 strings\n"))
        << prepared.output;
    EXPECT_EQ(count_of(word_mlf, "\n\"*/KelN2"), utterances);
    // One utterance per dictionary entry, however long its line.
    EXPECT_EQ(utterances, entries.size());
    for (const auto& label : labels_of(phone_mlf)) EXPECT_FALSE(label.empty() || has_htk_space(label)) << label;
    for (const auto& label : labels_of(word_mlf)) EXPECT_FALSE(label.empty() || has_htk_space(label)) << label;
    for (const auto& phone : lines_of(read_file(dir / "monophones"))) EXPECT_FALSE(phone.empty() || has_htk_space(phone));
  }
}

}  // namespace
