#pragma once
// The speakers: plays what the game asked for through engine/audio's request queue, with SDL2_mixer and the
// synthesised sounds of Synth. Without an audio device (or with SDL_AUDIODRIVER=dummy) it still drains the queue
// and stays silent, so nothing piles up and nothing fails.
#include "app/Synth.h"
#include "engine/audio/AudioQueue.h"

#include <future>
#include <map>
#include <memory>
#include <string>

namespace app {

class AudioPlayer {
public:
  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the device; false (silent from then on) when there is none.
  bool Open();
  bool open() const { return open_; }
  // Takes every waiting request and carries it out.
  void Update();
  void Pause(bool paused);

private:
  struct Clip;
  Clip* Get(const std::string& name);
  void Apply(const engine::AudioRequest& r);
  bool open_ = false;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  // The music, synthesised on a worker while the game starts; taken on first use.
  std::map<std::string, std::shared_future<SynthSound>> preparing_;
  std::map<uint64_t, int> channels_; // audio source -> the mixer channel playing its clip
};

} // namespace app
