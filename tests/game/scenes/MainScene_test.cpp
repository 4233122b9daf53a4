// The editor scene's controller: screen shapes, menus, language, saving on pause and the confirmed reset.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "game/core/GameState.h"
#include "game/core/SaveFormat.h"
#include "game/editor/MessageLabel.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainOptionMenu.h"
#include "game/scenes/MainUIControl.h"
#include "game/support/SceneFixture.h"
#include "tests/interop/SampleTrees.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
  EXPECT_TRUE(SolarLoader::share());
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
  std::ofstream(engine::Paths::PersistentDataPath() / "orbaluneImage-000000.jpg") << "x";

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

// The reset removes what the game wrote and nothing else: a player's file in the data folder stays, a link named
// like a slot goes as a link (what it points at stays), a folder the game never made stays, and the log names what
// was left. A data folder that is itself a link is not entered. (The reset once emptied any picture out of a
// folder "Photos", which the game never writes, and kept the gallery's own photos: a holiday.jpg went.)
TEST_F(MainSceneTest, ResetRemovesOnlyTheGamesFilesAndNeverFollowsALink) {
  MainUIControl* control = Open();
  control->SaveGameData();
  const fs::path data = engine::Paths::PersistentDataPath();
  const fs::path outside = dir / "outside";
  fs::create_directories(outside / "folder");
  std::ofstream(outside / "target.txt") << "the player's";
  std::ofstream(outside / "folder" / "inside.txt") << "the player's";
  std::ofstream(data / "thesis.txt") << "the player's";
  std::ofstream(data / "Solar-03.bytes.bad-2") << "kept aside";
  std::ofstream(data / "Solar-04.bytes.tmp-999999") << "cut short";
  std::ofstream(data / "CapturedSolar.jpg") << "photo";
  std::ofstream(data / "Solar-3.bytes") << "not a slot name";
  fs::create_symlink(outside / "target.txt", data / "Solar-05.bytes");
  fs::create_symlink(outside / "folder", data / "Linked");
  fs::create_directories(data / "Notes");
  fs::create_directories(data / "Photos");
  std::ofstream(data / "Photos" / "holiday.jpg") << "the player's";
  std::ofstream(data / "holiday.png") << "the player's";
  std::ofstream(data / "orbaluneImage-000003.jpg") << "photo";
  std::ofstream(data / "orbaluneImage-1000000.jpg") << "photo";
  std::ofstream(data / "orbaluneImage-000004.jpg.bad-1") << "kept aside";
  std::ofstream(data / "orbaluneImage-000005.jpg.tmp-4242") << "cut short";
  std::ofstream(data / "orbaluneImage-3.jpg") << "not a name the gallery gives";
  const fs::path config = engine::Prefs::File().parent_path();
  std::ofstream(config / "prefs.json.bad-1") << "{";
  std::ofstream(config / "settings.json") << "{}";
  std::ofstream(config / "settings.json.bad-1") << "{";

  engine::LogCapture log;
  MainOptionMenu::ClearAllData();
  EXPECT_FALSE(fs::exists(config / "prefs.json.bad-1")) << "the game's kept-aside preferences go";
  EXPECT_TRUE(fs::exists(config / "settings.json")) << "the player's settings stay";
  EXPECT_TRUE(fs::exists(config / "settings.json.bad-1"));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Linked", "Notes", "Photos", "Solar-3.bytes", "holiday.png",
                                            "orbaluneImage-3.jpg", "thesis.txt"}));
  EXPECT_TRUE(fs::exists(data / "Photos" / "holiday.jpg")) << "the player's pictures stay";
  EXPECT_TRUE(fs::exists(outside / "target.txt")) << "a link is removed as a link";
  EXPECT_TRUE(fs::exists(outside / "folder" / "inside.txt"));
  ASSERT_EQ(log.Count("reset: left 7 entries"), 1);
  EXPECT_EQ(log.Count("Linked, Notes/, Photos/, Solar-3.bytes, holiday.png, orbaluneImage-3.jpg, thesis.txt"), 1);

  // A data folder that is a link: nothing in it goes.
  engine.Shutdown();
  const fs::path moved = dir / "elsewhere";
  fs::rename(data, moved);
  std::ofstream(moved / "Solar-00.bytes") << "slot";
  fs::create_symlink(moved, data);
  engine::LogCapture linked;
  MainOptionMenu::ClearAllData();
  EXPECT_TRUE(fs::exists(moved / "Solar-00.bytes"));
  EXPECT_TRUE(fs::exists(moved / "thesis.txt"));
  EXPECT_EQ(linked.Count("is a link"), 1);
}

TEST(ResetNames, TheGamesFilesAreKnownByName) {
  for (const char* name :
       {"Solar-00.bytes", "Solar-99.bytes", "Solar-07.bytes.bad-1", "Solar-07.bytes.bad-12.tmp-55",
        "Solar-07.bytes.tmp-123", "CapturedSolar.jpg", "CapturedSolar.jpg.tmp-9", "orbaluneImage-000000.jpg",
        "orbaluneImage-123456789.jpg", "orbaluneImage-000012.jpg.bad-2", "orbaluneImage-000012.jpg.tmp-77"})
    EXPECT_TRUE(MainOptionMenu::IsGameFile(name)) << name;
  for (const char* name : {"thesis.txt", "Solar-7.bytes", "Solar-007.bytes", "Solar-00.bytes.bak",
                           "Solar-00.bytes.bad-", "Solar-00.bytes.bad-x", "solar-00.bytes", "Solar-0a.bytes",
                           "captured.jpg", "prefs.json", "holiday.jpg", "photo.png", "orbaluneImage-12.jpg",
                           "orbaluneImage-0000012.jpg", "orbaluneImage-000012.jpeg", "orbaluneImage-000012.png"})
    EXPECT_FALSE(MainOptionMenu::IsGameFile(name)) << name;
}

// A save that fails (a full or read-only disk; here a folder in the way of the temporary file) leaves the player in
// the editor with a short notice in their language, the log says why, and the next press tries again.
TEST_F(MainSceneTest, AFailedSaveShowsANoticeKeepsThePlayerInTheEditorAndTheNextSaveTriesAgain) {
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  MainUIControl* control = Open();
  ASSERT_TRUE(control->saveNotice);
  auto notice = [&] { return control->saveNotice->label->text(); };
  EXPECT_EQ(notice(), "");
  const fs::path blocker = Slot().string() + ".tmp-" + std::to_string(::getpid());
  fs::create_directories(blocker);
  {
    engine::LogCapture log;
    EXPECT_FALSE(control->SaveGameData());
    EXPECT_EQ(notice(), "Could not save");
    EXPECT_EQ(log.Count("cannot write"), 1);
    EXPECT_EQ(log.Count("was not saved to Solar-00.bytes"), 1);
  }
  control->StartGame();
  driver.Frames(2);
  EXPECT_EQ(engine.activeScene().name(), "MainScene") << "the unsaved system is not left behind";
  control->object().SendMessage("ChangeLanguageTri");
  control->LoadMainMenu();
  control->StartGame();
  EXPECT_EQ(notice(), "無法儲存");
  control->object().SendMessage("ChangeLanguageEng");

  fs::remove(blocker);
  EXPECT_TRUE(control->SaveGameData());
  EXPECT_EQ(notice(), "");
  EXPECT_TRUE(SolarLoader::Load(0));
  control->StartGame();
  driver.Frames(2);
  EXPECT_EQ(engine.activeScene().name(), "GameScene");
}

// A save on the way back from the arcade that failed is shown when the editor opens.
TEST_F(MainSceneTest, TheNoticeShowsWhenTheArcadesSaveFailed) {
  SolarLoader::lastSaveFailed() = true;
  MainUIControl* control = Open();
  EXPECT_EQ(control->saveNotice->label->text(), "Could not save");
  EXPECT_TRUE(control->SaveGameData());
  EXPECT_EQ(control->saveNotice->label->text(), "");
  EXPECT_FALSE(SolarLoader::lastSaveFailed());
}

// A slot with a null ring entry and a null belt entry opens as the system it holds, not as the starter system.
TEST_F(MainSceneTest, ASlotWithNullRingAndBeltEntriesOpensAsItsSystem) {
  SolarData tree = sample::Tree("kinds");
  std::size_t rings = 0;
  for (auto& bodies : tree.orbitPlanets)
    for (auto& body : bodies)
      if (body->rings && !body->rings->empty()) {
        rings += body->rings->size();
        body->rings->insert(body->rings->begin() + 1, nullptr);
      }
  ASSERT_GT(rings, 0u);
  ASSERT_TRUE(tree.asteroids && !tree.asteroids->empty());
  tree.asteroids->push_back(nullptr);
  const std::string bytes = SaveFormat::Write(tree);
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(Slot(), bytes));
  MainUIControl* control = Open();
  ASSERT_TRUE(control->mySolar);
  EXPECT_FALSE(fs::exists(Slot().string() + ".bad-1"));
  const std::optional<SolarData> read = SaveFormat::Read(bytes);
  ASSERT_TRUE(read);
  std::size_t readRings = 0;
  for (const auto& bodies : read->orbitPlanets)
    for (const auto& body : bodies) readRings += body->rings ? body->rings->size() : 0;
  EXPECT_EQ(readRings, rings);
  EXPECT_EQ(read->orbits.size(), tree.orbits.size());
  EXPECT_GT(control->mySolar->Orbits.size(), 1u) << "the system held, not the starter system of one orbit";
}

} // namespace
