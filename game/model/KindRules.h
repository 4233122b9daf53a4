#pragma once
// The game's rules by kind, in one place: what each kind of body weighs, how it grows through its levels and sizes,
// what it pays when destroyed, what a forming body becomes, and what each kind of material a zone gathers costs and
// turns into. The model, the body generator, the editor's menus and the tests all read these tables; a rule's number
// appears nowhere else. Plain constant data, no state.
#include "game/core/GameDefine.h"

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>

namespace game {

// How a kind's level follows from its mass.
enum class LevelRule {
  stepped, // level 1 at the base mass, one more per step
  forming, // no level (0), no level mass, no size
  fixed,   // always level 1, never grows a level (moons and unknown kinds)
};

// Display size of level L >= 1: min(start + increment x (L - 1), cap).
struct SizeRule {
  float start = 0.0f;
  float increment = 0.0f;
  float cap = 0.0f;
};

// One kind of body (a PlanetType).
struct KindRule {
  PlanetType type;
  LevelRule levels;
  std::int32_t base; // mass of level 1; a new body of the kind starts here
  std::int32_t step; // mass per level
  SizeRule size;     // zero for kinds without a size rule
  int destroyedGP;   // GP for destroying a body of the kind in another system
  int swallowedGP;   // GP for the player's black hole swallowing a body of the kind
  int moonLevelStep; // the next moon needs level moonLevelStep x moons + kFirstFormingLevel; 0: never forms moons
  std::int32_t collapseLevel; // level a star needs to collapse into this kind; 0 for kinds no star becomes
  std::int32_t levelCodeBase; // a main body of the kind reports its level above this in a system's level code
};

// One target of a forming body (the record's targetPlanet).
struct FormingRule {
  std::int32_t targetPlanet;
  bool forms;                // a full body of this target turns into `becomes`; false for unknown targets
  PlanetType becomes;        // the kind it turns into
  float size;                // the forming record's size when it is made
  bool tilted;               // the forming record gets a random axis tilt
  std::int32_t formingMass;  // mass at which forming is complete
  std::int32_t initialMass;  // mass of a new forming body of this target
  std::int32_t completeStep; // mass per 0.05 s step when the player completes it for GP; 0: cannot be completed
  const char* formNameKey;   // what it forms, in the panel's titles ("Absorbing material to form <this>")
};

// One kind of material an orbit's zone gathers for a new body (the orbit menu's rock, gas and star material).
struct MaterialRule {
  int kind;                      // 0 rock, 1 gas, 2 star: the material panel's button index
  const char* nameKey;           // the button's title
  const char* handler;           // the orbit menu's handler the button calls, with the price
  glm::vec4 tint;                // the button's colour
  std::int32_t targetMass;       // the zone's target; the kind is read back from it
  std::int32_t completeStep;     // mass per 0.05 s step of complete now
  std::int32_t targetPlanet;     // the forming body the full zone turns into
  std::int32_t formingStartMass; // that forming body's starting mass
  // GP for the material on orbit k holding n bodies: perBody x n + centreBase on orbit 0, and
  // perBody x n + outerBase + perOrbit x k further out; unreadable when the orbit cannot be read.
  struct PriceRule {
    int perBody, centreBase, outerBase, perOrbit, unreadable;
  } price;

  constexpr int Price(int k, int n) const {
    return price.perBody * n + (k == 0 ? price.centreBase : price.outerBase + price.perOrbit * k);
  }
};

class KindRules {
public:
  // A body's mass and hit points never pass this (absorbing, levelling, level masses).
  static constexpr std::int32_t kMaxMass = 1000000000;
  // Absorbed material fills a body's zone up to this much and no further.
  static constexpr std::int32_t kMaxZoneMass = 10000000;
  // Absorbed material fills a system's belt up to this much; completing with GP may pass it.
  static constexpr std::int32_t kMaxBeltMass = 10000000;
  // What a body's own zone gathers before it turns into a moon or a ring, and the mass per 0.05 s step when the
  // player completes either zone for GP.
  static constexpr std::int32_t kMoonZoneTarget = 1500;
  static constexpr std::int32_t kRingZoneTarget = 1000;
  static constexpr std::int32_t kZoneCompleteStep = 25;
  // The first moon or ring needs this level; each further moon the kind's moonLevelStep more, each ring this more.
  static constexpr int kFirstFormingLevel = 2;
  static constexpr int kRingLevelStep = 3;

  // clang-format off
  // Rows 0..6 by PlanetType; the last (moons) also stands for any unknown kind. Columns: type, levels, base, step,
  // size {start, increment, cap}, GP destroyed, GP swallowed, moon level step, collapse level, level code base.
  static constexpr std::array<KindRule, 7> kinds{{
      {PlanetType::sun,           LevelRule::stepped, 10000,  10000,  {1.0f, 0.1f, 10.0f},  6,  1, 3,  0,  0},
      {PlanetType::gas,           LevelRule::stepped, 2500,   5000,   {0.8f, 0.05f, 3.5f},  3,  1, 4,  0,  0},
      {PlanetType::rock,          LevelRule::stepped, 1000,   1000,   {0.5f, 0.02f, 2.5f},  1,  1, 6,  0,  0},
      {PlanetType::formingPlanet, LevelRule::forming, 0,      0,      {},                   1,  1, 0,  0,  0},
      {PlanetType::neutron,       LevelRule::stepped, 400000, 50000,  {0.1f, 0.01f, 1.0f}, 13,  1, 0, 40, 40},
      {PlanetType::blackhole,     LevelRule::stepped, 600000, 100000, {0.2f, 0.01f, 1.0f}, 20, 20, 0, 60, 60},
      {PlanetType::subPlanet,     LevelRule::fixed,   10,     0,      {},                   1,  1, 0,  0,  0},
  }};

  // Rows 0..3 by targetPlanet; the last stands for any other target. Columns: targetPlanet, forms, becomes, size,
  // tilted, forming mass, initial mass, complete step, form name.
  static constexpr std::array<FormingRule, 5> forming{{
      { 0, true,  PlanetType::sun,  0.3f,  false, 10000, 10,   200, "Solar System"},
      { 1, true,  PlanetType::rock, 0.85f, true,  2000,  500,  50,  "Rock Planet"},
      { 2, true,  PlanetType::gas,  1.1f,  true,  5000,  1250, 150, "Gas Planet"},
      { 3, true,  PlanetType::sun,  1.5f,  false, 20000, 5000, 500, "Star"},
      {-1, false, PlanetType::sun,  0.0f,  false, 0,     10,   0,   "Solar System"},
  }};

  // Rows by kind: rock, gas, star. Columns: kind, name, handler, tint, target mass, complete-now step, targetPlanet,
  // forming start mass, price {per body, centre base, outer base, per orbit index, unreadable orbit}.
  static constexpr std::array<MaterialRule, 3> materials{{
      {0, "Rock Material", "PrepareRockMaterial", {0.45f, 0.32f, 0.22f, 0.95f},
          1000,  25,  1, 500,  {100, 200, 100,  0,   200}},
      {1, "Gas Material",  "PrepareGasMaterial",  {0.2f, 0.42f, 0.6f, 0.95f},
          2500,  100, 2, 1500, {100, 500, 250,  0,   500}},
      {2, "Star Material", "PrepareSunMaterial",  {0.75f, 0.45f, 0.1f, 0.95f},
          10000, 250, 3, 5000, {250, 750, 1000, 250, 1500}},
  }};
  // clang-format on

  // The row of a kind; moons' row for any value outside the named kinds.
  static constexpr const KindRule& Of(PlanetType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < static_cast<std::int32_t>(kinds.size() - 1) ? kinds[static_cast<size_t>(i)] : kinds.back();
  }
  // The row of a forming body's target; the last row for any other target.
  static constexpr const FormingRule& Forming(std::int32_t targetPlanet) {
    return targetPlanet >= 0 && targetPlanet < static_cast<std::int32_t>(forming.size() - 1)
               ? forming[static_cast<size_t>(targetPlanet)]
               : forming.back();
  }
  // The row of a material kind; rock for any other kind.
  static constexpr const MaterialRule& Material(int kind) {
    return kind >= 0 && kind < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(kind)] : materials[0];
  }
  // The material a zone gathers, read back from its target mass; rock for any target that is not gas or star.
  static constexpr const MaterialRule& MaterialOfTarget(std::int32_t targetMass) {
    for (const MaterialRule& m : materials)
      if (m.targetMass == targetMass) return m;
    return materials[0];
  }
  // Initial mass of a new body of a kind; subType is a forming body's targetPlanet.
  static constexpr std::int32_t InitialMass(PlanetType type, std::int32_t subType) {
    return type == PlanetType::formingPlanet ? Forming(subType).initialMass : Of(type).base;
  }
};

// The tables are indexed by the values they name.
static_assert([] {
  for (size_t i = 0; i < KindRules::kinds.size(); ++i)
    if (static_cast<size_t>(KindRules::kinds[i].type) != i) return false;
  for (size_t i = 0; i + 1 < KindRules::forming.size(); ++i)
    if (static_cast<size_t>(KindRules::forming[i].targetPlanet) != i) return false;
  for (size_t i = 0; i < KindRules::materials.size(); ++i)
    if (static_cast<size_t>(KindRules::materials[i].kind) != i) return false;
  return true;
}());

} // namespace game
