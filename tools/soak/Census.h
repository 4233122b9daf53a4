#pragma once
// What the soak counts: the things a long arcade session could pile up without anyone noticing. Engine-wide
// figures (objects of the scenes, components, routines, colliders and rigid bodies, the live lists of renderers,
// lights, cameras and widgets, textures), the arcade's own (asteroids in play, other systems, radar pointers, life
// labels) and, per template of the scene's pool, the idle copies waiting and the copies in use. Memory is read from
// the process: resident size, its peak and the heap in use.
//
// A pool keeps the most copies it ever lent out at once, so its idle copies (and the objects and renderers they
// are made of) step up whenever play reaches a new peak and never come down. The counts that must stay flat are
// therefore taken outside the pool (bounded); the totals with the idle copies are shown beside them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace soak {

struct Count {
  std::string name;
  int64_t value = 0;
  // Held to the soak's growth bound; the others are shown only.
  bool bounded = true;
};

struct PoolCount {
  int64_t idle = 0;  // copies waiting under the template's pool place
  int64_t inUse = 0; // objects of the template's name in the scene, less the idle ones
};

struct Counts {
  // Always the same names in the same order (see TakeCensus).
  std::vector<Count> values;
  // Per pool place of the scene's BufferControl (template name).
  std::map<std::string, PoolCount> pools;
  // The value of a named count; 0 for a name not counted.
  int64_t Get(const std::string& name) const;
};

// Counts of the running engine's scenes now.
Counts TakeCensus(engine::Engine& engine);
// Only the pool's figures (cheap enough to take every frame, so no burst of play between two samples is missed).
std::map<std::string, PoolCount> TakePoolCensus(engine::Engine& engine);

struct Memory {
  int64_t residentKb = 0;     // VmRSS
  int64_t peakResidentKb = 0; // VmHWM (the peak since the process began)
  int64_t heapBytes = -1;     // bytes the allocator has handed out and not taken back; -1 when unknown
};

// The process's memory now (/proc/self/status, getrusage, the allocator's own figure).
Memory ReadMemory();

} // namespace soak
