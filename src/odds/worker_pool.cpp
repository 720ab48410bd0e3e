/*
 * Helpers sleep on one condition variable until the round number changes, run the shared work
 * outside the lock, and count themselves out; the last wakes the caller, which has meanwhile done
 * share 0 itself. The mutex guards all this shared state, and rounds come strictly one after
 * another.
 */
#include "worker_pool.hpp"

#include <algorithm>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace korvanne {

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned t = 1; t < std::max(1u, threads); ++t)
    helpers_.emplace_back([this, t] { Serve(t); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  start_.notify_all();
  for (auto& h : helpers_) h.join();
}

void WorkerPool::RunOnAll(const std::function<void(unsigned)>& work) {
  {
    std::lock_guard lock(mutex_);
    // Only a pointer is kept: the wait below outlasts every helper's use of the caller's function.
    work_ = &work;
    running_ = static_cast<unsigned>(helpers_.size());
    ++round_;
  }
  start_.notify_all();
  work(0);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return running_ == 0; });
  work_ = nullptr;
}

void WorkerPool::Serve(unsigned index) {
  std::uint64_t seen = 0;
  while (true) {
    const std::function<void(unsigned)>* work = nullptr;
    {
      std::unique_lock lock(mutex_);
      // Comparing with the last round served keeps a helper from running the same work twice, and
      // lets one that was late to wait still find its round.
      start_.wait(lock, [&] { return closing_ || round_ != seen; });
      if (closing_) return;
      seen = round_;
      work = work_;
    }
    (*work)(index);
    std::lock_guard lock(mutex_);
    if (--running_ == 0) finished_.notify_one();
  }
}

unsigned DefaultThreadCount() {
#if defined(_WIN32)
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    unsigned count = 0;
    // Each step clears the lowest set bit: 1011 becomes 1010, 1000, 0, so three CPUs.
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }
#elif defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace korvanne
