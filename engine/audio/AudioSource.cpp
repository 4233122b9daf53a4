/*
 * Turns calls on a source into queued requests while keeping a play state of its own, advanced by
 * a tick registered with the engine. Becoming active only marks a pending start, which a later
 * tick turns into Play. Setting changes are sent on only while a clip plays, since a Play request
 * carries the current settings anyway.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint64_t NextSourceId() {
  static uint64_t next = 0;
  return ++next;
}

} // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

void AudioSource::OnAttach() {
  Engine::Get().RegisterTickable(this, [this](float) { Tick(); });
}

void AudioSource::OnActiveChanged(bool active) {
  // Decided at the tick: a scene builder sets playOnAwake and the clip after AddComponent.
  awakePending_ = active && playOnAwake_;
  if (!active) Stop();
}

void AudioSource::OnDetach() { Stop(); }

void AudioSource::Request(AudioRequestKind kind, const std::string& clip, float volume) const {
  AudioRequest r;
  r.kind = kind;
  r.source = id_;
  r.clip = clip;
  r.volume = volume;
  r.pitch = pitch_;
  // A one-shot from a looping source must not inherit the loop, as no later Stop could end it.
  r.loop = kind == AudioRequestKind::PlayOneShot ? false : loop_;
  r.mute = mute_;
  // Without an engine the request is still queued, with its frame left at 0.
  if (Engine* e = Engine::TryGet()) r.frame = e->time().frameCount;
  AudioQueue::Push(std::move(r));
}

void AudioSource::Changed() const {
  if (playing_) Request(AudioRequestKind::Change, clip_.name, volume_);
}

void AudioSource::SetClip(AudioClip clip) {
  if (clip == clip_) return;
  // Not Stop(): a clip set right after AddComponent must still play on awake.
  EndClip();
  // The old clip has to be ended before this assignment, because the Stop request carries the name
  // in clip_.
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  // NaN would pass through std::clamp, since its comparisons are false.
  if (!std::isfinite(v)) return;
  volume_ = std::clamp(v, 0.0f, 1.0f);
  Changed();
}

void AudioSource::SetPitch(float p) {
  if (!std::isfinite(p)) return;
  pitch_ = std::clamp(p, -3.0f, 3.0f);
  Changed();
}

void AudioSource::SetLoop(bool l) {
  if (l == loop_) return;
  loop_ = l;
  Changed();
}

void AudioSource::SetMute(bool m) {
  if (m == mute_) return;
  mute_ = m;
  Changed();
}

void AudioSource::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (!e) {
    awakePending_ = false;
    Stop();
  } else if (object().activeInHierarchy()) {
    awakePending_ = playOnAwake_;
  }
}

void AudioSource::Play() {
  // Cleared before the checks, so an explicit Play is not restarted by the next tick, and a
  // refused one uses up the pending start too.
  awakePending_ = false;
  if (clip_.empty()) {
    Log::Warning("AudioSource on '{}': Play without a clip ignored", object().name());
    return;
  }
  if (!enabled_ || !object().activeInHierarchy()) {
    Log::Warning("AudioSource on '{}': Play on a disabled or inactive source ignored", object().name());
    return;
  }
  playing_ = true;
  time_ = 0.0f;
  Request(AudioRequestKind::Play, clip_.name, volume_);
}

void AudioSource::Stop() {
  awakePending_ = false;
  EndClip();
}

void AudioSource::EndClip() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0.0f;
  Request(AudioRequestKind::Stop, clip_.name, volume_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (clip.empty()) {
    Log::Warning("AudioSource on '{}': PlayOneShot without a clip ignored", object().name());
    return;
  }
  if (!enabled_ || !object().activeInHierarchy()) {
    Log::Warning("AudioSource on '{}': PlayOneShot on a disabled or inactive source ignored", object().name());
    return;
  }
  const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  // Volume 0.5 with a scale of 3 gives 1.5, which is sent as 1.
  Request(AudioRequestKind::PlayOneShot, clip.name, std::clamp(volume_ * scale, 0.0f, 1.0f));
}

void AudioSource::Tick() {
  if (awakePending_) {
    awakePending_ = false;
    if (playOnAwake_ && enabled_ && !clip_.empty()) Play();
  }
  if (!playing_) return;
  // Sound runs on the real clock: a paused game (time scale 0) still hears its music.
  const float dt = Engine::Get().time().unscaledDeltaTime;
  // A negative pitch also moves the position forward: a 10 s clip at pitch -2 ends after 5 s.
  time_ += dt * std::abs(pitch_);
  if (clip_.length > 0.0f && time_ >= clip_.length) {
    if (loop_) {
      // Keeps the overshoot, so 10.25 s into a 10 s clip becomes 0.25 s.
      time_ = std::fmod(time_, clip_.length);
    } else {
      // The host's copy ends on its own; only the state here needs to follow.
      playing_ = false;
      time_ = 0.0f;
    }
  }
}

} // namespace engine
