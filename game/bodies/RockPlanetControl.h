#pragma once
// The look of a rock planet: a land texture under a top mask, two surface colours with a shift, and a deep glow,
// on the image's own material. Set once from the record; follows size changes ("PlanetUpgrade"). A rock planet's
// size grows slowly with its level (0.02 a level), so the look shows the growth too: its age, "_Age", from 0 at
// level 1 towards 1, brings sharper relief, more ice on the poles and heights, and richer stone colours.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GameDefine.h"

#include <memory>

namespace game {

class RockPlanetControl : public engine::Behaviour {
public:
  engine::Ref<engine::Object> image; // the visible sphere

  RockPlanetControl();

  // Material parameters "_TopMask", "_MainSize", "_Color", "_GroundColor", "_ColorShift", "_MainTex", "_Emission",
  // "_EmissionDeep", "_EmissionLevel" and "_Age"; image scale = size, image tilt = the record's axis.
  void CreatePlanet(const std::shared_ptr<GameDefine::RockPlanetDetail>& detail,
                    const std::shared_ptr<engine::Texture>& AlphaTexture,
                    const std::shared_ptr<engine::Texture>& texture);
  // Also sets "_Age" for the new size.
  void PlanetUpgrade(float scale);
  // The look's age for a body of this size: 0 at level 1, rising quickly over the first levels, below 1.
  static float AgeOf(float size);
};

} // namespace game
