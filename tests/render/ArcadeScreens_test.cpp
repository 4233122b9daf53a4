// The arcade's display as a player sees it at 16:9 in two sizes and at 4:3: the flight view with its counters,
// charge buttons and life labels, the option and quit menus, and the game-over menu after the starting body is
// destroyed. Every button lies wholly on the screen; the pictures are kept beside the test binary (render-arcade-*)
// for people to look at.
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/SceneRegistry.h"
#include "support/RenderFixture.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UIWidget.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {
using namespace game;
using rendertest::Keep;
using rendertest::Luma;
using rendertest::Mean;

class ArcadeScreensTest : public rendertest::RenderTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    dir = std::filesystem::path(::testing::TempDir()) / ("arcade-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    engine::Prefs::SetFile({});
    engine::Prefs::Reload();
    engine::Random::InitState(9);
    engine::Screen::SetSize(GetParam().x, GetParam().y);
    RegisterScenes();
  }
  void TearDown() override {
    engine.Shutdown();
    engine::Paths::SetRoot({});
  }
  engine::Image Shot() { return Draw(GetParam().x, GetParam().y, 3); }
  // Every active button under o lies on the screen.
  void ExpectButtonsOnScreen(engine::Object& o, const char* what) {
    const glm::ivec2 size = GetParam();
    int seen = 0;
    for (uikit::UIButton* b : o.GetComponentsInChildren<uikit::UIButton>()) {
      auto* w = b->object().GetComponent<uikit::UIWidget>();
      if (!w) continue;
      ++seen;
      for (const glm::vec3& corner : w->worldCorners()) {
        const glm::vec3 p = display->uiCam->WorldToScreenPoint(corner);
        EXPECT_GE(p.x, -0.5f) << what << " " << b->object().name() << " at " << size.x << "x" << size.y;
        EXPECT_LE(p.x, static_cast<float>(size.x) + 0.5f) << what << " " << b->object().name();
        EXPECT_GE(p.y, -0.5f) << what << " " << b->object().name();
        EXPECT_LE(p.y, static_cast<float>(size.y) + 0.5f) << what << " " << b->object().name();
      }
    }
    EXPECT_GT(seen, 0) << what << " shows buttons";
  }
  std::filesystem::path dir;
  GameUIControl* display = nullptr;
};

TEST_P(ArcadeScreensTest, TheDisplayFitsTheScreenOverTheFlight) {
  const glm::ivec2 size = GetParam();
  const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
  ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
  engine.RunFrames(120);
  GameControl* control = GameControl::share();
  ASSERT_NE(control, nullptr);
  display = control->controlUI.get();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->root->manualHeight, size.x * 3 == size.y * 4 ? 1000 : 800);
  display->ShowButton(true, true); // as a later level does
  display->ShowLifeLabel();
  engine.RunFrames(3);

  const engine::Image flight = Shot();
  Keep(flight, "arcade-flight-" + tag);
  ExpectButtonsOnScreen(display->root->object(), "the display");
  // The starting body glows in the middle; the cover is gone.
  EXPECT_GT(Luma(Mean(flight, size.x / 2 - 6, size.y / 2 - 6, 12, 12)), 0.2f);

  display->OnClickOptionButton();
  engine.RunFrames(2);
  Keep(Shot(), "arcade-option-" + tag);
  ExpectButtonsOnScreen(*display->optionMenu, "option menu");
  display->LoadQuitMenu();
  engine.RunFrames(2);
  Keep(Shot(), "arcade-quit-" + tag);
  ExpectButtonsOnScreen(*display->quitMenu, "quit menu");
  display->BackFromQuitMenu();
  display->BackFromOptionMenu();

  // The starting body falls: the game-over menu follows within a removal cycle and half a second.
  control->mySolar->mainPlanet()->DamageByOthers(-1);
  engine.RunFrames(150);
  ASSERT_TRUE(display->gameoverMenu->activeSelf());
  engine.RunFrames(30);
  Keep(Shot(), "arcade-gameover-" + tag);
  ExpectButtonsOnScreen(*display->gameoverMenu, "game-over menu");
  EXPECT_EQ(display->gameoverMenu->FindChild("Title")->GetComponent<uikit::UILabel>()->text(), "Planet is destroyed");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArcadeScreensTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(1024, 768)),
                         [](const auto& param) {
                           return std::to_string(param.param.x) + "x" + std::to_string(param.param.y);
                         });

} // namespace
