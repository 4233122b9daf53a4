// The editor's menus as a player sees them, drawn at 1280x720 in English and in Traditional Chinese: the main menu,
// the orbit menu with an orbit selected, the configuration panel of a star and its option panel. The pictures are
// kept beside the test binary (render-editor-*.png) for people to look at; the checks make sure each screen shows
// its own UI over the system.
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "render/support/RenderFixture.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"
#include "uikit/Localization.h"
#include "uikit/UIButton.h"
#include "uikit/UIRoot.h"
#include "uikit/UIWidget.h"

namespace {
using namespace game;
using rendertest::Keep;
using rendertest::Luma;
using rendertest::Mean;

class EditorScreensTest : public rendertest::RenderTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    data.Open("editor-screens");
    engine::Random::InitState(3);
    engine::Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    engine.Shutdown();
    data.Close();
  }
  engine::Image Shot() { return Draw(1280, 720, 3); }
  testsupport::GameDataFolder data;
  testsupport::SceneDriver driver{engine};
};

TEST_P(EditorScreensTest, MenusShowOverTheSystem) {
  const int language = GetParam();
  const std::string tag = language == 0 ? "en" : "zh-Hant";
  ASSERT_TRUE(driver.Open("MainScene"));
  GameState::share().GP = 25000;
  driver.Frames(200); // the cover has faded, the GP counter has rolled up
  auto* control = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(control, nullptr);
  // The language as the player picks it: options, language, then back on the main menu.
  control->LoadOptionMenu();
  control->LoadLanguageMenu();
  control->object().SendMessage(language == 0 ? "ChangeLanguageEng" : "ChangeLanguageTri");
  control->LoadMainMenu();

  // A home star of level 5 with a rock planet and a gas planet: the system a player has after a while.
  SolarSystem* solar = SolarLoader::share().get();
  PlanetSystem* forming = solar->mainPlanet();
  PlanetSystem* star = solar->AddSun(PlanetCreator::CreateSunDetail(0, 1.0f), 0);
  solar->DestroyPlanet(forming);
  solar->CreateNewOrbit();
  solar->CreateNewOrbit();
  solar->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(0.6f), 1)->AddNewSubPlanet(0.4f);
  solar->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1.2f), 2);
  solar->ReconfigOrbitPlant();
  star->parameter().mass = PlanetLevel::Mass(PlanetType::sun, 5);
  PlanetLevel::AdjustSettingSize(*star);
  driver.Frames(2);
  auto* zoom = control->cam->GetComponent<CamZoom>();
  zoom->ConfigSolarCam(0.0f);

  const engine::Image main = Shot();
  Keep(main, "editor-main-" + tag);
  // The left column of buttons and the GP counter are drawn.
  EXPECT_GT(Luma(Mean(main, 40, 300, 180, 160)), 0.08f);
  EXPECT_GT(Luma(Mean(main, 1100, 660, 160, 40)), 0.1f);

  control->LoadOrbitMenu();
  driver.Frames(8);
  auto* orbit = control->orbitMenu->GetComponent<OrbitMenu>();
  const glm::vec3 c = orbit->center->transform().localPosition();
  driver.TapUI({c.x + orbit->deltaSpace * 2.5f, c.y}, 8); // orbit 1
  EXPECT_EQ(orbit->lastIndex, 1);
  const engine::Image orbits = Shot();
  Keep(orbits, "editor-orbit-" + tag);
  EXPECT_GT(glm::length(Mean(orbits, 40, 300, 180, 160) - Mean(main, 40, 300, 180, 160)), 0.02f)
      << "the orbit menu replaces the main menu";

  control->LoadMainMenu();
  control->LoadPlanetMenu();
  driver.Frames(2);
  auto* edit = control->planetMenu->GetComponent<PlanetEditMenu>();
  edit->myPlanet = star;
  edit->OnClickZoomToPlanet();
  driver.Frames(30);
  const engine::Image config = Shot();
  Keep(config, "editor-star-" + tag);
  ASSERT_TRUE(edit->configMenu->object().activeInHierarchy());
  // The close-up shows the star large and bright in the middle.
  EXPECT_GT(Luma(Mean(config, 600, 330, 80, 60)), 0.4f);

  ASSERT_TRUE(driver.Tap("UI Root/PlanetMenu/ConfigMenu/BottomRight/OptionButton"));
  driver.Frames(4);
  const engine::Image option = Shot();
  Keep(option, "editor-option-" + tag);
  EXPECT_TRUE(control->planetMenu->FindChild("OptionMenu")->activeInHierarchy());
  EXPECT_GT(glm::length(Mean(option, 0, 0, 1280, 200) - Mean(config, 0, 0, 1280, 200)), 0.005f)
      << "the option panel replaces the configuration panel";
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorScreensTest, ::testing::Values(0, 1),
                         [](const auto& param) { return param.param == 0 ? "English" : "TraditionalChinese"; });

} // namespace

namespace {

// Every button of the editor's menus lies wholly on the screen, whatever its shape, and the pictures are kept.
class EditorShapesTest : public rendertest::RenderTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    data.Open("editor-shapes");
    engine::Screen::SetSize(GetParam().x, GetParam().y);
  }
  void TearDown() override {
    engine.Shutdown();
    data.Close();
  }
  // Every active button under menu, checked against the screen rectangle.
  void ExpectButtonsOnScreen(engine::Object& menu, const char* what) {
    const glm::ivec2 size = GetParam();
    int seen = 0;
    for (uikit::UIButton* b : menu.GetComponentsInChildren<uikit::UIButton>()) {
      auto* w = b->object().GetComponent<uikit::UIWidget>();
      if (!w) continue;
      ++seen;
      for (const glm::vec3& corner : w->worldCorners()) {
        const glm::vec3 p = control->uiCam->WorldToScreenPoint(corner);
        EXPECT_GE(p.x, -0.5f) << what << " " << b->object().name() << " at " << size.x << "x" << size.y;
        EXPECT_LE(p.x, static_cast<float>(size.x) + 0.5f) << what << " " << b->object().name();
        EXPECT_GE(p.y, -0.5f) << what << " " << b->object().name();
        EXPECT_LE(p.y, static_cast<float>(size.y) + 0.5f) << what << " " << b->object().name();
      }
    }
    EXPECT_GT(seen, 0) << what << " shows buttons";
  }
  testsupport::GameDataFolder data;
  testsupport::SceneDriver driver{engine};
  MainUIControl* control = nullptr;
};

TEST_P(EditorShapesTest, MenusFitTheScreen) {
  const glm::ivec2 size = GetParam();
  const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
  ASSERT_TRUE(driver.Open("MainScene"));
  driver.Frames(200);
  control = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->root->manualHeight, size.x * 3 == size.y * 4 ? 1000 : 800);
  Keep(Draw(size.x, size.y, 3), "editor-main-" + tag);
  ExpectButtonsOnScreen(*control->mainMenu, "main menu");
  control->LoadOptionMenu();
  Keep(Draw(size.x, size.y, 3), "editor-options-" + tag);
  ExpectButtonsOnScreen(*control->optionMenu, "option menu");
  control->LoadMainMenu();
  control->LoadPlanetMenu();
  driver.Frames(2);
  auto* edit = control->planetMenu->GetComponent<PlanetEditMenu>();
  edit->myPlanet = SolarLoader::share()->mainPlanet();
  edit->OnClickZoomToPlanet();
  driver.Frames(30);
  Keep(Draw(size.x, size.y, 3), "editor-planet-" + tag);
  ExpectButtonsOnScreen(*control->planetMenu, "planet menu");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EditorShapesTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1280, 800), glm::ivec2(1024, 768)),
                         [](const auto& param) {
                           return std::to_string(param.param.x) + "x" + std::to_string(param.param.y);
                         });

} // namespace
