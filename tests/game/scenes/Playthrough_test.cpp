// A player's first session in the editor, driven through the real scene's widgets the way a player touches them:
// from an empty data folder and a balance of GP, the starter body becomes the home star, a new orbit gathers rock
// material that forms a rock planet, the star levels up and forms a moon, the rock planet moves inward, the star
// gets a new look, and the player leaves. The slot read back holds exactly that system and the stored GP is the
// balance less every price paid.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/PrepareMaterialMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UIRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {
using namespace game;

class PlaythroughTest : public game::testing::SceneFixture {
protected:
  PlaythroughTest() : SceneFixture("playthrough") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(42);
  }

  void Frames(int n) { driver.Frames(n); }
  // Taps a widget of the scene by its path under "UI Root/".
  void Tap(const std::string& path) { driver.Tap("UI Root/" + path); }
  void Tap(const engine::Ref<SimpleGPButton>& b) {
    ASSERT_TRUE(b);
    driver.Tap(b->object());
  }
  // Touches a body where the system camera shows it, held for a few frames as a finger is.
  void TapBody(PlanetSystem& p) {
    HoldBodiesStill();
    Frames(1);
    driver.TapScreen(glm::vec2(zoom->solarCam->WorldToScreenPoint(p.transform().position())), 8);
  }
  void HoldBodiesStill() {
    for (const auto& orbit : solar()->Orbits)
      for (const auto& p : orbit->planetsDetail)
        if (p) p->isPause = true;
  }
  // Runs frames until cond holds (at most ten seconds of game time).
  bool RunUntil(const std::function<bool()>& cond, std::string_view what) { return driver.RunUntil(cond, 600, what); }
  // Touches the orbit target at a distance from its centre (UI units), where orbit rings are drawn.
  void TouchTarget(float distance) {
    const glm::vec3 c = orbitMenu->center->transform().localPosition();
    driver.TapUI({c.x + distance, c.y}, 8);
  }
  SolarSystem* solar() const { return SolarLoader::share().get(); }
  int gp() const { return GameState::share().GP; }
  // Opens the planet menu, selects a body by touch and looks inside it.
  void FocusBody(PlanetSystem& p) {
    if (!control->planetMenu->activeSelf()) Tap("MainMenu/Left/PlanetButton");
    TapBody(p);
    ASSERT_EQ(edit->myPlanet.get(), &p);
    Tap("PlanetMenu/SelectMenu/Bottom/LookInsideButton");
    ASSERT_TRUE(config->object().activeInHierarchy());
  }
  // Presses the completion button and waits for its routine; returns the body the panel shows afterwards.
  void Complete() {
    Tap(config->completeAbsorbButton);
    ASSERT_TRUE(RunUntil([&] { return !config->isBusy; }, "the completion ends"));
    Frames(2);
  }
  void LeavePlanetMenu() {
    Tap("PlanetMenu/ConfigMenu/BottomLeft/BackButton");
    Tap("PlanetMenu/SelectMenu/BottomLeft/BackButton");
    ASSERT_TRUE(control->mainMenu->activeSelf());
  }

  MainUIControl* control = nullptr;
  CamZoom* zoom = nullptr;
  PlanetEditMenu* edit = nullptr;
  PlanetConfigMenu* config = nullptr;
  OrbitMenu* orbitMenu = nullptr;
};

TEST_F(PlaythroughTest, FirstSessionInTheEditor) {
  constexpr int kStart = 20000;
  ASSERT_TRUE(driver.Open("MainScene"));
  GameState::share().GP = kStart; // the balance the player brings
  Frames(40);
  control = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(control, nullptr);
  zoom = control->cam->GetComponent<CamZoom>();
  edit = control->planetMenu->GetComponent<PlanetEditMenu>();
  config = edit->configMenu.get();
  orbitMenu = control->orbitMenu->GetComponent<OrbitMenu>();
  ASSERT_TRUE(zoom && edit && config && orbitMenu);
  ASSERT_TRUE(solar()->isInitialSolar());
  int paid = 0;

  // 1. The starter body (mass 10) completes its forming for a tenth of the missing mass and becomes the home star.
  PlanetSystem* starter = solar()->mainPlanet();
  FocusBody(*starter);
  EXPECT_EQ(config->completeAbsorbButton->GP_value, 999); // (10000 - 10) / 10
  Complete();
  paid += 999;
  EXPECT_EQ(gp(), kStart - paid);
  EXPECT_EQ(starter->parameter().mass, 10000);
  Complete(); // "Transform": free
  PlanetSystem* star = config->planet.get();
  ASSERT_TRUE(star && star->isSun());
  EXPECT_EQ(gp(), kStart - paid);
  LeavePlanetMenu();
  Frames(2);
  EXPECT_FALSE(solar()->isInitialSolar());

  // 2. The orbit menu: a new orbit, rock material for it, completed at once, formed into a body.
  Tap("MainMenu/Left/OrbitButton");
  Frames(8);
  TouchTarget(orbitMenu->deltaSpace * 2.5f); // the grey ring of a new orbit
  ASSERT_TRUE(orbitMenu->createOrbitButton->object().activeInHierarchy());
  EXPECT_EQ(orbitMenu->createOrbitButton->GP_value, 60); // 30 x 1 + 30
  Tap(orbitMenu->createOrbitButton);
  paid += 60;
  TouchTarget(orbitMenu->deltaSpace * 2.5f); // orbit 1
  Tap(orbitMenu->prepareMaterialButton);
  EXPECT_EQ(orbitMenu->prepareMenu->buttons[0]->GP_value, 100); // rock: 100 x 0 + 100
  Tap(orbitMenu->prepareMenu->buttons[0]);
  paid += 100;
  EXPECT_EQ(orbitMenu->completeNowButton->GP_value, 100); // 1000 / 10
  Tap(orbitMenu->completeNowButton);
  paid += 100;
  ASSERT_TRUE(RunUntil([&] { return orbitMenu->formingPlanetButton->object().activeInHierarchy(); },
                       "the material fills and the form button shows"));
  Tap(orbitMenu->formingPlanetButton);
  EXPECT_EQ(gp(), kStart - paid);
  ASSERT_EQ(solar()->GetOrbit(1)->planetsDetail.size(), 1u);
  PlanetSystem* forming = solar()->GetOrbit(1)->planetsDetail[0].get();
  ASSERT_TRUE(forming && forming->isFormingStar());
  EXPECT_EQ(forming->parameter().mass, 500);
  Tap("OrbitMenu/OrbitMainMenu/BackAnchor/BackButton");
  ASSERT_TRUE(control->mainMenu->activeSelf());

  // 3. The forming body completes (500 of a rock's 2000: 150 GP) and turns into a rock planet.
  FocusBody(*forming);
  EXPECT_EQ(config->completeAbsorbButton->GP_value, 150); // (2000 - 500) / 10
  Complete();
  paid += 150;
  Complete(); // "Transform"
  PlanetSystem* rock = config->planet.get();
  ASSERT_TRUE(rock && rock->GetDetail()->type == PlanetType::rock);
  EXPECT_EQ(rock->parameter().mass, 1000); // a new rock planet starts at 1000
  EXPECT_EQ(gp(), kStart - paid);
  LeavePlanetMenu();

  // 4. The star levels up: 10,000 missing to level 2 cost a tenth of it.
  FocusBody(*star);
  EXPECT_EQ(config->levelupButton->GP_value, 1000);
  Tap(config->levelupButton);
  ASSERT_TRUE(RunUntil([&] { return !config->isBusy; }, "the level up ends"));
  paid += 1000;
  EXPECT_EQ(star->parameter().mass, 20000);
  EXPECT_EQ(gp(), kStart - paid);

  // 5. A moon on the star (level 2 is enough for the first): its material completes for 150 GP, then forms.
  Tap(config->formMoonButton);
  EXPECT_EQ(star->parameter().FormingType, 1);
  EXPECT_EQ(config->completeAbsorbButton->GP_value, 150); // 1500 / 10
  Complete();
  paid += 150;
  Complete(); // "Transform" into the moon
  EXPECT_EQ(star->numberOfSubPlanet(), 1);
  EXPECT_EQ(gp(), kStart - paid);
  LeavePlanetMenu();

  // 6. The rock planet moves with the option panel. While the centre holds only the star no body may move outward;
  //    moving the rock planet inward is allowed (200 GP).
  FocusBody(*rock);
  Tap("PlanetMenu/ConfigMenu/BottomRight/OptionButton");
  EXPECT_FALSE(control->planetMenu->FindChild("OptionMenu/OrbitUpButton")->activeInHierarchy());
  Tap("PlanetMenu/OptionMenu/OrbitDownButton");
  paid += 200;
  EXPECT_EQ(rock->orbit->index, 0);
  EXPECT_EQ(gp(), kStart - paid);
  Tap("PlanetMenu/OptionMenu/BottomLeft/BackButton");
  LeavePlanetMenu();

  // 7. The star gets a new look (100 GP): a new colour, the same mass and moon.
  const int oldColor = std::dynamic_pointer_cast<GameDefine::SunDetail>(star->GetDetail())->color;
  FocusBody(*star);
  Tap("PlanetMenu/ConfigMenu/BottomRight/OptionButton");
  Tap("PlanetMenu/OptionMenu/ChangeLookButton");
  paid += 100;
  EXPECT_EQ(gp(), kStart - paid);
  Frames(2);
  star = edit->myPlanet.get();
  ASSERT_TRUE(star && star->isSun());
  const int newColor = std::dynamic_pointer_cast<GameDefine::SunDetail>(star->GetDetail())->color;
  EXPECT_NE(newColor, oldColor);
  Tap("PlanetMenu/OptionMenu/BottomLeft/BackButton");
  LeavePlanetMenu();

  // 8. Leaving for the save slots writes GP and the slot (the slot scene itself comes later: the change is refused).
  Tap("MainMenu/Bottom/LoadButton");
  Frames(2);

  // 999 + 60 + 100 + 100 + 150 + 1000 + 150 + 200 + 100 = 2859
  EXPECT_EQ(paid, 2859);
  EXPECT_EQ(engine::Prefs::GetInt("NumberOfGP", -1), kStart - 2859);
  engine::Prefs::Reload();
  GameState::Destory();
  Frames(1);
  EXPECT_EQ(GameState::share().GP, kStart - 2859) << "the stored, checked balance reads back";

  auto data = SolarLoader::Load(0);
  ASSERT_TRUE(data.has_value());
  ASSERT_EQ(data->orbits.size(), 2u);
  ASSERT_EQ(data->orbitPlanets[0].size(), 2u) << "the star and the rock planet share the centre";
  EXPECT_TRUE(data->orbitPlanets[1].empty());
  std::shared_ptr<GameDefine::SunDetail> sun;
  std::shared_ptr<GameDefine::RockPlanetDetail> rockRecord;
  for (const auto& body : data->orbitPlanets[0]) {
    if (auto s = std::dynamic_pointer_cast<GameDefine::SunDetail>(body)) sun = s;
    if (auto r = std::dynamic_pointer_cast<GameDefine::RockPlanetDetail>(body)) rockRecord = r;
  }
  ASSERT_TRUE(sun) << "a star in the centre";
  ASSERT_TRUE(rockRecord) << "the rock planet in the centre";
  EXPECT_EQ(sun->parameter->mass, 20000);
  EXPECT_EQ(sun->color, newColor);
  ASSERT_TRUE(sun->subPlanets.has_value());
  EXPECT_EQ(sun->subPlanets->size(), 1u);
  EXPECT_EQ(rockRecord->parameter->mass, 1000);
  EXPECT_TRUE(!data->asteroids || data->asteroids->empty()) << "every material was used";
}

} // namespace
