#pragma once
// The six arcade levels as data: for each, the starting asteroid field and the fields it keeps feeding, the spacing
// of systems, how many systems stay around the player, the charge buttons, the fixed systems it places at the
// start, the tables a placeholder's level and recipe are drawn from, and the guidance the player reads. ArcadeLevel
// plays any row of this table; nothing about a single level lives anywhere else. Plain constant data, no state.
//
// Draws: a table of rows is chosen by one draw from int [0, total of its rows' draws), each row taking that many
// consecutive values in order; a table of one row is taken without a draw. A range of reals is drawn from [min, max]
// only when max is above min (else min is used as it is); a range of whole numbers from int [min, max) only when max
// is above min. Every draw goes through engine::Random in the order ArcadeLevel describes.
#include "game/arcade/LevelScript.h"
#include "game/generation/DrawRange.h"

#include <array>
#include <span>

namespace game {

// The recipe of RandomSolar a table row builds with. Level recipes take the row's level and shift; max-level recipes
// give every body a level from 1 to the row's level + 2.
enum class Recipe {
  soloPlanet,      // SoloPlanet(level, shift, size)
  soloSolar,       // SoloSolar(level, shift, size)
  simpleSolar,     // SimpleSolar(level, shift, size, orbits)
  multiSolar,      // MultiSolar(level, shift, size, orbits, stars)
  blackHoleSystem, // BlackHoleSystem(level, shift, orbits)
  neutronSystem,   // NeutronSystem(level, shift, orbits)
  initialSolar,    // InitialSolar(level)
  bigSolar,        // BigSolar(level)
  formingSolor,    // FormingSolor()
  maxSimpleSolar,  // the max-level SimpleSolar(level)
  maxMultiSolar,   // the max-level MultiSolar(level)
  twiceBlackHole,
  twiceSolarNeutron,
  twiceSolarBlackHole,
  monsterSolar1,
  monsterSolar2,
  monsterSolar3,
  monsterSolar4,
  monsterSolar5,
  table, // one more draw from the row's `then` table, at the same level
};

// Where a row's level comes from.
enum class LevelFrom {
  drawn, // the level the placeholder's level table gave (or the fixed system's own)
  best,  // the player's strongest body, M (GameLevel::MaxLevel), with no shift
};

// One row of a recipe table: the recipe and what it is built with. The centre's size is drawn before the orbits.
struct SystemRow {
  int draws = 1; // consecutive draw values the row takes
  Recipe recipe = Recipe::soloSolar;
  RealRange size{};    // the centre's size, for the recipes that take one (0: the recipe chooses)
  WholeRange orbits{}; // the orbits, for the recipes that take them
  int stars = 0;       // MultiSolar: stars on the centre orbit
  LevelFrom level = LevelFrom::drawn;
  std::span<const SystemRow> then{}; // Recipe::table
};

// How a row of a level table makes the level and shift of a recipe, with M the player's strongest body.
enum class LevelPick {
  fixed,       // `level`
  aboveBest,   // M + `level`
  belowBest,   // a draw from int [`level`, M) (M of `level` or less gives `level`)
  between,     // a draw from `range`
  atLeastBest, // M, raised to `level`
};

struct LevelRow {
  int draws = 1;
  LevelPick rule = LevelPick::fixed;
  int level = 1;
  WholeRange range{}; // LevelPick::between
  int shift = 0;      // -1 weaker, 1 stronger, 0 as the level is
  // One more draw after the level, from int [0, 2): 1 gives shift -1, 0 shift 0 (`shift` is then not used).
  bool drawnShift = false;
};

// A system the level places when it starts, at a whole number of units from the world origin.
struct FixedSystem {
  bool special = false; // kept whatever the distance; else a filled system
  LevelRow level{};
  std::span<const SystemRow> recipe{};
  WholeRange radius{}; // drawn after the system is built
};

// One message of the guidance; a wait of 0 shows it and goes on at once (the last of a stage).
struct GuidanceMessage {
  const char* text = ""; // localisation key
  float wait = 0.0f;     // seconds
};

// One stage of the guidance: shown while its preference key is not yet set, then the key is set (and saved) once
// its last message shows. A stage without a key is shown on every visit that reaches it.
struct GuidanceStage {
  const char* key = nullptr;
  std::span<const GuidanceMessage> messages{};
};

struct LevelDefinition {
  const char* name = ""; // the level's scene object, e.g. "GameLevel000"
  float solarMinDistance = 0.0f;
  WholeRange numberOfSolar{}; // systems kept around the player (placeholders and filled), drawn after the fixed ones
  bool pullButton = false;    // the charge buttons the player gets (none shown when neither)
  bool pushButton = false;
  LevelScript::StartingFieldRule startingField{};
  LevelScript::FieldRule field{};
  std::span<const FixedSystem> fixedSystems{};
  // A placeholder: a level from `levels`, then a recipe from `shapes`.
  std::span<const LevelRow> levels{};
  std::span<const SystemRow> shapes{};
  // The first stage whose key is not set is shown.
  std::span<const GuidanceStage> guidance{};
  // When not empty, once per visit when the player's forming body reaches its forming mass.
  std::span<const GuidanceMessage> formedMessages{};
};

// The sum of the draws of a table's rows: the draw is made from int [0, this).
template <typename Row> constexpr int TotalDraws(std::span<const Row> rows) {
  int total = 0;
  for (const Row& row : rows) total += row.draws;
  return total;
}

// The row that draw value v falls on (the last row for a value past the table).
template <typename Row> constexpr const Row& RowForDraw(std::span<const Row> rows, int v) {
  for (const Row& row : rows) {
    if (v < row.draws) return row;
    v -= row.draws;
  }
  return rows.back();
}

namespace LevelDefinitions {

using R = Recipe;

// --- recipe tables ---

// Level 0: a lone star of [0.8, 1.2] on one orbit four times in five, else a star of [1, 2] with one planet orbit.
inline constexpr SystemRow kShapes0[] = {
    {.draws = 1, .recipe = R::simpleSolar, .size = {1.0f, 2.0f}, .orbits = {2}},
    {.draws = 4, .recipe = R::simpleSolar, .size = {0.8f, 1.2f}, .orbits = {1}},
};
inline constexpr SystemRow kShapes1[] = {
    {.draws = 1, .recipe = R::soloSolar, .size = {0.8f, 1.4f}},
    {.draws = 2, .recipe = R::soloPlanet},
    {.draws = 2, .recipe = R::simpleSolar, .size = {1.0f, 2.0f}, .orbits = {2}},
};
inline constexpr SystemRow kShapes2[] = {
    {.draws = 1, .recipe = R::soloSolar, .size = {0.9f, 1.8f}},
    {.draws = 2, .recipe = R::soloPlanet},
    {.draws = 1, .recipe = R::simpleSolar, .size = {1.0f, 2.0f}, .orbits = {2}},
    {.draws = 1, .recipe = R::simpleSolar, .size = {1.0f, 2.0f}, .orbits = {4}},
    {.draws = 2, .recipe = R::simpleSolar, .size = {1.5f, 2.5f}, .orbits = {3}},
};
inline constexpr SystemRow kShapes3[] = {
    {.draws = 1, .recipe = R::soloSolar, .size = {0.8f, 1.4f}},
    {.draws = 1, .recipe = R::soloPlanet},
    {.draws = 1, .recipe = R::multiSolar, .size = {1.0f, 2.5f}, .orbits = {2}, .stars = 2},
    {.draws = 1, .recipe = R::simpleSolar, .size = {1.5f, 2.5f}, .orbits = {2}},
    {.draws = 1, .recipe = R::simpleSolar, .size = {1.1f, 2.2f}, .orbits = {4}},
    {.draws = 3, .recipe = R::simpleSolar, .size = {1.5f, 2.7f}, .orbits = {3}},
};
// Level 4's rare systems: a black hole or a neutron star now and then, else a large lone star.
inline constexpr SystemRow kRare4[] = {
    {.draws = 1, .recipe = R::blackHoleSystem, .orbits = {1, 3}},
    {.draws = 1, .recipe = R::neutronSystem, .orbits = {1, 4}},
    {.draws = 8, .recipe = R::soloSolar, .size = {2.0f, 3.0f}},
};
inline constexpr SystemRow kShapes4[] = {
    {.draws = 1, .recipe = R::soloSolar, .size = {0.6f, 1.0f}},
    {.draws = 1, .recipe = R::soloPlanet},
    {.draws = 1, .recipe = R::multiSolar, .size = {1.0f, 2.0f}, .orbits = {2}, .stars = 2},
    {.draws = 1, .recipe = R::multiSolar, .size = {0.8f, 2.5f}, .orbits = {2, 5}, .stars = 3},
    {.draws = 1, .recipe = R::simpleSolar, .size = {1.1f, 2.5f}, .orbits = {2}},
    {.draws = 1, .recipe = R::simpleSolar, .size = {1.2f, 2.8f}, .orbits = {4}},
    {.draws = 1, .recipe = R::table, .then = kRare4},
    {.draws = 8, .recipe = R::simpleSolar, .size = {1.5f, 2.7f}, .orbits = {3}},
};
// Half and half a max-level MultiSolar (1) or SimpleSolar (0).
inline constexpr SystemRow kMaxSimpleOrMulti[] = {
    {.draws = 1, .recipe = R::maxSimpleSolar},
    {.draws = 1, .recipe = R::maxMultiSolar},
};
// Level 5's rare systems, all of max level `level` but the first two.
inline constexpr SystemRow kRare5[] = {
    {.draws = 1, .recipe = R::blackHoleSystem, .orbits = {1, 4}},
    {.draws = 1, .recipe = R::neutronSystem, .orbits = {1, 5}},
    {.draws = 1, .recipe = R::twiceBlackHole},
    {.draws = 1, .recipe = R::twiceSolarNeutron},
    {.draws = 1, .recipe = R::twiceSolarBlackHole},
    {.draws = 15, .recipe = R::table, .then = kMaxSimpleOrMulti},
};
// Level 5's last shapes: a max-level system of M now and then, else a star of [1, 3] with 1 to 3 planet orbits.
inline constexpr SystemRow kLate5[] = {
    {.draws = 1, .recipe = R::maxSimpleSolar, .level = LevelFrom::best},
    {.draws = 1, .recipe = R::maxMultiSolar, .level = LevelFrom::best},
    {.draws = 3, .recipe = R::simpleSolar, .size = {1.0f, 3.0f}, .orbits = {2, 5}},
};
inline constexpr SystemRow kShapes5[] = {
    {.draws = 1, .recipe = R::soloSolar, .size = {0.8f, 1.2f}},
    {.draws = 1, .recipe = R::soloPlanet},
    {.draws = 1, .recipe = R::multiSolar, .size = {0.9f, 2.0f}, .orbits = {2}, .stars = 2},
    {.draws = 1, .recipe = R::multiSolar, .size = {0.9f, 2.5f}, .orbits = {2, 5}, .stars = 3},
    {.draws = 1, .recipe = R::simpleSolar, .size = {0.9f, 2.5f}, .orbits = {2}},
    {.draws = 1, .recipe = R::simpleSolar, .size = {0.9f, 3.0f}, .orbits = {3}},
    {.draws = 1, .recipe = R::simpleSolar, .size = {0.9f, 3.5f}, .orbits = {4}},
    {.draws = 1, .recipe = R::maxSimpleSolar, .level = LevelFrom::best},
    {.draws = 1, .recipe = R::maxMultiSolar, .level = LevelFrom::best},
    {.draws = 1, .recipe = R::table, .then = kRare5},
    {.draws = 5, .recipe = R::table, .then = kLate5},
};
// The special system of the last level, at its level (M raised to 8): a monster system, a pair of black holes, a
// star with a neutron star or a black hole, a big star system or the forming pair, else a large random system.
inline constexpr SystemRow kSpecial5[] = {
    {.draws = 1, .recipe = R::table, .then = kMaxSimpleOrMulti},
    {.draws = 1, .recipe = R::monsterSolar1},
    {.draws = 1, .recipe = R::monsterSolar2},
    {.draws = 1, .recipe = R::monsterSolar3},
    {.draws = 1, .recipe = R::monsterSolar4},
    {.draws = 1, .recipe = R::monsterSolar5},
    {.draws = 1, .recipe = R::twiceBlackHole},
    {.draws = 1, .recipe = R::twiceSolarNeutron},
    {.draws = 1, .recipe = R::twiceSolarBlackHole},
    {.draws = 1, .recipe = R::bigSolar},
    {.draws = 1, .recipe = R::formingSolor},
    {.draws = 29, .recipe = R::table, .then = kMaxSimpleOrMulti},
};

// The fixed systems' recipes.
inline constexpr SystemRow kSoloPlanet[] = {{.recipe = R::soloPlanet}};
inline constexpr SystemRow kFormingSolor[] = {{.recipe = R::formingSolor}};
inline constexpr SystemRow kInitialSolar[] = {{.recipe = R::initialSolar}};
inline constexpr SystemRow kStrongStar[] = {{.recipe = R::soloSolar, .size = {1.1f, 1.5f}}};
inline constexpr SystemRow kBigSolar[] = {{.recipe = R::bigSolar}};

// --- level tables, with M the player's strongest body ---

// Levels 1 and 2: a weaker level 1, the player's level, or a level below M a little stronger.
inline constexpr LevelRow kLevels1[] = {
    {.draws = 2, .level = 1, .shift = -1},
    {.draws = 1, .rule = LevelPick::aboveBest, .level = 0, .shift = 0},
    {.draws = 2, .rule = LevelPick::belowBest, .level = 1, .shift = 1},
};
inline constexpr LevelRow kLevels2[] = {
    {.draws = 2, .level = 1, .shift = -1},
    {.draws = 1, .rule = LevelPick::aboveBest, .level = 0, .shift = 0},
    {.draws = 3, .rule = LevelPick::belowBest, .level = 1, .shift = 1},
};
inline constexpr LevelRow kLevels3[] = {
    {.draws = 1, .level = 2},
    {.draws = 1, .level = 1, .shift = -1},
    {.draws = 1, .rule = LevelPick::aboveBest, .level = 2, .shift = 1},
    {.draws = 7, .rule = LevelPick::belowBest, .level = 1},
};
inline constexpr LevelRow kLevels4[] = {
    {.draws = 1, .level = 3},
    {.draws = 1, .level = 2},
    {.draws = 1, .level = 1},
    {.draws = 1, .level = 1, .shift = -1},
    {.draws = 1, .rule = LevelPick::aboveBest, .level = 2, .shift = 1},
    {.draws = 5, .rule = LevelPick::belowBest, .level = 1},
};
inline constexpr LevelRow kLevels5[] = {
    {.draws = 1, .level = 1},
    {.draws = 1, .level = 5, .shift = 1},
    {.draws = 1, .level = 15, .shift = 1},
    {.draws = 1, .rule = LevelPick::between, .range = {5, 20}, .shift = 1},
    {.draws = 1, .rule = LevelPick::aboveBest, .level = 0, .shift = -1},
    {.draws = 1, .rule = LevelPick::aboveBest, .level = 0, .shift = 0},
    {.draws = 1, .rule = LevelPick::aboveBest, .level = 20, .shift = 1},
    {.draws = 3, .rule = LevelPick::belowBest, .level = 1, .drawnShift = true},
};
// The first level's placeholders are all of level 1.
inline constexpr LevelRow kLevels0[] = {{.level = 1}};

// --- fixed systems ---

inline constexpr FixedSystem kFixed0[] = {
    {.level = {.level = 1, .shift = 1}, .recipe = kSoloPlanet, .radius = {20}},
    {.special = true, .recipe = kFormingSolor, .radius = {10}},
};
inline constexpr FixedSystem kFixed1[] = {{.level = {.level = 2}, .recipe = kInitialSolar, .radius = {20}}};
inline constexpr FixedSystem kFixed2[] = {
    {.level = {.level = 3, .shift = 1}, .recipe = kStrongStar, .radius = {15}},
    {.level = {.level = 2}, .recipe = kInitialSolar, .radius = {25}},
};
inline constexpr FixedSystem kFixed3[] = {{.level = {.level = 3}, .recipe = kInitialSolar, .radius = {20}}};
inline constexpr FixedSystem kFixed4[] = {
    {.special = true, .level = {.level = 8}, .recipe = kBigSolar, .radius = {40}}};
inline constexpr FixedSystem kFixed5[] = {
    {.special = true, .level = {.rule = LevelPick::atLeastBest, .level = 8}, .recipe = kSpecial5, .radius = {30, 40}}};

// --- guidance ---

inline constexpr GuidanceMessage kFirstSteps[] = {{.text = "Hit to asteroids and growth yourself", .wait = 3.0f},
                                                  {.text = "To protect yourself", .wait = 2.5f},
                                                  {.text = "Do not hit to any planets"}};
inline constexpr GuidanceStage kGuidance0[] = {{.messages = kFirstSteps}};
inline constexpr GuidanceMessage kFormed0[] = {{.text = "Enough mass to transform to solar system", .wait = 3.0f},
                                               {.text = "You need go back to home screen to transform"}};

inline constexpr GuidanceMessage kAbsorbing[] = {{.text = "Absorb asteroid can increase mass", .wait = 4.0f},
                                                 {.text = "Near asteroid can attract and absorb it", .wait = 4.0f},
                                                 {.text = "Growth your planet can increase range", .wait = 4.0f},
                                                 {.text = "Direct hit on asteroid", .wait = 4.0f},
                                                 {.text = "It will damage yourself", .wait = 4.0f},
                                                 {.text = "Hit to planet will damage each other"}};
// The game is saved only when the player leaves for the main screen.
inline constexpr GuidanceMessage kSaving[] = {{.text = "To save game", .wait = 4.0f},
                                              {.text = "You need back to main screen", .wait = 4.0f},
                                              {.text = "Game Start"}};
inline constexpr GuidanceMessage kReminder1[] = {{.text = "Absorb more asteroids"}};
inline constexpr GuidanceStage kGuidance1[] = {{.key = "ShowInitialGameMessage1", .messages = kAbsorbing},
                                               {.key = "ShowInitialGameMessage1a", .messages = kSaving},
                                               {.messages = kReminder1}};

inline constexpr GuidanceMessage kEarning[] = {{.text = "Near other solar can earn GP", .wait = 4.0f},
                                               {.text = "Star near star", .wait = 4.0f},
                                               {.text = "Higher mass star can absorb life", .wait = 4.0f},
                                               {.text = "Destroy other planet can earn GP too"}};
inline constexpr GuidanceMessage kReminder2[] = {{.text = "To develop your solar system", .wait = 4.0f},
                                                 {.text = "Visit more solars to earn GP"}};
inline constexpr GuidanceStage kGuidance2[] = {{.key = "ShowInitialGameMessage2", .messages = kEarning},
                                               {.messages = kReminder2}};

inline constexpr GuidanceMessage kCentres[] = {{.text = "Destroy solar center", .wait = 4.0f},
                                               {.text = "Can destroy whole solar system", .wait = 4.0f},
                                               {.text = "But destroy planet one by one", .wait = 4.0f},
                                               {.text = "Can earn many GP"}};
inline constexpr GuidanceMessage kReminder3[] = {{.text = "The more planets in your solar system", .wait = 4.0f},
                                                 {.text = "The more abilities it will have"}};
inline constexpr GuidanceStage kGuidance3[] = {{.key = "ShowInitialGameMessage3", .messages = kCentres},
                                               {.messages = kReminder3}};

inline constexpr GuidanceMessage kGrowing[] = {{.text = "Keep to develop your solar system", .wait = 4.0f},
                                               {.text = "More different solar system you can visit", .wait = 4.0f},
                                               {.text = "Wait you enter real world"}};
inline constexpr GuidanceMessage kReminder4[] = {{.text = "More orbits in your solar system", .wait = 4.0f},
                                                 {.text = "The more gravity range it will have"}};
inline constexpr GuidanceStage kGuidance4[] = {{.key = "ShowInitialGameMessage4", .messages = kGrowing},
                                               {.messages = kReminder4}};

inline constexpr GuidanceMessage kRealWorld[] = {{.text = "Welcome to real world", .wait = 4.0f},
                                                 {.text = "Play attention", .wait = 4.0f},
                                                 {.text = "It is not easy to survive"}};
inline constexpr GuidanceMessage kReminder5[] = {{.text = "Keep going"}};
inline constexpr GuidanceStage kGuidance5[] = {{.key = "ShowInitialGameMessage5", .messages = kRealWorld},
                                               {.messages = kReminder5}};

// --- the levels ---

// Fields of new asteroids: at the radar radius + beyondRadar, of int [countMin, countMax) asteroids.
inline constexpr LevelScript::FieldRule kWideFields{.beyondRadar = 15.0f,
                                                    .speedMin = 0.2f,
                                                    .speedMax = 2.5f,
                                                    .countMin = 20,
                                                    .countMax = 30,
                                                    .totalMass = 700,
                                                    .areaMin = 6.0f,
                                                    .areaMax = 9.0f};

inline constexpr std::array<LevelDefinition, 6> kLevels = {{
    // 0: the starting forming body, in a field with a small planet system and a forming system near by.
    {.name = "GameLevel000",
     .solarMinDistance = 5.0f,
     .numberOfSolar = {2},
     .startingField = {.speedMin = 0.15f, .speedMax = 0.5f, .asteroids = 100, .totalMass = 5000, .areaSize = 20.0f},
     .field = {.beyondRadar = 10.0f,
               .speedMin = 0.25f,
               .speedMax = 2.0f,
               .countMin = 20,
               .countMax = 40,
               .totalMass = 1000,
               .areaMin = 5.0f,
               .areaMax = 8.0f},
     .fixedSystems = kFixed0,
     .levels = kLevels0,
     .shapes = kShapes0,
     .guidance = kGuidance0,
     .formedMessages = kFormed0},
    // 1: one body past its forming start.
    {.name = "GameLevel001",
     .solarMinDistance = 7.0f,
     .numberOfSolar = {3},
     .startingField = {.speedMin = 0.2f, .speedMax = 0.6f, .asteroids = 100, .totalMass = 3000, .areaSize = 40.0f},
     .field = {.beyondRadar = 15.0f,
               .speedMin = 0.2f,
               .speedMax = 2.5f,
               .countMin = 10,
               .countMax = 20,
               .totalMass = 500,
               .areaMin = 6.0f,
               .areaMax = 9.0f},
     .fixedSystems = kFixed1,
     .levels = kLevels1,
     .shapes = kShapes1,
     .guidance = kGuidance1},
    // 2: two bodies.
    {.name = "GameLevel002",
     .solarMinDistance = 9.0f,
     .numberOfSolar = {3},
     .startingField = {.speedMin = 0.2f, .speedMax = 0.6f, .asteroids = 120, .totalMass = 3500, .areaSize = 45.0f},
     .field = {.beyondRadar = 15.0f,
               .speedMin = 0.2f,
               .speedMax = 2.5f,
               .countMin = 10,
               .countMax = 20,
               .totalMass = 800,
               .areaMin = 6.0f,
               .areaMax = 9.0f},
     .fixedSystems = kFixed2,
     .levels = kLevels2,
     .shapes = kShapes2,
     .guidance = kGuidance2},
    // 3: three bodies; the pull button.
    {.name = "GameLevel003",
     .solarMinDistance = 12.0f,
     .numberOfSolar = {3},
     .pullButton = true,
     .startingField = {.speedMin = 0.2f, .speedMax = 0.6f, .asteroids = 120, .totalMass = 4000, .areaSize = 42.0f},
     .field = kWideFields,
     .fixedSystems = kFixed3,
     .levels = kLevels3,
     .shapes = kShapes3,
     .guidance = kGuidance3},
    // 4: four bodies; both charge buttons.
    {.name = "GameLevel004",
     .solarMinDistance = 15.0f,
     .numberOfSolar = {3},
     .pullButton = true,
     .pushButton = true,
     .startingField = {.speedMin = 0.2f, .speedMax = 0.6f, .asteroids = 120, .totalMass = 4000, .areaSize = 45.0f},
     .field = kWideFields,
     .fixedSystems = kFixed4,
     .levels = kLevels4,
     .shapes = kShapes4,
     .guidance = kGuidance4},
    // 5: "the real world", for five bodies or more, two centre stars or a main body past the star levels.
    {.name = "GameLevel005",
     .solarMinDistance = 7.0f,
     .numberOfSolar = {3, 5},
     .pullButton = true,
     .pushButton = true,
     .startingField = {.speedMin = 0.2f, .speedMax = 0.6f, .asteroids = 100, .totalMass = 3000, .areaSize = 50.0f},
     .field = {.beyondRadar = 15.0f,
               .speedMin = 0.2f,
               .speedMax = 2.5f,
               .countMin = 20,
               .countMax = 30,
               .totalMass = 700,
               .areaMin = 10.0f,
               .areaMax = 15.0f},
     .fixedSystems = kFixed5,
     .levels = kLevels5,
     .shapes = kShapes5,
     .guidance = kGuidance5},
}};

// The definition of level n: 0 to 4 as numbered, anything else the last level.
constexpr const LevelDefinition& Get(int n) { return kLevels[n >= 0 && n < 5 ? static_cast<size_t>(n) : 5u]; }

} // namespace LevelDefinitions
} // namespace game
