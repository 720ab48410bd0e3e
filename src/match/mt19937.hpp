// MT19937 with the output of std::mt19937 bit for bit, built for batch play, where every match
// seeds a generator of its own and draws only some two hundred values from it.
//
// std::mt19937 twists all 624 words at the first draw, with a branch on a random bit per word.
// Here each draw twists only the word it reads, without a branch; since the twist runs through
// the words in order and reads only words it has not yet rewritten (or, from word 227 on, words
// it has), twisting word by word as they are drawn gives the same words as twisting all at once.
// Seeding is a chain of 624 dependent multiplications; SeedSideBySide runs several chains in one
// loop so that the core overlaps them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace korvanne {

// The generator's two steps, stated once for a word and for vectors of words side by side (the
// compiler's vector types; results pass by reference, as a vector returned by value would pass
// differently in builds for different instruction sets).
//
// All ones where a word's low bit is set: the bit moved to the top and spread by a signed shift.
[[gnu::always_inline]] inline void OddMask(std::uint32_t w, std::uint32_t& mask) {
  mask = static_cast<std::uint32_t>(static_cast<std::int32_t>(w << 31) >> 31);
}
template <class Words>
[[gnu::always_inline]] inline void OddMask(const Words& w, Words& mask) {
  using Signed = decltype(w < w);
  mask = reinterpret_cast<Words>(reinterpret_cast<Signed>(w << 31) >> 31);
}

// Twist: a word's next value from the word itself, its successor and the word 397 further on,
// without a branch on the low bit (which is the successor's).
template <class Words>
[[gnu::always_inline]] inline void TwistOf(const Words& now, const Words& after,
                                           const Words& partner, Words& twisted) {
  const Words y = (now & 0x80000000u) | (after & 0x7fffffffu);
  Words odd;
  OddMask(after, odd);
  twisted = partner ^ (y >> 1) ^ (odd & 0x9908b0dfu);
}

// Temper: the output of a twisted word, in two parts. TemperTop settles the output's top 18
// bits, since TemperRest changes only bits 0 to 13.
template <class Words>
[[gnu::always_inline]] inline void TemperTop(Words& z) {
  z ^= z >> 11;
  z ^= (z << 7) & 0x9d2c5680u;
  z ^= (z << 15) & 0xefc60000u;
}
template <class Words>
[[gnu::always_inline]] inline void TemperRest(Words& z) {
  z ^= z >> 18;
}
template <class Words>
[[gnu::always_inline]] inline void Temper(Words& z) {
  TemperTop(z);
  TemperRest(z);
}

class Mt19937 {
 public:
  static constexpr int kWords = 624;

  explicit Mt19937(std::uint32_t seed = 5489u) { Seed(seed); }

  void Seed(std::uint32_t seed) {
    x_[0] = seed;
    for (int i = 1; i < kWords; ++i) x_[i] = NextSeedWord(x_[i - 1], i);
    at_ = 0;
  }

  std::uint32_t operator()() {
    std::uint32_t out;
    Fill(&out, 1);
    return out;
  }

  // The next n outputs, in order. The words are twisted in runs over which the twist reads
  // its words from one place (words not yet rewritten for words 0..226, rewritten ones after),
  // so that each run is one loop that the compiler vectorises.
  void Fill(std::uint32_t* __restrict out, int n) {
    // The common case of batch play, a short run well inside the first part, as one loop of a
    // size the compiler knows.
    constexpr int kShort = 16;
    if (n == kShort && at_ + kShort <= kWords - kShift) {
      const int i = at_;
      for (int j = 0; j < kShort; ++j)
        out[j] = Temper(x_[i + j] = Twist(i + j, i + j + 1, i + j + kShift));
      at_ = i + kShort;
      return;
    }
    while (n > 0) {
      const int i = at_;
      int run = 1;
      if (i < kWords - kShift) {
        run = std::min(n, kWords - kShift - i);
        for (int j = 0; j < run; ++j)
          out[j] = Temper(x_[i + j] = Twist(i + j, i + j + 1, i + j + kShift));
      } else if (i < kWords - 1) {
        run = std::min(n, kWords - 1 - i);
        for (int j = 0; j < run; ++j)
          out[j] = Temper(x_[i + j] = Twist(i + j, i + j + 1, i + j + kShift - kWords));
      } else {
        out[0] = Temper(x_[i] = Twist(i, 0, kShift - 1));
      }
      at_ = i + run == kWords ? 0 : i + run;
      out += run;
      n -= run;
    }
  }

  // Seeds n generators with seeds[0..n), their chains interleaved.
  template <std::size_t n>
  static void SeedSideBySide(std::array<Mt19937, n>& gens,
                             const std::array<std::uint32_t, n>& seeds) {
    std::array<std::uint32_t, n> word = seeds;  // kept in registers, stored row by row
    for (std::size_t k = 0; k < n; ++k) {
      gens[k].x_[0] = seeds[k];
      gens[k].at_ = 0;
    }
    for (int i = 1; i < kWords; ++i) {
      for (std::size_t k = 0; k < n; ++k) word[k] = NextSeedWord(word[k], i);
      for (std::size_t k = 0; k < n; ++k) gens[k].x_[i] = word[k];
    }
  }

 private:
  static constexpr int kShift = 397;

  // Word i's next value from words i, i1 (its successor) and im (kShift further on).
  std::uint32_t Twist(int i, int i1, int im) const {
    std::uint32_t twisted;
    TwistOf(x_[i], x_[i1], x_[im], twisted);
    return twisted;
  }

  static std::uint32_t Temper(std::uint32_t z) {
    korvanne::Temper(z);
    return z;
  }

  static std::uint32_t NextSeedWord(std::uint32_t prev, int i) {
    return 1812433253u * (prev ^ (prev >> 30)) + static_cast<std::uint32_t>(i);
  }

  std::array<std::uint32_t, kWords> x_;
  int at_ = 0;
};

// A uniform value in [0, 1) from two outputs, as MtRandom builds it: (a * 2^26 + b) / 2^53 with
// a = next >> 5, b = next >> 6. Batch play keeps the numerator, a whole number below 2^53: the
// value itself without rounding, compared with whole thresholds (see DrawThreshold in
// odds/batch_codes.hpp).
inline std::uint64_t NumeratorOf(std::uint32_t first, std::uint32_t second) {
  return (static_cast<std::uint64_t>(first >> 5) << 26) | (second >> 6);
}
inline constexpr double kUniformScale = 1.0 / 9007199254740992.0;  // 2^-53, exact

inline double UniformFrom(Mt19937& gen) {
  const std::uint32_t a = gen();
  return static_cast<double>(NumeratorOf(a, gen())) * kUniformScale;
}

}  // namespace korvanne
