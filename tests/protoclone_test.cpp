// protoclone: one left-to-right HMM per monophone, cloned from a prototype.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "tests/program_runner.h"

using namespace cp1251::literals;

namespace {

// The three global header lines of tests/data/protoclone/proto.
const std::string kHeader = "~o\n<STREAMINFO> 1 3\n<VECSIZE> 3<NULLD><MFCC_D_A_0><DIAGC>\n";

// Runs protoclone in a scratch directory on a prototype and a monophone list, then checks its exit
// status, its messages and the hmm0 it writes. run stores the two inputs and hands over to
// run_with, which the tests with unusual arguments call directly after writing what files they
// need. GoogleTest builds a new fixture for each test, so files last through the loops of one test
// but do not reach the next.
class Protoclone : public ::testing::Test {
 protected:
  // Overwrites both inputs on each call but leaves hmm0 alone, so a test can put an old hmm0 there
  // first and see whether it survives. The names are relative because the program runs inside dir.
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

TEST_F(Protoclone, WhiteSpaceOfTheListIsNotSignificant) {
  // A count may stand on the line after its name, as in "a\n3". In the last list the word after
  // the NUL must add nothing: read as a name it would have no count, and the list would be
  // refused.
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

TEST_F(Protoclone, EmptyListGivesTheHeaderOnly) {
  // A list of nothing but white space is as empty as one of no bytes: both succeed and leave the
  // three header lines with no model after them.
  for (const char* list : {"", "\n \t\n"}) {
    EXPECT_EQ(run(prototype, list).exit_status, 0);
    EXPECT_EQ(out("hmm0"), kHeader);
  }
}

TEST_F(Protoclone, ReadsAPrototypeWithCrlfLineEnds) {
  std::string crlf;
  // The expected file is the one used for plain line feeds, so no carriage return of the prototype
  // may reach hmm0.
  for (const char c : prototype) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  run(crlf, read_test_data("protoclone/monophones"));
  EXPECT_EQ(out("hmm0"), expected);
}

TEST_F(Protoclone, CopiesLongPrototypeLinesWhole) {
  std::string lines = prototype;
  const std::string mean = " " + std::string(30000, '7') + "\n";
  const std::size_t at = lines.find(" 1.250000e-01");
  // Replaces from the blank before the number through the line feed. mean brings its own line
  // feed, so the prototype keeps its number of lines.
  lines.replace(at, lines.find('\n', at) + 1 - at, mean);
  EXPECT_EQ(run(lines, "a 1\n").exit_status, 0);
  const std::string model = out("hmm0");
  // Having <VARIANCE> straight after the 30002 bytes of mean shows that the long line was neither
  // cut nor split.
  EXPECT_NE(model.find("<MEAN> 3\n" + mean + "<VARIANCE> 3\n"), std::string::npos);
}

// A list that is not name-and-count pairs throughout is refused before
// anything is written.
TEST_F(Protoclone, RefusesABadMonophoneList) {
  // message is the part that varies: the line of the offending word and the word as the list
  // spells it.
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
      {"a 1\n\"\" 1", "line 2: \"\""},  // a name that reads as empty
      {std::string("к\nа\nsil\n"_cp), std::string("line 2: а"_cp)},  // a list without counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // Written anew for each case, so that a run which emptied or replaced the file shows up in
    // that case.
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
  EXPECT_EQ(run(eleven + "<GCONST> 1", "").exit_status, 0);
}

TEST_F(Protoclone, TooFewArguments) {
  // The first element names its type because the loop deduces the list's type from it; the bare
  // braces of the second give none.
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
  // Each pass spoils one path, such as "missing/proto" in the first, and keeps the other two good.
  // The directory missing is never made, so the output path cannot be created either.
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
  // /dev/full opens normally but fails writes for lack of space, which reaches the write error
  // instead of the open error tested above. With buffered output such a failure may appear only at
  // the flush or close, so success can't be decided before then.
  const auto result = run_with({"proto", "monophones", "/dev/full"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, "Can't write file /dev/full\n");
}

}  // namespace
