#include "mt19937_lanes.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace korvanne {

namespace {

using Word = std::uint32_t;
using Words8 = LaneWords8;
// Four 64-bit numerators, for the values.
using Numerators4 = std::uint64_t __attribute__((vector_size(32)));

constexpr int kLanes = Mt19937Lanes::kLanes;
constexpr int kBlockLanes = Mt19937Lanes::kBlockLanes;
constexpr int kWords = Mt19937Lanes::kWords;
constexpr int kChunkWords = 2 * Mt19937Lanes::kChunk;

[[gnu::always_inline]] inline void Store(Word* at, const Words8& v) {
  *reinterpret_cast<LaneWords8Unaligned*>(at) = v;
}

// The seeding of std::mt19937: word i = 1812433253 * (word i-1 ^ (word i-1 >> 30)) + i, for all
// 32 lanes, as four independent chains so that the core overlaps their multiplications.
[[gnu::always_inline]] inline void SeedBody(Word* words, Word first) {
  constexpr int kVectors = kLanes / kBlockLanes;
  Words8 w[kVectors];
  for (int k = 0; k < kVectors; ++k) {
    for (int l = 0; l < kBlockLanes; ++l) w[k][l] = first + static_cast<Word>(k * kBlockLanes + l);
    Store(words + k * kBlockLanes, w[k]);
  }
  for (int i = 1; i < kWords; ++i) {
    for (int k = 0; k < kVectors; ++k) {
      w[k] = 1812433253u * (w[k] ^ (w[k] >> 30)) + static_cast<Word>(i);
      Store(words + i * kLanes + k * kBlockLanes, w[k]);
    }
  }
}

// The same seeding for kGroups groups at once: each vector of Words lanes a chain of its own, all
// the chains advanced a word at a time, so that their multiplications overlap.
template <class Words, int kGroups>
[[gnu::always_inline]] inline void SeedGroupsBody(Word* const* group_words, Word first) {
  using Unaligned = typename UnalignedOf<Words>::type;
  constexpr int kWidth = static_cast<int>(sizeof(Words) / sizeof(Word));
  constexpr int kPerGroup = kLanes / kWidth;
  constexpr int kChains = kGroups * kPerGroup;
  Word* at[kChains];
  Words w[kChains];
  for (int c = 0; c < kChains; ++c) {
    at[c] = group_words[c / kPerGroup] + c % kPerGroup * kWidth;
    for (int l = 0; l < kWidth; ++l) w[c][l] = first + static_cast<Word>(c * kWidth + l);
    *reinterpret_cast<Unaligned*>(at[c]) = w[c];
  }
  for (int i = 1; i < kWords; ++i) {
    for (int c = 0; c < kChains; ++c) {
      w[c] = 1812433253u * (w[c] ^ (w[c] >> 30)) + static_cast<Word>(i);
      *reinterpret_cast<Unaligned*>(at[c] + std::ptrdiff_t{i} * kLanes) = w[c];
    }
  }
}

// Twists and tempers the next kChunkWords words of the block's eight lanes, in place and in the
// order of the generator, and makes the numerators of the uniform values they give.
[[gnu::always_inline]] inline void TwistBody(Word* words, std::uint64_t* values, int capacity,
                                             int block, int first_word) {
  Word* lanes = words + block * kBlockLanes;
  Words8 out[kChunkWords];
  for (int j = 0; j < kChunkWords; ++j) TwistedWord(lanes, first_word + j, out[j]);
  // Value d: (first >> 5) * 2^26 + (second >> 6), the numerator of MtRandom's value. Made for
  // the lanes side by side, then turned in blocks of 4 x 4 so that each lane's values lie in a
  // row: a match reads them one after another.
  Numerators4 made[Mt19937Lanes::kChunk][2];  // [value][lanes 0-3, 4-7]
  for (int d = 0; d < Mt19937Lanes::kChunk; ++d) {
    const Words8 a = out[2 * d] >> 5, b = out[2 * d + 1] >> 6;
    made[d][0] =
        (__builtin_convertvector(__builtin_shufflevector(a, a, 0, 1, 2, 3), Numerators4) << 26) |
        __builtin_convertvector(__builtin_shufflevector(b, b, 0, 1, 2, 3), Numerators4);
    made[d][1] =
        (__builtin_convertvector(__builtin_shufflevector(a, a, 4, 5, 6, 7), Numerators4) << 26) |
        __builtin_convertvector(__builtin_shufflevector(b, b, 4, 5, 6, 7), Numerators4);
  }
  const int first_value = first_word / 2;
  for (int half = 0; half < 2; ++half) {    // lanes 0-3, 4-7 of the block
    for (int part = 0; part < 2; ++part) {  // values 0-3, 4-7 of the chunk
      const Numerators4* r = &made[part * 4][0];
      const Numerators4 r0 = r[0 * 2 + half], r1 = r[1 * 2 + half], r2 = r[2 * 2 + half],
                        r3 = r[3 * 2 + half];
      const Numerators4 t0 = __builtin_shufflevector(r0, r1, 0, 4, 2, 6);
      const Numerators4 t1 = __builtin_shufflevector(r0, r1, 1, 5, 3, 7);
      const Numerators4 t2 = __builtin_shufflevector(r2, r3, 0, 4, 2, 6);
      const Numerators4 t3 = __builtin_shufflevector(r2, r3, 1, 5, 3, 7);
      const Numerators4 rows[4] = {
          __builtin_shufflevector(t0, t2, 0, 1, 4, 5), __builtin_shufflevector(t1, t3, 0, 1, 4, 5),
          __builtin_shufflevector(t0, t2, 2, 3, 6, 7), __builtin_shufflevector(t1, t3, 2, 3, 6, 7)};
      for (int k = 0; k < 4; ++k) {
        const int lane = block * kBlockLanes + half * 4 + k;
        std::memcpy(values + static_cast<std::ptrdiff_t>(lane) * capacity + first_value + part * 4,
                    &rows[k], sizeof rows[k]);
      }
    }
  }
}

void SeedBaseline(Word* words, Word first) {
  SeedBody(words, first);
}
void SeedTwoBaseline(Word* const* words, Word first) {
  SeedGroupsBody<Words8, 2>(words, first);
}
void TwistBaseline(Word* words, std::uint64_t* values, int capacity, int block, int first_word) {
  TwistBody(words, values, capacity, block, first_word);
}

#if defined(__x86_64__) || defined(__i386__)
#define KORVANNE_WIDE_LANES 1
[[gnu::target("avx2")]] void SeedWide(Word* words, Word first) {
  SeedBody(words, first);
}
[[gnu::target("avx2")]] void TwistWide(Word* words, std::uint64_t* values, int capacity, int block,
                                       int first_word) {
  TwistBody(words, values, capacity, block, first_word);
}
// Eight chains of eight lanes fill AVX2's sixteen registers with the chains and their
// multiplier and index; eight of sixteen, AVX-512's thirty-two.
[[gnu::target("avx2")]] void SeedTwoWide(Word* const* words, Word first) {
  SeedGroupsBody<Words8, 2>(words, first);
}
[[gnu::target("avx512f,avx2")]] void SeedFourWidest(Word* const* words, Word first) {
  SeedGroupsBody<LaneWords16, 4>(words, first);
}
bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
#define KORVANNE_WIDE_LANES 0
bool ProcessorHasAvx2() {
  return false;
}
#endif

// The choice of code, made once from the processor (tests may narrow it).
std::atomic<bool>& WideChoice() {
  static std::atomic<bool> wide{ProcessorHasAvx2()};
  return wide;
}

}  // namespace

Mt19937Lanes::Mt19937Lanes()
    : rows_(static_cast<std::size_t>(kWords)),
      first_words_(static_cast<std::size_t>(kWords / 2)),
      values_(static_cast<std::size_t>(capacity_) * kLanes) {}

void Mt19937Lanes::Seed(std::uint32_t first) {
#if KORVANNE_WIDE_LANES
  if (WideChoice().load(std::memory_order_relaxed)) {
    SeedWide(Words(), first);
    ready_.fill(0);
    return;
  }
#endif
  SeedBaseline(Words(), first);
  ready_.fill(0);
}

void Mt19937Lanes::SeedSideBySide(Mt19937Lanes* groups, int count, std::uint32_t first,
                                  Vectors vectors) {
  std::array<Word*, kGroupsSideBySide> words{};
  int g = 0;
  const auto first_of = [&](int group) {
    return first + static_cast<Word>(group) * static_cast<Word>(kLanes);
  };
#if KORVANNE_WIDE_LANES
  if (vectors == Vectors::kAvx512) {
    for (; g + 4 <= count; g += 4) {
      for (int k = 0; k < 4; ++k) words[static_cast<std::size_t>(k)] = groups[g + k].Words();
      SeedFourWidest(words.data(), first_of(g));
    }
  }
  if (vectors != Vectors::kBaseline) {
    for (; g + 2 <= count; g += 2) {
      for (int k = 0; k < 2; ++k) words[static_cast<std::size_t>(k)] = groups[g + k].Words();
      SeedTwoWide(words.data(), first_of(g));
    }
  }
#endif
  for (; g + 2 <= count; g += 2) {
    for (int k = 0; k < 2; ++k) words[static_cast<std::size_t>(k)] = groups[g + k].Words();
    SeedTwoBaseline(words.data(), first_of(g));
  }
  for (; g < count; ++g) {
#if KORVANNE_WIDE_LANES
    if (vectors != Vectors::kBaseline) {
      SeedWide(groups[g].Words(), first_of(g));
      continue;
    }
#endif
    SeedBaseline(groups[g].Words(), first_of(g));
  }
  for (int k = 0; k < count; ++k) groups[k].ready_.fill(0);
}

void Mt19937Lanes::Extend(int block) {
  const auto b = static_cast<std::size_t>(block);
  const int ready = ready_[b];
  if (ready + kChunk > capacity_) {
    // Rare: a match of more draws than any before. Each lane's row grows, its values kept.
    std::vector<std::uint64_t> wider(static_cast<std::size_t>(2 * capacity_) * kLanes);
    for (std::size_t l = 0; l < kLanes; ++l)
      std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(l * capacity_), capacity_,
                  wider.begin() + static_cast<std::ptrdiff_t>(l * 2 * capacity_));
    values_ = std::move(wider);
    capacity_ *= 2;
  }
#if KORVANNE_WIDE_LANES
  if (WideChoice().load(std::memory_order_relaxed)) {
    TwistWide(Words(), values_.data(), capacity_, block, 2 * ready);
    ready_[b] = ready + kChunk;
    return;
  }
#endif
  TwistBaseline(Words(), values_.data(), capacity_, block, 2 * ready);
  ready_[b] = ready + kChunk;
}

bool Mt19937Lanes::WideVectors() {
  return WideChoice().load();
}

bool Mt19937Lanes::UseWideVectors(bool wide) {
  return WideChoice().exchange(wide && ProcessorHasAvx2());
}

}  // namespace korvanne
