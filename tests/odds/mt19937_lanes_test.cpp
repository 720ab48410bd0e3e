// The lane generators against std::mt19937 and MtRandom, and the whole-number thresholds that
// batch play compares its draws with against the engine's own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "match/mt19937.hpp"
#include "match/random.hpp"
#include "odds/batch_codes.hpp"
#include "odds/batch_vectors.hpp"
#include "odds/mt19937_lanes.hpp"

namespace korvanne {
namespace {

// Every lane's values are MtRandom's of its seed, past two twists of the state and past the
// rows' first size, lanes made ready in an awkward order, with the wide code and without it.
TEST(Mt19937Lanes, ValuesAreMtRandomsOfEachLanesSeed) {
  const bool wide = Mt19937Lanes::WideVectors();
  for (const bool use_wide : {wide, false}) {
    Mt19937Lanes::UseWideVectors(use_wide);
    Mt19937Lanes lanes;
    for (const std::uint32_t first : {0u, 4294967290u, 20261220u}) {
      lanes.Seed(first);
      constexpr int kValues = 700;
      for (int l = Mt19937Lanes::kLanes - 1; l >= 0; l -= 3) lanes.MakeReady(l, kValues / 3);
      for (int l = 0; l < Mt19937Lanes::kLanes; ++l) lanes.MakeReady(l, kValues);
      for (int l = 0; l < Mt19937Lanes::kLanes; ++l) {
        MtRandom reference(first + static_cast<std::uint32_t>(l));
        const std::uint64_t* values = lanes.Values(l);
        ASSERT_GE(lanes.Ready(l), kValues);
        for (int d = 0; d < kValues; ++d)
          ASSERT_EQ(static_cast<double>(values[d]) * kUniformScale, reference.Rnd())
              << "seed " << first + static_cast<std::uint32_t>(l) << ", value " << d;
      }
    }
  }
  Mt19937Lanes::UseWideVectors(wide);
}

// Groups seeded side by side hold the words of each group seeded alone, with every vector code
// the processor runs, in every count of groups, past 2^32 where the seeds wrap.
TEST(Mt19937Lanes, GroupsSeededSideBySideAreEachSeededAlone) {
  using Vectors = Mt19937Lanes::Vectors;
  std::vector<Vectors> codes = {Vectors::kBaseline};
  if (Mt19937Lanes::WideVectors()) codes.push_back(Vectors::kAvx2);
  if (ChosenPlayCode() == PlayCode::kAvx512) codes.push_back(Vectors::kAvx512);
  constexpr int kGroups = Mt19937Lanes::kGroupsSideBySide;
  const std::size_t words = std::size_t{Mt19937Lanes::kWords} * Mt19937Lanes::kLanes;
  std::array<Mt19937Lanes, kGroups> together;
  Mt19937Lanes alone;
  for (const Vectors code : codes) {
    for (int count = 1; count <= kGroups; ++count) {
      const std::uint32_t first = 4294967200u;
      Mt19937Lanes::SeedSideBySide(together.data(), count, first, code);
      for (int g = 0; g < count; ++g) {
        alone.Seed(first + static_cast<std::uint32_t>(g * Mt19937Lanes::kLanes));
        const auto k = static_cast<std::size_t>(g);
        EXPECT_TRUE(std::equal(alone.Words(), alone.Words() + words, together[k].Words()))
            << "code " << static_cast<int>(code) << ", " << count << " groups, group " << g;
      }
    }
  }
}

// Play that twists each value's first word as it draws it, and a second word only where asked,
// gets std::mt19937's outputs for every value of the first round: the second words asked for
// at every value, also past the point where their partners are first words already twisted.
TEST(Mt19937Lanes, FirstAndSecondWordsAreThoseOfStdMt19937) {
  using Words = std::uint32_t __attribute__((vector_size(32)));
  Mt19937Lanes lanes;
  for (const std::uint32_t first : {0u, 4294967290u, 20261220u}) {
    lanes.Seed(first);
    std::array<std::mt19937, Mt19937Lanes::kLanes> expected;
    for (std::size_t l = 0; l < expected.size(); ++l)
      expected[l].seed(first + static_cast<std::uint32_t>(l));
    for (int d = 0; d < kFirstRoundValues; ++d) {
      for (int block = 0; block < Mt19937Lanes::kBlocks; ++block) {
        const int at = block * Mt19937Lanes::kBlockLanes;
        Words first_word, second_word;
        const FirstRoundRows rows = FirstRoundRowsOf(lanes, at);
        FirstWordOf(rows, d, first_word);
        SecondWordOf(rows, d, second_word);
        Temper(first_word);
        Temper(second_word);
        for (int k = 0; k < Mt19937Lanes::kBlockLanes; ++k) {
          std::mt19937& gen = expected[static_cast<std::size_t>(at + k)];
          ASSERT_EQ(first_word[k], gen()) << "lane " << at + k << ", value " << d;
          ASSERT_EQ(second_word[k], gen()) << "lane " << at + k << ", value " << d;
        }
      }
    }
  }
}

// numerator >= DrawThreshold(value, n) must say exactly Int(Rnd * n) >= value.
TEST(DrawThreshold, AgreesWithTheEnginesArithmetic) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 53;
  auto engine = [](std::uint64_t numerator, int n) {
    return static_cast<int>(static_cast<double>(numerator) * kUniformScale * n);
  };
  Mt19937 gen(99);
  for (int n : {7, 100}) {
    for (int value = -3; value <= n + 3; ++value) {
      const std::uint64_t t = DrawThreshold(value, n);
      if (n == kHitDraw) {
        EXPECT_EQ(HitDrawThreshold(value), t) << "value " << value;
      }
      if (value <= 0) {
        EXPECT_EQ(t, 0u);
      }
      if (t > 0) {
        EXPECT_LT(engine(t - 1, n), value) << "n " << n << ", value " << value;
      }
      if (t < kTop) {
        EXPECT_GE(engine(t, n), value) << "n " << n << ", value " << value;
      }
      for (int i = 0; i < 200; ++i) {
        const std::uint64_t x = NumeratorOf(gen(), gen());
        ASSERT_EQ(x >= t, engine(x, n) >= value);
      }
    }
  }
  // Even the largest value below 1 times 100 stays below 100: H = 100 is a hit every time.
  EXPECT_EQ(DrawThreshold(100, 100), kTop);
  EXPECT_EQ(DrawThreshold(7, 7), kTop);
}

// The AVX2 code reads a draw against a chance from the value's top 16 bits (BelowChance): for
// every chance and all top bits, where it is sure, every numerator with those top bits is below
// the chance's DrawThreshold, or none is, as it says; and it is unsure at one top at most.
TEST(DrawThreshold, AChanceReadFromTheTopBitsAgreesWhereItIsSure) {
  constexpr int kTopShift = 53 - 16;
  for (int chance = 0; chance <= kHitDraw; ++chance) {
    const std::uint64_t threshold = DrawThreshold(chance, kHitDraw);
    int unsure = 0;
    for (std::uint32_t top = 0; top < 0x10000; ++top) {
      if (ChanceUnsure(top, chance)) {
        ++unsure;
        continue;
      }
      const std::uint64_t least = std::uint64_t{top} << kTopShift;
      const std::uint64_t most = ((std::uint64_t{top} + 1) << kTopShift) - 1;
      const bool all_below = most < threshold, none_below = least >= threshold;
      ASSERT_TRUE(all_below || none_below) << "chance " << chance << ", top " << top;
      ASSERT_EQ(BelowChance(top, chance), all_below) << "chance " << chance << ", top " << top;
    }
    EXPECT_LE(unsure, 1) << "chance " << chance;
  }
}

}  // namespace
}  // namespace korvanne
