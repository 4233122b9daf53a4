#pragma once
// A sound emitter on an object: the thrust sound of the player's system, the sounds of pooled effects, the music
// of the title and editor. Playing does not make sound here: it records a request in AudioQueue for the host.
// The source keeps its own play state so the game can ask isPlaying: a clip that does not loop ends after its
// length of real (unscaled) time. Deactivating the object, disabling or destroying the source stops its clip.
// With playOnAwake the clip starts when the object becomes active (at that frame's engine tick, so settings made
// right after AddComponent count).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioQueue.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace engine {

class AudioSource : public Component {
public:
  AudioSource();

  // Unique for the life of the program; the host keys its channels on it.
  uint64_t id() const { return id_; }

  const AudioClip& clip() const { return clip_; }
  // Changing the clip stops the one playing.
  void SetClip(AudioClip clip);
  // 0-1.
  float volume() const { return volume_; }
  void SetVolume(float v);
  // Playback speed, kept within [-3, 3].
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  // A muted source still plays (and reports isPlaying) but is not heard.
  bool mute() const { return mute_; }
  void SetMute(bool m);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
  bool enabled() const { return enabled_; }
  // Disabling stops the clip.
  void SetEnabled(bool e);

  // Starts the clip from the beginning (again, if it is playing). Refused with a log line without a clip or while
  // the source is disabled or its object inactive.
  void Play();
  void Stop();
  // Plays a clip once over whatever the source plays, at volume() x volumeScale; isPlaying does not change.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }

  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

private:
  void Tick();
  void EndClip();
  void Request(AudioRequestKind kind, const std::string& clip, float volume) const;
  void Changed() const;

  uint64_t id_;
  AudioClip clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool enabled_ = true;
  bool playing_ = false;
  bool awakePending_ = false;
  float time_ = 0.0f;
};

} // namespace engine
