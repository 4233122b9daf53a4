/*
 * Gathers samples into means and peaks, then prints them as tables and decides what grew. Window
 * accumulates full snapshots through Add and pool figures alone through AddPools; PrintReport
 * compares the late means with bounds made from the early ones, and idle pool peaks with bounds
 * made from the peaks in use. The lines it returns are the verdict, while the other printing
 * functions only show figures.
 */
#include "tools/soak/Report.h"

#include <algorithm>
#include <cstdio>

namespace soak {

namespace {

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }
// int64_t may be long or long long depending on the platform; the cast makes it match %lld
// everywhere.
long long L(int64_t v) { return static_cast<long long>(v); }

// Unlike Counts::Get, tells a missing count (null) from one that is zero. The pointer leads into c
// and is good only while c's values stay unchanged.
const Count* Find(const Counts& c, const std::string& name) {
  for (const Count& v : c.values)
    if (v.name == name) return &v;
  return nullptr;
}

int64_t IdleOf(const Snapshot& s, const std::string& name) {
  auto it = s.counts.pools.find(name);
  return it == s.counts.pools.end() ? 0 : it->second.idle;
}

} // namespace

void Window::Add(const Snapshot& s) {
  ++samples_;
  for (const Count& c : s.counts.values) {
    sums_[c.name] += static_cast<double>(c.value);
    // A new entry starts at zero, so a recorded peak is never below zero.
    peaks_[c.name] = std::max(peaks_[c.name], c.value);
  }
  AddPools(s.counts.pools);
  heapSum_ += static_cast<double>(s.memory.heapBytes);
  heapPeak_ = std::max(heapPeak_, s.memory.heapBytes);
}

// The two peaks rise separately and may come from different frames: samples of 2 idle with 5 in
// use, then 6 idle with 1 in use, leave 6 and 5. The sample count is not touched, so the means are
// unaffected.
void Window::AddPools(const std::map<std::string, PoolCount>& pools) {
  for (const auto& [name, p] : pools) {
    PoolCount& peak = pools_[name];
    peak.idle = std::max(peak.idle, p.idle);
    peak.inUse = std::max(peak.inUse, p.inUse);
  }
}

// Divides by all samples, so a count absent from some of them weighs in as zero there.
double Window::Mean(const std::string& name) const {
  auto it = sums_.find(name);
  return it == sums_.end() || samples_ == 0 ? 0.0 : it->second / samples_;
}

int64_t Window::Peak(const std::string& name) const {
  auto it = peaks_.find(name);
  return it == peaks_.end() ? 0 : it->second;
}

std::vector<std::string> PrintReport(const Snapshot& start, const Snapshot& end, const Window& early,
                                     const Window& late, const Window& all, const Window& pools, const Bound& bound) {
  std::vector<std::string> grew;
  char line[256];
  std::printf("%-28s %8s %8s %8s %11s %11s %9s\n", "count", "start", "end", "peak", "early mean", "late mean", "bound");
  for (const Count& c : end.counts.values) {
    const Count* first = Find(start.counts, c.name);
    const double a = early.Mean(c.name), b = late.Mean(c.name);
    std::printf("%-28s %8lld %8lld %8lld %11.1f %11.1f ", c.name.c_str(), L(first ? first->value : 0), L(c.value),
                L(all.Peak(c.name)), a, b);
    if (!c.bounded) {
      std::printf("%9s\n", "-");
      continue;
    }
    // With the default bound, an early mean of 100 allows 100 * 1.25 + 8 = 133, and an early mean
    // of 0 still allows 8. Reaching the limit exactly passes.
    const double limit = bound.Of(a);
    const bool over = b > limit;
    std::printf("%9.1f%s\n", limit, over ? "  GREW" : "");
    if (over) {
      std::snprintf(line, sizeof line, "%s: mean %.1f -> %.1f (bound %.1f)", c.name.c_str(), a, b, limit);
      grew.emplace_back(line);
    }
  }
  if (end.memory.heapBytes >= 0) {
    // The same test in bytes: by default an early mean of 40 MB allows 54 MB.
    const double a = early.MeanHeap(), b = late.MeanHeap(), limit = bound.OfHeap(a);
    const bool over = b > limit;
    std::printf("%-28s %8.1f %8.1f %8.1f %11.1f %11.1f %9.1f%s   (MB)\n", "heap in use", Mb(start.memory.heapBytes),
                Mb(end.memory.heapBytes), Mb(all.PeakHeap()), Mb(a), Mb(b), Mb(limit), over ? "  GREW" : "");
    if (over) {
      std::snprintf(line, sizeof line, "heap in use: mean %.1f MB -> %.1f MB (bound %.1f MB)", Mb(a), Mb(b), Mb(limit));
      grew.emplace_back(line);
    }
  }

  std::printf("\n%-28s %8s %8s %8s %11s %11s %9s\n", "pool template (idle copies)", "start", "end", "peak", "",
              "peak in use", "bound");
  for (const auto& [name, peak] : pools.poolPeaks()) {
    // By default a peak of 10 in use allows 20.5, so 20 idle copies pass and 21 do not.
    const double limit = bound.Of(static_cast<double>(peak.inUse));
    const bool over = static_cast<double>(peak.idle) > limit;
    std::printf("  %-26s %8lld %8lld %8lld %11s %11lld %9.1f%s\n", name.c_str(), L(IdleOf(start, name)),
                L(IdleOf(end, name)), L(peak.idle), "", L(peak.inUse), limit, over ? "  GREW" : "");
    if (over) {
      std::snprintf(line, sizeof line, "pool %s: %lld idle copies for at most %lld in use (bound %.1f)", name.c_str(),
                    L(peak.idle), L(peak.inUse), limit);
      grew.emplace_back(line);
    }
  }
  return grew;
}

// The names must match those TakeCensus puts in, letter for letter: Get gives 0 for an unknown
// name, so a mismatch would show as a plain zero.
VisitFigures::VisitFigures(const Snapshot& s)
    : minutes(s.minutes), objects(s.counts.Get("objects")), outsidePool(s.counts.Get("objects outside the pool")),
      asteroids(s.counts.Get("asteroids in play")), systems(s.counts.Get("other systems")),
      heapBytes(s.memory.heapBytes) {}

void PrintVisits(const std::vector<VisitFigures>& visits, double secondsIn) {
  if (visits.empty()) return;
  std::printf("\nevery visit %.0f s in:\n%6s %9s %9s %13s %10s %8s %14s\n", secondsIn, "visit", "minute", "objects",
              "outside pool", "asteroids", "systems", "heap in use");
  const size_t n = visits.size();
  for (size_t i = 0; i < n; ++i) {
    // A long list shows its first and last few.
    if (n > 12 && i == 5) std::printf("%6s\n", "...");
    // Of 13 visits, 1 to 5 and 9 to 13 are printed, with the dots standing for 6 to 8.
    if (n > 12 && i >= 5 && i + 5 < n) continue;
    const VisitFigures& v = visits[i];
    std::printf("%6zu %9.1f %9lld %13lld %10lld %8lld %11.1f MB\n", i + 1, v.minutes, L(v.objects), L(v.outsidePool),
                L(v.asteroids), L(v.systems), Mb(static_cast<double>(v.heapBytes)));
  }
}

void PrintMemory(const char* when, const Memory& m) {
  std::printf("memory %-5s  resident %7.1f MB  peak resident %7.1f MB  heap in use ", when,
              static_cast<double>(m.residentKb) / 1024.0, static_cast<double>(m.peakResidentKb) / 1024.0);
  if (m.heapBytes >= 0)
    std::printf("%7.1f MB\n", Mb(static_cast<double>(m.heapBytes)));
  else
    std::printf("unknown\n");
}

} // namespace soak
