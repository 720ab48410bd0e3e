// The project's MT19937 against std::mt19937.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "match/mt19937.hpp"
#include "match/random.hpp"

namespace korvanne {
namespace {

// Past two twists of the state, in pieces of sizes that cross every boundary of Fill's runs.
TEST(Mt19937, StreamsAreThoseOfStdMt19937) {
  constexpr int kOutputs = 1500;
  // The sizes add up to exactly 1500, so one pass gives every output. The 396 runs from output 468
  // to 864, over the end of the first 624-word state, and the 624 from 866 to 1490, over the
  // second at 1248.
  const std::vector<int> pieces = {1, 16, 3, 227, 200, 5, 16, 396, 1, 1, 624, 10};
  for (std::uint32_t seed : {0u, 1u, 5489u, 20261220u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
    // The test is != because the sum wraps: from 0xffffffff the end is 299, and < would run no
    // seed at all.
    for (std::uint32_t s = seed; s != seed + 300u; ++s) {
      std::mt19937 expected(s);
      Mt19937 own(s);
      std::vector<std::uint32_t> got;
      for (std::size_t p = 0; static_cast<int>(got.size()) < kOutputs; ++p) {
        const int n = pieces[p % pieces.size()];
        const std::size_t at = got.size();
        got.resize(at + static_cast<std::size_t>(n));
        // The pointer is taken after the resize, which may move the buffer.
        own.Fill(got.data() + at, n);
      }
      for (int i = 0; i < kOutputs; ++i)
        ASSERT_EQ(got[static_cast<std::size_t>(i)], expected()) << "seed " << s << ", output " << i;
    }
  }
}

TEST(Mt19937, SeededSideBySideAsOneByOne) {
  std::array<Mt19937, 8> gens;
  const std::array<std::uint32_t, 8> seeds = {7, 8, 9, 0xffffffffu, 0, 123456789, 42, 43};
  Mt19937::SeedSideBySide(gens, seeds);
  for (std::size_t k = 0; k < 8; ++k) {
    std::mt19937 expected(seeds[k]);
    // 700 outputs go past the 624 words of one state, so the first twist after seeding and the
    // next are both compared.
    for (int i = 0; i < 700; ++i) ASSERT_EQ(gens[k](), expected()) << "generator " << k;
  }
}

TEST(Mt19937, UniformValuesAreMtRandoms) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    MtRandom reference(seed);
    Mt19937 own(seed);
    // Compared for exact equality, with no tolerance.
    for (int i = 0; i < 400; ++i) ASSERT_EQ(UniformFrom(own), reference.Rnd());
  }
}

}  // namespace
}  // namespace korvanne
