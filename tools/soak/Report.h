#pragma once
// How the soak judges a session. Counts are sampled every half second; a stretch of the run (a window) keeps their
// means and peaks. A count is flat when its mean over the last quarter of the run is within the bound of its mean
// over the first quarter after the warm-up: growth percent of it plus a slack. Means, not peaks: a burst of play (a
// system breaking up into a hundred asteroids, every star draining at once) lifts a peak for a moment, while a leak
// lifts the whole late quarter. The heap in use is held to the same rule with its own slack. The pool is judged on
// its own terms: it keeps the most copies it ever lent out at once, so a template's idle copies may never pass the
// bound of its peak in use.
#include "tools/soak/Census.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct Bound {
  double growth = 0.25; // a fraction of the reference
  double slack = 8.0;   // units of the count
  double heapSlackBytes = 4.0 * 1024 * 1024;
  double Of(double reference) const { return reference * (1.0 + growth) + slack; }
  double OfHeap(double reference) const { return reference * (1.0 + growth) + heapSlackBytes; }
};

struct Snapshot {
  double minutes = 0.0;
  Counts counts;
  Memory memory;
};

// Means and peaks of every count over a stretch of the run.
class Window {
public:
  void Add(const Snapshot& s);
  // The pool's figures alone (taken every frame).
  void AddPools(const std::map<std::string, PoolCount>& pools);
  int samples() const { return samples_; }
  double Mean(const std::string& name) const;
  int64_t Peak(const std::string& name) const;
  double MeanHeap() const { return samples_ ? heapSum_ / samples_ : 0.0; }
  int64_t PeakHeap() const { return heapPeak_; }
  // Per pool template, the peak of its idle copies and, on its own, the peak of its copies in use.
  const std::map<std::string, PoolCount>& poolPeaks() const { return pools_; }

private:
  int samples_ = 0;
  std::map<std::string, double> sums_;
  std::map<std::string, int64_t> peaks_;
  std::map<std::string, PoolCount> pools_;
  double heapSum_ = 0.0;
  int64_t heapPeak_ = 0;
};

// Prints the counts (start, end, peak over the run, the two means and the bound), the heap and the pool
// templates (their peaks from pools, watched every frame); returns one line for each thing past its bound (empty:
// the session was flat).
std::vector<std::string> PrintReport(const Snapshot& start, const Snapshot& end, const Window& early,
                                     const Window& late, const Window& all, const Window& pools, const Bound& bound);
// A few figures taken the same time into every visit (the arcade restarts from nothing on each). Kept small: the
// soak's own memory is part of the heap it watches.
struct VisitFigures {
  double minutes = 0.0;
  int64_t objects = 0, outsidePool = 0, asteroids = 0, systems = 0, heapBytes = 0;
  explicit VisitFigures(const Snapshot& s);
};
void PrintVisits(const std::vector<VisitFigures>& visits, double secondsIn);
void PrintMemory(const char* when, const Memory& m);

} // namespace soak
