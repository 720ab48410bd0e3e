// A pacer that keeps the WaitTime contract on a steady clock, for watching a match in a terminal.
#pragma once

#include "match/pacer.hpp"

namespace korvanne {

class RealTimePacer final : public Pacer {
 public:
  bool WaitTime(std::int32_t ms) override;
};

}  // namespace korvanne
