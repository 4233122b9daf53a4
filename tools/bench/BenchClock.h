#pragma once
// The clocks the frame benchmarks read: wall time in milliseconds, and the CPU time of the calling thread (the work
// the game's main thread did, without the time the machine gave to others).
#include <time.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

} // namespace bench
