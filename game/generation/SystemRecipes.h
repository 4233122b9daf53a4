#pragma once
// The arcade's systems of a fixed shape as data. SystemRecipe rows: the pairs of black holes, the stars beside a
// neutron star or a black hole and the monster systems of the last level, each a list of bodies orbit by orbit (some
// only on a chance), its scenery belts and the fixed mass of its centre, every body weighing a random level from 1
// to maxLevel + 2. CollapsedRecipe rows: the black-hole and neutron-star systems; BeltedStarRecipe rows: the small
// and the big star system with a belt (both level recipes); MultiStarRecipe rows: the max-level MultiSolar and the
// crowd of stars of MonsterSolar2. RandomSolar builds each kind of row with one piece of code. Plain constant data,
// no state.
//
// Draws of a SystemRecipe, in this order: the recipe's count (when it has one), then body by body its chance, its
// size and its own moons and rings, then belt by belt its chance, its radius and its speed. A body's orbit is opened
// when the first body of the list names it.
#include "game/generation/DrawRange.h"

#include <cstdint>
#include <span>

namespace game {

enum class RecipeBodyKind {
  sun,
  gas,
  rock,
  neutron,
  blackHole,
  neutronOrBlackHole, // half and half: a neutron star on int [0, 2) not 0, else a black hole
};

struct RecipeBody {
  RecipeBodyKind kind = RecipeBodyKind::sun;
  int orbit = 0;
  RealRange size{};     // drawn as the body is added; 0: the body maker chooses
  bool moons = false;   // the body may get moons of its own
  int oneIn = 0;        // added only on a chance of 1 in oneIn (a draw from int [0, oneIn) that is 0); 0: always
  int tries = 1;        // the body is tried this many times, each with its own chance
  bool counted = false; // tried as many times as the recipe's count instead
};

struct RecipeBelt {
  int oneIn = 0; // as RecipeBody's
  RealRange radius{};
  RealRange speed{};
  int amount = 0; // asteroids
};

// Which centre body gets the recipe's fixed mass once the levels are given.
enum class CentreMass {
  none,
  lone,  // the centre orbit's only body, when it is alone there
  first, // the centre orbit's first body
};

struct SystemRecipe {
  const char* name = "";
  WholeRange count{}; // drawn before anything else, for the bodies marked counted
  std::span<const RecipeBody> bodies{};
  std::span<const RecipeBelt> belts{};
  CentreMass centreMass = CentreMass::none;
  std::int32_t mass = 0;
};

// A level recipe around a collapsed centre: a black hole or a neutron star (no moons) on the centre orbit, then on
// each further orbit, half and half (int [0, 2) not 0: gas), a gas planet or a rock planet of its size range, with
// moons of their own.
struct CollapsedRecipe {
  RecipeBodyKind centre = RecipeBodyKind::blackHole;
  RealRange gas{};
  RealRange rock{};
};

// A level recipe of one star with planets and a scenery belt: a star of `size` with `orbits` orbits (SimpleSolar),
// then a belt.
struct BeltedStarRecipe {
  RealRange size{};
  WholeRange orbits{};
  float beltRadius = 0.0f;
  float beltSpeed = 0.0f;
  WholeRange beltAmount{}; // asteroids, drawn once the system is built
};

// A max-level recipe of several stars on the centre orbit: a number of stars and a number of orbits drawn first,
// each star of starSize, planets on the further orbits, and, when there are any, its belts.
struct MultiStarRecipe {
  WholeRange stars{};
  WholeRange orbits{};
  RealRange starSize{};
  std::span<const RecipeBelt> belts{};
};

namespace SystemRecipes {

using K = RecipeBodyKind;

inline constexpr RealRange kSmallRock{0.5f, 0.8f};

inline constexpr RecipeBody kTwiceBlackHoleBodies[] = {
    {.kind = K::blackHole, .orbit = 0, .tries = 2},
    {.kind = K::rock, .orbit = 1, .size = kSmallRock, .moons = true, .tries = 2},
    {.kind = K::gas, .orbit = 2, .size = {1.0f, 1.5f}, .moons = true},
};
inline constexpr RecipeBody kTwiceSolarBlackHoleBodies[] = {
    {.kind = K::blackHole, .orbit = 0},
    {.kind = K::sun, .orbit = 0, .size = {0.8f, 4.0f}},
    {.kind = K::rock, .orbit = 1, .size = kSmallRock, .moons = true},
    {.kind = K::gas, .orbit = 2, .size = {1.0f, 1.2f}, .moons = true},
    {.kind = K::gas, .orbit = 3, .size = {1.0f, 1.2f}, .moons = true},
};
inline constexpr RecipeBelt kTwiceSolarBlackHoleBelts[] = {
    {.oneIn = 5, .radius = {15.0f, 20.0f}, .speed = {1.5f, 3.0f}, .amount = 30}};
inline constexpr RecipeBody kTwiceSolarNeutronBodies[] = {
    {.kind = K::neutron, .orbit = 0},
    {.kind = K::sun, .orbit = 0, .size = {0.8f, 4.0f}},
    {.kind = K::rock, .orbit = 1, .size = kSmallRock, .moons = true},
    {.kind = K::rock, .orbit = 2, .size = kSmallRock, .moons = true},
    {.kind = K::gas, .orbit = 3, .size = {1.0f, 1.2f}, .moons = true},
};
inline constexpr RecipeBelt kTwiceSolarNeutronBelts[] = {
    {.oneIn = 4, .radius = {15.0f, 20.0f}, .speed = {1.0f, 2.0f}, .amount = 30}};
// A neutron star or a black hole at the centre, one to three large stars around it.
inline constexpr RecipeBody kMonster1Bodies[] = {
    {.kind = K::neutronOrBlackHole, .orbit = 0},
    {.kind = K::sun, .orbit = 1, .size = {2.0f, 4.0f}, .moons = true},
    {.kind = K::sun, .orbit = 1, .size = {2.0f, 4.0f}, .moons = true, .oneIn = 3, .tries = 2},
    {.kind = K::rock, .orbit = 2, .size = kSmallRock, .moons = true},
    {.kind = K::rock, .orbit = 2, .size = kSmallRock, .moons = true, .oneIn = 3},
    {.kind = K::gas, .orbit = 3, .size = {1.0f, 1.2f}, .moons = true},
};
// A small star (now and then beside a black hole) circled by two to four neutron stars.
inline constexpr RecipeBody kMonster3Bodies[] = {
    {.kind = K::sun, .orbit = 0, .size = {0.5f, 1.0f}},
    {.kind = K::blackHole, .orbit = 0, .oneIn = 5},
    {.kind = K::neutron, .orbit = 1, .counted = true},
    {.kind = K::rock, .orbit = 2, .moons = true},
    {.kind = K::rock, .orbit = 2, .moons = true, .oneIn = 2, .tries = 2},
};
// A small star (now and then with neutron stars) with one or two black holes on the outer orbit.
inline constexpr RecipeBody kMonster4Bodies[] = {
    {.kind = K::sun, .orbit = 0, .size = {0.5f, 1.0f}},
    {.kind = K::neutron, .orbit = 0, .oneIn = 5, .tries = 2},
    {.kind = K::rock, .orbit = 1, .moons = true},
    {.kind = K::rock, .orbit = 1, .moons = true, .oneIn = 2, .tries = 2},
    {.kind = K::blackHole, .orbit = 2, .counted = true},
};
// A giant star and a large companion with two wide belts.
inline constexpr RecipeBody kMonster5Bodies[] = {
    {.kind = K::sun, .orbit = 0, .size = {6.0f, 8.0f}, .moons = true},
    {.kind = K::sun, .orbit = 0, .size = {2.0f, 3.0f}},
    {.kind = K::rock, .orbit = 1, .moons = true},
    {.kind = K::rock, .orbit = 1, .moons = true, .oneIn = 2},
    {.kind = K::gas, .orbit = 1, .moons = true, .oneIn = 2},
};
inline constexpr RecipeBelt kMonster5Belts[] = {
    {.radius = {20.0f}, .speed = {1.0f, 4.0f}, .amount = 100},
    {.radius = {30.0f}, .speed = {1.0f, 4.0f}, .amount = 100},
};

// A lone centre star of a monster system weighs this; the giant star of MonsterSolar5 that.
inline constexpr std::int32_t kMonsterCentreMass = 1000000;
inline constexpr std::int32_t kGiantStarMass = 500000;

inline constexpr CollapsedRecipe kBlackHoleSystem{.centre = K::blackHole, .gas = {0.8f, 1.2f}, .rock = {0.5f, 0.9f}};
inline constexpr CollapsedRecipe kNeutronSystem{.centre = K::neutron, .gas = {0.6f, 1.0f}, .rock = {0.4f, 0.6f}};

// The small star system of the early levels and the big one of the fifth.
inline constexpr BeltedStarRecipe kInitialSolar{
    .size = {0.9f, 1.5f}, .orbits = {1, 3}, .beltRadius = 4.0f, .beltSpeed = 1.0f, .beltAmount = {25, 35}};
inline constexpr BeltedStarRecipe kBigSolar{
    .size = {7.0f, 8.0f}, .orbits = {2, 5}, .beltRadius = 12.0f, .beltSpeed = 1.0f, .beltAmount = {100}};

inline constexpr RecipeBelt kMultiSolarBelts[] = {
    {.oneIn = 5, .radius = {15.0f, 20.0f}, .speed = {0.5f, 1.5f}, .amount = 30}};
inline constexpr MultiStarRecipe kMultiSolar{
    .stars = {1, 4}, .orbits = {1, 5}, .starSize = {1.0f, 3.0f}, .belts = kMultiSolarBelts};
// Four to six stars at the centre.
inline constexpr MultiStarRecipe kMonsterSolar2{.stars = {4, 7}, .orbits = {1, 4}, .starSize = {1.0f, 3.0f}};

inline constexpr SystemRecipe kTwiceBlackHole{.name = "TwiceBlackHole", .bodies = kTwiceBlackHoleBodies};
inline constexpr SystemRecipe kTwiceSolarBlackHole{
    .name = "TwiceSolarBlackHole", .bodies = kTwiceSolarBlackHoleBodies, .belts = kTwiceSolarBlackHoleBelts};
inline constexpr SystemRecipe kTwiceSolarNeutron{
    .name = "TwiceSolarNeutron", .bodies = kTwiceSolarNeutronBodies, .belts = kTwiceSolarNeutronBelts};
inline constexpr SystemRecipe kMonsterSolar1{.name = "MonsterSolar1", .bodies = kMonster1Bodies};
inline constexpr SystemRecipe kMonsterSolar3{.name = "MonsterSolar3",
                                             .count = {2, 5},
                                             .bodies = kMonster3Bodies,
                                             .centreMass = CentreMass::lone,
                                             .mass = kMonsterCentreMass};
inline constexpr SystemRecipe kMonsterSolar4{.name = "MonsterSolar4",
                                             .count = {1, 3},
                                             .bodies = kMonster4Bodies,
                                             .centreMass = CentreMass::lone,
                                             .mass = kMonsterCentreMass};
inline constexpr SystemRecipe kMonsterSolar5{.name = "MonsterSolar5",
                                             .bodies = kMonster5Bodies,
                                             .belts = kMonster5Belts,
                                             .centreMass = CentreMass::first,
                                             .mass = kGiantStarMass};

} // namespace SystemRecipes
} // namespace game
