#pragma once
// The look of a rock planet: a land texture under a top mask, two surface colours with a shift, and a deep glow,
// on the image's own material. Set once from the record; follows size changes ("PlanetUpgrade").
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
  // "_EmissionDeep", "_EmissionLevel"; image scale = size, image tilt = the record's axis.
  void CreatePlanet(const std::shared_ptr<GameDefine::RockPlanetDetail>& detail,
                    const std::shared_ptr<engine::Texture>& AlphaTexture,
                    const std::shared_ptr<engine::Texture>& texture);
  void PlanetUpgrade(float scale);
};

} // namespace game
