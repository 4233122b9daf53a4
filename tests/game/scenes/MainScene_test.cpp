// The editor scene's controller: screen shapes, menus, language, saving on pause and the confirmed reset.
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "game/core/GameState.h"
#include "game/model/SolarLoader.h"
#include "game/scenes/MainOptionMenu.h"
#include "game/scenes/MainUIControl.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
using namespace game;
namespace fs = std::filesystem;

class MainSceneTest : public game::testing::SceneFixture {
protected:
  MainSceneTest() : SceneFixture("main") {}
  MainUIControl* Open() { return OpenMainScene(); }
  fs::path Slot() const { return engine::Paths::PersistentDataPath() / "Solar-00.bytes"; }
};

TEST_F(MainSceneTest, ScreenShapeChoosesTheDesignHeight) {
  struct Case {
    int w, h, height, add;
  };
  for (const Case c :
       {Case{1024, 768, 1000, 2}, Case{1280, 800, 800, 1}, Case{1280, 720, 800, 0}, Case{2560, 1080, 800, 0}}) {
    engine::Screen::SetSize(c.w, c.h);
    MainUIControl* control = Open();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->root->manualHeight, c.height) << c.w << "x" << c.h;
    EXPECT_EQ(control->screenSizeAdd, c.add) << c.w << "x" << c.h;
  }
}

TEST_F(MainSceneTest, StartsOnTheMainMenuWithTheStarterSystemAndOneMenuAtATime) {
  MainUIControl* control = Open();
  ASSERT_TRUE(control->mySolar);
  EXPECT_TRUE(SolarLoader::share);
  EXPECT_TRUE(control->mainMenu->activeSelf());
  EXPECT_EQ(control->filenameLabel->text(), "Solar 00");
  control->object().SendMessage("LoadOptionMenu");
  EXPECT_FALSE(control->mainMenu->activeSelf());
  EXPECT_TRUE(control->optionMenu->activeSelf());
  control->gpMenu = {}; // a build without the GP menu: nothing opens, the options stay
  control->object().SendMessage("LoadGPMenu");
  EXPECT_TRUE(control->optionMenu->activeSelf());
  control->object().SendMessage("BackFromOptionMenu");
  EXPECT_TRUE(control->mainMenu->activeSelf());
  int active = 0;
  for (auto* m : {&control->mainMenu, &control->orbitMenu, &control->planetMenu, &control->optionMenu,
                  &control->quitMenu, &control->languageMenu})
    if (*m && (*m)->activeSelf()) ++active;
  EXPECT_EQ(active, 1);
}

TEST_F(MainSceneTest, BackKeyOpensAndClosesTheQuitMenuFromTheMainMenu) {
  MainUIControl* control = Open();
  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(control->quitMenu->activeSelf());
  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(control->mainMenu->activeSelf());
  // The key now backs out of every menu (the editor's back-key test walks them all): from the options it goes
  // back to the main menu, where it used to do nothing.
  control->LoadOptionMenu();
  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(control->mainMenu->activeSelf());
}

TEST_F(MainSceneTest, ChangingLanguageReturnsToOptionsWithTheSlotNameTranslated) {
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  MainUIControl* control = Open();
  control->LoadLanguageMenu();
  control->object().SendMessage("ChangeLanguageSim");
  EXPECT_TRUE(control->optionMenu->activeSelf());
  EXPECT_EQ(uikit::Localization::language(), uikit::Localization::kChineseS);
  EXPECT_EQ(control->filenameLabel->text(), SolarLoader::DisplayFileName(0, uikit::Localization::Get("Solar")));
  EXPECT_NE(control->filenameLabel->text(), "Solar 00") << "the slot name is shown in Chinese";
}

TEST_F(MainSceneTest, PausingWritesTheSlotAndResumingWritesNothing) {
  MainUIControl* control = Open();
  fs::remove(Slot());
  engine.ApplicationPause(false);
  EXPECT_FALSE(fs::exists(Slot())) << "resuming writes nothing";
  engine.ApplicationPause(true);
  EXPECT_TRUE(fs::exists(Slot()));
  EXPECT_TRUE(SolarLoader::Load(0).has_value());
  const int writes = control->savesWritten;
  GameState::share().GP = 4321;
  engine.ApplicationQuit();
  EXPECT_EQ(control->savesWritten, writes + 1);
  engine::Prefs::SetFile({}); // the default file under the data root, whatever a previous test pointed it at
  engine::Prefs::Reload();
  GameState::Destory();
  driver.Frames(1);
  EXPECT_EQ(GameState::share().GP, 4321) << "GP was stored on quit";
}

TEST_F(MainSceneTest, ResetNeedsConfirmationAndClearsOnlyTheGamesData) {
  MainUIControl* control = Open();
  control->SaveGameData();
  GameState::share().GP = 999;
  GameState::share().SaveGPValue();
  const fs::path outside = dir / "keep-me.txt";
  std::ofstream(outside) << "not the game's";
  fs::create_directories(engine::Paths::PersistentDataPath() / "Photos");
  std::ofstream(engine::Paths::PersistentDataPath() / "Photos" / "a.jpg") << "x";

  control->LoadOptionMenu();
  auto* options = control->optionMenu->GetComponent<MainOptionMenu>();
  for (int left = MainOptionMenu::kResetPresses; left > 0; --left) {
    options->OnClickResetGame();
    EXPECT_EQ(options->resetLabel->text(),
              uikit::Localization::Format(uikit::Localization::Get("Press {0} more times\nto confirm Clear"),
                                          {std::to_string(left)}));
    EXPECT_TRUE(fs::exists(Slot()));
  }
  control->LoadMainMenu();
  control->LoadOptionMenu(); // opening the menu again starts the count again
  options->OnClickResetGame();
  EXPECT_TRUE(fs::exists(Slot()));
  options->OnClickResetGame();
  options->OnClickResetGame();
  options->OnClickResetGame(); // the press after the last warning clears
  EXPECT_FALSE(fs::exists(Slot()));
  EXPECT_TRUE(fs::is_empty(engine::Paths::PersistentDataPath()));
  EXPECT_TRUE(fs::exists(outside)) << "nothing outside the data folder is touched";
  EXPECT_FALSE(engine::Prefs::HasKey("NumberOfGP"));
  driver.Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "StartScene");
  EXPECT_EQ(GameState::share().GP, 0) << "the old balance does not come back from memory";
}

} // namespace
