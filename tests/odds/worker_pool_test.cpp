// The pool of threads that a whole run shares: every thread takes part in every round, each
// once, and a round is over for the caller only when all have finished it.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "odds/worker_pool.hpp"

namespace korvanne {
namespace {

TEST(WorkerPool, EveryThreadRunsEachRoundOnceAndTheRoundEndsWithAll) {
  for (const unsigned threads : {0u, 1u, 2u, 5u}) {
    WorkerPool pool(threads);
    ASSERT_EQ(pool.Size(), std::max(1u, threads));
    std::vector<int> runs(pool.Size(), 0);
    for (int round = 1; round <= 500; ++round) {
      std::atomic<int> finished{0};
      pool.RunOnAll([&](unsigned t) {
        ++runs[t];
        ++finished;
      });
      ASSERT_EQ(finished.load(), static_cast<int>(pool.Size())) << "round " << round;
      for (const int r : runs) ASSERT_EQ(r, round);
    }
  }
}

TEST(WorkerPool, DefaultThreadCountIsAtLeastOne) {
  EXPECT_GE(DefaultThreadCount(), 1u);
}

}  // namespace
}  // namespace korvanne
