#pragma once
// The twelve systems of the preset store as data, in the order the player browses them: for each, the orbits it
// has, the bodies it adds orbit by orbit, and its GP price. StoreSceneControl builds any row of this table; nothing
// about a single preset lives anywhere else. Plain constant data, no state.
//
// Bodies are added group by group in the order written, each group's bodies one after the other, and every random
// draw (a star's colour row, a moon chance, a ring's form) is made as its body is added. The bodies are then placed on
// their orbits and given their starting masses; a star of a level gets that level's mass only after that.
#include <array>
#include <span>

namespace game {

enum class PresetBody {
  star,        // a star of size 1 with a random colour row
  levelStar,   // a star of the size of `level`, weighing that level's mass
  rock,        // a rock planet of size 1
  gas,         // a gas planet of size 1
  ringOfStars, // `count` stars of size 1: each its own record four times in five, else two records alternating
};

struct PresetGroup {
  PresetBody body = PresetBody::star;
  int orbit = 0;
  int count = 1;
  // Stars: chances of one half each for a moon of size [0.2, 0.6].
  int moonChances = 0;
  int level = 0; // PresetBody::levelStar
};

struct PresetDefinition {
  const char* name = "";
  bool starter = false; // the starter system of a new slot, free, with nothing else of this row used
  int orbits = 1;
  std::span<const PresetGroup> groups{};
  int price = 0; // GP
  // The price when the ring of stars came in its alternating form (two records shared by every other star).
  int alternatingPrice = 0;
};

namespace StorePresets {

using B = PresetBody;

inline constexpr PresetGroup kSoleSolar[] = {{.body = B::star}};
inline constexpr PresetGroup kTwiceStar[] = {{.body = B::star, .count = 2, .moonChances = 1}};
inline constexpr PresetGroup kTripleStar[] = {{.body = B::star, .count = 3, .moonChances = 1}};
inline constexpr PresetGroup kCentreStar[] = {{.body = B::star, .moonChances = 1},
                                              {.body = B::star, .orbit = 1, .count = 2, .moonChances = 1}};
inline constexpr PresetGroup kThreeStar[] = {{.body = B::star, .moonChances = 1},
                                             {.body = B::star, .orbit = 1, .moonChances = 1},
                                             {.body = B::star, .orbit = 2, .moonChances = 1}};
inline constexpr PresetGroup kFourRingStar[] = {{.body = B::ringOfStars, .count = 4}};
inline constexpr PresetGroup kSixRingStar[] = {{.body = B::ringOfStars, .count = 6}};
inline constexpr PresetGroup kComplexCentreStar1[] = {{.body = B::star, .moonChances = 1},
                                                      {.body = B::rock, .orbit = 1, .count = 3}};
inline constexpr PresetGroup kComplexCentreStar2[] = {{.body = B::star, .moonChances = 1},
                                                      {.body = B::rock, .orbit = 1, .count = 3},
                                                      {.body = B::gas, .orbit = 2, .count = 3}};
inline constexpr PresetGroup kComplexCentreStar3[] = {{.body = B::levelStar, .level = 15},
                                                      {.body = B::star, .orbit = 1, .count = 2},
                                                      {.body = B::star, .orbit = 2, .count = 2}};
inline constexpr PresetGroup kComplexCentreStar4[] = {{.body = B::levelStar, .moonChances = 2, .level = 30},
                                                      {.body = B::star, .orbit = 1, .count = 2}};

inline constexpr std::array<PresetDefinition, 12> kPresets = {{
    {.name = "InitialSolar", .starter = true},
    {.name = "SoleSolar", .orbits = 1, .groups = kSoleSolar, .price = 1500},
    {.name = "TwiceStar", .orbits = 1, .groups = kTwiceStar, .price = 3000},
    {.name = "TripleStar", .orbits = 1, .groups = kTripleStar, .price = 4000},
    {.name = "CentreStar", .orbits = 2, .groups = kCentreStar, .price = 4500},
    {.name = "ThreeStar", .orbits = 3, .groups = kThreeStar, .price = 5000},
    {.name = "FourRingStar", .orbits = 1, .groups = kFourRingStar, .price = 6500, .alternatingPrice = 7000},
    {.name = "SixRingStar", .orbits = 1, .groups = kSixRingStar, .price = 8000, .alternatingPrice = 8500},
    {.name = "ComplexCentreStar1", .orbits = 2, .groups = kComplexCentreStar1, .price = 3500},
    {.name = "ComplexCentreStar2", .orbits = 3, .groups = kComplexCentreStar2, .price = 5500},
    {.name = "ComplexCentreStar3", .orbits = 3, .groups = kComplexCentreStar3, .price = 12000},
    {.name = "ComplexCentreStar4", .orbits = 2, .groups = kComplexCentreStar4, .price = 18000},
}};

// The row of the preset called name; the starter (row 0) for a name not in the table.
constexpr int Index(const char* name) {
  for (size_t i = 0; i < kPresets.size(); ++i) {
    const char* a = kPresets[i].name;
    const char* b = name;
    while (*a && *a == *b) ++a, ++b;
    if (*a == *b) return static_cast<int>(i);
  }
  return 0;
}

} // namespace StorePresets
} // namespace game
