// The match key: its text, and a generator started at a key against one that drew its way there.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "match/match_key.hpp"
#include "match/random.hpp"

namespace korvanne {
namespace {

TEST(MatchKey, TextBothWays) {
  struct Case {
    const char* text;
    std::optional<MatchKey> key;
  };
  const Case cases[] = {
      {"5-0", MatchKey{5, 0}},
      {"0-0", MatchKey{0, 0}},
      {"4294967295-4294967295", MatchKey{0xFFFFFFFFu, 0xFFFFFFFFu}},
      {"007-010", MatchKey{7, 10}},  // leading zeros, as a seed may have them
      {"5-", std::nullopt},
      {"-1", std::nullopt},
      {"x-1", std::nullopt},
      {"5-1-2", std::nullopt},
      {"-1-0", std::nullopt},
      {"4294967296-0", std::nullopt},
      {"99999999999999999999999-0", std::nullopt},  // would wrap a 64-bit number
      {"1-4294967296", std::nullopt},
      {"1-18446744073709551617", std::nullopt},
      {"", std::nullopt},
      {"5", std::nullopt},
      {" 5-1", std::nullopt},
      {"5-1 ", std::nullopt},
      {"+5-1", std::nullopt},
      {"5－1", std::nullopt},  // a full-width hyphen-minus
      {"５-1", std::nullopt},  // a full-width digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseMatchKey(c.text), c.key) << c.text;
  }
  EXPECT_EQ(FormatMatchKey({4294967295u, 123}), "4294967295-123");
  EXPECT_EQ(FormatMatchKey({0, 0}), "0-0");
  EXPECT_EQ(ParseMatchKey(FormatMatchKey({31337, 4242})), (MatchKey{31337, 4242}));
}

// Counts on both sides of each round of 624 outputs (312 values), and far into the sequence.
TEST(MatchKey, GeneratorAtAKeyGoesOnAsTheOneThatDrewThere) {
  for (const std::uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu}) {
    MtRandom drawn(seed);
    std::uint64_t draws = 0;
    for (const std::uint64_t at :
         {0ull, 1ull, 2ull, 311ull, 312ull, 313ull, 624ull, 625ull, 1000ull, 4999ull, 100000ull}) {
      while (draws < at) {
        drawn.Rnd();
        ++draws;
      }
      MtRandom keyed(MatchKey{seed, at});
      EXPECT_EQ(keyed.Key(), drawn.Key());
      MtRandom ahead = drawn;
      for (int i = 0; i < 700; ++i)
        ASSERT_EQ(keyed.Rnd(), ahead.Rnd()) << "seed " << seed << ", key at " << at << ", " << i;
      EXPECT_EQ(keyed.Key(), (MatchKey{seed, at + 700}));
    }
  }
}

TEST(MatchKey, GeneratorAfterOutputsIsStdMt19937) {
  for (const std::uint64_t outputs : {0ull, 623ull, 624ull, 625ull, 1248ull, 1249ull, 62400ull}) {
    std::mt19937 expected(20261231u);
    expected.discard(outputs);
    std::mt19937 got = GeneratorAfter(20261231u, outputs);
    EXPECT_EQ(got, expected) << outputs;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(got(), expected()) << outputs << ", " << i;
  }
}

TEST(MatchKey, ReseedingStartsTheKeyAgain) {
  MtRandom rnd(3);
  rnd.Rnd();
  rnd.Reseed(77);
  EXPECT_EQ(rnd.Key(), (MatchKey{77, 0}));
  rnd.Rnd();
  rnd.Rnd();
  EXPECT_EQ(rnd.Key(), (MatchKey{77, 2}));
}

}  // namespace
}  // namespace korvanne
