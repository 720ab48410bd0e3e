// WaitTime on the desktop: the pacer of the match screen. It sleeps in a nested event loop, so the
// windows repaint and react (also to their close boxes) while the process uses no CPU.
#pragma once

#include <cstdint>

#include "match/pacer.hpp"
#include "program_end.hpp"

namespace korvanne {

class QtWaitTime final : public Pacer {
 public:
  explicit QtWaitTime(ProgramEnd& end) : end_(end) {}
  // At least ms milliseconds on a monotonic clock; 0 or less returns at once without dispatching
  // events. false once the program is ending.
  bool WaitTime(std::int32_t ms) override;

 private:
  ProgramEnd& end_;
};

}  // namespace korvanne
