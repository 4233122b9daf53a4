#pragma once
// A whole live solar system: its orbits (orbit 0 holds the central bodies), the bodies on them with their moons and
// rings, and the system's own asteroid belts. It adds, moves, replaces and removes bodies, answers questions about
// the system as a whole (total and central mass, radius, main body and its level), sets the masses of all bodies at
// once, destroys all bodies in sequence, and turns itself into the saved record tree and back. Every system is made
// by the system builder from the solar-system template, which carries this behaviour.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"
#include "game/core/SolarData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class PlanetOrbit;
class PlanetSystem;
class PlanetCreator;
class SubPlanetControl;
class RingControl;
class AsteroidAreaRotate;

class SolarSystem : public engine::Behaviour {
public:
  SolarSystem();
  ~SolarSystem() override;

  bool isContact = false; // the player's system has touched this one (arcade)
  std::string solarName;
  engine::Prefab orbitTemplate;                                    // copied for each orbit
  std::vector<engine::Ref<PlanetOrbit>> Orbits;                    // orbit 0 first
  GameDefine::List<GameDefine::AsteroidData> asteroids;            // the belt records
  std::vector<engine::Ref<AsteroidAreaRotate>> asteroidActiveZone; // belts gathering when they were drawn
  std::vector<engine::Ref<AsteroidAreaRotate>> asteroidAllZone;    // every drawn belt
  engine::Ref<PlanetCreator> create;
  engine::Ref<engine::Object> anotherLightSource; // light source for new bodies instead of the centre
  std::int32_t _totalMass = 0;                    // cache of TotalMass; 0 = not yet asked
  std::int32_t _centreMass = 0;                   // cache of CentreMass; 0 = not yet asked
  // Body records of a loaded slot that this game cannot show (an unknown kind, or a kind that does not match its
  // record), by orbit number: not live, but written back on save so the slot does not lose them.
  std::vector<std::pair<int, std::shared_ptr<GameDefine::MainPlanetDetail>>> keptUnknownBodies;

  // --- properties ---
  engine::Transform& solarCenter() { return transform(); }
  bool isDestroy() const;
  // No active body on orbit 0 (or no orbit 0).
  bool isLossMainPlanet() const;
  // Sum of every body's mass, computed once on first use and kept (it does not follow later growth).
  std::int32_t TotalMass();
  // Central bodies weigh (n-1) x 0.15 + 1 times their sum, outer ones 0.8; computed once and kept.
  std::int32_t CentreMass();
  // Outermost orbit's radius + width; 0 without orbits.
  float SolarRadius() const;
  // Orbit 0's radius + width; 0 without orbits.
  float MainOrbitRadius() const;
  // Body 0 of orbit 0, or null.
  PlanetSystem* mainPlanet() const;
  int TotalNumberOfPlanet() const;
  // No orbit, or one orbit holding one forming body (a new slot's system).
  bool isInitialSolar() const;
  bool hasSolarAbsorb() const { return !asteroidActiveZone.empty(); }
  // Level of the main body, +60 for a black hole, +40 for a neutron star; 0 without a main body.
  std::int32_t mainPlanetLevel() const;
  bool isSameSolar(const SolarSystem* other) const { return other == this; }
  // The orbit with that number, or null.
  PlanetOrbit* GetOrbit(int number) const;

  // --- adding bodies (callers finish with ReconfigOrbitPlant) ---
  PlanetSystem* AddSun(std::shared_ptr<GameDefine::SunDetail> detail, int orbitNumber);
  PlanetSystem* AddGasPlanet(std::shared_ptr<GameDefine::GasPlanetDetail> detail, int orbitNumber);
  PlanetSystem* AddRockPlanet(std::shared_ptr<GameDefine::RockPlanetDetail> detail, int orbitNumber);
  PlanetSystem* AddFormingPlanet(std::shared_ptr<GameDefine::FormingPlanetDetail> detail, int orbitNumber);
  PlanetSystem* AddNeutronPlanet(std::shared_ptr<GameDefine::NeutronDetail> detail, int orbitNumber);
  PlanetSystem* AddBlackHole(std::shared_ptr<GameDefine::BlackHoleDetail> detail, int orbitNumber);
  // Appends the moon record to the planet's record and attaches a new moon object.
  void AddSubPlanet(std::shared_ptr<GameDefine::SubPlanetDetail> detail, PlanetSystem* planet);
  // Appends the ring record to the planet's record and attaches a new ring object.
  void AddRing(std::shared_ptr<GameDefine::RingDetail> detail, PlanetSystem* planet);
  void DestroySubPlanet(SubPlanetControl* subPlanet);
  void DestroyRing(RingControl* ring);
  void ConfingAnotherLightSource(engine::Object* other) { anotherLightSource = other; }
  void DoNothing() {}

  // --- changing and removing bodies ---
  void DestroyPlanet(PlanetSystem* planet);
  // Takes fromPlanet off its orbit and destroys it; byPlanet (if any) takes its orbit; then ReconfigOrbitPlant.
  void ReplacePlanet(PlanetSystem* fromPlanet, PlanetSystem* byPlanet);
  // Rebuilds the ring, moon and zone objects of p from p's own record lists.
  void CreateRemainPlanetDetail(PlanetSystem* p);
  void MovePlanetToOrbit(PlanetSystem* planet, int orbitNumber);
  void ChangePlanetHitState(bool hitState);
  // Deactivates the system when no orbit holds an active body.
  void CheckDestroy();
  // Destroys every body in turn, 0.05 s apart (unless the system is already destroyed).
  void DestroyAllPlanets();
  engine::Routine DestroyAllPlanetsSequence();

  // --- masses of all bodies ---
  void ConfigPlanetInitialMass();
  void ConfigPlanetMassWithLevel(std::int32_t level, bool isRandomMass, std::int32_t shift);
  void ConfigRandomMassWithMaxLevel(std::int32_t maxLevel);
  void ConfigPlanetFullHP();
  // Size of every existing body from its level (after an arcade level).
  void ConfigGameEndPlanetLevelUp();
  // Raises every existing body's mass to at least its kind's initial mass.
  void CheckPlanetMassError();

  // --- orbit geometry ---
  void CreateNewOrbit(const glm::vec3& angle);
  void CreateNewOrbit() { CreateNewOrbit(glm::vec3(0.0f)); }
  // Instantiates the orbit template for the record and appends it as the next orbit.
  PlanetOrbit* CreateOrbit(std::shared_ptr<GameDefine::OrbitDetail> detail);
  void AddSlotToOrbit(int number);
  // Puts the body object on orbit number at the orbit's origin; returns its PlanetSystem (null when impossible).
  PlanetSystem* SendToOrbit(int number, engine::Object* something);
  // The radius orbit number should have (recomputes its width first; reads orbit number-1's stored values).
  float radiusOfOrbit(int number);
  // Recomputes every orbit from 0 outwards, spreads each orbit's bodies from a random start angle and resets the
  // light of lone planets.
  void ReconfigOrbitPlant();
  // Recomputes radii and speeds only; bodies keep their angles.
  void ReCalculateOrbitParameter();

  // --- belts ---
  // A scenery belt tied to no orbit.
  void CreateNewAsteroid(float radius, float speed, std::int32_t amount);
  // A gathering belt for orbit orbitIndex holding mass.
  std::shared_ptr<GameDefine::AsteroidData> CreateNewAsteroid(std::int32_t orbitIndex, std::int32_t mass);
  // Draws a belt record; when loading, a belt whose orbit moved by more than 0.1 is moved with it.
  void AddAsteroid(const std::shared_ptr<GameDefine::AsteroidData>& data, bool isLoading);
  void ReCalcualteAsteroidRadius(GameDefine::AsteroidData& data);
  // Destroys every drawn belt and draws every record again.
  void RedarwAsteroid();
  // Draws each belt for a view of pixelsPerUnit screen pixels per world unit: fewer, larger pieces where a piece
  // would cover less than a pixel (AsteroidCreator::FitToScreen). Cheap when nothing changes: call it every frame.
  void FitBeltsToScreen(float pixelsPerUnit);
  std::shared_ptr<GameDefine::AsteroidData> FindAsteroidData(std::int32_t orbitIndex) const;
  AsteroidAreaRotate* FindAsteroidZone(const std::shared_ptr<GameDefine::AsteroidData>& data) const;
  void RemoveAsteroidZone(const std::shared_ptr<GameDefine::AsteroidData>& data);
  // Absorbed material to a random gathering belt (limited to 10,000,000 per belt).
  void AddAsteroidMass(std::int32_t mass);
  // Material to the belt of orbit index (no upper limit beyond the int range).
  void AddAsteroidMassAtOrbit(std::int32_t mass, std::int32_t orbitIndex);

  // --- saving and loading ---
  // The record tree of solar; shares every record with the live system.
  static SolarData GenetateSolarSystemData(const SolarSystem& solar);
  // A new live system from a record tree (null when no system builder exists).
  static SolarSystem* LoadSolarSystemData(const SolarData& data);
  // The packaged preset name, or an empty system when it is missing; solarName = name either way.
  static SolarSystem* LoadSolar(const std::string& name);
  // Development aids: write the tree as a packaged preset.
  bool Save(const std::string& name) const;
  static bool SaveSolar(const SolarSystem& solar, const std::string& name);

protected:
  void Awake() override;

private:
  PlanetSystem* Place(engine::Object* body, int orbitNumber);
  void AddLightMoonsZones(PlanetSystem* p, bool withRings);
};

} // namespace game
