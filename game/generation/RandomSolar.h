#pragma once
// The recipes of the solar systems the arcade fills space with: lone planets, stars with a few planets, multi-star
// systems, black-hole and neutron-star systems, the forming pair of the first level and the large monster systems of
// the last one. Every recipe builds a complete SolarSystem with random bodies, moons, rings and belts, then gives
// every body a mass for the strength the level script asks for and fills its hit points. The level scripts choose
// the recipe and its parameters; this class fixes what each recipe builds.
//
// Two families: level recipes (level, levelShift) give every body the mass of that level varied by a factor
// ([0.8, 0.9] for shift -1, [1.1, 1.2] for shift 1, [0.9, 1.1] otherwise); max-level recipes (maxLevel) give every
// body the mass of a random level from 1 to maxLevel + 2. Random draws go through engine::Random in the order the
// recipes below describe; a size written as a range is drawn just before its body is added.
//
// One per arcade scene, reached as RandomSolar::share(). The system builder is taken when the scene starts (Start),
// so every object of the scene exists; a recipe run earlier takes it from SolarCreator::share() itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "game/core/GameDefine.h"
#include "game/generation/SystemRecipes.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>

namespace game {

class PlanetSystem;
class SolarCreator;
class SolarSystem;

class RandomSolar : public engine::Behaviour, public engine::SceneSingleton<RandomSolar> {
public:
  engine::Ref<SolarCreator> creator;      // the scene's system builder, taken when the scene starts
  engine::Ref<SolarSystem> customSolar;   // the system the running (or last) recipe built
  engine::Ref<PlanetSystem> customPlanet; // the body added last; AddRing goes to it

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- record makers (a size of 0 lets the maker choose) ---
  static std::shared_ptr<GameDefine::RockPlanetDetail> GetRockPlanet(float size); // 0: [0.5, 0.9]
  static std::shared_ptr<GameDefine::GasPlanetDetail> GetGasPlanet(float size);   // 0: [0.8, 1.5]
  static std::shared_ptr<GameDefine::SunDetail> GetSun(float size);               // 0: [1.3, 4]; random colour row
  static std::shared_ptr<GameDefine::NeutronDetail> GetNeutron();
  static std::shared_ptr<GameDefine::BlackHoleDetail> GetBlackHole();
  // number: 1 rock, 2 gas, 3 star; -1 draws one of the three.
  static std::shared_ptr<GameDefine::FormingPlanetDetail> GetFormingPlanet(int number);
  static float GetSubPlanetSize(bool isSmall); // [0.3, 0.7] when small, else [0.8, 1.2]
  static glm::vec3 RandomOrbitAngle();         // (a, 0, b), a then b whole degrees in [0, 180)

  // --- body adders: each adds to customSolar on orbitNumber, makes the body customPlanet and may give it moons
  // (only when hasSubPlanet) and rings; nullptr when the body could not be made ---
  PlanetSystem* AddSun(int orbitNumber, float size, bool hasSubPlanet);  // moons: 1/5 for 1-2
  PlanetSystem* AddGas(int orbitNumber, float size, bool hasSubPlanet);  // moons: 1/3 for 1-4 (size > 1.1) or 1-2;
                                                                         // then twice 1/10 for a ring
  PlanetSystem* AddRock(int orbitNumber, float size, bool hasSubPlanet); // moons: 1/3 for 1-2 small ones
  PlanetSystem* AddNeutorn(int orbitNumber, bool hasSubPlanet);          // moons: 1/10 for 1-2
  PlanetSystem* AddBlackHole(int orbitNumber);
  PlanetSystem* AddFormingPlanet(int orbitNumber, int type); // type as GetFormingPlanet
  // number moons on planet, each a size from GetSubPlanetSize(isSmall) and then an angle from RandomOrbitAngle.
  void AddSubPlant(PlanetSystem* planet, int number, bool isSmall);
  // A ring at a random angle on customPlanet.
  void AddRing();
  // A scenery belt of customSolar: radius and speed as given, amount asteroids.
  void AddAsteroid(float radius, float speed, int amount);
  // A recipe's belts in order: each on its chance, then its radius and its speed drawn.
  void AddBelts(std::span<const RecipeBelt> belts);

  // --- level recipes; each builds into solar (or a new system when null), stores it in customSolar and returns it
  // (nullptr, logged, when no system builder or system exists) ---
  // A gas or rock planet (half and half) with moons, lit from the camera position.
  SolarSystem* SoloPlanet(int level, int levelShift, float size, SolarSystem* solar = nullptr);
  // One star, no moons.
  SolarSystem* SoloSolar(int level, int levelShift, float size, SolarSystem* solar = nullptr);
  // A star on orbit 0, then one gas or rock planet on each further orbit (small ones unless size is above 2).
  SolarSystem* SimpleSolar(int level, int levelShift, float size, int numberOfOrbit, SolarSystem* solar = nullptr);
  // numberOfSolar stars on orbit 0, planets as SimpleSolar, and from three orbits on 1/5 for a belt at radius 10.
  SolarSystem* MultiSolar(int level, int levelShift, float size, int numberOfOrbit, int numberOfSolar,
                          SolarSystem* solar = nullptr);
  // A forming star and a forming rock planet at their starting masses, with two belts.
  SolarSystem* FormingSolor(SolarSystem* solar = nullptr);
  // A collapsed centre with numberOfOrbit - 1 planet orbits (SystemRecipes::kBlackHoleSystem, kNeutronSystem).
  SolarSystem* BlackHoleSystem(int level, int levelShift, int numberOfOrbit, SolarSystem* solar = nullptr);
  SolarSystem* NeutronSystem(int level, int levelShift, int numberOfOrbit, SolarSystem* solar = nullptr);
  // Builds a collapsed-centre recipe into solar (or a new system when null) with the mass of level and levelShift.
  SolarSystem* Build(const CollapsedRecipe& recipe, int level, int levelShift, int numberOfOrbit,
                     SolarSystem* solar = nullptr);
  // SimpleSolar of 1-2 orbits with a star of [0.9, 1.5], and a belt at radius 4 (SystemRecipes::kInitialSolar).
  SolarSystem* InitialSolar(int level, SolarSystem* solar = nullptr);
  // SimpleSolar of 2-4 orbits with a star of [7, 8], and a belt of 100 at radius 12 (SystemRecipes::kBigSolar).
  SolarSystem* BigSolar(int level, SolarSystem* solar = nullptr);
  // Builds a star system with a belt at level (no shift): its size, its orbits, SimpleSolar, then the belt's amount.
  SolarSystem* Build(const BeltedStarRecipe& recipe, int level, SolarSystem* solar = nullptr);

  // --- max-level recipes (those of a fixed shape are rows of SystemRecipes) ---
  SolarSystem* SimpleSolar(int maxLevel, SolarSystem* solar = nullptr);
  SolarSystem* MultiSolar(int maxLevel, SolarSystem* solar = nullptr);
  SolarSystem* TwiceBlackHole(int maxLevel, SolarSystem* solar = nullptr);
  SolarSystem* TwiceSolarBlackHole(int maxLevel, SolarSystem* solar = nullptr);
  SolarSystem* TwiceSolarNeutron(int maxLevel, SolarSystem* solar = nullptr);
  SolarSystem* MonsterSolar1(int maxLevel, SolarSystem* solar = nullptr);
  SolarSystem* MonsterSolar2(int maxLevel, SolarSystem* solar = nullptr);
  // A lone centre star weighs 1,000,000.
  SolarSystem* MonsterSolar3(int maxLevel, SolarSystem* solar = nullptr);
  SolarSystem* MonsterSolar4(int maxLevel, SolarSystem* solar = nullptr);
  // The large centre star weighs 500,000.
  SolarSystem* MonsterSolar5(int maxLevel, SolarSystem* solar = nullptr);

  // Builds a multi-star recipe into solar (or a new system when null) at maxLevel: its stars, its orbits, the stars,
  // the planets of MultiStarPlanets, and its belts when it has planet orbits.
  SolarSystem* Build(const MultiStarRecipe& recipe, int maxLevel, SolarSystem* solar = nullptr);
  // Builds a recipe of a fixed shape into solar (or a new system when null) at maxLevel, as SystemRecipes describes.
  SolarSystem* Build(const SystemRecipe& recipe, int maxLevel, SolarSystem* solar = nullptr);

private:
  // The system a recipe builds into (solar, or a new empty one), stored in customSolar; nullptr when none.
  SolarSystem* Begin(SolarSystem* solar);
  PlanetSystem* Placed(PlanetSystem* body);
  // Orbits 1 .. numberOfOrbit - 1 of the level recipes: a new orbit, then half and half a gas planet of
  // [gasMin, gasMax] or a rock planet of [rockMin, rockMax] (the makers' own sizes when centreSize is above 2).
  void LevelPlanets(int numberOfOrbit, float centreSize, float gasMin, float gasMax, float rockMin, float rockMax);
  // Orbits 1 .. numberOfOrbit - 1 of the max-level multi-star recipes.
  void MultiStarPlanets(int numberOfOrbit);
  // Places the bodies, gives the level masses and fills the hit points.
  void FinishWithLevel(int level, int levelShift);
  // Places the bodies and gives the max-level masses; the recipe then sets any fixed mass and fills hit points.
  void PlaceWithMaxLevel(int maxLevel);
};

} // namespace game
