#pragma once
// The game's sounds, synthesised at start-up since it ships no sound files: looping music for the title, the arcade
// and the final level (soft pads, arpeggios and a bass line), the thrust of the player's system, explosions and a
// short blip for anything else. Samples are 16-bit stereo at kRate, deterministic for a name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct SynthSound {
  std::vector<int16_t> samples; // interleaved left, right
  bool music = false;           // loops as background music
  float seconds() const { return static_cast<float>(samples.size() / 2) / 44100.0f; }
};

class Synth {
public:
  static constexpr int kRate = 44100;
  // The sound for a clip name: names with "Music" give music (with "Arcade" or "Final" in them the arcade's or the
  // final level's), "Thrust" the thrust, "Explo" or "Boom" an explosion; any other name a short blip.
  static SynthSound ForClip(std::string_view name);
  static SynthSound Music(int kind); // 0 title, 1 arcade, 2 final level
  static SynthSound Thrust();
  static SynthSound Explosion(uint32_t seed);
  static SynthSound Blip(uint32_t seed);
};

} // namespace app
