// The ordered block pipeline: many more blocks than its ring holds, on any
// number of threads or on the calling thread alone, come back in the order
// they were filled; an exception comes back with its block, in order, and
// leaves no worker running.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "phonetize/batch.h"

namespace {

using phonetize::OrderedPipeline;

struct Block {
  std::size_t index = 0;
  bool empty = true;
  std::vector<std::size_t> items;  // the work's result, unlike any other block's
};

// Work whose length varies from block to block, so that blocks finish out
// of order on several threads.
void spin(std::size_t index) {
  volatile std::size_t sink = 0;
  for (std::size_t i = 0; i < (index * 7919) % 997 * 20; ++i) sink = sink + i;
}

// Runs `blocks` blocks through `pipeline`; the block numbered `throw_at`
// throws on its worker.  Checks order and contents on the way.
struct BlockRun {
  std::size_t blocks = 0;
  std::size_t throw_at = static_cast<std::size_t>(-1);
  bool start_workers = true;
  bool last_fill_empty = false;  // the input ends with a fill that gives nothing

  std::size_t filled = 0, drained = 0, most_in_flight = 0;
  std::atomic<int> working{0};
  std::atomic<bool> bad_worker{false}, worked_elsewhere{false};

  void operator()(OrderedPipeline<Block>& pipeline) {
    const auto caller = std::this_thread::get_id();
    pipeline.run(
        [&](Block& block) {
          if (filled == blocks) {
            block.empty = true;
            return false;
          }
          block.index = filled++;
          block.empty = false;
          block.items.clear();
          most_in_flight = std::max(most_in_flight, filled - drained);
          return last_fill_empty || filled < blocks;
        },
        [](const Block& block) { return block.empty; },
        [&](unsigned worker, Block& block) {
          ++working;
          if (worker >= pipeline.threads()) bad_worker = true;
          if (std::this_thread::get_id() != caller) worked_elsewhere = true;
          spin(block.index);
          block.items.assign(block.index % 5 + 1, block.index);
          --working;
          if (block.index == throw_at) throw std::runtime_error("block " + std::to_string(block.index));
        },
        [&](Block& block) {
          EXPECT_EQ(block.index, drained);
          EXPECT_EQ(block.items, std::vector<std::size_t>(block.index % 5 + 1, block.index));
          ++drained;
        },
        start_workers);
  }
};

const unsigned kThreadCounts[] = {1, 2, 3, 8};

TEST(OrderedPipeline, ManyMoreBlocksThanTheRingComeBackInOrder) {
  for (const unsigned threads : kThreadCounts) {
    for (const bool start_workers : {true, false}) {
      for (const bool last_fill_empty : {false, true}) {
        SCOPED_TRACE(std::to_string(threads) + " threads" + (start_workers ? "" : ", no worker started") +
                     (last_fill_empty ? ", ends with an empty fill" : ""));
        OrderedPipeline<Block> pipeline(threads);
        const std::size_t ring = threads * OrderedPipeline<Block>::kBlocksPerThread;
        BlockRun run;
        run.blocks = 20 * ring + 3;
        run.start_workers = start_workers;
        run.last_fill_empty = last_fill_empty;
        run(pipeline);
        EXPECT_EQ(run.drained, run.blocks);
        EXPECT_LE(run.most_in_flight, ring);
        EXPECT_FALSE(run.bad_worker);
        // The fallback, and a single thread, work on the calling thread.
        EXPECT_EQ(run.worked_elsewhere, start_workers && threads > 1);
      }
    }
  }
}

TEST(OrderedPipeline, EmptyInput) {
  for (const unsigned threads : kThreadCounts) {
    OrderedPipeline<Block> pipeline(threads);
    BlockRun run;
    run(pipeline);
    EXPECT_EQ(run.filled, 0u);
    EXPECT_EQ(run.drained, 0u);
  }
}

// The blocks before the one that failed are drained, in order; the failure
// leaves run() on the calling thread; no work is going on after it, and the
// same pipeline runs again.
TEST(OrderedPipeline, ExceptionOnAWorkerComesBackInOrder) {
  for (const unsigned threads : kThreadCounts) {
    for (const bool start_workers : {true, false}) {
      SCOPED_TRACE(std::to_string(threads) + " threads" + (start_workers ? "" : ", no worker started"));
      OrderedPipeline<Block> pipeline(threads);
      const std::size_t ring = threads * OrderedPipeline<Block>::kBlocksPerThread;
      BlockRun failing;
      failing.blocks = 10 * ring;
      failing.throw_at = 3 * ring + 1;
      failing.start_workers = start_workers;
      try {
        failing(pipeline);
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "block " + std::to_string(failing.throw_at));
      }
      EXPECT_EQ(failing.drained, failing.throw_at);
      EXPECT_EQ(failing.working, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      EXPECT_EQ(failing.working, 0);

      BlockRun again;
      again.blocks = 2 * ring + 1;
      again.start_workers = start_workers;
      again(pipeline);
      EXPECT_EQ(again.drained, again.blocks);
    }
  }
}

// An exception from filling or draining, on the calling thread, leaves run()
// as it is, with every worker stopped.
TEST(OrderedPipeline, ExceptionOnTheCallingThreadStopsTheWorkers) {
  for (const unsigned threads : kThreadCounts) {
    for (const bool in_fill : {true, false}) {
      SCOPED_TRACE(std::to_string(threads) + (in_fill ? " threads, in fill" : " threads, in drain"));
      OrderedPipeline<Block> pipeline(threads);
      std::size_t filled = 0, drained = 0;
      std::atomic<int> working{0};
      EXPECT_THROW(pipeline.run(
                       [&](Block& block) {
                         if (in_fill && filled == 50) throw std::logic_error("fill");
                         block.index = filled++;
                         block.empty = false;
                         return true;
                       },
                       [](const Block& block) { return block.empty; },
                       [&](unsigned, Block& block) {
                         ++working;
                         spin(block.index);
                         --working;
                       },
                       [&](Block&) {
                         if (!in_fill && drained == 50) throw std::logic_error("drain");
                         ++drained;
                       }),
                   std::logic_error);
      EXPECT_EQ(working, 0);
      EXPECT_LE(drained, 50u);
    }
  }
}

}  // namespace
