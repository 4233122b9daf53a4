// The scripts of levels 1 to 5 in the real arcade scene, one visit each (the level forced as the scene's test
// level): their starting fields, spacing, systems kept, charge buttons and fixed systems; the level and the shape
// each draw gives a placeholder; the special system of the last level; and the guidance over a player's visits,
// remembered in the preferences only once it has been shown to its end.
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "game/arcade/ArcadeLevel.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/MainMessage.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace game;
using LevelScript::EnemyLevel;

// The bodies of a system by kind, orbit by orbit: "S/GR" is a star on the centre orbit and a gas and a rock planet
// on orbit 1 (S star, G gas, R rock, F forming, N neutron star, B black hole).
std::string Shape(const SolarSystem& solar) {
  std::string out;
  for (size_t i = 0; i < solar.Orbits.size(); ++i) {
    // The slash is written before the check for a missing orbit, so later orbits keep their place:
    // a star, a missing orbit and a rock planet give "S//R".
    if (i > 0) out += '/';
    if (!solar.Orbits[i]) continue;
    for (const auto& body : solar.Orbits[i]->planetsDetail) {
      if (!body) continue;
      switch (body->GetDetail()->type) {
      case PlanetType::sun:
        out += 'S';
        break;
      case PlanetType::gas:
        out += 'G';
        break;
      case PlanetType::rock:
        out += 'R';
        break;
      case PlanetType::formingPlanet:
        out += 'F';
        break;
      case PlanetType::neutron:
        out += 'N';
        break;
      case PlanetType::blackhole:
        out += 'B';
        break;
      default:
        // A kind without a letter of its own still leaves a mark, so a pattern that spells out its
        // kinds fails on it instead of overlooking the body.
        out += '?';
      }
    }
  }
  return out;
}

// Takes the first body on orbit 0, which need not be a star: for "BS/R/G/G" it is the black hole.
// Calling at throws if the orbit or the body is missing.
PlanetSystem* Centre(const SolarSystem& solar) { return solar.Orbits.at(0)->planetsDetail.at(0).get(); }

// Whether a body's mass is that of `level` with `shift`'s factor: [0.8, 0.9] for -1, [1.1, 1.2] for 1, else
// [0.9, 1.1], rounded up.
bool HasLevelMass(const PlanetSystem& body, int level, int shift) {
  // The bounds are widened to whole numbers, with one more on top, because the mass is rounded up.
  // A base of 1000 accepts 900 to 1101 with shift 0 and 1100 to 1201 with shift 1.
  const double base = PlanetLevel::Mass(body.GetDetail()->type, level);
  const double lo = shift == -1 ? 0.8 : shift == 1 ? 1.1 : 0.9;
  const double hi = shift == -1 ? 0.9 : shift == 1 ? 1.2 : 1.1;
  const double mass = body.parameter().mass;
  return mass >= std::floor(base * lo) && mass <= std::ceil(base * hi) + 1;
}

// Loads the real arcade scene for each visit and records the texts of the main message with their
// times, so tests can compare both the levels built and the guidance shown.
class GameLevelsTest : public game::testing::SceneFixture {
protected:
  GameLevelsTest() : SceneFixture("levels") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    // A fixed seed makes the random systems and levels the same on every run, so a failure can be
    // repeated.
    engine::Random::InitState(20260301u);
  }

  // Opens the arcade with the level forced to n and runs until the level has started: the frame after its
  // start-up made the starting field. Messages are noted from the start.
  GameLevel* Visit(int n) {
    // Forgets the texts of an earlier visit, so that a test with several visits compares each one
    // alone.
    shown.clear();
    EXPECT_TRUE(engine.LoadSceneNow("GameScene"));
    // The controller is fetched again after each load, as the one from the previous visit belongs
    // to the scene that was left. Without a controller the result is null, which the callers
    // assert against.
    control = GameControl::share();
    if (!control) return nullptr;
    // The forced level is set after the load and before the frames below run, so that the level
    // which starts is the one asked for.
    control->isLevelTesting = true;
    control->testingLevel = n;
    begun = engine::Time::time();
    driver.RunUntil([&] { return control->gameLevel && control->gameLevel->NumberOfAsteroid() > 0; }, 120,
                    "the level starts with its field");
    // A message may already be showing when the level has started. Noting it here gives it a time
    // before Watch runs its first frame.
    Note();
    return control->gameLevel.get();
  }
  // Runs frames for the given seconds, noting every new text of the main message with its time since Visit.
  void Watch(float seconds) {
    // The end is measured in engine time, so the length of a watch does not depend on how fast the
    // machine runs the frames.
    const float end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      driver.Frames(1);
      Note();
    }
  }
  // A text is noted when it differs from the last one noted, so one that stays for many frames
  // gives one entry. Blank moments are skipped, and the same text returning after a blank is not
  // noted again.
  void Note() {
    const std::string& text = control->controlUI->mainMessage->label->text();
    if (!text.empty() && (shown.empty() || shown.back().first != text))
      shown.emplace_back(text, engine::Time::time() - begun);
  }
  // Leaves out the times, so that wording and order can be compared in one step.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& [text, at] : shown) out.push_back(text);
    return out;
  }
  // The key as the preference file holds it (what is only in memory is dropped first).
  static int Stored(const char* key) {
    engine::Prefs::Reload();
    // A key that was never saved reads as 0, the same as one saved with 0, so the tests look for 1
    // as the sign of guidance that was completed.
    return engine::Prefs::GetInt(key, 0);
  }
  SolarSystem* EmptySystem() { return SolarCreator::share()->CreateEmptySolarSystem(); }

  GameControl* control = nullptr;
  float begun = 0.0f;
  std::vector<std::pair<std::string, float>> shown;
};

TEST_F(GameLevelsTest, EachLevelPlaysItsRowsSpacingStartingFieldSystemsKeptAndChargeButtons) {
  for (int n = 1; n <= 5; ++n) {
    const LevelDefinition& def = LevelDefinitions::Get(n);
    SCOPED_TRACE(def.name);
    GameLevel* level = Visit(n);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->object().name(), def.name);
    EXPECT_FLOAT_EQ(level->solarMinDistance(), def.solarMinDistance);
    // Checked before more frames run, because play can change the number of asteroids.
    EXPECT_EQ(level->NumberOfAsteroid(), def.startingField.asteroids) << "the starting field, just made";

    Watch(4.0f);
    // Placeholders and filled systems count together towards the number kept. Specials are left
    // out here but are included in the radar count below.
    const int kept = static_cast<int>(level->empty.size() + level->enemy.size());
    // Casting to a reference throws when the level is not an ArcadeLevel, so a wrong type ends the
    // test here rather than giving a null pointer.
    EXPECT_EQ(kept, dynamic_cast<ArcadeLevel&>(*level).numberOfSolar);
    EXPECT_GE(kept, def.numberOfSolar.min);
    // A drawn range excludes its upper end: a minimum of 3 and a maximum of 6 would allow 3 to 5.
    // Without a draw the minimum is the one value allowed, so both bounds are equal.
    EXPECT_LE(kept, def.numberOfSolar.drawn() ? def.numberOfSolar.max - 1 : def.numberOfSolar.min);
    EXPECT_EQ(level->radar.size(), level->empty.size() + level->enemy.size() + level->special.size())
        << "a radar pointer for every other system";

    GameUIControl* display = control->controlUI.get();
    // The object that holds the two buttons is shown as soon as the level offers either of them,
    // and each button is then checked separately.
    EXPECT_EQ(display->OtherControlButtons->activeSelf(), def.pullButton || def.pushButton);
    EXPECT_EQ(display->pullButton->object().activeSelf(), def.pullButton);
    EXPECT_EQ(display->pushButton->object().activeSelf(), def.pushButton);
    if (def.pullButton) {
      EXPECT_FLOAT_EQ(display->pullButton->chargeTime, 3.0f);
    }
    if (def.pushButton) {
      EXPECT_FLOAT_EQ(display->pushButton->chargeTime, 5.0f);
    }
  }
  // A forced level beyond the six plays the last one.
  ASSERT_NE(Visit(7), nullptr);
  EXPECT_EQ(control->gameLevel->object().name(), "GameLevel005");
}

TEST_F(GameLevelsTest, FixedSystemsAreBuiltAndPlacedAroundTheOrigin) {
  // One expected system. Zero switches off the check of level, centre size or belt, which is how
  // the last level's varying special is described with little more than its distance.
  struct Fixed {
    bool special;
    // The position in the special or the enemy list, so the order in which a level adds its fixed
    // systems matters to this table.
    size_t index;
    float radiusMin, radiusMax; // from the world origin
    const char* shape;          // regular expression over Shape()
    int level, shift;           // of every main body; level 0: not checked
    float centreMin, centreMax; // size of the centre star
    float belt;                 // radius of its scenery belt; 0: none
  };
  struct Case {
    int level;
    std::vector<Fixed> systems;
  };
  // Equal radius bounds mean a fixed distance, while 30 to 39 means a drawn one. Level 2 has two
  // systems: a stronger lone star 15 out and a belted system 25 out.
  const Case cases[] = {
      {1, {{false, 0, 20, 20, "S(/[GR])?", 2, 0, 0.9f, 1.5f, 4.0f}}},
      {2, {{false, 0, 15, 15, "S", 3, 1, 1.1f, 1.5f, 0.0f}, {false, 1, 25, 25, "S(/[GR])?", 2, 0, 0.9f, 1.5f, 4.0f}}},
      {3, {{false, 0, 20, 20, "S(/[GR])?", 3, 0, 0.9f, 1.5f, 4.0f}}},
      {4, {{true, 0, 40, 40, "S(/[GR]){1,3}", 8, 0, 7.0f, 8.0f, 12.0f}}},
      {5, {{true, 0, 30, 39, ".+", 0, 0, 0.0f, 0.0f, 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameLevel* level = Visit(c.level);
    ASSERT_NE(level, nullptr);
    for (const Fixed& f : c.systems) {
      const auto& list = f.special ? level->special : level->enemy;
      // Guards the index below: a missing system stops the test instead of reading past the end of
      // the list.
      ASSERT_GT(list.size(), f.index);
      SolarSystem* solar = list[f.index].get();
      ASSERT_NE(solar, nullptr);
      // The distance is taken from the world origin, not from the player, since these systems are
      // placed around the origin.
      const float r = glm::length(solar->transform().position());
      EXPECT_GE(r, f.radiusMin - 1e-3f);
      EXPECT_LE(r, f.radiusMax + 1e-3f);
      EXPECT_NEAR(r, std::round(r), 1e-3f) << "a whole number of units out";
      const std::string shape = Shape(*solar);
      // The pattern has to match the whole text, so "S" refuses "S/G", while "S(/[GR])?" accepts a
      // star alone or with one planet.
      EXPECT_TRUE(std::regex_match(shape, std::regex(f.shape))) << shape;
      if (f.level > 0) {
        for (const auto& orbit : solar->Orbits)
          for (const auto& body : orbit->planetsDetail)
            EXPECT_TRUE(HasLevelMass(*body, f.level, f.shift)) << shape << " mass " << body->parameter().mass;
      }
      if (f.centreMax > 0.0f) {
        EXPECT_GE(Centre(*solar)->GetDetail()->size, f.centreMin);
        EXPECT_LE(Centre(*solar)->GetDetail()->size, f.centreMax);
      }
      if (f.belt > 0.0f) {
        ASSERT_EQ(solar->asteroids.size(), 1u);
        EXPECT_FLOAT_EQ(solar->asteroids[0]->radius, f.belt);
      }
    }
    // Placeholders are filled only from the next passes on: at the start the filled systems are the fixed ones.
    size_t specials = 0;
    for (const Fixed& f : c.systems) specials += f.special ? 1 : 0;
    EXPECT_EQ(level->special.size(), specials);
    // Whatever is not special must be in the enemy list and nothing more may be there: two for
    // level 2, none for level 4, whose one fixed system is special.
    EXPECT_EQ(level->enemy.size(), c.systems.size() - specials);
  }
}

TEST_F(GameLevelsTest, ThePlaceholderLevelFollowsTheDrawAndThePlayersBestBody) {
  // What a draw must give when the player's best body is of level 6: the lowest and highest level
  // seen, and every shift that may appear with them.
  struct Row {
    int draw;
    int levelMin, levelMax; // with M = 6
    std::set<int> shifts;
  };
  struct Case {
    int level;
    std::vector<Row> rows;
  };
  // Where a level lists draw 9, it expects the same as the smaller draw in the row before it, so a
  // high draw is tested as well as the low ones.
  const Case cases[] = {
      {1, {{0, 1, 1, {-1}}, {1, 1, 1, {-1}}, {2, 6, 6, {0}}, {3, 1, 5, {1}}, {4, 1, 5, {1}}}},
      {2, {{0, 1, 1, {-1}}, {1, 1, 1, {-1}}, {2, 6, 6, {0}}, {3, 1, 5, {1}}, {4, 1, 5, {1}}, {5, 1, 5, {1}}}},
      {3, {{0, 2, 2, {0}}, {1, 1, 1, {-1}}, {2, 8, 8, {1}}, {3, 1, 5, {0}}, {9, 1, 5, {0}}}},
      // Draw 4: two levels above the player's best body, and stronger.
      {4,
       {{0, 3, 3, {0}},
        {1, 2, 2, {0}},
        {2, 1, 1, {0}},
        {3, 1, 1, {-1}},
        {4, 8, 8, {1}},
        {5, 1, 5, {0}},
        {9, 1, 5, {0}}}},
      {5,
       {{0, 1, 1, {0}},
        {1, 5, 5, {1}},
        {2, 15, 15, {1}},
        {3, 5, 19, {1}},
        {4, 6, 6, {-1}},
        {5, 6, 6, {0}},
        {6, 26, 26, {1}},
        {7, 1, 5, {-1, 0}},
        {9, 1, 5, {-1, 0}}}},
  };
  for (const Case& c : cases) {
    const std::span<const LevelRow> table = LevelDefinitions::Get(c.level).levels;
    // LevelForDraw needs just the table, the draw and the best level, so this test opens no scene
    // and makes no visit.
    const auto pick = [&](int draw, int best) { return ArcadeLevel::LevelForDraw(table, draw, best); };
    for (const Row& row : c.rows) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " draw " + std::to_string(row.draw));
      std::set<int> levels, shifts;
      // Eighty tries make it likely that both ends of a range appear. If the 15 levels from 5 to
      // 19 are equally likely, a given end is missed about 0.4 percent of the time, and the fixed
      // seed keeps the outcome the same.
      for (int i = 0; i < 80; ++i) {
        const EnemyLevel at = pick(row.draw, 6);
        levels.insert(at.level);
        shifts.insert(at.levelShift);
      }
      // The set is sorted, so its first and last entries are the lowest and highest level seen. A
      // level outside the range would move one of them and fail the check.
      EXPECT_EQ(*levels.begin(), row.levelMin);
      EXPECT_EQ(*levels.rbegin(), row.levelMax) << "both ends of the range come up";
      // Comparing whole sets demands that each expected shift appears and that no other does; {-1,
      // 0} fails if just one of the two comes up.
      EXPECT_EQ(shifts, row.shifts);
      // A player whose best body is of level 1 or less: the range int [1, M) gives level 1.
      if (row.levelMin == 1 && row.levelMax == 5) {
        EXPECT_EQ(pick(row.draw, 1).level, 1);
      }
    }
  }
}

TEST_F(GameLevelsTest, EachShapeDrawBuildsItsKindOfSystem) {
  // Every shape is built at level 4, one stronger; the max-level shapes with the player's best body at 6.
  const EnemyLevel at{4, 1};
  constexpr int kBest = 6;
  // One star with up to four orbits, each holding one gas planet or one or two rock planets, as in
  // "S/G/RR".
  const char* simpleMax = "S(/(G|RR?)){0,4}";
  // One to three stars on the centre orbit and up to three orbits with a single planet each, as in
  // "SS/R/G".
  const char* multiMax = "S{1,3}(/[GR]){0,3}";
  struct Row {
    int draw;
    std::string shape;          // regular expression over Shape()
    float centreMin, centreMax; // size of the centre body; 0: not checked
    bool levelMass;             // every body has the mass of level 4, one stronger
  };
  struct Case {
    int level;
    std::vector<Row> rows;
  };
  // Each alternative has to match the whole shape: a black hole with at most one planet, a neutron
  // star with at most two, or a star alone.
  const std::string randomFour = "B(/[GR])?|N(/[GR]){0,2}|S";
  // The patterns are wrapped in std::string because two plain character pointers or literals
  // cannot be joined with a plus sign.
  const std::string randomFive =
      "B(/[GR]){0,2}|N(/[GR]){0,3}|BB/RR/G|NS/R/R/G|BS/R/G/G|" + std::string(simpleMax) + "|" + multiMax;
  // "[GR]" is a lone planet on the centre orbit, so its size is not checked as a star's would be.
  // Rows with levelMass false draw their own levels and are held to an upper limit on mass
  // instead.
  const Case cases[] = {
      {1,
       {{0, "S", 0.8f, 1.4f, true},
        {1, "[GR]", 0, 0, true},
        {2, "[GR]", 0, 0, true},
        {3, "S/[GR]", 1.0f, 2.0f, true},
        {4, "S/[GR]", 1.0f, 2.0f, true}}},
      {2,
       {{0, "S", 0.9f, 1.8f, true},
        {1, "[GR]", 0, 0, true},
        {3, "S/[GR]", 1.0f, 2.0f, true},
        {4, "S/[GR]/[GR]/[GR]", 1.0f, 2.0f, true},
        {5, "S/[GR]/[GR]", 1.5f, 2.5f, true},
        {6, "S/[GR]/[GR]", 1.5f, 2.5f, true}}},
      {3,
       {{0, "S", 0.8f, 1.4f, true},
        {1, "[GR]", 0, 0, true},
        {2, "SS/[GR]", 1.0f, 2.5f, true},
        {3, "S/[GR]", 1.5f, 2.5f, true},
        {4, "S/[GR]/[GR]/[GR]", 1.1f, 2.2f, true},
        {7, "S/[GR]/[GR]", 1.5f, 2.7f, true}}},
      {4,
       {{0, "S", 0.6f, 1.0f, true},
        {1, "[GR]", 0, 0, true},
        {2, "SS/[GR]", 1.0f, 2.0f, true},
        {3, "SSS(/[GR]){1,3}", 0.8f, 2.5f, true},
        {4, "S/[GR]", 1.1f, 2.5f, true},
        {5, "S/[GR]/[GR]/[GR]", 1.2f, 2.8f, true},
        {6, randomFour, 0, 0, false},
        {14, "S/[GR]/[GR]", 1.5f, 2.7f, true}}},
      {5,
       {{0, "S", 0.8f, 1.2f, true},
        {1, "[GR]", 0, 0, true},
        {2, "SS/[GR]", 0.9f, 2.0f, true},
        {3, "SSS(/[GR]){1,3}", 0.9f, 2.5f, true},
        {4, "S/[GR]", 0.9f, 2.5f, true},
        {5, "S/[GR]/[GR]", 0.9f, 3.0f, true},
        {6, "S/[GR]/[GR]/[GR]", 0.9f, 3.5f, true},
        {7, simpleMax, 0, 0, false},
        {8, multiMax, 0, 0, false},
        {9, randomFive, 0, 0, false},
        {10, std::string(simpleMax) + "|" + multiMax + "|S(/[GR]){1,3}", 0, 0, false}}},
  };
  for (const Case& c : cases) {
    GameLevel* level = Visit(c.level);
    ASSERT_NE(level, nullptr);
    // A value other than zero keeps MaxLevel from computing it out of the player's bodies, so the
    // max-level shapes work with 6 whatever the player owns.
    level->maxLevel = kBest;
    for (const Row& row : c.rows) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " shape " + std::to_string(row.draw));
      // The shapes contain random choices, so each is built three times, each time into a fresh
      // empty system because building adds bodies to the one it is given.
      for (int i = 0; i < 3; ++i) {
        SolarSystem* solar = EmptySystem();
        dynamic_cast<ArcadeLevel&>(*level).BuildEnemySolar(row.draw, at, solar);
        const std::string shape = Shape(*solar);
        EXPECT_TRUE(std::regex_match(shape, std::regex(row.shape))) << shape;
        if (row.centreMax > 0.0f) {
          EXPECT_GE(Centre(*solar)->GetDetail()->size, row.centreMin);
          EXPECT_LE(Centre(*solar)->GetDetail()->size, row.centreMax);
        }
        for (const auto& orbit : solar->Orbits)
          for (const auto& body : orbit->planetsDetail) {
            if (row.levelMass) {
              EXPECT_TRUE(HasLevelMass(*body, at.level, at.levelShift)) << shape;
            }
            // Max-level recipes: a random level from 1 to M + 2, varied by [0.9, 1.1].
            if (!row.levelMass && !body->isBlackHole() && !body->isNeutronPlanet()) {
              // With the best body at 6, the limit is the mass of level 8 times 1.1, rounded up.
              // Black holes and neutron stars are exempt from it.
              EXPECT_LE(body->parameter().mass, std::ceil(PlanetLevel::Mass(body->GetDetail()->type, kBest + 2) * 1.1));
            }
          }
        // The test created this system itself and removes it again. Otherwise three systems for
        // each row would stay in the scene while the next ones are built.
        engine::Destroy(&solar->object());
      }
    }
  }
}

TEST_F(GameLevelsTest, TheLastLevelsSpecialSystemIsAtLeastOfLevelEight) {
  struct Row {
    int draw;
    const char* shape;
  };
  // Draws 1 to 10 each have a shape of their own. Draws 0 and 39 lie outside them and share a
  // pattern that allows either of the two max-level families.
  const Row rows[] = {
      {1, "[NB]/S{1,3}/RR?/G"},
      {2, "S{4,6}(/[GR]){0,2}"},
      {3, "SB?/N{2,4}/R{1,3}"},
      {4, "SN{0,2}/R{1,3}/B{1,2}"},
      {5, "SS/RR?G?"},
      {6, "BB/RR/G"},
      {7, "NS/R/R/G"},
      {8, "BS/R/G/G"},
      {9, "S(/[GR]){1,3}"},
      {10, "F/F"},
      {0, "S(/(G|RR?)){0,4}|S{1,3}(/[GR]){0,3}"},
      {39, "S(/(G|RR?)){0,4}|S{1,3}(/[GR]){0,3}"},
  };
  // The cast gives null both when the visit failed and when the level has another type, so the one
  // assertion below covers both.
  auto* level = dynamic_cast<ArcadeLevel*>(Visit(5));
  ASSERT_NE(level, nullptr);
  const FixedSystem& special = LevelDefinitions::Get(5).fixedSystems[0];
  // A best level of 3 is below the lower limit of 8, so the rows show what happens when that limit
  // decides.
  level->maxLevel = 3;
  for (const Row& row : rows) {
    SCOPED_TRACE("draw " + std::to_string(row.draw));
    // The draw is passed in rather than left to chance, so each shape can be asked for by its
    // number.
    SolarSystem* solar = level->BuildFixedSolar(special, row.draw);
    ASSERT_NE(solar, nullptr);
    const std::string shape = Shape(*solar);
    EXPECT_TRUE(std::regex_match(shape, std::regex(row.shape))) << shape;
    if (row.draw == 9) { // BigSolar(L) is a level recipe: every body has the mass of level L, varied by [0.9, 1.1]
      for (const auto& orbit : solar->Orbits)
        for (const auto& body : orbit->planetsDetail) EXPECT_TRUE(HasLevelMass(*body, 8, 0)) << "8, not M = 3";
    }
    engine::Destroy(&solar->object());
  }
  // A player stronger than 8 meets a special system of its own level.
  level->maxLevel = 12;
  SolarSystem* big = level->BuildFixedSolar(special, 9);
  ASSERT_NE(big, nullptr);
  // The greater of 8 and the player's level counts: 3 gave 8 above, and 12 gives 12 here.
  EXPECT_TRUE(HasLevelMass(*Centre(*big), 12, 0));
}

TEST_F(GameLevelsTest, LevelOneGuidanceTeachesThenAsksToGoHomeToSaveThenOnlyReminds) {
  // The texts are looked up by the same keys as in play, so the comparison holds in whichever
  // language is active.
  const std::vector<std::string> first = {uikit::Localization::Get("Absorb asteroid can increase mass"),
                                          uikit::Localization::Get("Near asteroid can attract and absorb it"),
                                          uikit::Localization::Get("Growth your planet can increase range"),
                                          uikit::Localization::Get("Direct hit on asteroid"),
                                          uikit::Localization::Get("It will damage yourself"),
                                          uikit::Localization::Get("Hit to planet will damage each other")};
  ASSERT_NE(Visit(1), nullptr);
  // Six messages four seconds apart put the last one 20 seconds after the first, so 22 seconds are
  // enough to see them all.
  Watch(22.0f);
  EXPECT_EQ(Texts(), first);
  // Each gap may be off by two frames, since a text is noticed only at the end of a frame.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i].second - shown[i - 1].second, 4.0f, 2.0f / 60);
  EXPECT_EQ(Stored("ShowInitialGameMessage1"), 1) << "saved at once";
  // The second part has its own key, which is still unset. That is why the next visit shows the
  // advice on saving and not yet the short reminder.
  EXPECT_EQ(Stored("ShowInitialGameMessage1a"), 0);

  ASSERT_NE(Visit(1), nullptr);
  // Three messages start at about 0, 4 and 8 seconds, so ten seconds take in the last one and the
  // saving of its key.
  Watch(10.0f);
  EXPECT_EQ(Texts(), (std::vector<std::string>{uikit::Localization::Get("To save game"),
                                               uikit::Localization::Get("You need back to main screen"),
                                               uikit::Localization::Get("Game Start")}));
  EXPECT_EQ(Stored("ShowInitialGameMessage1a"), 1);

  // Two visits show that the reminder stays once both keys are set, rather than the guidance
  // starting over.
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_NE(Visit(1), nullptr);
    Watch(6.0f);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Absorb more asteroids"});
  }
}

TEST_F(GameLevelsTest, LeavingDuringTheGuidanceShowsItAgainNextTime) {
  ASSERT_NE(Visit(1), nullptr);
  // The third message comes up about 8 seconds after the first, so after 9 seconds it is showing
  // and three more are still to come.
  Watch(9.0f);
  ASSERT_EQ(shown.size(), 3u) << "left while the third message shows";
  driver.Open("MainScene", 5);
  // Stored reads the preference file again, so this shows that guidance which was broken off has
  // left nothing saved.
  EXPECT_EQ(Stored("ShowInitialGameMessage1"), 0);
  ASSERT_NE(Visit(1), nullptr);
  Watch(1.0f);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().first, uikit::Localization::Get("Absorb asteroid can increase mass"))
      << "from the start again";
}

TEST_F(GameLevelsTest, LaterLevelsTeachOnceThenRemind) {
  // The texts of a level's first visit and those of the visit after it, joined by the key that
  // separates the two.
  struct Case {
    int level;
    const char* key;
    std::vector<std::string> first, later;
  };
  const Case cases[] = {
      {2,
       "ShowInitialGameMessage2",
       {uikit::Localization::Get("Near other solar can earn GP"), uikit::Localization::Get("Star near star"),
        uikit::Localization::Get("Higher mass star can absorb life"),
        uikit::Localization::Get("Destroy other planet can earn GP too")},
       {"To develop your solar system", uikit::Localization::Get("Visit more solars to earn GP")}},
      {3,
       "ShowInitialGameMessage3",
       {uikit::Localization::Get("Destroy solar center"), uikit::Localization::Get("Can destroy whole solar system"),
        uikit::Localization::Get("But destroy planet one by one"), uikit::Localization::Get("Can earn many GP")},
       {uikit::Localization::Get("The more planets in your solar system"),
        uikit::Localization::Get("The more abilities it will have")}},
      {4,
       "ShowInitialGameMessage4",
       {uikit::Localization::Get("Keep to develop your solar system"),
        uikit::Localization::Get("More different solar system you can visit"),
        uikit::Localization::Get("Wait you enter real world")},
       {uikit::Localization::Get("More orbits in your solar system"),
        uikit::Localization::Get("The more gravity range it will have")}},
      {5,
       "ShowInitialGameMessage5",
       {uikit::Localization::Get("Welcome to real world"), uikit::Localization::Get("Play attention"),
        uikit::Localization::Get("It is not easy to survive")},
       {"Keep going"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_NE(Visit(c.level), nullptr);
    // Stops one second after the last text is due: four texts start at 0, 4, 8 and 12 seconds,
    // giving 13. Each list needs at least one text, because size() - 1 is unsigned and would wrap
    // around for an empty one.
    Watch(4.0f * static_cast<float>(c.first.size() - 1) + 1.0f);
    EXPECT_EQ(Texts(), c.first);
    // The key must already be saved while the last text is still fresh, because the visit that
    // follows depends on it to show the reminder.
    EXPECT_EQ(Stored(c.key), 1);
    ASSERT_NE(Visit(c.level), nullptr);
    Watch(4.0f * static_cast<float>(c.later.size() - 1) + 1.0f);
    EXPECT_EQ(Texts(), c.later);
  }
}

} // namespace
