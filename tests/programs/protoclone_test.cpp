// protoclone: one left-to-right HMM per monophone, cloned from a prototype.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "tests/support/program_runner.h"

using namespace cp1251::literals;

namespace {

// The three global header lines of tests/data/protoclone/proto.
const std::string kHeader = "~o\n<STREAMINFO> 1 3\n<VECSIZE> 3<NULLD><MFCC_D_A_0><DIAGC>\n";

class Protoclone : public ::testing::Test {
 protected:
  ProgramResult run(std::string_view prototype, std::string_view list) {
    write_file(dir / "proto", prototype);
    write_file(dir / "monophones", list);
    return run_with({"proto", "monophones", "hmm0"});
  }
  ProgramResult run_with(const std::vector<std::string>& args) {
    return run_program(PROTOCLONE_BIN, args, dir.path());
  }
  std::string out(const std::string& name) { return read_file(dir / name); }

  const std::string prototype = read_test_data("protoclone/proto");
  const std::string expected = read_test_data("protoclone/hmm0.expected");
  ScratchDir dir;
};

// Models of 3, 1 and 2 emitting states; every emitting state is a copy of
// the prototype's first one.
TEST_F(Protoclone, ClonesThePrototypeForEveryMonophone) {
  const auto result = run(prototype, read_test_data("protoclone/monophones"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(out("hmm0"), expected);
}

// Names of the list are read as HTK reads them (quotes and escapes undone)
// and written so that the model name between double quotes reads back.
TEST_F(Protoclone, WritesModelNamesAsHtkReadsThem) {
  const auto result = run(prototype, read_test_data("protoclone/names_monophones"));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(out("hmm0"), read_test_data("protoclone/names_hmm0.expected"));
}

// Names are bytes: a list in UTF-8 or in Windows-1251 keeps its names.
TEST_F(Protoclone, ModelNamesKeepTheirBytes) {
  const std::vector<std::string> names = {
      "\xD0\xB0+",         // "а+" in UTF-8
      "\xD1\x89'",         // "щ'" in UTF-8
      std::string("ч'"_cp),  // Windows-1251
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(run(prototype, name + " 1\n").exit_status, 0);
    EXPECT_EQ(out("hmm0").substr(kHeader.size()).substr(0, name.size() + 6), "~h \"" + name + "\"\n");
  }
}

TEST_F(Protoclone, WhiteSpaceOfTheListIsNotSignificant) {
  const std::vector<std::string> lists = {
      std::string("a 3\r\nо+ 1\r\nш' 2\r\n"_cp),
      std::string("a\n3\n\nо+\t1 ш'   2"_cp),
      std::string("  a 3 о+ 1 ш' 2 \n\n"_cp),
      std::string("a 3 о+ 1\nш' 2\0 b 7\n"_cp) + std::string(1, '\0') + "junk\n",
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list);
    EXPECT_EQ(run(prototype, list).exit_status, 0);
    EXPECT_EQ(out("hmm0"), expected);
  }
}

// Definitions of no model are refused, as HTK's tools would refuse them
// later; nothing is written.
TEST_F(Protoclone, RefusesAnEmptyList) {
  for (const char* list : {"", "\n \t\n"}) {
    write_file(dir / "hmm0", "old");
    const auto result = run(prototype, list);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Bad monophone list monophones: no phone in it\n");
    EXPECT_EQ(out("hmm0"), "old");
  }
}

TEST_F(Protoclone, ReadsInputsWithCrlfLineEnds) {
  const auto crlf = [](const std::string& text) {
    std::string with_cr;
    for (const char c : text) with_cr += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return with_cr;
  };
  const auto result = run(crlf(prototype), crlf(read_test_data("protoclone/monophones")));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(out("hmm0"), expected);
}

TEST_F(Protoclone, CopiesLongPrototypeLinesWhole) {
  std::string lines = prototype;
  const std::string mean = " " + std::string(30000, '7') + "\n";
  const std::size_t at = lines.find(" 1.250000e-01");
  lines.replace(at, lines.find('\n', at) + 1 - at, mean);
  EXPECT_EQ(run(lines, "a 1\n").exit_status, 0);
  const std::string model = out("hmm0");
  EXPECT_NE(model.find("<MEAN> 3\n" + mean + "<VARIANCE> 3\n"), std::string::npos);
}

// A list that is not name-and-count pairs throughout is refused before
// anything is written.
TEST_F(Protoclone, RefusesABadMonophoneList) {
  struct Case {
    std::string list;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a", "line 1: a"},
      {"a 3\nb 1\nc\n\n", "line 3: c"},
      {"a 0", "line 1: 0"},
      {"a 3\nb -1", "line 2: -1"},
      {"a +2", "line 1: +2"},
      {"a 1.5", "line 1: 1.5"},
      {"a 3abc", "line 1: 3abc"},
      {"a 99999999999", "line 1: 99999999999"},
      {"a 1000\nb 1001", "line 2: 1001"},  // above the most states a model may have
      {"a 2147483645", "line 1: 2147483645"},  // the model's matrix would be 2^31 wide
      {"a 01001", "line 1: 01001"},
      {"a 1\n\"\" 1", "line 2: \"\""},  // a name that reads as empty
      {std::string("к\nа\nsil\n"_cp), std::string("line 2: а"_cp)},  // a list without counts
      // A name listed twice, also where it is written another way: HTK
      // loads no two models of one name.
      {std::string("а 3\nо 3\nа 1\n"_cp), std::string("line 3: а (listed before, on line 1)"_cp)},
      {"a 3 b 3\n\n\"b\"\n2\n", "line 3: \"b\" (listed before, on line 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    write_file(dir / "hmm0", "old");
    const auto result = run(prototype, c.list);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Bad monophone list monophones, " + c.message + "\n");
    EXPECT_EQ(out("hmm0"), "old");
  }
}

TEST_F(Protoclone, RefusesAPrototypeOfFewerThan12Lines) {
  std::string eleven = prototype.substr(0, prototype.find("<GCONST>"));
  for (const std::string& short_prototype : {eleven, std::string()}) {
    write_file(dir / "hmm0", "old");
    const auto result = run(short_prototype, "a 3\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Bad prototype proto: fewer than 12 lines\n");
    EXPECT_EQ(out("hmm0"), "old");
  }
  // Twelve lines, the last without a line feed, are enough.
  EXPECT_EQ(run(eleven + "<GCONST> 1", "a 1\n").exit_status, 0);
}

// The most emitting states a model may have: 1000, and its matrix is 1002
// wide.
TEST_F(Protoclone, WritesAModelOfTheMostStates) {
  ASSERT_EQ(run(prototype, "a 1000\n").exit_status, 0);
  const std::string model = out("hmm0");
  const auto zeros = [](int n) {
    std::string row;
    for (int i = 0; i < n; ++i) row += "  0.000000e+00";
    return row;
  };
  EXPECT_NE(model.find("<NUMSTATES> 1002\n<STATE> 2\n"), std::string::npos);
  EXPECT_NE(model.find("<GCONST> 5.513631e+00\n<STATE> 1001\n"), std::string::npos);
  EXPECT_EQ(model.find("<STATE> 1002"), std::string::npos);
  const std::string ending = "<TRANSP> 1002\n" + zeros(1) + "  1.000000e+00" + zeros(1000) + "\n";
  EXPECT_NE(model.find(ending), std::string::npos);
  EXPECT_TRUE(model.ends_with(zeros(1000) + "  6.000000e-01  4.000000e-01\n" + zeros(1002) + "\n<ENDHMM>\n"));
}

// Each line protoclone takes a piece of must hold that piece: a prototype of
// another layout (no "<GCONST>", two mixtures, keywords moved) is refused
// before anything is written, naming the first line that differs.
TEST_F(Protoclone, RefusesAPrototypeOfAnotherLayout) {
  struct Case {
    int line;             // the line of `prototype` to change
    const char* replace;  // its new text; nullptr: the line is removed
    std::string message;
  };
  const std::vector<Case> cases = {
      {4, "\"proto\"", "line 4: \"proto\""},
      {4, "~o", "line 4: ~o"},
      {4, nullptr, "line 4: <BEGINHMM>"},
      {5, "<BEGINHMM> <NUMSTATES> 5", "line 5: <BEGINHMM> <NUMSTATES> 5"},
      {5, "<ENDHMM>", "line 5: <ENDHMM>"},
      {6, " <NUMSTATES> 5", "line 6:  <NUMSTATES> 5"},
      {6, "<NUMSTATE> 5", "line 6: <NUMSTATE> 5"},
      {7, "<TRANSP> 5", "line 7: <TRANSP> 5"},
      {8, "<NUMMIXES> 2", "line 8: <NUMMIXES> 2"},
      {8, "", "line 8: "},
      {10, "<MEAN> 3", "line 10: <MEAN> 3"},
      {12, nullptr, "line 12: <STATE> 3"},  // a prototype without <GCONST>
      {12, "<GCONS> 5.513631e+00", "line 12: <GCONS> 5.513631e+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::string changed;
    int line = 0;
    for (std::size_t start = 0; start < prototype.size();) {
      const std::size_t end = prototype.find('\n', start) + 1;
      if (++line != c.line) {
        changed += prototype.substr(start, end - start);
      } else if (c.replace != nullptr) {
        changed += std::string(c.replace) + "\n";
      }
      start = end;
    }
    write_file(dir / "hmm0", "old");
    const auto result = run(changed, "a 3\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Bad prototype proto, " + c.message + "\n");
    EXPECT_EQ(out("hmm0"), "old");
  }
}

// HTK reads keywords in any case of letters; they are copied as written.
TEST_F(Protoclone, ReadsKeywordsInAnyCase) {
  std::string mixed = prototype;
  for (const auto& [upper, as_written] : std::vector<std::pair<std::string, std::string>>{
           {"<BEGINHMM>\n", "<BeginHMM> \t\n"},
           {"<NUMSTATES>", "<NumStates>"},
           {"<STATE> 2", "<State> 2"},
           {"<MEAN>", "<Mean>"},
           {"<VARIANCE>", "<Variance>"},
           {"<GCONST>", "<GConst>"}}) {
    mixed.replace(mixed.find(upper), upper.size(), as_written);
  }
  ASSERT_EQ(run(mixed, "a 1\n").exit_status, 0);
  EXPECT_EQ(out("hmm0"), kHeader +
                             "~h \"a\"\n<BeginHMM> \t\n<NumStates> 3\n<State> 2\n"
                             "<Mean> 3\n 1.250000e-01 -2.500000e-01 3.750000e-01\n"
                             "<Variance> 3\n 1.000000e+00 1.000000e+00 1.000000e+00\n"
                             "<GConst> 5.513631e+00\n"
                             "<TRANSP> 3\n"
                             "  0.000000e+00  1.000000e+00  0.000000e+00\n"
                             "  0.000000e+00  6.000000e-01  4.000000e-01\n"
                             "  0.000000e+00  0.000000e+00  0.000000e+00\n"
                             "<ENDHMM>\n");
}

TEST_F(Protoclone, TooFewArguments) {
  for (const auto& args : {std::vector<std::string>{}, {"proto", "monophones"}}) {
    const auto result = run_with(args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "protoclone hmmdefs monophones hmm0\n");
  }
}

TEST_F(Protoclone, FileThatCannotBeOpened) {
  write_file(dir / "proto", prototype);
  write_file(dir / "monophones", "a 3\n");
  const std::vector<std::string> good = {"proto", "monophones", "hmm0"};
  for (std::size_t bad = 0; bad < good.size(); ++bad) {
    auto args = good;
    args[bad] = "missing/" + good[bad];
    SCOPED_TRACE(args[bad]);
    const auto result = run_with(args);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.output, "Can't open file " + args[bad] + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "hmm0"));
  }
}

TEST_F(Protoclone, FailedWrite) {
  write_file(dir / "proto", prototype);
  write_file(dir / "monophones", "a 3\n");
  const auto result = run_with({"proto", "monophones", "/dev/full"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, "Can't write file /dev/full\n");
}

}  // namespace
