// parallel_phonetize WORDLIST DICTIONARY [THREADS]: what phonetize writes
// (the dictionary, and the set-aside entries appended to st.txt), with the
// entries transcribed on several threads.  A measurement of what a parallel
// driver would gain, not a replacement for phonetize: no progress output and
// no replacement of the target on failure.
//
// Entries are independent (each transcription starts from a fresh word-end
// marker), so blocks of entries can go to separate Transcribers; the blocks
// are written in input order, and memory stays bounded by the block size.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/input_file.h"
#include "phonetize/transcriber.h"

namespace {

constexpr std::size_t kEntryChars = 499;
constexpr std::size_t kBlockEntries = 1024;

struct Block {
  std::vector<std::string> lines;
  std::string dictionary;
  std::string set_aside;
};

void transcribe_block(phonetize::Transcriber& transcriber, Block& block) {
  phonetize::Transcription t;
  block.dictionary.clear();
  block.set_aside.clear();
  for (const auto& line : block.lines) {
    transcriber.transcribe(line, t);
    if (t.kind == phonetize::EntryKind::kSetAside) {
      block.set_aside += t.entry;
      block.set_aside += '\n';
    } else if (t.kind == phonetize::EntryKind::kTranscribed) {
      phonetize::Transcriber::append_dictionary_line(t, block.dictionary);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("parallel_phonetize WORDLIST DICTIONARY [THREADS]\n", stderr);
    return 1;
  }
  const std::size_t threads =
      argc > 3 ? std::strtoul(argv[3], nullptr, 10) : std::max(1u, std::thread::hardware_concurrency());
  InputFile input;
  if (!input.open(argv[1])) return 1;
  std::FILE* dictionary = std::fopen(argv[2], "wb");
  std::FILE* set_aside = std::fopen("st.txt", "ab");
  if (!dictionary || !set_aside) return 1;

  std::vector<phonetize::Transcriber> transcribers(threads);
  std::vector<Block> blocks(threads);
  bool more = true;
  while (more) {
    std::size_t used = 0;
    for (; used < threads && more; ++used) {
      auto& lines = blocks[used].lines;
      lines.resize(kBlockEntries);
      std::size_t n = 0;
      while (n < kBlockEntries && (more = input.read_line(lines[n], kEntryChars))) ++n;
      lines.resize(n);
    }
    std::vector<std::jthread> workers;
    for (std::size_t b = 0; b < used; ++b) {
      workers.emplace_back([&, b] { transcribe_block(transcribers[b], blocks[b]); });
    }
    workers.clear();  // joins
    for (std::size_t b = 0; b < used; ++b) {
      std::fwrite(blocks[b].dictionary.data(), 1, blocks[b].dictionary.size(), dictionary);
      std::fwrite(blocks[b].set_aside.data(), 1, blocks[b].set_aside.size(), set_aside);
    }
  }
  std::fwrite(phonetize::kDictionaryEnd.data(), 1, phonetize::kDictionaryEnd.size(), dictionary);
  const bool ok = !input.failed() && std::fclose(dictionary) == 0 && std::fclose(set_aside) == 0;
  return ok ? 0 : 1;
}
