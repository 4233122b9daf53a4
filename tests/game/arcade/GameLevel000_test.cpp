// The first level's script on the real builders and recipes: the starting field and its two fixed systems, the
// guidance in order and timing, the systems it fills placeholders with, the fields it keeps feeding, and the one
// completion message once the starting body has its forming mass.
#include "game/arcade/ArcadeLevel.h"
#include "game/arcade/DisplayTemplates.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/MainMessage.h"
#include "game/generation/ModelScene.h"
#include "game/generation/RandomSolar.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/support/ArcadeFixture.h"
#include "game/ui/MenuKit.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"

#include <glm/geometric.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace game;

// The fixture assembles a playable arcade around the starter system but leaves the level
// unconfigured, so each test starts its script with Begin and then lets time pass with Watch.
class GameLevel000Test : public game::testing::ArcadeFixture {
protected:
  void SetUp() override {
    ArcadeFixture::SetUp();
    CreateModelScene();
    engine::CreateObject("RandomSolar")->AddComponent<RandomSolar>();
    supplier->SolarPointerTemplate = DisplayTemplates::SolarPointer();
    supplier->playerRadarZone = engine::CreateObject("RadarZone");
    engine.Frame(1.0f / 60); // the recipes take the system builder when the scene starts
    // This has to follow the frame above, since the starter system is made with the builders that
    // start in it.
    player = SolarLoader::CreateStarterSolar();
    ASSERT_NE(player, nullptr);
    StartArcade(player);
    control->asterolds = asteroids;
    control->otherSolars = engine::CreateObject("OtherSolars");
    // Systems are removed beyond 47 = 12 + 35, so the two starting systems, 20 and 10 away, stay
    // in play.
    control->ConfigRadarRadius(12.0f);
    engine.Frame(1.0f / 60);
    UiRig ui = CreateUiRig(800);
    {
      // The block ends the batch only after the display has its label template, label area and
      // message, and before the level that uses them is created.
      engine::BuildBatch batch;
      display = engine::CreateObject("Display")->AddComponent<GameUIControl>();
      display->lifeLabelTemplate = DisplayTemplates::LifeLabel();
      display->lifeLabelArea = engine::CreateObject("LifeLabels", &ui.root->object().transform());
      text = AddLabel(ui.root->object(), "Message", "", 30, {0, 0});
      auto* message = text->object().AddComponent<MainMessage>();
      message->label = text;
      display->mainMessage = message;
    }
    control->controlUI = display;
    level = ArcadeLevel::Create(LevelDefinitions::Get(0));
  }
  // Runs frames for the given seconds, noting every new text of the main message with its time from now.
  void Watch(float seconds) {
    // The loop follows engine time, which moves only with the frames it runs, so results do not
    // depend on the speed of the machine.
    const float start = engine::Time::time();
    while (engine::Time::time() < start + seconds) {
      engine.Frame(1.0f / 60);
      // A text is noted when it differs from the last one noted, so one that stays up for many
      // frames counts once. Times count from Begin and not from this call, which puts several
      // calls in a row on one time line.
      if (!text->text().empty() && (shown.empty() || shown.back().first != text->text()))
        shown.emplace_back(text->text(), engine::Time::time() - begun);
    }
  }
  void Begin() {
    // The start time is taken before the script is configured, so a text shown at once gets a time
    // near 0.
    begun = engine::Time::time();
    level->ConfigControl(control);
  }

  SolarSystem* player = nullptr;
  GameUIControl* display = nullptr;
  uikit::UILabel* text = nullptr;
  ArcadeLevel* level = nullptr;
  float begun = 0.0f;
  std::vector<std::pair<std::string, float>> shown;
};

TEST_F(GameLevel000Test, StartsInAFieldWithASmallPlanetSystemAndAFormingOneNearBy) {
  Begin();
  EXPECT_EQ(level->object().name(), "GameLevel000");
  EXPECT_EQ(level->NumberOfAsteroid(), 100);
  // The sizes are asserted, not just expected, because the elements are read right after.
  ASSERT_EQ(level->enemy.size(), 1u);
  ASSERT_EQ(level->special.size(), 1u);
  SolarSystem* solo = level->enemy[0].get();
  SolarSystem* forming = level->special[0].get();
  EXPECT_NEAR(glm::length(solo->transform().position()), 20.0f, 1e-3f);
  EXPECT_NEAR(glm::length(forming->transform().position()), 10.0f, 1e-3f);
  EXPECT_EQ(solo->TotalNumberOfPlanet(), 1) << "a lone planet";
  ASSERT_EQ(forming->TotalNumberOfPlanet(), 2) << "a forming star and a forming rock planet";
  EXPECT_TRUE(forming->mainPlanet()->isFormingStar());
  EXPECT_EQ(level->empty.size(), 1u) << "one placeholder makes the two systems kept";
  EXPECT_EQ(level->radar.size(), 3u);
  EXPECT_EQ(display->lifeLabels.size(), 3u) << "one label per body of the two systems";
}

TEST_F(GameLevel000Test, GuidanceComesInOrderWithItsWaits) {
  Begin();
  // The waits add up to 3 + 2.5 = 5.5 seconds, so 6 seconds hold all three texts. Exactly three
  // are asserted, which also rules out a stray one.
  Watch(6.0f);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].first, uikit::Localization::Get("Hit to asteroids and growth yourself"));
  EXPECT_EQ(shown[1].first, "To protect yourself");
  EXPECT_EQ(shown[2].first, uikit::Localization::Get("Do not hit to any planets"));
  // Only the gaps are checked. Texts are sampled once a frame, so each gap may be off by two
  // frames, about 0.033 s.
  EXPECT_NEAR(shown[1].second - shown[0].second, 3.0f, 2.0f / 60);
  EXPECT_NEAR(shown[2].second - shown[1].second, 2.5f, 2.0f / 60);
  EXPECT_EQ(level->targetMass, 10000) << "the starting body's forming mass";
}

TEST_F(GameLevel000Test, PlaceholdersBecomeLevelOneStarsWithAtMostOnePlanetOrbit) {
  Begin();
  // The systems vary, so a dozen are made and checked against bounds: one orbit is the star alone,
  // two add a single planet orbit.
  for (int i = 0; i < 12; ++i) {
    SolarSystem* empty = SolarCreator::share()->CreateEmptySolarSystem();
    level->CreateEnemySolar(empty);
    ASSERT_GE(empty->Orbits.size(), 1u);
    ASSERT_LE(empty->Orbits.size(), 2u);
    EXPECT_TRUE(empty->mainPlanet()->isSun());
    EXPECT_EQ(PlanetLevel::GetLevel(*empty->mainPlanet()), 1);
  }
}

TEST_F(GameLevel000Test, NewFieldsComeWhileFewerThan200AsteroidsAreInPlay) {
  Begin();
  Watch(6.6f); // the fields start coming half a second after the guidance (5.55 s)
  const int start = level->NumberOfAsteroid();
  EXPECT_GE(start, 100 + 20) << "the starting field and at least one field of 20 to 39";
  // The limit of 30 seconds makes a level that stops sending fields fail at the assertion below
  // instead of looping forever.
  for (int second = 0; second < 30 && level->NumberOfAsteroid() < 200; ++second) Watch(1.0f);
  ASSERT_GE(level->NumberOfAsteroid(), 200) << "fields keep coming up to 200";
  // The last field can overshoot: 199 asteroids plus a field of 39 make 238. The later count is
  // therefore compared with this one and not with 200.
  const int full = level->NumberOfAsteroid();
  Watch(3.0f);
  // Debris of a body that asteroids destroyed may add a few; a field would add 20 or more.
  EXPECT_LT(level->NumberOfAsteroid(), full + 20) << "no field while 200 or more are in play";
}

TEST_F(GameLevel000Test, TheCompletionMessageComesOnceTheBodyHasItsFormingMass) {
  Begin();
  Watch(6.0f);
  // Later checks count from here, so they depend only on texts that come after the guidance.
  const size_t guidance = shown.size();
  // One short of the forming mass must show nothing, and the exact 10000 set below must be enough.
  // The mass is written straight into the body, so no asteroid has to hit it.
  level->planetDetail->parameter->mass = 9999;
  Watch(2.0f);
  EXPECT_EQ(shown.size(), guidance);
  level->planetDetail->parameter->mass = 10000;
  // Five seconds leave room for the first text, the 3 second wait and the second text.
  Watch(5.0f);
  ASSERT_EQ(shown.size(), guidance + 2);
  EXPECT_EQ(shown[guidance].first, uikit::Localization::Get("Enough mass to transform to solar system"));
  EXPECT_EQ(shown[guidance + 1].first, uikit::Localization::Get("You need go back to home screen to transform"));
  EXPECT_NEAR(shown[guidance + 1].second - shown[guidance].second, 3.0f, 2.0f / 60);
  // The mass is still above the threshold, so a script that merely compared it again would start
  // over. Its first text differs from the last one noted and would be recorded.
  level->planetDetail->parameter->mass = 12000;
  Watch(5.0f);
  EXPECT_EQ(shown.size(), guidance + 2) << "once per visit";
}

} // namespace
