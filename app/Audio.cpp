/*
 * Carries queued audio requests to SDL2_mixer channels, one batch per Update. A device opened in
 * the background is adopted by Update alone, so the mixer is touched by one thread at a time. Each
 * clip is built on first use and kept until destruction, while a map from source to channel lets
 * later requests stop or adjust a sound.
 */
#include "app/Audio.h"

#include "app/Synth.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace app {

// The chunk points straight into sound.samples, since Mix_QuickLoad_RAW does not copy. The samples
// must therefore not be resized or moved while the chunk exists.
struct AudioPlayer::Clip {
  SynthSound sound;
  Mix_Chunk* chunk = nullptr;
  ~Clip() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer() {
  // Joining first makes openResult_ final. If Update never adopted the opening, its result is
  // adopted here, so that a device opened in the meantime is still closed below.
  if (opener_.joinable()) opener_.join();
  if (opening_) {
    opening_ = false;
    open_ = openResult_;
  }
  if (!open_) return;
  Mix_HaltChannel(-1);
  clips_.clear();
  for (auto& [name, f] : preparing_) f.wait();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioPlayer::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info("audio: no audio ({}); the game stays silent", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(Synth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::Log::Info("audio: no audio device ({}); the game stays silent", Mix_GetError());
    // Balances the successful init above, because the destructor returns early when no device was
    // opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(24);
  return true;
}

void AudioPlayer::PrepareClips() {
#ifndef __EMSCRIPTEN__
  for (const char* name : {"TitleMusic", "ArcadeMusic", "FinalMusic", "Thrust", "Explosion"})
    preparing_[name] = std::async(std::launch::async, [n = std::string(name)] { return Synth::ForClip(n); }).share();
#endif
  // The browser has no workers: Get synthesises each clip when it is first played.
}

bool AudioPlayer::Open() {
  if (open_ || opening_) return open_;
  open_ = OpenDevice();
  if (open_) PrepareClips();
  return open_;
}

void AudioPlayer::OpenInBackground() {
  if (open_ || opening_) return;
  opening_ = true;
#ifndef __EMSCRIPTEN__
  opener_ = std::thread([this] {
    openResult_ = OpenDevice();
    // Stored after the result: the acquire load in TakeOverOpening that sees true also sees the
    // final openResult_.
    openFinished_.store(true, std::memory_order_release);
  });
#endif
}

bool AudioPlayer::OpenNow() {
  if (open_) return true;
  if (!opening_) return Open();
#ifdef __EMSCRIPTEN__
  // The wanted device, opened here (from the player's first input); the next Update takes it over.
  if (!openFinished_) {
    openResult_ = OpenDevice();
    openFinished_ = true;
  }
  return openResult_;
#else
  return false; // opening on its thread; Update takes it over
#endif
}

bool AudioPlayer::TakeOverOpening() {
  if (!openFinished_.load(std::memory_order_acquire)) return false;
  if (opener_.joinable()) opener_.join();
  opening_ = false;
  open_ = openResult_;
  // True means the opening has finished, even when it failed; open_ tells whether there is a
  // device.
  if (!open_) return true;
  PrepareClips();
  if (paused_) Mix_Pause(-1);
  return true;
}

AudioPlayer::Clip* AudioPlayer::Get(const std::string& name) {
  auto& slot = clips_[name];
  if (!slot) {
    slot = std::make_unique<Clip>();
    auto ready = preparing_.find(name);
    // Blocks if the worker is still synthesising this clip.
    slot->sound = ready != preparing_.end() ? ready->second.get() : Synth::ForClip(name);
    auto& s = slot->sound.samples;
    slot->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.data()), static_cast<Uint32>(s.size() * sizeof(int16_t)));
    // The slot stays in clips_ with a null chunk, so a failed clip is not retried and the warning
    // appears once.
    if (!slot->chunk) engine::Log::Warning("audio: clip \"{}\" cannot be loaded: {}", name, Mix_GetError());
  }
  return slot.get();
}

void AudioPlayer::Apply(const engine::AudioRequest& r) {
  // With MIX_MAX_VOLUME at 128, a volume of 0.5 gives 64 and 1.5 gives 192, clamped to 128.
  const int volume = r.mute ? 0 : std::clamp(static_cast<int>(r.volume * MIX_MAX_VOLUME), 0, MIX_MAX_VOLUME);
  auto playing = channels_.find(r.source);
  switch (r.kind) {
  case engine::AudioRequestKind::Play: {
    if (playing != channels_.end()) Mix_HaltChannel(playing->second);
    Clip* c = Get(r.clip);
    if (!c->chunk) return;
    // Channel -1 takes a free channel; when all are busy the call returns -1 and the sound is
    // dropped.
    const int channel = Mix_PlayChannel(-1, c->chunk, r.loop ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, volume);
    channels_[r.source] = channel;
    break;
  }
  case engine::AudioRequestKind::Stop:
    if (playing != channels_.end()) {
      Mix_HaltChannel(playing->second);
      channels_.erase(playing);
    }
    break;
  // One-shots are not entered in channels_, so they overlap freely and a later Stop or Change does
  // not reach them.
  case engine::AudioRequestKind::PlayOneShot: {
    Clip* c = Get(r.clip);
    if (!c->chunk) return;
    const int channel = Mix_PlayChannel(-1, c->chunk, 0);
    if (channel >= 0) Mix_Volume(channel, volume);
    break;
  }
  case engine::AudioRequestKind::Change:
    if (playing != channels_.end()) Mix_Volume(playing->second, volume);
    break;
  }
}

void AudioPlayer::Update() {
  // While the device opens the requests wait in the queue (which is bounded); the first update after it is ready
  // carries them out, less the short sounds that are out of date.
  bool catchingUp = false;
  if (opening_) {
    if (!TakeOverOpening()) return;
    catchingUp = true;
  }
  const std::vector<engine::AudioRequest> requests = engine::AudioQueue::Drain();
  if (!open_) return;
  const uint64_t now = engine::Time::frameCount();
  for (const auto& r : requests) {
    const bool brief =
        r.kind == engine::AudioRequestKind::PlayOneShot || (r.kind == engine::AudioRequestKind::Play && !r.loop);
    // A brief sound asked for in frame 10 is dropped if the device is taken over in frame 25, but
    // still plays in frame 24.
    if (catchingUp && brief && now >= r.frame + kLateFrames) continue;
    Apply(r);
  }
  // Forget channels whose sound ended (another source may take them).
  for (auto it = channels_.begin(); it != channels_.end();)
    it = Mix_Playing(it->second) ? std::next(it) : channels_.erase(it);
}

// Paused channels count as playing too.
int AudioPlayer::playingCount() const { return open_ ? Mix_Playing(-1) : 0; }

void AudioPlayer::Pause(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

} // namespace app
