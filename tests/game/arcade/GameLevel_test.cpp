// The level framework around a small level script of the test's own: where placeholders go (and when no place is
// found), how many systems are kept, filling, removal for distance and destruction, specials, and the end of the
// game.
#include "engine/core/Random.h"
#include "game/arcade/DisplayTemplates.h"
#include "game/arcade/GameLevel.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/LifeLabel.h"
#include "game/arcade/SolarPointer.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/ModelFixture.h"
#include "game/support/ArcadeFixture.h"
#include "game/ui/MenuKit.h"
#include "uikit/UIRoot.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>

namespace {
using namespace game;
using game::test::AddBody;
using game::test::AddRock;
using game::test::AddSun;
using game::test::MakeRecord;
using game::test::MakeSystem;

// A level that keeps `keep` systems, spaces them by minDistance and fills a placeholder with one star.
struct TestLevel : GameLevel {
  static constexpr const char* kName = "TestLevel";
  float minDistance = 0.0f;
  int keep = 0;
  int fills = 0;
  float solarMinDistance() const override { return minDistance; }
  // With keep at 0 the script ends without calling KeepNumberOfSolar, so a test that wants the
  // cycle with nothing kept makes that call itself. The co_return also makes this function a
  // coroutine.
  engine::Routine StartupSequence() override {
    if (keep > 0) KeepNumberOfSolar(keep);
    co_return;
  }
  // The orbit is created before the star because the star goes on orbit 0 and a placeholder
  // arrives with no bodies. The count in fills lets a test tell one filling from repeated ones.
  void CreateEnemySolar(SolarSystem* emptySolar) override {
    ++fills;
    emptySolar->CreateNewOrbit();
    AddSun(*emptySolar, 0);
  }
};

// Gives each test a player with a star on orbit 0 and a rock planet on orbit 1, a started arcade
// with a display, and a level that is created but not yet configured. A test calls Start before it
// uses the level.
class GameLevelTest : public game::testing::ArcadeFixture {
protected:
  // The order matters: the player's system must be complete before StartArcade receives it, and
  // the display is attached only after the controller's first frame, so that frame runs without
  // one.
  void SetUp() override {
    ArcadeFixture::SetUp();
    CreateModelScene();
    supplier->SolarPointerTemplate = DisplayTemplates::SolarPointer();
    supplier->playerRadarZone = engine::CreateObject("RadarZone");
    player = MakeSystem(2);
    centre = AddSun(*player, 0);
    outer = AddRock(*player, 1);
    player->ReconfigOrbitPlant();
    StartArcade(player);
    control->asterolds = asteroids;
    control->otherSolars = engine::CreateObject("OtherSolars");
    // A radar radius of 20 puts new placeholders 25 to 35 away and removes systems beyond 55. The
    // distances in the tests are chosen around these numbers.
    control->ConfigRadarRadius(20.0f); // removal radius 55
    engine.Frame(1.0f / 60);           // the controller starts (without a display it only counts)
    UiRig ui = CreateUiRig(800);
    display = engine::CreateObject("Display")->AddComponent<GameUIControl>();
    display->lifeLabelTemplate = DisplayTemplates::LifeLabel();
    display->lifeLabelArea = engine::CreateObject("LifeLabels", &ui.root->object().transform());
    gameover = engine::CreateObject("GameoverMenu", &ui.root->object().transform());
    gameover->SetActive(false);
    display->gameoverMenu = gameover;
    control->controlUI = display;
    level = GameLevel::Create<TestLevel>();
  }
  // Both settings are written before ConfigControl, so the script and the search for places find
  // them whenever they first read them.
  void Start(int keep, float minDistance = 5.0f) {
    level->keep = keep;
    level->minDistance = minDistance;
    level->ConfigControl(control);
  }
  // Builds a system of one orbit with a star on it. The tests pass the origin here, and the
  // position that counts is the one given afterwards to AddRealSolar or AddSpecialSolar.
  SolarSystem* Star(const glm::vec3& at) {
    SolarSystem* s = MakeSystem(1);
    AddSun(*s, 0);
    s->transform().SetPosition(at);
    return s;
  }
  // Rounds up to whole frames at sixty a second, so 2.5 seconds run 150 frames and part of a frame
  // is not lost.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(std::ceil(s * 60.0f))); }
  // Frames until the level's removal cycle has run the given step (at most a few seconds).
  bool UntilStep(int step) {
    // A frame runs before each look, so time moves on even when the step already matches. After
    // 600 frames, ten seconds of play, the answer is false, which keeps a stopped cycle from
    // hanging the test.
    for (int i = 0; i < 600; ++i) {
      engine.Frame(1.0f / 60);
      if (level->removeStep == step) return true;
    }
    return false;
  }

  SolarSystem* player = nullptr;
  PlanetSystem* centre = nullptr;
  // Stays alive when only the centre is lost, which lets the tests tell a lost centre from a
  // wholly destroyed system.
  PlanetSystem* outer = nullptr;
  GameUIControl* display = nullptr;
  engine::Object* gameover = nullptr;
  TestLevel* level = nullptr;
};

TEST_F(GameLevelTest, FindLocationGivesUpAfterExactlyTenTries) {
  Start(0, 1000.0f); // no place is ever far enough from the one system in play
  // The special lies 300 away, so every candidate around the player is far less than 1000 from it
  // and each try must fail. Specials thus count for spacing, though not for the number kept.
  level->AddSpecialSolar(Star({0, 0, 0}), {300.0f, 0.0f, 0.0f});
  engine::Random::InitState(7);
  // Starts as ones so that the zeros expected after a failed search prove that FindLocation wrote
  // them.
  glm::vec3 place(1.0f);
  EXPECT_FALSE(level->FindLocation(place));
  EXPECT_EQ(place, glm::vec3(0.0f));
  // The value drawn next shows how far the search has moved the generator. Replaying the same seed
  // with thirty draws by hand must arrive at the same value.
  const float next = engine::Random::value();
  engine::Random::InitState(7);
  // Repeats the draws of one failed try in their order: the angle, then the two distances.
  for (int attempt = 0; attempt < 10; ++attempt) {
    engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    engine::Random::Range(5.0f, 15.0f);
    engine::Random::Range(5.0f, 15.0f);
  }
  EXPECT_EQ(engine::Random::value(), next) << "ten tries of three draws each, no more, no fewer";

  level->CreateEmptySolar();
  EXPECT_TRUE(level->empty.empty()) << "no placeholder in a pass that found no place";
}

TEST_F(GameLevelTest, APlaceExactlyAtTheMinimumDistanceIsAccepted) {
  Start(0);
  // The first candidate of seed 11, drawn as FindLocation draws it.
  engine::Random::InitState(11);
  // The order of the three draws must match the search: angle, distance along x, distance along z.
  // Another order would give another candidate from the same seed.
  const float a = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float d1 = 20.0f + engine::Random::Range(5.0f, 15.0f);
  const float d2 = 20.0f + engine::Random::Range(5.0f, 15.0f);
  // The two distances differ, so the candidate lies on an ellipse rather than a circle. Both half
  // axes are 25 to 35 long, and so is the distance from the player.
  const glm::vec3 first = player->solarCenter().position() + glm::vec3(std::cos(a) * d1, 0.0f, std::sin(a) * d2);
  SolarSystem* other = Star({0, 0, 0});
  level->AddRealSolar(other, first + glm::vec3(3.0f, 0.0f, 4.0f));
  // The offset (3, 0, 4) is 5 long, but the distance is measured again because rounding may leave
  // it slightly off 5, and the check below needs exact equality.
  const float apart = glm::distance(other->solarCenter().position(), first);

  level->minDistance = apart;
  engine::Random::InitState(11);
  glm::vec3 place;
  ASSERT_TRUE(level->FindLocation(place));
  EXPECT_EQ(place, first) << "exactly the minimum distance away is allowed";

  // The next larger float is the smallest possible step past the measured distance. The first
  // candidate now fails, and a later try still finds a place, so the search succeeds with another
  // result.
  level->minDistance = std::nextafter(apart, std::numeric_limits<float>::infinity());
  engine::Random::InitState(11);
  ASSERT_TRUE(level->FindLocation(place));
  EXPECT_NE(place, first) << "a hair closer than the minimum fails the first try";
}

TEST_F(GameLevelTest, PlaceholdersAndFilledSystemsCountTowardsTheNumberKeptButSpecialsDoNot) {
  Start(3);
  // Both systems stand 10 from the origin, well inside the removal radius of 55, so distance takes
  // neither away during the three seconds.
  level->AddRealSolar(Star({0, 0, 0}), {10.0f, 0.0f, 0.0f});
  level->AddSpecialSolar(Star({0, 0, 0}), {-10.0f, 0.0f, 0.0f});
  Seconds(3.0f);
  ASSERT_EQ(level->enemy.size(), 1u);
  EXPECT_EQ(level->empty.size(), 2u) << "1 filled + 2 placeholders = 3; the special is not counted";
  for (const auto& placeholder : level->empty) {
    const float d = glm::distance(placeholder->transform().position(), player->transform().position());
    EXPECT_GE(d, 25.0f - 1e-3f); // radar radius 20 + [5, 15]
    EXPECT_LE(d, 35.0f + 1e-3f);
    EXPECT_EQ(placeholder->TotalNumberOfPlanet(), 0) << "a placeholder has no bodies";
  }
  // One filled system, one special and two placeholders make four pointers, although only three
  // systems count towards the number kept.
  EXPECT_EQ(level->radar.size(), 4u) << "every system in play has a pointer";

  level->AddRealSolar(Star({0, 0, 0}), {0.0f, 0.0f, 10.0f}); // now 2 filled + 2 placeholders
  level->empty.pop_back();                                   // one placeholder leaves the count: 3 again
  Seconds(3.0f);
  EXPECT_EQ(level->enemy.size() + level->empty.size(), 3u) << "nothing more is made while 3 are in play";
  EXPECT_EQ(level->empty.size(), 1u);
}

TEST_F(GameLevelTest, APlaceholderWithinRadarIsFilledOnceAndOneBeyondTheRemovalRadiusIsRemoved) {
  Start(1);
  Seconds(1.0f);
  ASSERT_EQ(level->empty.size(), 1u);
  // The reference turns false once the system's object is destroyed, which is how the removal is
  // observed further down.
  engine::Ref<SolarSystem> placeholder = level->empty[0];
  const size_t labels = display->lifeLabels.size();
  // A distance of 19 is just inside the radar radius of 20, so this placeholder is due to be
  // filled.
  player->transform().SetPosition(placeholder->transform().position() + glm::vec3(19.0f, 0.0f, 0.0f));
  Seconds(0.2f);
  EXPECT_EQ(level->fills, 1);
  ASSERT_EQ(level->enemy.size(), 1u);
  // Filling keeps the same system object and moves it from the empty list to the enemy list.
  EXPECT_EQ(level->enemy[0], placeholder);
  EXPECT_EQ(display->lifeLabels.size(), labels + 1) << "the filled system's one body got its life label";

  // Far behind: the filled system is removed, a new placeholder is made, and that one is removed too once the
  // player leaves it behind the removal radius.
  player->transform().SetPosition(placeholder->transform().position() + glm::vec3(200.0f, 0.0f, 0.0f));
  Seconds(2.5f);
  EXPECT_FALSE(placeholder) << "the filled system's object is destroyed";
  ASSERT_EQ(level->empty.size(), 1u);
  engine::Ref<SolarSystem> next = level->empty[0];
  // One entry means that the pointer of the removed system has gone and only the new placeholder
  // has one.
  ASSERT_EQ(level->radar.size(), 1u);
  engine::Ref<SolarPointer> pointer = level->radar[0].pointer;
  player->transform().SetPosition(player->transform().position() + glm::vec3(0.0f, 0.0f, 500.0f));
  Seconds(2.0f);
  EXPECT_FALSE(next);
  ASSERT_TRUE(pointer);
  // Its pointer went back to the pool, and the next placeholder may already have taken it again.
  EXPECT_TRUE(!pointer->object().activeSelf() || (pointer->isRunning && pointer->target));
  for (const auto& entry : level->radar) EXPECT_TRUE(entry.solar) << "no pointer is kept for a removed system";
}

TEST_F(GameLevelTest, SpecialsStayAtAnyDistanceUntilDestroyed) {
  Start(0);
  // Start(0) left this call out. Keeping zero systems means that no placeholders appear, so the
  // lists and the radar hold just what the test adds.
  level->KeepNumberOfSolar(0);
  SolarSystem* far = Star({0, 0, 0});
  level->AddSpecialSolar(far, {500.0f, 0.0f, 0.0f});
  engine::Ref<SolarSystem> special = far;
  SolarSystem* filled = Star({0, 0, 0});
  // Stands 10 from the special and equally far beyond 55, so the list it was added to is what
  // decides its fate.
  level->AddRealSolar(filled, {500.0f, 0.0f, 10.0f});
  engine::Ref<SolarSystem> enemy = filled;
  Seconds(3.0f);
  EXPECT_FALSE(enemy) << "a filled system beyond the removal radius is removed";
  ASSERT_TRUE(special) << "a special one is not";
  EXPECT_EQ(level->special.size(), 1u);
  // Switching off the body's object makes it count as destroyed, and with its only body gone the
  // whole system does too.
  special->mainPlanet()->object().SetActive(false);
  Seconds(1.5f);
  EXPECT_FALSE(special) << "removed once destroyed";
  EXPECT_TRUE(level->special.empty());
  EXPECT_TRUE(level->radar.empty());
}

TEST_F(GameLevelTest, AFilledSystemThatLosesItsCentreLosesEveryBodyAndIsThenRemoved) {
  Start(0);
  level->KeepNumberOfSolar(0);
  SolarSystem* s = MakeSystem(3);
  PlanetSystem* sun = AddSun(*s, 0);
  PlanetSystem* a = AddRock(*s, 1);
  PlanetSystem* b = AddRock(*s, 2);
  // At 10 units the system is inside the removal radius, so its removal can only come from being
  // destroyed.
  level->AddRealSolar(s, {10.0f, 0.0f, 0.0f});
  engine::Ref<SolarSystem> ref = s;
  engine::Ref<PlanetSystem> refA = a, refB = b;
  ASSERT_TRUE(UntilStep(6));
  sun->object().SetActive(false); // the centre falls just before step 7 looks
  ASSERT_TRUE(UntilStep(8));
  EXPECT_TRUE(ref) << "not removed in the cycle that finds its centre gone";
  Seconds(0.2f);
  EXPECT_TRUE(refA->isDestroy());
  EXPECT_TRUE(refB->isDestroy());
  Seconds(2.0f);
  EXPECT_FALSE(ref) << "removed once CheckDestroy finds it destroyed";
  EXPECT_TRUE(level->enemy.empty());
}

TEST_F(GameLevelTest, ASystemWithoutARadarPointerIsStillRemoved) {
  Start(0);
  level->KeepNumberOfSolar(0);
  SolarSystem* s = Star({0, 0, 0});
  level->AddRealSolar(s, {400.0f, 0.0f, 0.0f});
  engine::Ref<SolarSystem> ref = s;
  // Drops the pointer entries while the system stays in the enemy list, so removal has to work
  // without finding a matching one.
  level->radar.clear();
  Seconds(2.5f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(level->enemy.empty());
}

TEST_F(GameLevelTest, GameOverHalfASecondAfterTheCentreIsLostEvenWithOuterBodiesLeft) {
  Start(0);
  level->KeepNumberOfSolar(0);
  // Stopping at step 1 loses the centre before the cycle looks for it, and by step 3 the loss has
  // been found. The half second is timed from there.
  ASSERT_TRUE(UntilStep(1));
  centre->object().SetActive(false);
  ASSERT_TRUE(UntilStep(3));
  EXPECT_FALSE(outer->isDestroy());
  const float found = engine::Time::time();
  while (!gameover->activeSelf() && engine::Time::time() < found + 2.0f) engine.Frame(1.0f / 60);
  // The tolerance of one and a half frames allows for the delay ending between two frames. The
  // loop before it gives up after two seconds, so a missing menu fails here instead of hanging.
  EXPECT_NEAR(engine::Time::time() - found, 0.5f, 1.5f / 60);
  Seconds(3.0f);
  EXPECT_EQ(level->removeStep, 3) << "the end of the game is reported once and the cycle stops";
}

TEST_F(GameLevelTest, GameOverOneAndAHalfSecondsAfterTheWholeSystemIsFoundDestroyed) {
  Start(0);
  level->KeepNumberOfSolar(0);
  ASSERT_TRUE(UntilStep(3)); // the centre was there when step 3 looked
  centre->object().SetActive(false);
  // With both bodies gone the system as a whole is destroyed. The cycle has already passed its
  // look at the centre, so the other check finds it and the longer delay applies.
  outer->object().SetActive(false);
  ASSERT_TRUE(UntilStep(4));
  EXPECT_TRUE(player->isDestroy());
  const float found = engine::Time::time();
  while (!gameover->activeSelf() && engine::Time::time() < found + 3.0f) engine.Frame(1.0f / 60);
  EXPECT_NEAR(engine::Time::time() - found, 1.5f, 1.5f / 60);
}

TEST_F(GameLevelTest, MaxLevelIsTheStrongestBodyWithTheKindsOffsets) {
  Start(0);
  EXPECT_EQ(level->MaxLevel(), 1); // a level-1 star and a level-1 rock planet
  // Zero makes MaxLevel compute again. Without this reset the 1 found above would be returned and
  // the black hole would not be considered.
  level->maxLevel = 0;
  AddBody(*player, 1, MakeRecord<GameDefine::BlackHoleDetail>(PlanetType::blackhole, 0.5f, 800000));
  EXPECT_EQ(level->MaxLevel(), 63); // (800000 - 600000) / 100000 + 1 = 3, + 60
  AddSun(*player, 0, 1.0f, 200000);
  EXPECT_EQ(level->MaxLevel(), 63) << "computed once";
}

TEST_F(GameLevelTest, RandomPositionsLieAtTheirRadius) {
  Start(0);
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 p = GameLevel::RandomPosition(12.0f);
    EXPECT_NEAR(glm::length(p), 12.0f, 1e-4f);
    EXPECT_EQ(p.y, 0.0f);
    // Raising the player to a height of 1 shows that FindRandomPosition keeps the player's height,
    // while RandomPosition stays in the plane y = 0 around the origin.
    player->transform().SetPosition({5.0f, 1.0f, -3.0f});
    const glm::vec3 q = level->FindRandomPosition(7.0f);
    EXPECT_NEAR(glm::distance(q, glm::vec3(5.0f, 1.0f, -3.0f)), 7.0f, 1e-4f);
    EXPECT_EQ(q.y, 1.0f);
  }
}

} // namespace
