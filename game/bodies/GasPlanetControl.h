#pragma once
// The look of a gas planet: a banded surface texture blended between two colours, with a glow, on the image's own
// material. Set once from the record; follows size changes ("PlanetUpgrade").
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GameDefine.h"

#include <memory>

namespace game {

class GasPlanetControl : public engine::Behaviour {
public:
  engine::Ref<engine::Object> image; // the visible sphere

  GasPlanetControl();

  // Material parameters "_MainTex", "_Color", "_GroundColor", "_MainColorScale", "_Brightness", "_Emission",
  // "_EmissionLevel"; image scale = size, image tilt = the record's axis.
  void CreatePlanet(const std::shared_ptr<GameDefine::GasPlanetDetail>& detail,
                    const std::shared_ptr<engine::Texture>& texture);
  void PlanetUpgrade(float scale);
};

} // namespace game
