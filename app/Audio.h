#pragma once
// The speakers: plays what the game asked for through engine/audio's request queue, with SDL2_mixer and the
// synthesised sounds of Synth. Without an audio device (or with SDL_AUDIODRIVER=dummy) it still drains the queue
// and stays silent, so nothing piles up and nothing fails.
//
// Opening the device can take a tenth of a second or more (longer still on a machine without a sound card, while
// SDL tries its drivers in turn), so the host opens it on a thread of its own and the first frame does not wait.
// Until the device is ready the requests stay in the queue; then they are carried out in order, except sounds that
// neither loop nor last (one-shots, non-looping plays) asked for too long ago: the first sounds may come late, but
// a stale bang never plays out of time.
//
// In the browser there are no threads, and a page may start sound only once the player has tapped, clicked or
// pressed a key: there OpenInBackground only says the device is wanted, and the host calls OpenNow from the
// player's first input, which opens it on the main thread; until then the requests wait in the queue as above.
// The browser build also synthesises each clip on its first use rather than on workers.
#include "app/Synth.h"
#include "engine/audio/AudioQueue.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace app {

class AudioPlayer {
public:
  AudioPlayer();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the device now; false (silent from then on) when there is none.
  bool Open();
  // Starts opening the device on a thread and returns at once; Update takes the device over once it is ready. In
  // the browser: marks the device as wanted, to be opened by OpenNow.
  void OpenInBackground();
  // Opens the device now on this thread unless it is open or opening on a thread already; in the browser the
  // host calls it from the player's first tap, click or key (earlier, the browser keeps the sound off). Update
  // takes a wanted device over and plays what waited. True when the device is open (or opened for Update).
  bool OpenNow();
  // The device is open and in use (false while it is still opening).
  bool open() const { return open_; }
  // A background opening is still under way.
  bool opening() const { return opening_; }
  // A one-shot or non-looping play asked for this many frames or more before the device was ready is dropped.
  static constexpr uint64_t kLateFrames = 15;
  // Takes every waiting request and carries it out.
  void Update();
  void Pause(bool paused);
  // Sounds playing now (mixer channels in use); 0 without a device.
  int playingCount() const;

private:
  struct Clip;
  // SDL's audio and the mixer, from whichever thread; true when a device is open.
  static bool OpenDevice();
  // Starts synthesising the music and the effects while the game runs.
  void PrepareClips();
  // Takes over a finished background opening; false while it is still under way.
  bool TakeOverOpening();
  Clip* Get(const std::string& name);
  void Apply(const engine::AudioRequest& r);
  bool open_ = false;
  bool opening_ = false;
  bool paused_ = false; // asked for while opening; applied when the device is taken over
  std::thread opener_;
  std::atomic<bool> openFinished_{false};
  std::atomic<bool> openResult_{false};
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  // The music, synthesised on a worker while the game starts; taken on first use.
  std::map<std::string, std::shared_future<SynthSound>> preparing_;
  std::map<uint64_t, int> channels_; // audio source -> the mixer channel playing its clip
};

} // namespace app
