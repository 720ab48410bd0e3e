#include "random.hpp"

#include <array>
#include <sstream>

#include "mt19937.hpp"

namespace korvanne {

std::mt19937 GeneratorAfter(std::uint32_t seed, std::uint64_t outputs) {
  std::mt19937 gen(seed);
  constexpr int n = std::mt19937::state_size, m = std::mt19937::shift_size;
  const std::uint64_t rounds = outputs / n;
  if (rounds > 0) {
    // The seeded state, as the engine's textual form gives it: the n words, in order.
    std::array<std::uint32_t, n> x;
    {
      std::stringstream state;
      state << gen;
      for (std::uint32_t& word : x) state >> word;
    }
    for (std::uint64_t r = 0; r < rounds; ++r) {
      for (int i = 0; i < n - m; ++i) TwistOf(x[i], x[i + 1], x[i + m], x[i]);
      for (int i = n - m; i < n - 1; ++i) TwistOf(x[i], x[i + 1], x[i + m - n], x[i]);
      TwistOf(x[n - 1], x[0], x[m - 1], x[n - 1]);
    }
    // The textual form is the last n words the engine made, oldest first; a library that also
    // writes its position in the round (libstdc++ does, after the words) reads n as "the round
    // is used up", which is where it stands.
    std::stringstream state;
    for (const std::uint32_t word : x) state << word << ' ';
    state << n;
    state >> gen;
  }
  gen.discard(outputs % n);
  return gen;
}

}  // namespace korvanne
