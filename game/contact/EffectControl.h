#pragma once
// A pooled one-shot effect (an explosion, a spark, a beam hit): plays its particles and, when the sound setting is
// on, its sound, and goes back to the pool by itself once its particles have stopped.
#include "engine/core/Behaviour.h"

namespace engine {
class ParticleSystem;
class AudioSource;
} // namespace engine

namespace game {

class EffectControl : public engine::Behaviour {
public:
  engine::Ref<engine::ParticleSystem> effect;
  engine::Ref<engine::AudioSource> sound;
  int index = 0;

  // Plays the particles, and the sound when there is one and the sound setting is on.
  void Play();
  // Sets the emission shape's radius and ring thickness (world units), then plays.
  void PlayRing(float radius, float range);

  // Takes the particle system and audio source of this object.
  void Awake() override;
  // Returns the object to the pool once the particles have stopped.
  void Update() override;
};

} // namespace game
