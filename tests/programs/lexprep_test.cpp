// lexprep: dictionary to monophone list, MLFs, grammar and phone counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/wordlist_generator.h"
#include "common/cp1251.h"
#include "common/htk_names.h"
#include "common/phone_set.h"
#include "lexprep/dictionary_line.h"
#include "lexprep/phone_table.h"
#include "tests/support/program_runner.h"

using namespace cp1251::literals;

namespace {

const std::vector<std::string> kOutputs = {"monophones", "phones.mlf", "words.mlf", "grammar"};
const std::string kBanner = "Dict dict to HTK monophones monophones phones.mlf phones.mlf gram grammar\n";

// A scratch directory with the dictionary "dict" and the usual output names.
class Lexprep : public ::testing::Test {
 protected:
  ProgramResult run(std::string_view dictionary) {
    write_file(dir / "dict", dictionary);
    return run_with({"dict", "monophones", "phones.mlf", "words.mlf", "grammar"});
  }
  ProgramResult run_with(const std::vector<std::string>& args) { return run_program(LEXPREP_BIN, args, dir.path()); }
  std::string out(const std::string& name) { return read_file(dir / name); }

  ScratchDir dir;
};

TEST_F(Lexprep, WritesAllFilesOfASampleDictionary) {
  const std::string sample = "lexprep/sample/";
  const auto result = run(read_test_data(sample + "dictionary"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kBanner + "1\r4 strings\n");
  for (const auto& name : kOutputs) EXPECT_EQ(out(name), read_test_data(sample + name)) << name;
  EXPECT_EQ(out("stat.txt"), read_test_data(sample + "stat.txt"));
}

// Words and phones that HTK would misread unless escaped or quoted: a
// backslash (the emphasis mark, bare as older dictionaries have it and
// escaped), a leading quote, the grammar operators "/", "|" and "$", the word
// "0", the phones "1" and "2", and a hand-made line with quotes, an octal
// escape and phones that read as "." or as nothing.
TEST_F(Lexprep, WritesNamesAsHtkReadsThem) {
  const std::string sample = "lexprep/htk_names/";
  const auto result = run(read_test_data(sample + "dictionary"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kBanner + "1\r10 strings\n");
  for (const auto& name : kOutputs) EXPECT_EQ(out(name), read_test_data(sample + name)) << name;
  EXPECT_EQ(out("stat.txt"), read_test_data(sample + "stat.txt"));
}

// Renames every line of a file by `rename`, line feeds kept.
template <typename Rename>
std::string renamed_lines(const std::string& text, Rename rename) {
  std::string out;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = text.find('\n', start);
    out += rename(text.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return out;
}

// With --phones=ascii and --phones=ipa the files are today's files with the
// phones renamed: the same lines in the same order, only the names differ,
// and the word-level MLF and the grammar are unchanged.  Among the names of
// the second sample are phones that HTK reads only quoted or escaped, and
// phones outside the set.
TEST_F(Lexprep, SpelledPhonesAreTodaysFilesRenamed) {
  for (const std::string sample : {"lexprep/sample/", "lexprep/htk_names/"}) {
    ASSERT_EQ(run(read_test_data(sample + "dictionary")).exit_status, 0);
    std::map<std::string, std::string> today;
    for (const auto& name : kOutputs) today[name] = out(name);
    today["stat.txt"] = out("stat.txt");
    for (const auto spelling : {phone_set::Spelling::kAscii, phone_set::Spelling::kIpa}) {
      const std::string option = spelling == phone_set::Spelling::kAscii ? "--phones=ascii" : "--phones=IPA";
      SCOPED_TRACE(sample + " " + option);
      ASSERT_EQ(run_with({option, "dict", "monophones", "phones.mlf", "words.mlf", "grammar"}).exit_status, 0);
      const auto spelled = [spelling](const std::string& phone) { return phone_set::spelled(phone, spelling); };

      std::string name;
      EXPECT_EQ(out("monophones"), renamed_lines(today["monophones"], [&](const std::string& line) {
                  htk::read_name(line, name);
                  std::string written;
                  htk::append_name(written, spelled(name));
                  return written;
                }));
      EXPECT_EQ(out("phones.mlf"), renamed_lines(today["phones.mlf"], [&](const std::string& line) {
                  if (line == "#!MLF!#" || line == "." || line.starts_with("\"wavs/t")) return line;
                  htk::read_name(line, name);
                  std::string written;
                  htk::append_label(written, spelled(name));
                  return written;
                }));
      EXPECT_EQ(out("stat.txt"), renamed_lines(today["stat.txt"], [&](const std::string& line) {
                  const auto tab = line.rfind('\t');
                  return spelled(line.substr(0, tab)) + line.substr(tab);
                }));
      EXPECT_EQ(out("words.mlf"), today["words.mlf"]);
      EXPECT_EQ(out("grammar"), today["grammar"]);
      EXPECT_NE(out("monophones"), today["monophones"]);
    }
  }
  const auto bad = run_with({"--phones=latin", "dict", "m", "p", "w", "g"});
  EXPECT_EQ(bad.exit_status, 1);
  EXPECT_EQ(bad.errors, "lexprep: unknown phone spelling 'latin' (ascii or ipa)\nTry 'lexprep --help'.\n");
}

// The IPA names are UTF-8 in the three phone files, beside a word-level MLF
// and a grammar that stay in the dictionary's Windows-1251; the marker "1"
// is quoted as a label, as in every spelling.
TEST_F(Lexprep, IpaPhoneFilesAreUtf8) {
  write_file(dir / "dict", "щи+ \t\tщ' и+ \nру+ку \t\tр у+ к у 1 \nsil\t[]\tsil\n"_cp);
  ASSERT_EQ(run_with({"--phones=ipa", "dict", "monophones", "phones.mlf", "words.mlf", "grammar"}).exit_status, 0);
  EXPECT_EQ(out("monophones"), "ɕː\nˈi\nr\nˈu\nk\nu\n1\nsil\n");
  EXPECT_EQ(out("phones.mlf"),
            "#!MLF!#\n\"wavs/t0000.lab\"\nsil\nɕː\nˈi\nsil\n.\n"
            "\"wavs/t0001.lab\"\nsil\nr\nˈu\nk\nu\n\"1\"\nsil\n.\n");
  EXPECT_EQ(out("stat.txt"), "1\t    1\nu\t    1\nk\t    1\nˈu\t    1\nr\t    1\nˈi\t    1\nɕː\t    1\n");
  EXPECT_EQ(out("words.mlf"), "#!MLF!#\n\"*/KelN2000.lab\"\nщи+\n.\n\"*/KelN2001.lab\"\nру+ку\n.\n"_cp);
}

TEST_F(Lexprep, OneEntryAndTheClosingSilenceLine) {
  const auto result = run("кафе+ \t\tк а ф э+ \nsil\t[]\tsil\n"_cp);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kBanner + "1\r1 strings\n");
  EXPECT_EQ(out("phones.mlf"), "#!MLF!#\n\"wavs/t0000.lab\"\nsil\nк\nа\nф\nэ+\nsil\n.\n"_cp);
  EXPECT_EQ(out("words.mlf"), "#!MLF!#\n\"*/KelN2000.lab\"\nкафе+\n.\n"_cp);
  EXPECT_EQ(out("grammar"), "$wrd =\nкафе+ \t;\n( sil $wrd sil )\n"_cp);
  EXPECT_EQ(out("monophones"), "к\nа\nф\nэ+\nsil\n"_cp);
  EXPECT_EQ(out("stat.txt"), "э+\t    1\nф\t    1\nа\t    1\nк\t    1\n"_cp);
}

TEST_F(Lexprep, EmptyDictionary) {
  const auto result = run("");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kBanner + "0 strings\n");
  EXPECT_EQ(out("phones.mlf"), "#!MLF!#\n");
  EXPECT_EQ(out("words.mlf"), "#!MLF!#\n");
  EXPECT_EQ(out("grammar"), "$wrd =\n;\n( sil $wrd sil )\n");
  EXPECT_EQ(out("monophones"), "sil\n");
  EXPECT_EQ(out("stat.txt"), "");
}

// How lines are cut into entries, shown by the phone-level MLF (the record
// of entry 0 only) and the word-level MLF.
TEST_F(Lexprep, ReadsLinesAsEntries) {
  struct Case {
    std::string dictionary;
    std::string phones;  // the labels of entry 0 between the two "sil"
    std::string word;
  };
  const std::vector<Case> cases = {
      {"word\tp1 p2\n", "p2\n", "word\\011p1"},     // cut at the first blank, not the tab
      {"word\tp1\n", "p1\n", "word"},               // no blank: cut at the tab
      {"  a  b c  \n", "b\nc\n", "a"},              // trimmed first
      {"a \t\t b \t  c\t\td \n", "b\nc\nd\n", "a"},  // a run of separators separates once
      {"a b c\r\n", "b\nc\n", "a"},                 // CRLF line end
      {"a b c\r", "b\nc\n", "a"},                   // CR at the end of the file
      {"a b\rc\n", "b\\015c\n", "a"},  // a lone CR is part of a phone, written escaped
      {std::string("a b c\0 d e\nx y\n", 15), "b\nc\n", "a"},  // NUL ends the line's text
      {"ab\nsil a b\nsil\t[]\tsil\nsils x\n", "x\n", "sils"},  // no separator, "sil": skipped
      {"\"\" a\n'sil' b\nw c\n", "c\n", "w"},                  // words that read as "" or "sil"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dictionary);
    ASSERT_EQ(run(c.dictionary).exit_status, 0);
    const std::string mlf = out("phones.mlf");
    const std::string head = "#!MLF!#\n\"wavs/t0000.lab\"\nsil\n";
    ASSERT_EQ(mlf.substr(0, head.size()), head);
    EXPECT_EQ(mlf.substr(head.size(), mlf.find("sil\n.\n") - head.size()), c.phones);
    const std::string record = "#!MLF!#\n\"*/KelN2000.lab\"\n" + c.word + "\n.\n";
    EXPECT_EQ(out("words.mlf").substr(0, record.size()), record);
  }
}

// A line is one entry however long it is: 600 characters, and one of 1 MB
// with a phone that long.
TEST_F(Lexprep, ReadsALongLineWhole) {
  const std::string line = "w1 " + std::string(496, 'p') + " w2 " + std::string(98, 'q') + "\n";
  EXPECT_EQ(run(line + "w3 " + std::string(1 << 20, 'r') + "\n").output, kBanner + "1\r2 strings\n");
  EXPECT_EQ(out("words.mlf"), "#!MLF!#\n\"*/KelN2000.lab\"\nw1\n.\n\"*/KelN2001.lab\"\nw3\n.\n");
  EXPECT_EQ(out("monophones"),
            std::string(496, 'p') + "\nw2\n" + std::string(98, 'q') + "\n" + std::string(1 << 20, 'r') + "\nsil\n");
}

std::size_t count_of(const std::string& text, std::string_view piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The pipeline's own output read back: every line phonetize writes is one
// utterance of lexprep, so the two MLFs stay in step with the dictionary,
// also when numbers read out make lines many times longer than the entries.
TEST_F(Lexprep, MakesOneUtterancePerEntryOfAGeneratedDictionary) {
  for (const std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    bench::WordListGenerator generator(seed);
    std::string list;
    for (int i = 0; i < 1000; ++i) {
      switch (i % 4) {
        case 0:  // numbers of up to nine digits and fractions, joined into one phrase
          for (int n = 0; n < 30; ++n) {
            if (n > 0) list += '_';
            generator.append_entry(bench::EntryKind::kNumber, list);
          }
          std::erase(list, '+');
          break;
        case 1:
          generator.append_long_phrase(450, list);
          break;
        default:
          generator.append_entry(list);
      }
      list += '\n';
    }
    write_file(dir / "words.txt", list);
    ASSERT_EQ(run_program(PHONETIZE_BIN, {"words.txt", "dict"}, dir.path()).exit_status, 0);
    const std::string dictionary = out("dict");
    const std::size_t lines = count_of(dictionary, "\n") - 1;  // without the silence line
    std::size_t longest = 0, phones = 0;
    for (std::size_t start = 0, end; (end = dictionary.find('\n', start)) != std::string::npos; start = end + 1) {
      longest = std::max(longest, end - start);
      // After the word a blank, then every phone followed by one.
      if (end + 1 < dictionary.size()) phones += count_of(dictionary.substr(start, end - start), " ") - 1;
    }
    ASSERT_GT(longest, 2000u);

    const auto result = run_with({"dict", "monophones", "phones.mlf", "words.mlf", "grammar"});
    ASSERT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.output.ends_with("\r" + std::to_string(lines) + " strings\n")) << result.output;
    const std::string phone_mlf = out("phones.mlf");
    EXPECT_EQ(count_of(phone_mlf, "\n\"wavs/t"), lines);
    EXPECT_EQ(count_of(out("words.mlf"), "\n\"*/KelN2"), lines);
    EXPECT_NE(phone_mlf.find("\"wavs/t" + std::to_string(lines - 1) + ".lab\""), std::string::npos);
    // Each utterance: its name, its phones between two "sil", and ".".
    EXPECT_EQ(count_of(phone_mlf, "\n") - 1 - 4 * lines, phones);
  }
}

TEST_F(Lexprep, NumbersManyEntriesAndShowsProgress) {
  std::string dictionary;
  for (int i = 0; i <= 10000; ++i) dictionary += "w \t\tp\n";
  std::string progress;
  for (int shown = 1; shown <= 10001; shown += 100) progress += std::to_string(shown) + "\r";
  const auto result = run(dictionary);
  EXPECT_EQ(result.output, kBanner + progress + "10001 strings\n");
  const std::string words = out("words.mlf");
  const std::string phones = out("phones.mlf");
  for (const char* label : {"\"*/KelN2999.lab\"\n", "\"*/KelN21000.lab\"\n", "\"*/KelN210000.lab\"\n"}) {
    EXPECT_NE(words.find(label), std::string::npos) << label;
  }
  for (const char* label : {"\"wavs/t9999.lab\"\n", "\"wavs/t10000.lab\"\n"}) {
    EXPECT_NE(phones.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(out("stat.txt"), "p\t10001\n");
}

TEST_F(Lexprep, TooFewArguments) {
  for (const auto& args : {std::vector<std::string>{}, {"a", "b", "c", "d"}}) {
    const auto result = run_with(args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Dict to monophones phones.mlf word.mlf gram\nNo parameters!\n");
  }
}

// The first file that cannot be opened is named; no output that was there
// before is changed.
TEST_F(Lexprep, FileThatCannotBeOpened) {
  write_file(dir / "dict", "a b\n");
  const std::vector<std::string> good = {"dict", "monophones", "phones.mlf", "words.mlf", "grammar"};
  for (std::size_t bad = 0; bad < good.size(); ++bad) {
    for (const auto& name : kOutputs) write_file(dir / name, "old " + name);
    auto args = good;
    args[bad] = "missing/" + good[bad];
    SCOPED_TRACE(args[bad]);
    const auto result = run_with(args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Can't open file " + args[bad] + "\n");
    for (const auto& name : kOutputs) EXPECT_EQ(out(name), "old " + name);
    EXPECT_FALSE(std::filesystem::exists(dir / "stat.txt"));
  }
}

// A file that holds lines, none of them a dictionary line, is the wrong
// file: it is named, and the outputs of the last run stay as they were.
TEST_F(Lexprep, RefusesAFileWithoutADictionaryLine) {
  const std::string utf16le("\xFF\xFE\x3C\x04\x30\x04\x20\x00\x09\x00\x3C\x04\x0A\x00", 14);
  const std::string utf16be("\x04\x3C\x04\x30\x00\x20\x00\x09\x04\x3C\x00\x0A", 12);
  const std::string binary("\x7F" "ELF\x02\x01 \x01\x00\x00 x\n\x03\x00 \x10\x01\n", 19);
  const std::vector<std::string> refused = {
      std::string("мама\nпапа\n"_cp),  // a word list
      utf16le, utf16be, binary,
      "\"\" a\n\n",  // a word that reads as nothing
  };
  for (const auto& dictionary : refused) {
    SCOPED_TRACE(dictionary);
    for (const auto& name : kOutputs) write_file(dir / name, "old " + name);
    write_file(dir / "stat.txt", "old stat.txt");
    const auto result = run(dictionary);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output.find("strings"), std::string::npos) << result.output;
    EXPECT_TRUE(result.errors.starts_with("lexprep: dict")) << result.errors;
    for (const auto& name : kOutputs) EXPECT_EQ(out(name), "old " + name);
    EXPECT_EQ(out("stat.txt"), "old stat.txt");
  }
  EXPECT_EQ(run("мама\n"_cp).errors,
            "lexprep: dict: no line is a dictionary line (a word, a blank or a tab, and its phones); the outputs are "
            "left as they were\n");

  // What phonetize writes for an empty word list, blank lines, and one
  // dictionary line among others are dictionaries.
  for (const std::string dictionary : {"sil\t[]\tsil\n", "\n \t\n", "мама\n\x01\x02\nа б\n"}) {
    SCOPED_TRACE(dictionary);
    const auto result = run(dictionary);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    EXPECT_TRUE(result.output.ends_with(" strings\n")) << result.output;
  }
}

TEST_F(Lexprep, FailedWriteOfAnOutput) {
  write_file(dir / "dict", "a b\n");
  const std::vector<std::string> good = {"dict", "monophones", "phones.mlf", "words.mlf", "grammar"};
  for (std::size_t bad = 1; bad < good.size(); ++bad) {
    auto args = good;
    args[bad] = "/dev/full";
    SCOPED_TRACE(good[bad]);
    const auto result = run_with(args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output.substr(result.output.find('\r') + 1), "1 strings\nCan't write file /dev/full\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "stat.txt"));
  }
}

TEST_F(Lexprep, FailedWriteOfStatTxt) {
  std::filesystem::create_symlink("/dev/full", dir / "stat.txt");
  const auto result = run("a b\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, kBanner + "1\r1 strings\nCan't write file stat.txt\n");
  EXPECT_EQ(result.errors, "lexprep: stat.txt: No space left on device\n");
  EXPECT_EQ(out("monophones"), "b\nsil\n");
}

// The other four outputs are complete before "stat.txt" is opened.
TEST_F(Lexprep, StatTxtThatCannotBeOpened) {
  std::filesystem::create_directory(dir / "stat.txt");
  const auto result = run("a b\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, kBanner + "1\r1 strings\nCan't open file stat.txt\n");
  EXPECT_EQ(out("monophones"), "b\nsil\n");
  EXPECT_EQ(out("phones.mlf"), "#!MLF!#\n\"wavs/t0000.lab\"\nsil\nb\nsil\n.\n");
  EXPECT_EQ(out("words.mlf"), "#!MLF!#\n\"*/KelN2000.lab\"\na\n.\n");
  EXPECT_EQ(out("grammar"), "$wrd =\na \t;\n( sil $wrd sil )\n");
}

TEST(SplitDictionaryLine, CutsWordAndPhones) {
  struct Case {
    std::string_view line;
    bool has_entry;
    std::string_view word;
    std::vector<std::string_view> phones;
  };
  const std::vector<Case> cases = {
      {"кафе+ \t\tк а ф э+"_cp, true, "кафе+"_cp, {"к"_cp, "а"_cp, "ф"_cp, "э+"_cp}},
      {"sil\t[]\tsil", true, "sil", {"[]", "sil"}},
      {"word\tp1 p2", true, "word\tp1", {"p2"}},
      {"a  b\t \tc", true, "a", {"b", "c"}},
      {"a ", true, "a", {}},
      {"word", false, "", {}},
      {"", false, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto line = lexprep::split_dictionary_line(c.line);
    ASSERT_EQ(line.has_value(), c.has_entry);
    if (!line) continue;
    EXPECT_EQ(line->word, c.word);
    std::vector<std::string_view> phones;
    lexprep::for_each_phone(line->phones, [&](std::string_view phone) { phones.push_back(phone); });
    EXPECT_EQ(phones, c.phones);
  }
}

TEST(SortCounts, AscendingAndStable) {
  struct Case {
    std::vector<long> counts;
    std::vector<long> sorted;
    std::vector<std::size_t> permutation;
  };
  const std::vector<Case> cases = {
      {{}, {}, {}},
      {{7}, {7}, {0}},
      {{2, 2, 2}, {2, 2, 2}, {0, 1, 2}},
      {{3, 1, 2, 1}, {1, 1, 2, 3}, {1, 3, 2, 0}},
      {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, {4, 3, 2, 1, 0}},
      {{1, 9, 1, 9, 1}, {1, 1, 1, 9, 9}, {0, 2, 4, 1, 3}},
  };
  for (const auto& c : cases) {
    auto counts = c.counts;
    std::vector<std::size_t> permutation = {42};
    lexprep::sort_counts(counts, permutation);
    EXPECT_EQ(counts, c.sorted) << ::testing::PrintToString(c.counts);
    EXPECT_EQ(permutation, c.permutation) << ::testing::PrintToString(c.counts);
  }
}

}  // namespace
