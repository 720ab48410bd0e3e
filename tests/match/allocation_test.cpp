// The batch mode's promise: with no view and no texts, a plate appearance allocates nothing, so a
// state reused from match to match costs no memory traffic after the first match.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fixtures.hpp"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements for the whole test program; they behave like the standard ones.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace korvanne::test {
namespace {

TEST(BatchMode, APlateAppearanceAllocatesNothing) {
  PlayerTable roster;
  LoadPlayerData(roster);
  MatchState state;
  state.TeamData = {U"0051001200840071008700990107003800440014山猫団/Y",
                    U"0017001800190020002100230024002600270031マイチーム/Mt"};
  NoPacer pacer;
  MtRandom rnd(0);
  Game game(roster, state, nullptr, pacer, rnd, /*keep_texts=*/false);
  long steps = 0, during_steps = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    rnd.Reseed(seed);
    game.StartStep();
    StepEnd end = StepEnd::Waiting;
    while (end == StepEnd::Waiting) {
      const long before = g_allocations.load();
      end = game.NextStep();
      during_steps += g_allocations.load() - before;
      ++steps;
    }
  }
  EXPECT_GT(steps, 20 * 54);
  EXPECT_EQ(during_steps, 0);
}

}  // namespace
}  // namespace korvanne::test
