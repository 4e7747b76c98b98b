// Files in an encoding the run does not read: UTF-16 dictionaries and word
// lists are refused by lexprep, lexexport and phonetize, and UTF-16
// prototypes and monophone lists by protoclone, with their earlier outputs
// left as they were; a stress lexicon of which next to nothing reads is
// refused with a hint at the other encoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/encoding.h"
#include "tests/support/program_runner.h"

using namespace cp1251::literals;

namespace {

// UTF-8 text in UTF-16 (the Basic Multilingual Plane only), with or without
// the byte-order mark.
std::string utf16(std::string_view utf8, bool big_endian, bool mark) {
  std::string out;
  if (mark) out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t c = *encoding::decode_utf8(utf8, at);
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    out += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}
const std::string kDictionary = "ма+ма\t\tм а+ м а\nsil\t\tsil\n";

TEST(WrongEncoding, Utf16DictionariesAreRefusedAndOutputsKept) {
  const struct {
    const char* what;
    std::string dictionary;
    std::string message;  // after the file's name
  } inputs[] = {
      {"little-endian with its mark", utf16(kDictionary, false, true),
       "is in UTF-16 (it opens with the byte-order mark of UTF-16)"},
      {"big-endian with its mark", utf16(kDictionary, true, true),
       "is in UTF-16 (it opens with the byte-order mark of UTF-16)"},
      {"little-endian without", utf16(kDictionary, false, false), "looks like UTF-16 (every other byte is 0x00 or 0x04)"},
  };
  const struct {
    const char* binary;
    std::vector<std::string> args;
    std::vector<std::string> outputs;  // all there before the run
  } runs[] = {
      {LEXPREP_BIN, {"dict", "monophones", "phones.mlf", "words.mlf", "grammar"},
       {"monophones", "phones.mlf", "words.mlf", "grammar", "stat.txt"}},
      {LEXEXPORT_BIN, {"--mfa", "dict", "out.dict"}, {"out.dict"}},
      {LEXEXPORT_BIN, {"--encoding=utf-8", "--sphinx", "dict", "a.dic", "a.phone"}, {"a.dic", "a.phone"}},
      // A word list, also with st.txt to append to.
      {PHONETIZE_BIN, {"dict", "out.dic"}, {"out.dic", "st.txt"}},
      {PHONETIZE_BIN, {"-e", "utf-8", "--ids=names", "dict", "out.dic"}, {"out.dic", "names"}},
  };
  for (const auto& input : inputs) {
    for (const auto& run : runs) {
      SCOPED_TRACE(std::string(input.what) + ": " + run.binary + " " + run.args[0]);
      ScratchDir dir;
      write_file(dir / "dict", input.dictionary);
      for (const auto& name : run.outputs) write_file(dir / name, "old\n");
      const auto result = run_program(run.binary, run.args, dir.path());
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_EQ(result.output, "");
      EXPECT_NE(result.errors.find(": dict " + input.message + "; convert it to UTF-8 or Windows-1251\n"),
                std::string::npos)
          << result.errors;
      for (const auto& name : run.outputs) EXPECT_EQ(read_file(dir / name), "old\n") << name;
    }
  }
  // The names of lexprep --names too.
  {
    ScratchDir dir;
    write_file(dir / "dict", "ма+ма\t\tм а+ м а\n"_cp);
    write_file(dir / "ids", utf16("dictate/forhelp\n", false, true));
    const auto result =
        run_program(LEXPREP_BIN, {"--names=ids", "dict", "monophones", "phones.mlf", "words.mlf", "grammar"}, dir.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(result.errors.find("lexprep: ids is in UTF-16"), std::string::npos) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "monophones"));
  }
  // Nor is a Kaldi folder made for it.
  ScratchDir dir;
  write_file(dir / "dict", inputs[0].dictionary);
  EXPECT_EQ(run_program(LEXEXPORT_BIN, {"--kaldi", "dict", "lang"}, dir.path()).exit_status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "lang"));
}

// protoclone's inputs too; its refusals are failure messages on standard
// output, as its others are.
TEST(WrongEncoding, ProtocloneRefusesUtf16Inputs) {
  const std::string prototype = read_test_data("protoclone/proto");
  const std::string list = "а+ 1\nщ' 2\n";
  const std::string marked = "is in UTF-16 (it opens with the byte-order mark of UTF-16)";
  const std::string unmarked = "looks like UTF-16 (every other byte is 0x00 or 0x04)";
  const struct {
    const char* what;
    std::string prototype, list;
    std::string message;
  } cases[] = {
      {"prototype little-endian with its mark", utf16(prototype, false, true), list, "proto " + marked},
      {"list big-endian with its mark", prototype, utf16(list, true, true), "monophones " + marked},
      {"list without a mark", prototype, utf16(list, false, false), "monophones " + unmarked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_file(dir / "proto", c.prototype);
    write_file(dir / "monophones", c.list);
    write_file(dir / "hmm0", "old\n");
    const auto result = run_program(PROTOCLONE_BIN, {"proto", "monophones", "hmm0"}, dir.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, c.message + "; convert it to UTF-8 or Windows-1251\n");
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(read_file(dir / "hmm0"), "old\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
  }
}

TEST(WrongEncoding, LexexportWarnsOfUtf8ReadAsWindows1251) {
  ScratchDir dir;
  write_file(dir / "dict", kDictionary);
  // Read as Windows-1251 its phones are outside the notation: every entry
  // is refused, and the warning says why.
  const auto result = run_program(LEXEXPORT_BIN, {"--mfa", "dict", "out.dict"}, dir.path());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.errors.find("lexexport: dict looks like UTF-8; this run reads Windows-1251 (use --encoding utf-8)\n"),
            std::string::npos)
      << result.errors;
  const auto utf8 = run_program(LEXEXPORT_BIN, {"--encoding=utf-8", "--mfa", "dict", "out.dict"}, dir.path());
  EXPECT_EQ(utf8.errors.find("looks like"), std::string::npos) << utf8.errors;
}

// More than half of the lines skipped: the lexicon is refused before any
// output is made; half of them is still a lexicon.
TEST(WrongEncoding, StressLexiconThatHardlyReads) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    std::string lexicon;
    std::string errors;  // "" for a run that succeeds
  } cases[] = {
      {"UTF-8 read as Windows-1251", {}, "молоко+\nза+мок\nдо+м\n",
       "phonetize: lex.txt: 3 of 3 lines hold no stressed word; is it in UTF-8? (use --encoding utf-8)\n"},
      {"unmarked forms read as UTF-8", {"-e", "utf-8"}, "молоко\nзамок\nдо+м\n",
       "phonetize: lex.txt: 2 of 3 lines hold no stressed word; is it in Windows-1251? (use --encoding cp1251)\n"},
      {"half of the lines", {}, std::string("молоко\nза+мок\n"_cp), ""},
      {"UTF-16", {"-e", "utf-8"}, utf16("за+мок\n", false, true),
       "phonetize: lex.txt is in UTF-16 (it opens with the byte-order mark of UTF-16); convert it to UTF-8 or "
       "Windows-1251\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_file(dir / "lex.txt", c.lexicon);
    write_file(dir / "in.txt", "молоко\n"_cp);
    std::vector<std::string> args = c.options;
    for (const char* arg : {"--stress-lexicon", "lex.txt", "in.txt", "out.dic"}) args.push_back(arg);
    const auto result = run_program(PHONETIZE_BIN, args, dir.path());
    if (c.errors.empty()) {
      EXPECT_EQ(result.exit_status, 0) << result.errors;
      continue;
    }
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dic"));
    EXPECT_FALSE(std::filesystem::exists(dir / "st.txt"));
  }
}

}  // namespace
