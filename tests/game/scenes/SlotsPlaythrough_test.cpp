// A player's road through the save slots and the preset store, from an empty data folder and only through the real
// widgets: the editor's "Load", page 3 of the slots, an empty slot's "New", a one-star preset bought with GP, the
// editor opening on it; back in the slots both stored systems are previewed live, one is deleted after the
// question, and only its file is gone.
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "game/core/GameState.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/CenterSelectBox.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "game/support/SceneFixture.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
using namespace game;
namespace fs = std::filesystem;

class SlotsPlaythroughTest : public game::testing::SceneFixture {
protected:
  SlotsPlaythroughTest() : SceneFixture("slots-playthrough") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(5);
  }
  void Tap(const std::string& path) { ASSERT_TRUE(driver.Tap("UI Root/" + path)) << path; }
  bool In(const char* scene) { return engine.activeScene().name() == scene; }
  LoadingScene* Slots() {
    auto* sw = engine.activeScene().FindObjectOfType<SlotLayoutSwitch>();
    return sw ? sw->active() : nullptr;
  }
  static fs::path SlotFile(int slot) {
    return engine::Paths::PersistentDataPath() / (SolarLoader::FileName(slot) + ".bytes");
  }
};

TEST_F(SlotsPlaythroughTest, BuyAPresetIntoANewSlotThenDeleteIt) {
  ASSERT_TRUE(driver.Open("MainScene", 40));
  GameState::share().GP = 2000;
  ASSERT_FALSE(fs::exists(SlotFile(0)));

  // The editor's "Load": the editor saves its slot and the slots open on the first page.
  Tap("MainMenu/Bottom/LoadButton");
  ASSERT_TRUE(In("LoadScene"));
  driver.Frames(5);
  LoadingScene* slots = Slots();
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->pageIndex(), 0);
  ASSERT_TRUE(fs::exists(SlotFile(0)));
  EXPECT_TRUE(slots->mySolar[0]);
  const std::string slot0 = ReadBytes(SlotFile(0));

  // Page 3 (index 2): slots 8 to 11, all empty. The first one's "New" opens the store for slot 8.
  Tap("FourSlots/Bottom/NextButton");
  Tap("FourSlots/Bottom/NextButton");
  ASSERT_EQ(slots->pageIndex(), 2);
  EXPECT_EQ(slots->selectBox[0]->fileNameLabel->text(), "Solar 08");
  Tap("FourSlots/Boxes/Box0/NewButton");
  ASSERT_TRUE(In("StoreScene"));
  EXPECT_EQ(GameState::share().storeFileIndex, 8);

  // The one-star system for 1500 GP, confirmed.
  Tap("MainMenu/Right/NextButton");
  Tap("MainMenu/Bottom/ConfirmButton");
  Tap("ConfirmMenu/YesButton");
  ASSERT_TRUE(In("MainScene"));
  EXPECT_EQ(GameState::share().FileIndex(), 8);
  EXPECT_EQ(GameState::share().GP, 500);
  driver.Frames(40);
  auto* editor = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_TRUE(editor && editor->mySolar);
  ASSERT_NE(editor->mySolar->mainPlanet(), nullptr);
  EXPECT_TRUE(editor->mySolar->mainPlanet()->isSun());
  EXPECT_EQ(editor->filenameLabel->text(), "Solar 08");

  // Back to the slots: they open where the player left them, with the new system turning in its box.
  Tap("MainMenu/Bottom/LoadButton");
  ASSERT_TRUE(In("LoadScene"));
  driver.Frames(5);
  slots = Slots();
  ASSERT_EQ(slots->pageIndex(), 2);
  ASSERT_TRUE(slots->mySolar[0]);
  EXPECT_TRUE(slots->mySolar[0]->mainPlanet()->isSun());
  EXPECT_TRUE(slots->selectBox[0]->hasFile);
  PlanetSystem* star = slots->mySolar[0]->mainPlanet();
  ASSERT_TRUE(star->image);
  const glm::quat before = star->image->transform().localRotation();
  driver.Frames(30);
  EXPECT_NE(star->image->transform().localRotation(), before); // live: the star turns
  Tap("FourSlots/Bottom/PrevButton");
  Tap("FourSlots/Bottom/PrevButton");
  ASSERT_TRUE(slots->mySolar[0]); // slot 0, the starter the editor saved
  EXPECT_TRUE(slots->mySolar[0]->isInitialSolar());
  Tap("FourSlots/Bottom/NextButton");
  Tap("FourSlots/Bottom/NextButton");

  // Delete slot 8, answering the question.
  Tap("FourSlots/TopRight/OptionButton");
  Tap("FourSlots/Boxes/Box0/DeleteButton");
  EXPECT_EQ(slots->deleteMenuFileName->text(), "Solar 08");
  Tap("FourSlots/DeleteMenu/YesButton");
  EXPECT_FALSE(fs::exists(SlotFile(8)));
  EXPECT_FALSE(slots->selectBox[0]->hasFile);
  EXPECT_TRUE(slots->selectBox[0]->newButton->activeInHierarchy());
  EXPECT_EQ(ReadBytes(SlotFile(0)), slot0);
}

} // namespace
