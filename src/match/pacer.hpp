// The engine's only way to pause (the WaitTime contract): return no sooner than ms milliseconds
// after the call began, keeping the windows responsive meanwhile. ms of 0 or less returns at once.
#pragma once

#include <cstdint>

namespace korvanne {

class Pacer {
 public:
  virtual ~Pacer() = default;
  // true: go on. false: the program is ending (its window was closed during the pause); the
  // caller stops its step without touching the view again.
  virtual bool WaitTime(std::int32_t ms) = 0;
};

// Returns at once; for the simulator and for tests that do not care about the pace.
class NoPacer final : public Pacer {
 public:
  bool WaitTime(std::int32_t) override { return true; }
};

}  // namespace korvanne
