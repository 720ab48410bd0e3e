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
//
// Play may also draw straight from the words, a vector of lanes at a time (TwistWord, Temper),
// without the values: the fastest way where every lane of a vector draws its d-th value at once.
// Play that judges a value by its first output twists only each value's first word
// (FirstWordOf), into rows of their own, and the second only where it is needed (SecondWordOf).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "match/mt19937.hpp"

namespace korvanne {

// Words of lanes side by side, as the compiler's vectors: 8 or 16 lanes, and the same for access
// at any address.
using LaneWords8 = std::uint32_t __attribute__((vector_size(32)));
using LaneWords16 = std::uint32_t __attribute__((vector_size(64)));
using LaneWords8Unaligned = std::uint32_t __attribute__((vector_size(32), aligned(4), may_alias));
using LaneWords16Unaligned = std::uint32_t __attribute__((vector_size(64), aligned(4), may_alias));

template <class Words>
struct UnalignedOf;
template <>
struct UnalignedOf<LaneWords8> {
  using type = LaneWords8Unaligned;
};
template <>
struct UnalignedOf<LaneWords16> {
  using type = LaneWords16Unaligned;
};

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

  // The words themselves, word i of lane l at Words()[i * kLanes + l], for play that draws
  // through TwistedWord, which twists them in place (the lanes are seeded again before they are
  // drawn from otherwise), or through FirstWordOf, which leaves them as seeded. Either leaves
  // Values as they were.
  std::uint32_t* Words() { return rows_.front().words.data(); }
  // Rows for the first words of the values twisted by FirstWordOf (row d for value d), which
  // leaves Words as seeded.
  std::uint32_t* FirstWords() { return first_words_.front().words.data(); }

  // Groups seeded side by side, group g's lane l with first + g * kLanes + l (mod 2^32), as
  // Seed seeds each: the chains of multiplications of several groups at once, as many as the
  // vectors' registers hold (eight chains of sixteen lanes with AVX-512, of eight with AVX2), so
  // that the core overlaps them and the seeding is bound by the multiplications' throughput, not
  // by one chain's latency. `vectors` must be one the processor runs (AVX-512: F).
  enum class Vectors { kBaseline, kAvx2, kAvx512 };
  static constexpr int kGroupsSideBySide = 4;
  static void SeedSideBySide(Mt19937Lanes* groups, int count, std::uint32_t first, Vectors vectors);

  // Whether the AVX2 code runs; false on processors without it (and off x86).
  static bool WideVectors();
  // For tests: run the baseline code even where AVX2 is there. Returns the previous choice.
  static bool UseWideVectors(bool wide);

 private:
  void Extend(int block);

  // Word i of every lane, on a cache line of its own so that a vector of lanes loads whole.
  struct alignas(64) Row {
    std::array<std::uint32_t, kLanes> words;
  };
  static_assert(sizeof(Row) == kLanes * sizeof(std::uint32_t));

  int capacity_ = 256;                 // values a lane's row holds
  std::vector<Row> rows_;              // [word][lane]
  std::vector<Row> first_words_;       // [value][lane]
  std::vector<std::uint64_t> values_;  // [lane][value]
  std::array<int, kBlocks> ready_{};   // values made per block; twice as many words twisted
};

// Row i of the words at `words`, as a vector of lanes.
template <class Words>
[[gnu::always_inline]] inline const typename UnalignedOf<Words>::type* RowOf(
    const std::uint32_t* words, int i) {
  using Unaligned = typename UnalignedOf<Words>::type;
  return reinterpret_cast<const Unaligned*>(words + std::ptrdiff_t{i} * Mt19937Lanes::kLanes);
}
template <class Words>
[[gnu::always_inline]] inline typename UnalignedOf<Words>::type* RowOf(std::uint32_t* words,
                                                                       int i) {
  using Unaligned = typename UnalignedOf<Words>::type;
  return reinterpret_cast<Unaligned*>(words + std::ptrdiff_t{i} * Mt19937Lanes::kLanes);
}

// Twists absolute word n (counted from the seeding; words are twisted in order, each once) of the
// lanes whose word 0 starts at `lanes`, as many side by side as Words holds, in place, and gives
// the word (by reference: a vector returned by value would pass differently in builds for
// different instruction sets). Word n is word n mod 624 of its round, read with its successor and
// the word 397 further on, as they stand at that moment.
template <class Words>
[[gnu::always_inline]] inline void TwistWord(std::uint32_t* lanes, int n, Words& twisted) {
  constexpr int kWords = Mt19937Lanes::kWords, kShift = 397;
  // Most matches draw only from the first round's first 227 words, where the three words lie at
  // fixed distances from the word itself.
  int p = n, p1 = n + 1, pm = n + kShift;
  if (n + 1 >= kWords - kShift) [[unlikely]] {
    p = n < kWords ? n : n % kWords;
    p1 = p + 1 == kWords ? 0 : p + 1;
    pm = p + kShift >= kWords ? p + kShift - kWords : p + kShift;
  }
  TwistOf(*RowOf<Words>(lanes, p), *RowOf<Words>(lanes, p1), *RowOf<Words>(lanes, pm), twisted);
  *RowOf<Words>(lanes, p) = twisted;
}

// Where FirstWordOf and SecondWordOf read and write for the lanes from some lane on: the words
// as seeded (Mt19937Lanes::Words) and the rows of first words (Mt19937Lanes::FirstWords). Taken
// once before play, so that the compiler need not read them out of the generator again after
// every store to the rows.
struct FirstRoundRows {
  const std::uint32_t* seeded;
  std::uint32_t* first_words;
};
inline FirstRoundRows FirstRoundRowsOf(Mt19937Lanes& lanes, int first_lane) {
  return {lanes.Words() + first_lane, lanes.FirstWords() + first_lane};
}

// The second word of value d (word 2d + 1) of the first round twisted, as TwistWord gives it,
// for play that twists the first words through FirstWordOf: from the words as seeded, and where
// the word 397 further on lies past the round's end, from the first word that has taken its
// place.
template <class Words>
[[gnu::always_inline]] inline void SecondWordOf(const FirstRoundRows& rows, int d, Words& twisted) {
  constexpr int kWords = Mt19937Lanes::kWords, kShift = 397;
  const int n = 2 * d + 1;
  // Past the end, word n - 227 of this round: an even word, value (n - 227) / 2's first.
  const Words partner = n + kShift < kWords
                            ? *RowOf<Words>(rows.seeded, n + kShift)
                            : *RowOf<Words>(rows.first_words, (n + kShift - kWords) / 2);
  TwistOf(*RowOf<Words>(rows.seeded, n), *RowOf<Words>(rows.seeded, n + 1), partner, twisted);
}

// The first word of value d (word 2d) of the first round twisted, into row d of the first
// words, the words as seeded left as they are. Value d must lie below kFirstRoundValues, and the
// first words of the values before it must be twisted.
template <class Words>
[[gnu::always_inline]] inline void FirstWordOf(const FirstRoundRows& rows, int d, Words& twisted) {
  constexpr int kWords = Mt19937Lanes::kWords, kShift = 397;
  const int n = 2 * d;
  Words partner;
  if (n + kShift < kWords) [[likely]]
    partner = *RowOf<Words>(rows.seeded, n + kShift);
  else  // word n - 227 of this round: an odd word, value (n - 227 - 1) / 2's second
    SecondWordOf(rows, (n + kShift - kWords - 1) / 2, partner);
  TwistOf(*RowOf<Words>(rows.seeded, n), *RowOf<Words>(rows.seeded, n + 1), partner, twisted);
  *RowOf<Words>(rows.first_words, d) = twisted;
}

// The values whose two words FirstWordOf and SecondWordOf twist: those of the first round, but
// for the last, whose second word's successor is already twisted.
inline constexpr int kFirstRoundValues = Mt19937Lanes::kWords / 2 - 1;

// Word n twisted, as above, and its output.
template <class Words>
[[gnu::always_inline]] inline void TwistedWord(std::uint32_t* lanes, int n, Words& out) {
  TwistWord(lanes, n, out);
  Temper(out);
}

}  // namespace korvanne
