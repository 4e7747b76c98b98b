#include "phonetize/driver.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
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
// another: blocks go to transcribers on threads of their own, whichever is
// free, and are written in input order, which gives the same files for any
// number of threads.  A ring of blocks bounds the memory.
constexpr std::size_t kBlockEntries = 256;
constexpr unsigned kMaxThreads = 16;
constexpr std::size_t kBlocksPerThread = 6;

// Each block has cache lines of its own: workers append to their blocks'
// strings all the time.
struct alignas(64) Block {
  std::vector<std::string> lines;
  std::size_t line_count = 0;
  std::string dictionary;  // the dictionary lines of its transcribed entries
  std::string set_aside;   // its set-aside entries, one per line
  int written = 0;         // how many dictionary lines
  bool done = false;       // transcribed, not yet written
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

// Fills `block` from `input`; false when the word list is exhausted after it.
bool read_block(InputFile& input, Block& block) {
  block.lines.resize(kBlockEntries);
  block.line_count = 0;
  while (block.line_count < kBlockEntries && input.read_line(block.lines[block.line_count], kEntryChars)) {
    ++block.line_count;
  }
  return block.line_count == kBlockEntries;
}

// Reads the word list into the ring, has the workers transcribe the blocks
// and writes them in order.  The calling thread reads and writes; when no
// worker thread can be started it transcribes the blocks itself.
class BlockPipeline {
 public:
  explicit BlockPipeline(unsigned threads) : transcribers_(threads), ring_(threads * kBlocksPerThread) {
    try {
      for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this, i] { work(transcribers_[i]); });
    } catch (const std::system_error&) {
      // Fewer workers, or none: the blocks still get done.
    }
  }

  ~BlockPipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
  }

  // Returns the number of dictionary lines written.
  int run(InputFile& input, OutputFile& dictionary, OutputFile& set_aside) {
    int written = 0;
    bool more = true;
    std::size_t to_write = 0;
    for (;;) {
      while (more && filled_ - to_write < ring_.size()) {
        Block& block = ring_[filled_ % ring_.size()];
        more = read_block(input, block);
        if (block.line_count == 0) break;
        {
          const std::lock_guard lock(mutex_);
          ++filled_;
        }
        work_ready_.notify_one();
      }
      if (to_write == filled_) return written;
      Block& block = ring_[to_write % ring_.size()];
      if (workers_.empty()) {
        transcribe_block(transcribers_[0], block);
      } else {
        std::unique_lock lock(mutex_);
        block_done_.wait(lock, [&block] { return block.done; });
        block.done = false;
      }
      write_block(block, dictionary, set_aside, written);
      ++to_write;
    }
  }

 private:
  void work(Transcriber& transcriber) {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [this] { return stopping_ || claimed_ < filled_; });
      if (claimed_ == filled_) return;  // stopping
      Block& block = ring_[claimed_++ % ring_.size()];
      lock.unlock();
      transcribe_block(transcriber, block);
      lock.lock();
      block.done = true;
      block_done_.notify_one();
    }
  }

  // Writes a block and shows the progress count ("%d\r" before every
  // hundredth dictionary line, counted from 0).
  static void write_block(const Block& block, OutputFile& dictionary, OutputFile& set_aside, int& written) {
    dictionary.write(block.dictionary);
    set_aside.write(block.set_aside);
    for (const int end = written + block.written; written < end; ++written) {
      if (written % 100 == 0) std::printf("%d\r", written);
    }
  }

  std::vector<Transcriber> transcribers_;
  std::vector<Block> ring_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable block_done_;
  std::size_t filled_ = 0;   // blocks read so far; changed by the reading thread only
  std::size_t claimed_ = 0;  // blocks taken by a worker
  bool stopping_ = false;
  std::vector<std::jthread> workers_;  // last: joined before the rest goes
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

  BlockPipeline pipeline(thread_count());
  const int written = pipeline.run(input, dictionary, set_aside);
  if (input.failed()) return fail("Can't read file " + input_name + "\n");
  dictionary.write(kDictionaryEnd);
  std::printf("%d strings\n", written);
  if (!set_aside.commit()) return fail(std::string("Can't write file ") + kSetAsideFile + "\n");
  if (!dictionary.commit()) return fail("Can't write file " + output_name + "\n");
  std::fflush(stdout);
  return kExitSuccess;
}

}  // namespace phonetize
