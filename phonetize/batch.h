// The ordered block pipeline: work split into blocks, done on several threads,
// handed back in the order the blocks were made.
//
// The calling thread fills blocks (`fill`) and drains them (`drain`) in
// order; worker threads do the work of a block (`work`) whichever is free.
// A ring of blocks bounds the memory.  When no worker thread can be started
// the calling thread does the work itself, so the result is the same for any
// number of threads.  An exception thrown by `work` on a worker travels with
// its block and is rethrown on the calling thread when that block is due to
// be drained; one thrown by `fill` or `drain` leaves run() as it is.  Either
// way every worker has stopped when run() returns or throws.
//
// Each worker has an index below threads(), given to `work`, so that it can
// keep state of its own (a Transcriber per worker).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace phonetize {

// How many threads to transcribe on when the caller does not say: one per
// processor, within reason.
unsigned default_thread_count();

template <typename Block>
class OrderedPipeline {
 public:
  // Fills a block; false when the input is exhausted after it (a block may
  // then be empty, and an empty block is not handed on).
  using Fill = std::function<bool(Block&)>;
  using Work = std::function<void(unsigned worker, Block&)>;
  using Drain = std::function<void(Block&)>;
  // A block is empty when is_empty(block) says so.
  using IsEmpty = std::function<bool(const Block&)>;

  static constexpr std::size_t kBlocksPerThread = 6;

  // Starts up to `threads` workers (at least one slot of state is always
  // there: threads() is at least 1).
  explicit OrderedPipeline(unsigned threads) : threads_(threads == 0 ? 1 : threads), ring_(threads_ * kBlocksPerThread) {}

  OrderedPipeline(const OrderedPipeline&) = delete;
  OrderedPipeline& operator=(const OrderedPipeline&) = delete;
  ~OrderedPipeline() { stop(); }

  unsigned threads() const { return threads_; }

  // Runs the whole input through.  `start_workers` false does every block on
  // the calling thread (the fallback, also used in tests).
  void run(const Fill& fill, const IsEmpty& is_empty, const Work& work, const Drain& drain,
           bool start_workers = true) {
    work_ = &work;
    filled_ = claimed_ = 0;
    stopping_ = false;
    if (start_workers && threads_ > 1) {
      try {
        for (unsigned i = 0; i < threads_; ++i) workers_.emplace_back([this, i] { serve(i); });
      } catch (const std::system_error&) {
        // Fewer workers, or none: the blocks still get done.
      }
    }
    try {
      drive(fill, is_empty, work, drain);
    } catch (...) {
      stop();
      throw;
    }
    stop();
  }

 private:
  struct alignas(64) Slot {
    Block block;
    bool done = false;
    std::exception_ptr error;
  };

  void drive(const Fill& fill, const IsEmpty& is_empty, const Work& work, const Drain& drain) {
    bool more = true;
    std::size_t to_drain = 0;
    for (;;) {
      while (more && filled_ - to_drain < ring_.size()) {
        Slot& slot = ring_[filled_ % ring_.size()];
        more = fill(slot.block);
        if (is_empty(slot.block)) {
          more = false;
          break;
        }
        {
          const std::lock_guard lock(mutex_);
          ++filled_;
        }
        work_ready_.notify_one();
      }
      if (to_drain == filled_) return;
      Slot& slot = ring_[to_drain % ring_.size()];
      if (workers_.empty()) {
        work(0, slot.block);
      } else {
        std::unique_lock lock(mutex_);
        block_done_.wait(lock, [&slot] { return slot.done; });
        slot.done = false;
        if (slot.error) {
          const std::exception_ptr error = slot.error;
          slot.error = nullptr;
          lock.unlock();
          std::rethrow_exception(error);
        }
      }
      drain(slot.block);
      ++to_drain;
    }
  }

  void serve(unsigned worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [this] { return stopping_ || claimed_ < filled_; });
      if (stopping_) return;
      Slot& slot = ring_[claimed_++ % ring_.size()];
      lock.unlock();
      std::exception_ptr error;
      try {
        (*work_)(worker, slot.block);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      slot.error = error;
      slot.done = true;
      block_done_.notify_one();
    }
  }

  // Tells the workers to stop after their current block and waits for them.
  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    workers_.clear();  // joins
    for (Slot& slot : ring_) {
      slot.done = false;
      slot.error = nullptr;
    }
  }

  const unsigned threads_;
  std::vector<Slot> ring_;
  const Work* work_ = nullptr;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable block_done_;
  std::size_t filled_ = 0;   // blocks filled so far; changed by the calling thread only
  std::size_t claimed_ = 0;  // blocks taken by a worker
  bool stopping_ = false;
  std::vector<std::jthread> workers_;
};

}  // namespace phonetize
