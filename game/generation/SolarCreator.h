#pragma once
// Builds whole solar systems out of bodies. Every scene gets its SolarSystem from CreateEmptySolarSystem (loading a
// slot, a new slot's starter, the preset store, the title, the arcade); the building blocks add stars, gas and rock
// planets with moons and rings rolled by fixed chances; the whole-system builders assemble a complete system in one
// call. Bodies are always added through the solar system's own operations; this class only decides what goes where
// and with which sizes and chances. Draws go through engine::Random in the order written here.
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "game/bodies/SolarFactory.h"
#include "game/core/GameDefine.h"

#include <glm/vec3.hpp>
#include <memory>

namespace game {

class PlanetCreator;
class PlanetSystem;
class SolarSystem;

class SolarCreator : public SolarFactory, public engine::SceneSingleton<SolarCreator> {
public:
  using engine::SceneSingleton<SolarCreator>::share;

  engine::Ref<PlanetCreator> planet; // the scene's body generator

  void Awake() override;
  void OnDestroy() override;

  // Building blocks; s must be a live system. Orbit numbers count from 0, the centre.
  // Size in [1, 1.25]; try i of maxSubPlanet gives a moon (size [1, 1.25]) with chance 1/(i + 3).
  PlanetSystem* AddRockPlanet(SolarSystem& s, int orbitNumber, int maxSubPlanet);
  // Size in [1.25, 1.5]; a ring always above 1.4, else half of the time; moons (size [1, 1.5]) with 1/(i + 2).
  PlanetSystem* AddGasPlanet(SolarSystem& s, int orbitNumber, int maxSubPlanet);
  // A star from the record; moons as for a gas planet.
  PlanetSystem* AddSun(SolarSystem& s, int orbitNumber, int maxSubPlanet,
                       std::shared_ptr<GameDefine::SunDetail> detail);
  PlanetSystem* AddSun(SolarSystem& s, int orbitNumber, int maxSubPlanet, float sunSize);
  PlanetSystem* AddSun(SolarSystem& s, int orbitNumber, int maxSubPlanet, float minSize, float maxSize);
  // One body, no moons or rings: size 1, a random record of the size, or the given record.
  PlanetSystem* AddSimpleRockPlanet(SolarSystem& s, int orbitNumber);
  PlanetSystem* AddSimpleRockPlanet(SolarSystem& s, float size, int orbitNumber);
  PlanetSystem* AddSimpleRockPlanet(SolarSystem& s, std::shared_ptr<GameDefine::RockPlanetDetail> detail,
                                    int orbitNumber);
  PlanetSystem* AddSimpleGasPlanet(SolarSystem& s, int orbitNumber);
  PlanetSystem* AddSimpleGasPlanet(SolarSystem& s, float size, int orbitNumber);
  PlanetSystem* AddSimpleGasPlanet(SolarSystem& s, std::shared_ptr<GameDefine::GasPlanetDetail> detail,
                                   int orbitNumber);
  PlanetSystem* AddSimpleSun(SolarSystem& s, int orbitNumber);
  PlanetSystem* AddSimpleSun(SolarSystem& s, float size, int orbitNumber);
  PlanetSystem* AddSimpleSun(SolarSystem& s, std::shared_ptr<GameDefine::SunDetail> detail, int orbitNumber);
  // A new orbit at angle (0, 0, 0).
  void AddOrbit(SolarSystem& s);
  void AddSlot(SolarSystem& s, int orbitNumber);
  // A lone planet is lit from the camera position.
  void ConfigSoloPlanet(SolarSystem& s);
  // (x, 0, z), x and z whole degrees in [0, 360).
  static glm::vec3 randomOrbitAngle();

  // Whole systems: each builds into s, or into a new empty system when s is null, ends with ReconfigOrbitPlant and
  // returns the system (nullptr only when no system could be made, logged).
  // CreateEmptySolarSystem (from SolarFactory) gives a copy of the solar-system template; no orbit, no body.
  SolarSystem* CreateSoloHomeStar(SolarSystem* s);
  SolarSystem* CreateSoloStar(SolarSystem* s, float size);
  SolarSystem* CreateSoloPlanet(SolarSystem* s, bool isRock);
  SolarSystem* CreateSimpleSolarSystem(SolarSystem* s, int numberOfOrbit, float minSunSize, float maxSunSize);
  SolarSystem* CreateMultiStarSystem(SolarSystem* s, int numberOfStar, int numberOfOrbit, int maxPlanetPerOrbit,
                                     float minSunSize, float maxSunSize);
  SolarSystem* CreateRandomStarSystem(SolarSystem* s, int maxNumberOfOrbit, int maxPlanetPerOrbit, float minSunSize,
                                      float maxSunSize);

private:
  SolarSystem* Ensure(SolarSystem* s);
  void AddMoons(SolarSystem& s, PlanetSystem* body, int maxSubPlanet, int chanceOffset, float maxSize);
};

} // namespace game
