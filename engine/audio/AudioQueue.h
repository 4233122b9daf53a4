#pragma once
// What the game asked the speakers to do, in order: every play, stop, one-shot and change of an audio source is
// recorded here and the host drains the list once a frame to drive the sound device. Headless runs and tests read
// the same list, so "the thrust sound plays on a tap" can be checked without a device. The list is bounded: when
// nobody drains it (a headless run), the oldest requests give way and are counted in dropped().
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AudioRequestKind {
  Play,        // start the source's clip from the beginning (replacing what the source played)
  Stop,        // stop the source's clip
  PlayOneShot, // an extra sound on the source that overlaps anything it plays and cannot be stopped
  Change,      // volume, pitch, mute or loop of a playing source changed
};

struct AudioRequest {
  AudioRequestKind kind = AudioRequestKind::Play;
  uint64_t source = 0; // the AudioSource's id(), stable for its life
  std::string clip;    // clip name (empty for Stop)
  float volume = 1.0f; // 0-1, with a one-shot's volume scale applied
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  uint64_t frame = 0; // the engine's frame count when asked
};

class AudioQueue {
public:
  static constexpr size_t kCapacity = 4096;

  static void Push(AudioRequest request);
  // Takes every request made since the last drain, oldest first.
  static std::vector<AudioRequest> Drain();
  // The requests waiting, without taking them.
  static const std::vector<AudioRequest>& pending();
  // Requests lost to the bound since the start of the program.
  static size_t dropped();
};

} // namespace engine
