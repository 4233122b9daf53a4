// The arcade scene as the game opens it: the slot (or the starter system) flown by the player, the level chosen
// and started, the music, the display wired to the controller and the player, and no save but through ExitLevel.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/LifeLabel.h"
#include "game/arcade/PlayerControl.h"
#include "game/core/GameState.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/ScreenPoint.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"
#include "uikit/UIWidget.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {
using namespace game;

class GameSceneTest : public game::testing::SceneFixture {
protected:
  GameSceneTest() : SceneFixture("arcade") {}
  GameControl* Open(int frames = 40) {
    EXPECT_TRUE(engine.LoadSceneNow("GameScene"));
    engine.RunFrames(frames);
    return GameControl::share();
  }
};

TEST_F(GameSceneTest, AnEmptySlotFliesTheStarterSystemInTheFirstLevel) {
  engine::Screen::SetSize(1280, 720);
  engine::LogCapture log;
  GameControl* control = Open();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(log.Count("arcade: level 0 (starting system)"), 1) << "one line names the level and why";
  ASSERT_TRUE(control->mySolar);
  EXPECT_TRUE(control->mySolar->isInitialSolar()) << "the starter system";
  EXPECT_EQ(SolarLoader::share().get(), control->mySolar.get());
  ASSERT_TRUE(control->gameLevel);
  EXPECT_EQ(control->gameLevel->object().name(), "GameLevel000");
  EXPECT_TRUE(control->controlUI->isGameStarted);
  EXPECT_GT(control->radarRadius, 0.0f) << "the camera fixed the radar from the system's size";
  EXPECT_FLOAT_EQ(control->removeRadius, control->radarRadius + 35.0f);
  ASSERT_TRUE(control->music);
  EXPECT_EQ(control->music->clip().name, "ArcadeMusic");
  EXPECT_EQ(control->music->isPlaying(), GameState::share().IsMusicOn());
  EXPECT_FALSE(control->controlUI->lifeLabels.empty());
  EXPECT_EQ(control->controlUI->lifeLabels[0]->planet.get(), control->mySolar->mainPlanet());
  EXPECT_EQ(control->controlUI->root->manualHeight, 800);
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(control->controlUI->cover->alpha(), 0.0f) << "the cover faded out";
  EXPECT_FALSE(control->gameLevel->radar.empty()) << "pointers to the systems near by";
  EXPECT_GT(control->gameLevel->NumberOfAsteroid(), 0);
}

TEST_F(GameSceneTest, TheKeysAndAControllerFlyTheArcadeAndStartOpensTheOptionMenu) {
  GameControl* control = Open(100);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->player && control->player->solarbody);
  engine::Rigidbody* body = control->player->solarbody.get();
  engine::Input& in = engine.input();
  const auto pushX = [&](engine::KeyCode key) {
    const float before = body->velocity().x;
    in.FeedKeyDown(key);
    engine.RunFrames(2);
    in.FeedKeyUp(key);
    engine.RunFrames(1);
    return body->velocity().x - before;
  };
  EXPECT_GT(pushX(engine::KeyCode::D), 0.5f) << "D moves the system right";
  in.FeedGamepad({.connected = true, .start = true});
  engine.RunFrames(1);
  EXPECT_TRUE(control->controlUI->optionMenu->activeSelf());
  EXPECT_NEAR(pushX(engine::KeyCode::D), 0.0f, 0.2f) << "no thrust under the option menu";
  in.FeedGamepad({.connected = true});
  engine.RunFrames(1);
  in.FeedGamepad({.connected = true, .start = true});
  engine.RunFrames(1);
  EXPECT_FALSE(control->controlUI->optionMenu->activeSelf());
}

TEST_F(GameSceneTest, TheLastLevelPlaysItsOwnMusic) {
  GameState::share().SetIsMusicOn(true);
  EXPECT_TRUE(engine.LoadSceneNow("GameScene"));
  GameControl* control = GameControl::share();
  ASSERT_NE(control, nullptr);
  control->isLevelTesting = true;
  control->testingLevel = 5;
  engine.RunFrames(40);
  ASSERT_TRUE(control->music);
  EXPECT_EQ(control->music->clip().name, "FinalMusic");
  EXPECT_TRUE(control->music->isPlaying());
}

TEST_F(GameSceneTest, LeavingByTheQuitMenuSavesAndQuittingTheApplicationDoesNot) {
  GameState::share().GP = 300;
  GameState::share().SaveGPValue();
  GameControl* control = Open();
  ASSERT_NE(control, nullptr);
  const auto slot = engine::Paths::PersistentDataPath() / "Solar-00.bytes";
  EXPECT_FALSE(std::filesystem::exists(slot)) << "opening the arcade writes nothing";
  engine.ApplicationPause(true);
  engine.ApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(slot)) << "no save on pause or quit in the arcade";

  control->earnedGP = 42;
  GameUIControl* display = control->controlUI.get();
  display->OnClickOptionButton();
  display->LoadQuitMenu();
  display->object().SendMessage("BackToGameMainScene");
  EXPECT_TRUE(std::filesystem::exists(slot));
  EXPECT_EQ(GameState::share().GP, 342);
  EXPECT_EQ(engine.pendingScene(), "MainScene");
}

} // namespace

namespace {
using namespace game;

class ArcadeGuideTest : public game::testing::SceneFixture {
protected:
  ArcadeGuideTest() : SceneFixture("guide") {}
};

// A newcomer's first visit: the goal of level 0 and how GP is earned on show from the start, the radar's legend
// once the first pointers show (and never again on this install), a word for the pull and push keys in a level
// without them, and the life labels beside their bodies, not on them.
TEST_F(ArcadeGuideTest, TheFirstVisitSaysTheGoalTheGPTheRadarAndWhyPullDoesNothing) {
  engine::Screen::SetSize(1280, 720);
  ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
  engine.RunFrames(60);
  auto* guide = engine.activeScene().FindObjectOfType<ArcadeGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->goalLabel->text(), uikit::Localization::Get(ArcadeGuide::GoalKey(0)));
  EXPECT_FALSE(guide->gpLabel->text().empty());
  EXPECT_TRUE(guide->goalBacking->object().activeSelf());
  EXPECT_GE(guide->goalBacking->width(), guide->goalLabel->width()) << "the plate is under the whole line";

  GameControl* control = GameControl::share();
  ASSERT_TRUE(control && control->gameLevel);
  ASSERT_TRUE(driver.RunUntil([&] { return !control->gameLevel->radar.empty(); }, 300, "a radar pointer"));
  driver.Frames(1);
  EXPECT_EQ(guide->hintKey().rfind("The arrows", 0), 0u) << guide->hintKey();
  EXPECT_EQ(engine::Prefs::GetInt(ArcadeGuide::kLegendShownKey), 1);

  driver.Frames(60 * 9); // the legend has faded
  EXPECT_TRUE(guide->hintKey().empty());
  driver.Key(engine::KeyCode::Q);
  EXPECT_EQ(guide->hintKey().rfind("No pull yet", 0), 0u) << guide->hintKey();
  driver.Frames(60 * 4);
  driver.Key(engine::KeyCode::Alpha2);
  EXPECT_EQ(guide->hintKey().rfind("No push yet", 0), 0u) << guide->hintKey();

  // The main body's life label: right of its disc, not over it, and still on the UI's plane.
  GameUIControl* display = control->controlUI.get();
  ASSERT_FALSE(display->lifeLabels.empty());
  LifeLabel* label = display->lifeLabels[0].get();
  const float depth = label->transform().localPosition().z;
  display->ShowLifeLabel();
  driver.Frames(2);
  // Regression: placing the label beside its body once moved it off the UI's plane, out of the camera's sight.
  EXPECT_EQ(label->transform().localPosition().z, depth);
  PlanetSystem* body = control->mySolar->mainPlanet();
  ASSERT_TRUE(label && body && label->isShowing);
  engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  const glm::vec3 centre = body->transform().position();
  const float edge = main->WorldToScreenPoint(centre + glm::vec3(body->info->size * 0.5f, 0, 0)).x;
  const float labelLeft = driver.ScreenOf(label->image->object()).x - 30.0f * 720.0f / 800.0f; // half the bar
  EXPECT_GT(labelLeft, edge) << "the bar starts right of the body's disc";
}

} // namespace

namespace {
using namespace game;

class ArcadeGuidePlaceTest : public game::testing::SceneFixture {
protected:
  ArcadeGuidePlaceTest() : SceneFixture("guide-place") {}
};

// A widget's rectangle on the screen, in pixels: its centre as the player sees it and its size in UI units.
struct ScreenRect {
  glm::vec2 min, max;
  bool Overlaps(const ScreenRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};
ScreenRect RectOf(const uikit::UIWidget& w) {
  glm::vec2 centre{};
  std::string error;
  EXPECT_TRUE(uikit::ScreenPointOfObject(w.object(), centre, error)) << error;
  const float perUnit = 1.0f / uikit::UIRoot::first()->pixelSizeAdjustment();
  const glm::vec2 half = 0.5f * perUnit * glm::vec2(static_cast<float>(w.width()), static_cast<float>(w.height()));
  return {centre - half, centre + half};
}

// The goal and GP lines sit between the counters and the option buttons where they fit, and below them on a screen
// held upright: on no shape does their plate lie over a button.
TEST_F(ArcadeGuidePlaceTest, TheGoalLinesNeverLieOverTheOptionButtons) {
  struct Shape {
    int w, h;
    bool below;
  };
  for (const Shape& s : {Shape{1280, 720, false}, Shape{844, 390, false}, Shape{390, 844, true},
                         Shape{820, 1180, true}}) {
    SCOPED_TRACE(fmt::format("{}x{}", s.w, s.h));
    engine::Screen::SetSize(s.w, s.h);
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    engine.RunFrames(60);
    auto* guide = engine.activeScene().FindObjectOfType<ArcadeGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->goalBelowColumns(), s.below);
    const ScreenRect plate = RectOf(*guide->goalBacking);
    EXPECT_GE(plate.min.x, 0.0f);
    EXPECT_LE(plate.max.x, static_cast<float>(s.w));
    for (const char* button : {"UI Root/Options/OptionButton", "UI Root/Options/LifeButton"}) {
      engine::Object* b = uikit::FindObjectAtPath(engine, button);
      ASSERT_NE(b, nullptr) << button;
      EXPECT_FALSE(plate.Overlaps(RectOf(*b->GetComponent<uikit::UIWidget>()))) << button;
    }
  }
}

} // namespace
