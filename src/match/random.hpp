// Uniform values in [0, 1). One generator serves the whole program; tests inject scripted ones.
#pragma once

#include <cstdint>
#include <random>

namespace korvanne {

class UniformSource {
 public:
  virtual ~UniformSource() = default;
  virtual double Rnd() = 0;
};

// std::mt19937 seeded through its constructor, each value built from two 32-bit outputs as
// (a * 2^26 + b) / 2^53 with a = next >> 5, b = next >> 6. Written out by hand because the
// standard distributions differ between standard libraries, and a match must replay anywhere.
class MtRandom final : public UniformSource {
 public:
  explicit MtRandom(std::uint32_t seed) : gen_(seed) {}
  double Rnd() override {
    ++draws_;
    const std::uint32_t a = static_cast<std::uint32_t>(gen_()) >> 5;
    const std::uint32_t b = static_cast<std::uint32_t>(gen_()) >> 6;
    return (a * 67108864.0 + b) / 9007199254740992.0;
  }
  void Reseed(std::uint32_t seed) {
    gen_.seed(seed);
    draws_ = 0;
  }
  std::uint64_t Draws() const { return draws_; }

 private:
  std::mt19937 gen_;
  std::uint64_t draws_ = 0;
};

}  // namespace korvanne
