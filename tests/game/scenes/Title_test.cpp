// The boot scene and the title sequence over simulated frames.
#include "engine/audio/AudioQueue.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/TitleScene.h"
#include "game/support/SceneFixture.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
using namespace game;

class TitleTest : public game::testing::SceneFixture {
protected:
  TitleTest() : SceneFixture("title") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Random::InitState(1);
  }
  StartGameScreen* Title() { return engine.activeScene().FindObjectOfType<StartGameScreen>(); }
  void Frames(int n) { driver.Frames(n); }
};

TEST_F(TitleTest, BootOpensTheTitleWhichBuildsTheDemonstrationSystem) {
  ASSERT_TRUE(driver.Open(BootSceneName()));
  Frames(14); // Start on the first frame, then 0.2 s, then the end of that frame
  EXPECT_EQ(engine.activeScene().name(), "StartScene");
  StartGameScreen* title = Title();
  ASSERT_NE(title, nullptr);
  Frames(60);
  const float start = title->mainCam->orthographicSize();
  Frames(60 * 11);
  ASSERT_TRUE(title->starterSolar);
  SolarSystem& solar = *title->starterSolar;
  EXPECT_GE(solar.Orbits.size(), 12u);
  int bodies = 0;
  for (auto& o : solar.Orbits)
    if (o) bodies += static_cast<int>(o->planetsDetail.size());
  EXPECT_EQ(bodies, 1 + 1 + 3 + 4) << "the starter body, the star, three rock and four gas planets";
  // Regression: twelve orbits were added on top of the starter's, leaving a thirteenth, empty one outside.
  EXPECT_EQ(solar.Orbits.size(), 12u) << "orbits 0 to 11";
  ASSERT_EQ(solar.Orbits.back()->planetsDetail.size(), 1u) << "the outermost orbit holds the last gas planet";
  EXPECT_EQ(solar.Orbits.back()->planetsDetail[0]->type(), PlanetType::gas);
  // star growth (+0.15 a frame), pop-in (+0.12 a frame for 20 frames a body), belts, then the slow drift
  EXPECT_GT(title->mainCam->orthographicSize(), start + 20.0f) << "the camera zoomed out";
}

TEST_F(TitleTest, PressBeforeThePromptIsIgnoredThenAPressOpensTheEditor) {
  ASSERT_TRUE(driver.Open("StartScene"));
  StartGameScreen* title = Title();
  Frames(60); // one second: no prompt yet
  driver.Key(engine::KeyCode::Space);
  EXPECT_FALSE(title->isTouched);
  Frames(60 * 5); // the prompt shows 4.75 s after the title starts (0.95 s into the scene)
  EXPECT_TRUE(title->isWaiting);
  Frames(30); // its fade-in
  EXPECT_GT(title->screenMessage->alpha(), 0.9f);
  EXPECT_EQ(title->screenMessage->text(), "Click, tap or press any key to start") << "what a desktop and a phone have";
  driver.Key(engine::KeyCode::Space);
  EXPECT_TRUE(title->isTouched);
  const float before = title->mainCam->orthographicSize();
  Frames(30);
  EXPECT_GT(title->mainCam->orthographicSize(), before + 25.0f) << "30 frames of +60 x frame time";
  Frames(40); // the change to "MainScene" is asked for (refused while that scene does not exist)
}

TEST_F(TitleTest, MusicFollowsTheMusicSetting) {
  for (bool musicOn : {true, false}) {
    engine::AudioQueue::Drain();
    driver.Open("StartScene");
    GameState::Setup().SetIsMusicOn(musicOn);
    Frames(60 * 5);
    int plays = 0;
    for (const auto& r : engine::AudioQueue::Drain())
      if (r.kind == engine::AudioRequestKind::Play && r.clip == "TitleMusic") ++plays;
    EXPECT_EQ(plays, musicOn ? 1 : 0) << (musicOn ? "music on" : "music off: the title is silent");
  }
}

TEST_F(TitleTest, NearlySquareScreenUsesTheTallLayoutAndZoomsFaster) {
  float grown[2];
  for (int square = 0; square < 2; ++square) {
    engine::Screen::SetSize(square ? 1024 : 1280, square ? 768 : 720);
    engine::Random::InitState(7);
    driver.Open("StartScene");
    StartGameScreen* title = Title();
    Frames(2);
    EXPECT_EQ(title->isPad, square == 1);
    EXPECT_EQ(title->root->manualHeight, square ? 1000 : 800);
    Frames(60 * 6);
    grown[square] = title->mainCam->orthographicSize();
  }
  EXPECT_GT(grown[1], grown[0]) << "the same system pops in with a faster zoom on a square screen";
}

} // namespace
