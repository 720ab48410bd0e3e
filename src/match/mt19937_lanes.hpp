// Thirty-two MT19937 generators side by side, for batch play, where every match seeds a
// generator of its own and draws only some two hundred outputs from it.
//
// The generators' words lie interleaved (word i of every lane together), so that seeding runs
// the 32 chains of multiplications as four vectors of eight lanes, and twisting runs across the
// eight lanes of a block as one vector per word. A block twists its words a chunk at a time, as
// far as the lane that has drawn furthest needs; each lane's uniform values are kept as their
// numerators below 2^53 (see NumeratorOf in mt19937.hpp), the same values as Mt19937 and
// std::mt19937 give through MtRandom.
//
// On x86 the vector code is chosen at run time: AVX2 where the processor has it, else the same
// code for the baseline instruction set. Both give the same values.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace korvanne {

class Mt19937Lanes {
 public:
  static constexpr int kLanes = 32;
  static constexpr int kBlockLanes = 8;  // one vector of 32-bit words
  static constexpr int kBlocks = kLanes / kBlockLanes;
  static constexpr int kChunk = 8;  // uniform values a block makes at a time
  static constexpr int kWords = 624;

  Mt19937Lanes();

  // Lane l seeded with first + l (mod 2^32); no value made yet.
  void Seed(std::uint32_t first);

  // The uniform values of a lane, as numerators, in the order drawn: Values(l)[d] for d below
  // Ready(l). MakeReady may move them.
  const std::uint64_t* Values(int lane) const {
    return values_.data() + static_cast<std::ptrdiff_t>(lane) * capacity_;
  }
  int Ready(int lane) const { return ready_[static_cast<std::size_t>(lane / kBlockLanes)]; }
  // Makes at least `count` values of the lane ready (and as many of the other lanes of its block).
  void MakeReady(int lane, int count) {
    while (Ready(lane) < count) Extend(lane / kBlockLanes);
  }

  // Whether the AVX2 code runs; false on processors without it (and off x86).
  static bool WideVectors();
  // For tests: run the baseline code even where AVX2 is there. Returns the previous choice.
  static bool UseWideVectors(bool wide);

 private:
  void Extend(int block);

  int capacity_ = 256;                 // values a lane's row holds
  std::vector<std::uint32_t> words_;   // [word][lane]
  std::vector<std::uint64_t> values_;  // [lane][value]
  std::array<int, kBlocks> ready_{};   // values made per block; twice as many words twisted
};

}  // namespace korvanne
