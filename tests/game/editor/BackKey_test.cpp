// The back key (Escape) in the real editor scene: every menu backs out as its Back button does, menus with inner
// panels one panel at a time, and a paid completion is never cut short by it.
#include "engine/input/KeyCode.h"
#include "game/bodies/PlanetCreator.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetOptionMenu.h"
#include "game/editor/PrepareMaterialMenu.h"
#include "support/EditorSceneFixture.h"
#include "uikit/UIRoot.h"

namespace game::test {
namespace {

class BackKeyTest : public game::testing::EditorSceneFixture {
protected:
  void Escape() { driver.Key(engine::KeyCode::Escape); }
  engine::Object* Current() const { return control->currentMenu.get(); }
  OrbitMenu& orbit() const { return *control->orbitMenu->GetComponent<OrbitMenu>(); }
  // Asks for the state in the hierarchy, so a menu under an inactive parent does not count as
  // shown; an empty reference counts as not shown either.
  bool Active(const engine::Ref<engine::Object>& o) const { return o && o->activeInHierarchy(); }
};

TEST_F(BackKeyTest, EveryMenuBacksOutAsItsBackButtonDoes) {
  struct Case {
    const char* what;
    // Pointers to members let the table name the menus, while `control->*` looks up the scene's
    // object when the case runs.
    engine::Ref<engine::Object> MainUIControl::*from;
    engine::Ref<engine::Object> MainUIControl::*to;
  };
  const Case cases[] = {
      {"main opens quit", &MainUIControl::mainMenu, &MainUIControl::quitMenu},
      {"quit closes", &MainUIControl::quitMenu, &MainUIControl::mainMenu},
      {"options", &MainUIControl::optionMenu, &MainUIControl::mainMenu},
      {"language goes back to the options", &MainUIControl::languageMenu, &MainUIControl::optionMenu},
      {"orbit", &MainUIControl::orbitMenu, &MainUIControl::mainMenu},
      {"planet (selection view)", &MainUIControl::planetMenu, &MainUIControl::mainMenu},
  };
  for (const Case& c : cases) {
    // Opens the starting menu afresh, so a case does not depend on where the one before it ended.
    control->SwitchMenu((control->*c.from).get());
    driver.Frames(8); // past the orbit menu's opening delay
    Escape();
    EXPECT_EQ(Current(), (control->*c.to).get()) << c.what;
    // The current menu alone would not reveal an old menu left visible behind it, so the visible
    // ones are counted too.
    int active = 0;
    for (auto m : {&MainUIControl::mainMenu, &MainUIControl::quitMenu, &MainUIControl::optionMenu,
                   &MainUIControl::languageMenu, &MainUIControl::orbitMenu, &MainUIControl::planetMenu})
      if (Active(control->*m)) ++active;
    EXPECT_EQ(active, 1) << c.what << ": exactly one menu shown";
  }
}

// Two presses are needed to leave: the first closes the inner panel and keeps the orbit menu
// current, the second goes to the main menu.
TEST_F(BackKeyTest, TheOrbitMenuClosesItsMaterialPanelFirst) {
  control->LoadOrbitMenu();
  driver.Frames(8);
  // Set by hand, as no orbit is picked through input here, and before PrepareMaterial opens the
  // panel.
  orbit().lastIndex = 0;
  orbit().PrepareMaterial();
  ASSERT_TRUE(orbit().prepareMenu->object().activeSelf());
  Escape();
  EXPECT_FALSE(orbit().prepareMenu->object().activeSelf());
  EXPECT_TRUE(orbit().orbitMainMenu->activeSelf()) << "the operation buttons are back";
  EXPECT_EQ(Current(), control->orbitMenu.get());
  Escape();
  EXPECT_EQ(Current(), control->mainMenu.get());
}

TEST_F(BackKeyTest, ThePlanetMenuStepsBackPanelByPanel) {
  PlanetSystem* body = solar->mainPlanet();
  ASSERT_NE(body, nullptr);
  // The tap below goes to a screen point worked out from the body's position, so the body must not
  // move away in between.
  HoldBodiesStill();
  control->LoadPlanetMenu();
  driver.Frames(2);
  driver.TapScreen(ScreenOfBody(*body));
  // Everything after this needs the tap to have put the body in focus, so the test stops here if
  // it missed.
  ASSERT_EQ(edit->myPlanet.get(), body);
  Click("SelectMenu/Bottom/LookInsideButton");
  ASSERT_TRUE(Shown("ConfigMenu"));
  edit->OnClickLoadPlanetOptionMenu();
  ASSERT_TRUE(Shown("OptionMenu"));

  Escape();
  EXPECT_TRUE(Shown("ConfigMenu")) << "options back to the configuration panel";
  EXPECT_FALSE(Shown("OptionMenu"));
  // A completion running keeps the configuration panel, as its Back button does.
  edit->configMenu->isBusy = true;
  Escape();
  EXPECT_TRUE(Shown("ConfigMenu"));
  edit->configMenu->isBusy = false;
  Escape();
  EXPECT_TRUE(Shown("SelectMenu")) << "the body out of focus, the selection view shown";
  EXPECT_TRUE(zoom->solarCam->object().activeSelf());
  // Leaving the configuration panel also lets go of the body, so the next press leaves the planet
  // menu as a whole.
  EXPECT_FALSE(edit->myPlanet);
  Escape();
  EXPECT_EQ(Current(), control->mainMenu.get());
}

TEST_F(BackKeyTest, AMenuOfAnotherVersionWithoutPanelsGoesBackToItsParent) {
  // The GP, photo and sponsor menus are set by their builders; a bare object stands in for each here.
  engine::Object* gp = engine::CreateObject("GPMenu", &control->root->object().transform());
  engine::Object* sponsor = engine::CreateObject("SponsorMenu", &control->root->object().transform());
  // Both start hidden, so that it is LoadSponsorMenu and then the back key that bring them up.
  gp->SetActive(false);
  sponsor->SetActive(false);
  control->gpMenu = gp;
  control->sponsorMenu = sponsor;
  control->LoadSponsorMenu();
  Escape();
  EXPECT_EQ(Current(), gp) << "sponsor goes back to the GP menu";
  // Continues from the GP menu that the first press made current, so the chain is sponsor, GP,
  // main.
  Escape();
  EXPECT_EQ(Current(), control->mainMenu.get());
}

} // namespace
} // namespace game::test
