// One set of threads for a whole run of the simulator: made once, handed every piece of parallel
// work in turn, joined at the end. Making and joining threads for every piece costs more than
// the piece when it is small (a league's fixture, a round of the best-team search).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvanne {

class WorkerPool {
 public:
  // threads in all, the calling thread among them; at least one.
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned Size() const { return static_cast<unsigned>(helpers_.size()) + 1; }

  // Runs work(t) once on every thread t of 0 .. Size() - 1, the caller's own being 0, and returns
  // when all have finished.
  void RunOnAll(const std::function<void(unsigned)>& work);

 private:
  void Serve(unsigned index);

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable start_, finished_;
  const std::function<void(unsigned)>* work_ = nullptr;
  std::uint64_t round_ = 0;  // raised for every RunOnAll
  unsigned running_ = 0;     // helpers still working on this round
  bool closing_ = false;
};

// The number of CPUs this process may run on (its affinity), at least one.
unsigned DefaultThreadCount();

}  // namespace korvanne
