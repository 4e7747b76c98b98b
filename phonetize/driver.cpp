#include "phonetize/driver.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <semaphore>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/input_file.h"
#include "common/output_file.h"
#include "common/status.h"
#include "phonetize/transcriber.h"

namespace phonetize {
namespace {

// A line is read at most this many characters at a time; the rest of a
// longer line comes as further entries.
constexpr std::size_t kEntryChars = 499;
constexpr const char* kSetAsideFile = "st.txt";

// Entries are transcribed in blocks.  Every transcription starts from a fresh
// word-end marker, so the entries of a block do not depend on those of
// another: blocks go to separate transcribers on separate threads and are
// written in input order, which gives the same files for any number of
// threads.  Memory stays bounded by two rounds of blocks.
constexpr std::size_t kBlockEntries = 512;
constexpr unsigned kMaxThreads = 16;

struct Block {
  std::vector<std::string> lines;
  std::size_t line_count = 0;
  std::string dictionary;  // the dictionary lines of its transcribed entries
  std::string set_aside;   // its set-aside entries, one per line
  int written = 0;         // how many dictionary lines
};

void transcribe_block(Transcriber& transcriber, Block& block) {
  Transcription t;
  block.dictionary.clear();
  block.set_aside.clear();
  block.written = 0;
  for (std::size_t i = 0; i < block.line_count; ++i) {
    transcriber.transcribe(block.lines[i], t);
    if (t.kind == EntryKind::kSetAside) {
      block.set_aside += t.entry;
      block.set_aside += '\n';
    } else if (t.kind == EntryKind::kTranscribed) {
      Transcriber::append_dictionary_line(t, block.dictionary);
      ++block.written;
    }
  }
}

// One round: up to one block per worker, read from the word list.
struct Round {
  explicit Round(std::size_t blocks) : blocks(blocks) {}

  // Fills the blocks from `input`; false when nothing was left to read.
  bool read(InputFile& input) {
    used = 0;
    for (auto& block : blocks) {
      block.lines.resize(kBlockEntries);
      block.line_count = 0;
      while (block.line_count < kBlockEntries && input.read_line(block.lines[block.line_count], kEntryChars)) {
        ++block.line_count;
      }
      if (block.line_count == 0) break;
      ++used;
      if (block.line_count < kBlockEntries) break;
    }
    return used > 0;
  }

  // Writes the blocks in order and shows the progress count ("%d\r" before
  // every hundredth dictionary line, counted from 0).
  void write(OutputFile& dictionary, OutputFile& set_aside, int& written) const {
    for (std::size_t b = 0; b < used; ++b) {
      const Block& block = blocks[b];
      dictionary.write(block.dictionary);
      set_aside.write(block.set_aside);
      for (const int end = written + block.written; written < end; ++written) {
        if (written % 100 == 0) std::printf("%d\r", written);
      }
    }
  }

  std::vector<Block> blocks;
  std::size_t used = 0;
};

// Transcribers on threads of their own, one block of a round each.  When no
// thread can be started, the blocks are transcribed on the calling thread.
class Workers {
 public:
  explicit Workers(std::size_t count) : transcribers_(count), start_(count) {
    for (std::size_t i = 0; i < count; ++i) start_[i] = std::make_unique<std::binary_semaphore>(0);
    try {
      for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this, i] { serve(i); });
    } catch (const std::system_error&) {
      // Fewer threads: the blocks without one are done in wait().
    }
  }

  ~Workers() {
    stopping_ = true;
    for (std::size_t i = 0; i < threads_.size(); ++i) start_[i]->release();
  }

  void start(Round& round) {
    round_ = &round;
    for (std::size_t i = 0; i < threads_.size(); ++i) start_[i]->release();
  }

  void wait() {
    for (std::size_t b = threads_.size(); b < round_->used; ++b) transcribe_block(transcribers_[b], round_->blocks[b]);
    for (std::size_t i = 0; i < threads_.size(); ++i) done_.acquire();
  }

 private:
  void serve(std::size_t i) {
    for (;;) {
      start_[i]->acquire();
      if (stopping_) return;
      if (i < round_->used) transcribe_block(transcribers_[i], round_->blocks[i]);
      done_.release();
    }
  }

  std::vector<Transcriber> transcribers_;
  std::vector<std::unique_ptr<std::binary_semaphore>> start_;
  std::counting_semaphore<> done_{0};
  Round* round_ = nullptr;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

unsigned thread_count() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads); }

}  // namespace

int run(int argc, char** argv) {
  if (argc < 3) return fail("Translate\nNo parameters!\n");
  const std::string input_name = argv[1];
  const std::string output_name = argv[2];

  InputFile input;
  if (!input.open(input_name)) return fail("Can't open file " + input_name + "\n");
  OutputFile dictionary;
  if (!dictionary.open(output_name)) return fail("Can't open file " + output_name + "\n");
  OutputFile set_aside;
  if (!set_aside.open_for_append(kSetAsideFile)) return fail("Can't open file \n");
  std::printf("Russian phonetic translation from %s to HTK dict %s\n", input_name.c_str(),
              output_name.c_str());

  // While one round is transcribed, the next is read and the one before is
  // written.
  const std::size_t threads = thread_count();
  Workers workers(threads);
  Round current(threads), next(threads);
  int written = 0;
  bool more = current.read(input);
  if (more) workers.start(current);
  while (more) {
    more = next.read(input);
    workers.wait();
    std::swap(current, next);
    if (more) workers.start(current);
    next.write(dictionary, set_aside, written);
  }
  if (input.failed()) return fail("Can't read file " + input_name + "\n");
  dictionary.write(kDictionaryEnd);
  std::printf("%d strings\n", written);
  if (!set_aside.commit()) return fail(std::string("Can't write file ") + kSetAsideFile + "\n");
  if (!dictionary.commit()) return fail("Can't write file " + output_name + "\n");
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
