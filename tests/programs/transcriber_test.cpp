// The library interface gives what the program writes, also from several
// transcribers on separate threads.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "phonetize/rules/notation.h"
#include "phonetize/transcriber.h"
#include "tests/support/program_runner.h"

namespace phonetize {
namespace {

// Puts the same lines through the phonetize program and through the library's Transcriber, and
// compares the dictionary and the set-aside entries byte for byte. transcribe_all builds in memory
// what the program leaves in out.dic and st.txt, so its result can be checked against the two
// files directly. The threaded test does this on two threads at once, and the other checks the
// kind and entry of single lines.
struct Outputs {
  std::string dictionary;
  std::string set_aside;
};

Outputs transcribe_all(const std::vector<std::string>& lines) {
  Transcriber transcriber;
  Transcription t;
  Outputs out;
  for (const auto& line : lines) {
    transcriber.transcribe(line, t);
    if (t.kind == EntryKind::kTranscribed) Transcriber::append_dictionary_line(t, out.dictionary);
    if (t.kind == EntryKind::kSetAside) out.set_aside += t.entry + "\n";
  }
  // The program's file ends with this closing line, so the whole-file comparison fails without it.
  out.dictionary += kDictionaryEnd;
  return out;
}

TEST(Transcriber, TwoThreadsGiveWhatTheProgramWrites) {
  const std::string list = read_file(std::filesystem::path(SAMPLES_DIR) / "words.txt");
  std::vector<std::string> lines;
  std::string all;
  for (int copy = 0; copy < 20; ++copy) {
    std::size_t start = 0;
    while (start < list.size()) {
      // Without a last line feed find gives npos, which min turns into the list's size: for "a\nb"
      // the second pass has start 2 and end 3, and start = 4 ends the loop.
      const auto end = std::min(list.find('\n', start), list.size());
      lines.push_back(list.substr(start, end - start));
      all += lines.back() + "\n";
      start = end + 1;
    }
  }
  ScratchDir dir;
  write_file(dir / "in.txt", all);
  ASSERT_EQ(run_program(PHONETIZE_BIN, {"in.txt", "out.dic"}, dir.path()).exit_status, 0);
  const Outputs program{read_file(dir / "out.dic"), read_file(dir / "st.txt")};

  Outputs first, second;
  // Each call makes its own Transcriber and writes its own Outputs; the threads share only lines,
  // which they just read. Both joins must come before the comparisons.
  std::thread a([&] { first = transcribe_all(lines); });
  std::thread b([&] { second = transcribe_all(lines); });
  a.join();
  b.join();
  EXPECT_EQ(first.dictionary, program.dictionary);
  EXPECT_EQ(first.set_aside, program.set_aside);
  EXPECT_EQ(second.dictionary, program.dictionary);
  EXPECT_EQ(second.set_aside, program.set_aside);
}

TEST(Transcriber, KindsOfEntries) {
  Transcriber transcriber;
  EXPECT_EQ(transcriber.transcribe(" \t\n").kind, EntryKind::kEmpty);
  const auto set_aside = transcriber.transcribe("бе+лый_медве+дь\n"_cp);
  EXPECT_EQ(set_aside.kind, EntryKind::kSetAside);
  EXPECT_EQ(set_aside.entry, "бе+лый_медве+дь"_cp);
  const auto word = transcriber.transcribe("  ма+ма\t"_cp);
  EXPECT_EQ(word.kind, EntryKind::kTranscribed);
  EXPECT_EQ(word.entry, "ма+ма"_cp);
  std::string line;
  Transcriber::append_dictionary_line(word, line);
  // The entry is five bytes in Windows-1251, so two tabs follow it.
  EXPECT_EQ(line, std::string("ма+ма \t\t"_cp) + word.phones + "\n");
}

}  // namespace
}  // namespace phonetize
