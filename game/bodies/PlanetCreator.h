#pragma once
// The one place where the game makes new bodies. The record builders roll a fresh record of one kind of body with
// random looks (colours, tilt, texture numbers, spins, a neutron star's beam); they touch no scene object, so the
// editor, the arcade recipes, the preset store and the title screen all use them, also to re-roll an existing look.
// The live-body builders copy the template of a kind, hand the record to that kind's behaviour and to the body's
// PlanetSystem, and return the new body unplaced: orbit, mass and level are the solar system's business.
// Every draw goes through engine::Random in the order the fields are listed.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "game/core/GameDefine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace game {

class SubPlanetControl;

class PlanetCreator : public engine::Behaviour, public engine::SceneSingleton<PlanetCreator> {
public:
  // Templates in this order: 0 star, 1 gas planet, 2 rock planet, 3 ring, 4 moon, 5 forming body, 6 neutron star,
  // 7 black hole.
  std::vector<engine::Prefab> model;
  std::vector<std::shared_ptr<engine::Texture>> gasPlanetTexture;     // at least 4, by textureNumber
  std::vector<std::shared_ptr<engine::Texture>> rockPlanetTexture;    // at least 4, by textureNumber
  std::vector<std::shared_ptr<engine::Texture>> rockAlphaMaskTexture; // at least 3, by aplhaMaskNumber

  void Awake() override;
  void OnDestroy() override;

  // Record builders.
  static GameDefine::PlanetColor RandomColor();     // r, g, b each in [0.3, 1], alpha 1
  static GameDefine::PlanetColor RandomBeamColor(); // one of four high/low patterns, alpha 0.3
  static GameDefine::Axis RandomTilt();             // (x, 0, z), x and z whole degrees in [-90, 90)
  static std::shared_ptr<GameDefine::SunDetail> CreateSunDetail(int sunColor, float size);
  // A random colour row of the star colour table.
  static std::shared_ptr<GameDefine::SunDetail> CreateSunDetail(float size);
  static std::shared_ptr<GameDefine::SunDetail> CreateHomeSunDetail(float size);
  static std::shared_ptr<GameDefine::GasPlanetDetail> CreateGasPlanetDetail(float size);
  static std::shared_ptr<GameDefine::RockPlanetDetail> CreateRockPlanetDetail(float size);
  static std::shared_ptr<GameDefine::RingDetail> CreateRingDetail();
  // orbitAxis = angle when customAxis, else three whole-degree draws in [0, 360).
  static std::shared_ptr<GameDefine::SubPlanetDetail> CreateSubPlanetDetail(float size, bool customAxis,
                                                                            const glm::vec3& angle);
  static std::shared_ptr<GameDefine::SubPlanetDetail> CreateSubPlanetDetail(float size);
  // targetPlanet 0 undecided, 1 rock, 2 gas, 3 star; any other value gives size 0 and forming mass 0.
  static std::shared_ptr<GameDefine::FormingPlanetDetail> CreateFormingPlanetDetail(int targetPlanet);
  static std::shared_ptr<GameDefine::NeutronDetail> CreateNeutronDetail();
  static std::shared_ptr<GameDefine::BlackHoleDetail> CreateBlackHoleDetail();

  // Live-body builders: a new root object copied from the kind's template, its look and PlanetSystem configured from
  // the record. The result is valid for this frame; keep a Ref to its object or component. nullptr when the
  // template is missing (logged).
  // Without a record: a star of size 2 with a random colour row.
  engine::Transform* CreateSun(std::shared_ptr<GameDefine::SunDetail> detail = nullptr);
  engine::Transform* CreateGasPlanet(std::shared_ptr<GameDefine::GasPlanetDetail> detail);
  engine::Transform* CreateGasPlanet(); // size 2
  engine::Transform* CreateRockPlanet(std::shared_ptr<GameDefine::RockPlanetDetail> detail);
  engine::Transform* CreateRockPlanet(); // size 1
  engine::Transform* CreateRing(std::shared_ptr<GameDefine::RingDetail> detail);
  SubPlanetControl* CreateSubPlanet(std::shared_ptr<GameDefine::SubPlanetDetail> detail);
  // The transform of the body's PlanetSystem.
  engine::Transform* CreateFormingPlanet(std::shared_ptr<GameDefine::FormingPlanetDetail> detail);
  engine::Transform* CreateNeutronPlanet(std::shared_ptr<GameDefine::NeutronDetail> detail);
  engine::Transform* CreateBlackHole(std::shared_ptr<GameDefine::BlackHoleDetail> detail);

private:
  engine::Object* Copy(int templateIndex);
};

} // namespace game
