#pragma once
// A live main body of a solar system: a star, gas planet, rock planet, forming body, neutron star or black hole. It
// holds the body's record (shared with the saved tree), moves the body along its orbit and spins its image every
// frame, keeps mass and hit points, routes absorbed material where the record's AbsorbIndex says, takes damage and
// explodes when its hit points run out, and owns the body's material zones, moons and rings. The look is built by
// the body generator and the kind behaviours, which hand the record over with ConfigDetail.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PlanetOrbit;
class SolarSystem;
class SubPlanetControl;
class RingControl;
class PlanetBody;
class AsteroidAreaRotate;

class PlanetSystem : public engine::Behaviour {
public:
  PlanetSystem();
  ~PlanetSystem() override;

  engine::Ref<PlanetOrbit> orbit;    // null while the body is not placed
  engine::Ref<engine::Object> image; // the visible body, spun by the rotation routine
  std::shared_ptr<GameDefine::PlanetDetail> info;
  engine::Ref<engine::Object> sunPosition; // the light source the body is shaded from
  engine::Ref<PlanetBody> planetBody;      // the collision part
  std::int32_t index = 0;                  // position on its orbit when loaded from a save
  std::string planetIndexName;
  std::vector<std::shared_ptr<GameDefine::MainPlanetDetail>> detail; // the record as its one element
  std::vector<engine::Ref<SubPlanetControl>> subPlanets;
  std::vector<engine::Ref<engine::Object>> subOrbits;                       // one pivot per moon ("SubOribt-n")
  std::vector<engine::Ref<RingControl>> rings;                              // innermost first
  std::optional<std::vector<engine::Ref<AsteroidAreaRotate>>> asteroidZone; // absent until the first zone
  bool isPause = false;
  float accAngle = 0; // position on the orbit, degrees
  bool isStarted = false;

  // --- properties ---
  // The concrete record (SunDetail, GasPlanetDetail ...), or null before ConfigDetail.
  std::shared_ptr<GameDefine::MainPlanetDetail> GetDetail() const;
  int numberOfSubPlanet() const { return static_cast<int>(subPlanets.size()); }
  int numberOfRing() const { return static_cast<int>(rings.size()); }
  const std::vector<engine::Ref<SubPlanetControl>>& getSubPlanets() const { return subPlanets; }
  // The orbit's solar system, or null without an orbit.
  SolarSystem* mySolar() const;
  // The body's object is not active in the scene (destroyed by damage, or gone).
  bool isDestroy() const;
  bool isSun() const;
  bool isFormingStar() const; // true for every forming body
  bool isNeutronPlanet() const;
  bool isBlackHole() const;
  // solarName + "-" + planetIndexName; empty without orbit or system.
  std::string planetName() const;
  // Room the body needs on an orbit: twice the outermost ring's scale, else size (+1 on orbit 0, +0.6 with moons).
  float PlanetSize() const;
  // Size the editor camera frames: twice the outermost ring's scale, else size (+1 with moons).
  float PlanetZoomSize() const;
  // The record's game values (never null once configured).
  GameDefine::GameParameter& parameter() const { return *info->parameter; }
  PlanetType type() const { return info ? info->type : PlanetType::sun; }

  // --- set-up ---
  // Appends the record to detail, binds the collision part and starts the rotation routine.
  void ConfigDetail(std::shared_ptr<GameDefine::SunDetail> record);
  void ConfigDetail(std::shared_ptr<GameDefine::GasPlanetDetail> record);
  void ConfigDetail(std::shared_ptr<GameDefine::RockPlanetDetail> record);
  void ConfigDetail(std::shared_ptr<GameDefine::FormingPlanetDetail> record);
  void ConfigDetail(std::shared_ptr<GameDefine::NeutronDetail> record);
  void ConfigDetail(std::shared_ptr<GameDefine::BlackHoleDetail> record);
  // Sets the light source (and the image's SunLight's).
  void ConfigSunPosition(engine::Object* sun);
  // As ConfigSunPosition, then passes the light source on to every moon and ring.
  void ReconfigSunLight(engine::Object* sun);
  void ConfigInitialPosition(float position) { accAngle = position; }
  bool isSamePlanet(const PlanetSystem* other) const { return other == this; }
  // True for the same body; false when either has no system; else whether both share one system.
  bool isSameSolar(const PlanetSystem* other) const;

  // --- mass and hit points ---
  void ConfigInitialMass();
  // Mass of a level code (black hole above 60, neutron star above 40; lower codes draw 1..5), optionally varied:
  // shift -1 gives x[0.8, 0.9], 1 gives x[1.1, 1.2], anything else x[0.9, 1.1], rounded up.
  void ConfigMassWithLevel(std::int32_t level, bool isRandomMass, std::int32_t shift);
  // A random level from 1 to maxLevel + 1, its mass varied by x[0.9, 1.1].
  void ConfigRandomMassWithMaxLevel(std::int32_t maxLevel);
  void ConfigFullHP();
  // Grows mass (positive amounts only) up to 1,000,000,000 and HP with it.
  void AddPlanetMass(std::int32_t addedMass);
  // Raises HP up to 1,000,000,000 and never above mass.
  void AddPlanetHP(std::int32_t addHP);
  // Material reaching the body: to a gathering belt (1 in 5), its own mass, its zone 0, or lost, by AbsorbIndex.
  void AbsorbAsteroid(std::int32_t mass);
  // New size: tells the kind behaviour ("PlanetUpgrade"), re-binds the collision part, resizes rings, moons, zones.
  void UpgradePlanet(float size);

  // --- damage ---
  // damage < 0 destroys at once. At 0 HP: GP to the player (unless this is the player's arcade system),
  // deactivation and explosion. Nothing on a destroyed body.
  void DamageByOthers(std::int32_t damage);
  // Contact damage from another body: ceil(frame time x ((mass + HP) / 30)).
  void DamageByOtherPlanet(PlanetSystem* planet);
  // Swallowed by a black hole: HP 0 and deactivated, no GP, no explosion.
  void DamageByBlackHole();
  void ExplosionEffect();

  // --- material zones (the record's asteroids) ---
  void AddNewAsteroid(std::int32_t mass, std::int32_t targetMass, std::int32_t zoneIndex);
  void AddAsteroid(const std::shared_ptr<GameDefine::AsteroidData>& data);
  void AddAsteroidMass(std::int32_t mass, std::int32_t zoneIndex);
  AsteroidAreaRotate* FindDefaultAsteroidZone() const;
  void RemoveAsteroid();
  void RemoveAsteroid(std::int32_t zoneIndex);
  void UpdateAsteroidOrbit();

  // --- moons and rings ---
  // A new moon record (orbit plane angle in degrees) appended to the record, and its object attached.
  void AddNewSubPlanet(float size, const glm::vec3& angle);
  void AddNewSubPlanet(float size) { AddNewSubPlanet(size, glm::vec3(0.0f)); }
  // Attaches an existing moon object under a new pivot; the record list is not touched.
  void AddSubPlanet(SubPlanetControl* subPlanet);
  void DestroySubPlanet(SubPlanetControl* subPlanet);
  void UpdateSubPlanetOrbit();
  void AddNewRing(const glm::vec3& axis);
  void AddNewRing() { AddNewRing(glm::vec3(0.0f)); }
  // Makes and attaches the ring object of a record; the record list is not touched.
  void AddRing(const std::shared_ptr<GameDefine::RingDetail>& ringDetail);
  // Ring i gets the uniform scale size + i x 0.13.
  void UpdateRingSize();
  void DestroyRing(RingControl* ring);

  // The rotation routine: from the second frame on, at the end of every frame, moves the body along its orbit
  // and spins its image. Stops with the body's object.
  engine::Routine PlanetRotation();

private:
  void FinishConfig(std::shared_ptr<GameDefine::MainPlanetDetail> record);
  void BindPlanetBody();
  bool isPlayers() const;
};

} // namespace game
