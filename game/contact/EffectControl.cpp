/*
 * Starts a pooled effect on request, then checks its particles at each update and releases the
 * object when they stop.
 */
#include "game/contact/EffectControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/contact/BufferControl.h"
#include "game/core/GameState.h"

namespace game {

void EffectControl::Awake() {
  if (!effect) effect = object().GetComponent<engine::ParticleSystem>();
  if (!sound) sound = object().GetComponent<engine::AudioSource>();
}

void EffectControl::Play() {
  if (effect) effect->Play();
  if (sound && GameState::share().IsSoundOn()) sound->Play();
}

void EffectControl::PlayRing(float radius, float range) {
  if (effect) {
    // Set before Play so that the burst leaves from the new ring.
    effect->shape.radius = radius;
    effect->shape.donutRadius = range;
  }
  Play();
}

void EffectControl::Update() {
  // An object without particles is released at its first update, and a sound still playing does
  // not delay the release.
  if (!effect || effect->isStopped()) BufferControl::Release(&object());
}

} // namespace game
