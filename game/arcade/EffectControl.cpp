/*
 * Plays a particle effect and gives its object back to BufferControl once the effect has stopped.
 */
#include "game/arcade/EffectControl.h"

#include "engine/render/ParticleSystem.h"
#include "game/arcade/BufferControl.h"

namespace game {

void EffectControl::Awake() {
  if (!effect) effect = object().GetComponent<engine::ParticleSystem>();
}

void EffectControl::Play() {
  if (effect) effect->Play();
}

void EffectControl::PlayRing(float radius, float range) {
  if (effect) {
    effect->shape.radius = radius;
    effect->shape.donutRadius = range;
  }
  Play();
}

void EffectControl::Update() {
  // An object without an effect is released at its first update.
  if (!effect || effect->isStopped()) BufferControl::Release(&object());
}

} // namespace game
