// Uniform values in [0, 1). One generator serves the whole program; tests inject scripted ones.
#pragma once

#include <cstdint>
#include <random>

namespace korvanne {

// std::mt19937(seed) after it has given outputs values. Its own discard branches on a random bit
// for every word and takes some 7 ns an output; this twists whole rounds without a branch.
std::mt19937 GeneratorAfter(std::uint32_t seed, std::uint64_t outputs);

class UniformSource {
 public:
  virtual ~UniformSource() = default;
  virtual double Rnd() = 0;
};

// Where a seeded sequence stands: its seed, and how many uniform values it has given since. The
// key of a match is where the program's one sequence stood when the match began.
struct MatchKey {
  std::uint32_t seed = 0;
  std::uint64_t draws = 0;
  friend bool operator==(const MatchKey&, const MatchKey&) = default;
};

// A source that can tell where it stands, so that a match can be played again from there.
class KeyedSource : public UniformSource {
 public:
  virtual MatchKey Key() const = 0;
};

// std::mt19937 seeded through its constructor, each value built from two 32-bit outputs as
// (a * 2^26 + b) / 2^53 with a = next >> 5, b = next >> 6. Written out by hand because the
// standard distributions differ between standard libraries, and a match must replay anywhere.
class MtRandom final : public KeyedSource {
 public:
  explicit MtRandom(std::uint32_t seed) : gen_(seed), seed_(seed) {}
  // Seeded with key.seed, key.draws values already given.
  explicit MtRandom(MatchKey key)
      : gen_(GeneratorAfter(key.seed, 2 * key.draws)), seed_(key.seed), draws_(key.draws) {}
  double Rnd() override {
    ++draws_;
    const std::uint32_t a = static_cast<std::uint32_t>(gen_()) >> 5;
    const std::uint32_t b = static_cast<std::uint32_t>(gen_()) >> 6;
    return (a * 67108864.0 + b) / 9007199254740992.0;
  }
  void Reseed(std::uint32_t seed) {
    gen_.seed(seed);
    seed_ = seed;
    draws_ = 0;
  }
  std::uint64_t Draws() const { return draws_; }
  MatchKey Key() const override { return {seed_, draws_}; }

 private:
  std::mt19937 gen_;
  std::uint32_t seed_;
  std::uint64_t draws_ = 0;
};

}  // namespace korvanne
