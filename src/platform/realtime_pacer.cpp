#include "realtime_pacer.hpp"

#include <chrono>
#include <thread>

namespace korvanne {

bool RealTimePacer::WaitTime(std::int32_t ms) {
  if (ms <= 0) return true;
  // sleep_until on a steady clock: never shorter than asked, and no busy loop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) std::this_thread::sleep_until(until);
  return true;
}

}  // namespace korvanne
