#pragma once
// A sound by name: the thrust sound, the effect sounds, the title and editor music. The game ships no sound files;
// the host makes (or loads) the samples for each name. The length lets headless runs know when a clip has ended.
#include <string>

namespace engine {

struct AudioClip {
  std::string name;    // empty: no clip
  float length = 0.0f; // seconds; 0 when unknown (a play that does not loop then lasts until stopped)

  bool empty() const { return name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

} // namespace engine
