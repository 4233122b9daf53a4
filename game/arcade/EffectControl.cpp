#include "game/arcade/EffectControl.h"

#include "game/arcade/BufferControl.h"

namespace game {

void EffectControl::Awake() {}

void EffectControl::Play() {}

void EffectControl::PlayRing(float /*radius*/, float /*range*/) { Play(); }

void EffectControl::Update() {
  if (!effect) BufferControl::Release(&object());
}

} // namespace game
