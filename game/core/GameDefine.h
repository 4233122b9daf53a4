#pragma once
// The records the game keeps about a solar system: one per orbit, per main body (with its game values), per ring,
// per moon and per asteroid zone. They are plain data. The live model holds references to the same records and
// changes them in place, so the record tree is always current; saving gathers them under a SolarData and writes that
// graph (game/core/SaveFormat.h). Records are held by shared_ptr: one record may stand in two places of a tree and
// stays one record when the tree is saved and loaded again.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace game {

// Kind of a body. Stored as a 32-bit integer; a loaded record may hold a value outside the named ones.
enum class PlanetType : std::int32_t {
  sun = 0,
  gas = 1,
  rock = 2,
  formingPlanet = 3,
  neutron = 4,
  blackhole = 5,
  subPlanet = 6,
};

namespace GameDefine {

// A list of records, as the game's generic lists hold them. A member that may be null is a std::optional of one.
template <typename T> using List = std::vector<std::shared_ptr<T>>;

// A colour kept in a record: red, green, blue and alpha, 0..1.
struct PlanetColor {
  float r = 0, g = 0, b = 0, a = 0;
  void SetColor(const glm::vec4& c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
  }
  glm::vec4 color() const { return {r, g, b, a}; }
  bool operator==(const PlanetColor&) const = default;
};

// Euler angles in degrees.
struct Axis {
  float x = 0, y = 0, z = 0;
  void SetAngle(float nx, float ny, float nz) {
    x = nx;
    y = ny;
    z = nz;
  }
  void SetAngle(const glm::vec3& a) { SetAngle(a.x, a.y, a.z); }
  glm::vec3 angle() const { return {x, y, z}; }
  bool operator==(const Axis&) const = default;
};

// One orbit. A negative direction reverses the revolution of the orbit's bodies.
struct OrbitDetail {
  std::int32_t numberOfSlot = 0;
  std::int32_t direction = 0;
  float radius = 0; // world units
  Axis axis;
};

// The game values of a main body. AbsorbIndex: 0 growth, 1 into material zone 0, anything else growth stopped.
// FormingType: 0 nothing, 1 a moon, 2 a ring.
struct GameParameter {
  std::int32_t mass = 0; // 0..1,000,000,000
  std::int32_t HP = 0;
  std::int32_t AbsorbIndex = 0;
  std::int32_t FormingType = 0;
  std::int32_t lifeLevel = 0;
};

struct RingDetail {
  Axis axis;
  PlanetColor mainColor;
  PlanetColor groundColor;
  float mainColorScale = 0;
  float brightness = 0;
};

struct SubPlanetDetail {
  PlanetType type = PlanetType::sun; // subPlanet for every moon the game makes
  std::int32_t mass = 0;
  float size = 0;
  Axis axis;
  float selfRotateSpeed = 0; // the image turns 36 x this degrees per second
  PlanetColor mainColor;
  float revolutionSpeed = 0; // degrees per second around the parent; the sign gives the sense
  Axis orbitAxis;
};

// An asteroid zone: a material zone of a body, or a belt of the system.
struct AsteroidData {
  Axis axis;
  std::int32_t index = 0;
  std::int32_t planeType = 0;
  float radius = 0;
  float speed = 0; // degrees per second
  std::int32_t amount = 0;
  std::int32_t mass = 0;
  std::int32_t targetMass = 0;
  std::int32_t growing = 0;
};

// The base of every main body record. Created with its GameParameter; a loaded record always has one.
struct PlanetDetail {
  PlanetDetail() = default;
  PlanetDetail(const PlanetDetail&) = default;
  PlanetDetail& operator=(const PlanetDetail&) = default;
  virtual ~PlanetDetail() = default;

  PlanetType type = PlanetType::sun;
  float size = 0;
  Axis axis;
  float selfRotateSpeed = 0;
  std::int32_t shapeFixed = 0;
  std::shared_ptr<GameParameter> parameter = std::make_shared<GameParameter>();
};

struct MainPlanetDetail : PlanetDetail {
  std::optional<List<RingDetail>> rings;           // innermost first
  std::optional<List<SubPlanetDetail>> subPlanets; // in order of creation
  std::optional<List<AsteroidData>> asteroids;     // material zones; absent until the first is added
};

struct SunDetail : MainPlanetDetail {
  std::int32_t color = 0; // index into the star colour table; 0 is a home star's
};

struct GasPlanetDetail : MainPlanetDetail {
  std::int32_t textureNumber = 0;
  PlanetColor mainColor;
  PlanetColor groundColor;
  float mainColorScale = 0;
  float brightness = 0;
  PlanetColor emissionColor;
  float emissionLevel = 0;
};

struct RockPlanetDetail : MainPlanetDetail {
  std::int32_t aplhaMaskNumber = 0;
  float mainBodysize = 0;
  PlanetColor mainColor;
  PlanetColor groundColor;
  float mainColorShift = 0;
  std::int32_t textureNumber = 0;
  PlanetColor emissionColor;
  PlanetColor emissionDeepColor;
  float emissionLevel = 0;
};

struct FormingPlanetDetail : MainPlanetDetail {
  std::int32_t formingMass = 0;  // mass at which forming is complete
  std::int32_t targetPlanet = 0; // 0 undecided, 1 rock planet, 2 gas planet, 3 star
};

struct NeutronDetail : MainPlanetDetail {
  std::int32_t beamPower = 0;
  float beamRate = 0;
  float beamLength = 0;
  PlanetColor beamColor;
};

struct BlackHoleDetail : MainPlanetDetail {
  float imageSize = 0;
};

} // namespace GameDefine
} // namespace game
