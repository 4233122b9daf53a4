// The preset store through its real widgets: the twelve presets with their bodies and prices, browsing round in
// both directions, paying (refused one GP short, leaving 0 when exact), the free starter saved at once, leaving
// without writing, the two forms of the four-star ring, and the fading warning.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/generation/StoreMessage.h"
#include "game/generation/StoreSceneControl.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
using namespace game;
namespace fs = std::filesystem;

class StoreSceneTest : public game::testing::SceneFixture {
protected:
  StoreSceneTest() : SceneFixture("store") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(11);
  }
  // Opens the store for slot.
  StoreSceneControl* Open(int slot, int gp) {
    GameState::share().storeFileIndex = slot;
    GameState::share().GP = gp;
    driver.Open("StoreScene", 2);
    return engine.activeScene().FindObjectOfType<StoreSceneControl>();
  }
  static fs::path SlotFile(int slot) {
    return engine::Paths::PersistentDataPath() / (SolarLoader::FileName(slot) + ".bytes");
  }
  // Taps next until index is shown.
  void ShowIndex(StoreSceneControl& c, int index) {
    while (c.loadingIndex != index) c.OnClickNextButton();
    driver.Frames(1);
  }
  static std::vector<int> BodiesPerOrbit(const SolarSystem& s) {
    std::vector<int> out;
    for (const auto& o : s.Orbits) out.push_back(o ? static_cast<int>(o->planetsDetail.size()) : -1);
    return out;
  }
};

TEST_F(StoreSceneTest, TwelvePresetsWithTheirBodiesAndPrices) {
  struct Case {
    int index;
    std::vector<int> bodies; // per orbit
    PlanetType centre;
    std::vector<int> prices; // the possible prices
  };
  // Each row as the table writes it: its groups' bodies orbit by orbit, and its price or prices.
  std::vector<Case> cases;
  for (size_t i = 0; i < StorePresets::kPresets.size(); ++i) {
    const PresetDefinition& preset = StorePresets::kPresets[i];
    Case k{static_cast<int>(i), {1}, PlanetType::formingPlanet, {0}};
    if (!preset.starter) {
      k.bodies.assign(static_cast<size_t>(preset.orbits), 0);
      for (const PresetGroup& group : preset.groups) k.bodies.at(static_cast<size_t>(group.orbit)) += group.count;
      k.centre = PlanetType::sun;
      k.prices = {preset.price};
      if (preset.alternatingPrice > 0) k.prices.push_back(preset.alternatingPrice);
    }
    cases.push_back(k);
  }
  ASSERT_EQ(cases.size(), 12u);
  StoreSceneControl* c = Open(5, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->filenameLabel->text(), "Solar 05");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    ShowIndex(*c, k.index);
    ASSERT_TRUE(c->mySolar);
    SolarSystem& s = *c->mySolar;
    EXPECT_EQ(BodiesPerOrbit(s), k.bodies);
    ASSERT_NE(s.mainPlanet(), nullptr);
    EXPECT_EQ(s.mainPlanet()->type(), k.centre);
    EXPECT_NE(std::find(k.prices.begin(), k.prices.end(), c->requiredGP), k.prices.end()) << c->requiredGP;
    EXPECT_EQ(c->requiredGPLabel->text(), k.index == 0 ? "" : std::to_string(c->requiredGP) + " GP");
    EXPECT_NEAR(c->cam->orthographicSize(), s.SolarRadius() / 1.1f, 1e-4f);
    EXPECT_EQ(s.transform().position(), glm::vec3(0.0f));
    // Only one preset is ever on show.
    int shown = 0;
    for (SolarSystem* any : engine.activeScene().FindObjectsOfType<SolarSystem>())
      if (any->object().activeInHierarchy()) ++shown;
    EXPECT_EQ(shown, 1);
  }
  // The outer kinds and the big centres.
  ShowIndex(*c, StorePresets::Index("ComplexCentreStar2"));
  EXPECT_EQ(c->mySolar->Orbits[1]->planetsDetail[0]->type(), PlanetType::rock);
  EXPECT_EQ(c->mySolar->Orbits[2]->planetsDetail[0]->type(), PlanetType::gas);
  for (const auto& [index, level] : {std::pair{StorePresets::Index("ComplexCentreStar3"), 15},
                                     std::pair{StorePresets::Index("ComplexCentreStar4"), 30}}) {
    ShowIndex(*c, index);
    PlanetSystem& centre = *c->mySolar->mainPlanet();
    EXPECT_EQ(centre.parameter().mass, PlanetLevel::Mass(PlanetType::sun, level));
    EXPECT_FLOAT_EQ(centre.info->size, PlanetLevel::GetSize(PlanetType::sun, level));
    EXPECT_EQ(c->mySolar->Orbits[1]->planetsDetail[0]->numberOfSubPlanet(), 0);
  }
}

TEST_F(StoreSceneTest, BrowsingWrapsRoundBothWays) {
  StoreSceneControl* c = Open(0, 0);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Left/PrevButton"));
  EXPECT_EQ(c->loadingIndex, 11);
  EXPECT_EQ(c->requiredGP, 18000);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Right/NextButton"));
  EXPECT_EQ(c->loadingIndex, 0);
  EXPECT_EQ(c->requiredGP, 0);
  driver.Key(engine::KeyCode::RightArrow);
  EXPECT_EQ(c->loadingIndex, 1);
  driver.Key(engine::KeyCode::LeftArrow);
  driver.Key(engine::KeyCode::LeftArrow);
  EXPECT_EQ(c->loadingIndex, 11);
}

TEST_F(StoreSceneTest, PayingWithGP) {
  struct Case {
    int gp;
    bool opens; // the confirm panel
  };
  for (const Case k : {Case{1499, false}, Case{1500, true}, Case{9000, true}}) {
    SCOPED_TRACE(k.gp);
    GameState::share().SetFileIndex(0);
    StoreSceneControl* c = Open(12, k.gp);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Right/NextButton")); // index 1: 1500 GP
    ASSERT_EQ(c->requiredGP, 1500);
    ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Bottom/ConfirmButton"));
    EXPECT_EQ(c->confirmMenu->activeSelf(), k.opens);
    EXPECT_EQ(c->mainMenu->activeSelf(), !k.opens);
    EXPECT_EQ(GameState::share().GP, k.gp); // nothing paid yet
    if (!k.opens) {
      EXPECT_TRUE(c->message->isDim);
      EXPECT_EQ(c->message->label->color().a, 1.0f - StoreMessage::kFadeStep * 2); // shown, two frames of fading
      EXPECT_FALSE(fs::exists(SlotFile(12)));
      EXPECT_EQ(engine.activeScene().name(), "StoreScene");
      EXPECT_EQ(GameState::share().FileIndex(), 0);
      continue;
    }
    EXPECT_EQ(c->confirmRequiredGPLabel->text(), "1500 GP");
    ASSERT_TRUE(driver.Tap("UI Root/ConfirmMenu/NoButton"));
    EXPECT_TRUE(c->mainMenu->activeSelf());
    EXPECT_FALSE(c->confirmMenu->activeSelf());
    EXPECT_EQ(GameState::share().GP, k.gp);
    ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Bottom/ConfirmButton"));
    ASSERT_TRUE(driver.Tap("UI Root/ConfirmMenu/YesButton"));
    EXPECT_EQ(GameState::share().GP, k.gp - 1500); // 1500 - 1500 = 0 in the exact case
    EXPECT_EQ(engine.activeScene().name(), "MainScene");
    EXPECT_EQ(GameState::share().FileIndex(), 12);
    auto saved = SolarLoader::Load(12);
    ASSERT_TRUE(saved); // the one-star system that was on show
    ASSERT_EQ(saved->orbitPlanets.size(), 1u);
    ASSERT_EQ(saved->orbitPlanets[0].size(), 1u);
    EXPECT_EQ(saved->orbitPlanets[0][0]->type, PlanetType::sun);
    fs::remove(SlotFile(12));
  }
}

// The balance as stored: what a run killed now would start with.
int StoredGP() {
  engine::Prefs::Reload();
  GameState::Destory();
  return GameState::share().GP;
}

// A purchase is one step. A slot that cannot be written (a full or read-only disk; here a folder in the way of the
// temporary file) buys nothing: no price, no system held for the editor's next save (it once was, and the next save
// wrote it unpaid), and the player stays in the store with "Could not save". Once the disk allows it, the purchase
// writes the slot and stores the lowered balance at once (it once lived in memory until the editor's next save, so a
// kill kept both the system and the GP).
TEST_F(StoreSceneTest, APurchaseWritesTheSlotAndStoresThePriceOrDoesNeither) {
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  GameState::share().GP = 9000;
  GameState::share().SaveGPValue();
  StoreSceneControl* c = Open(12, 9000);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Right/NextButton"));
  ASSERT_EQ(c->requiredGP, 1500);
  const fs::path blocker = SlotFile(12).string() + ".tmp-" + std::to_string(::getpid());
  fs::create_directories(blocker);
  {
    engine::LogCapture log;
    ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Bottom/ConfirmButton"));
    ASSERT_TRUE(driver.Tap("UI Root/ConfirmMenu/YesButton"));
    EXPECT_EQ(log.Count("slot 12 could not be written; nothing is bought and nothing is paid"), 1);
    EXPECT_EQ(log.Count("failed save could not write is used"), 0);
  }
  EXPECT_EQ(GameState::share().GP, 9000);
  EXPECT_FALSE(fs::exists(SlotFile(12)));
  EXPECT_FALSE(SolarLoader::Load(12)) << "nothing unpaid is held for a later save";
  EXPECT_FALSE(SolarLoader::lastSaveFailed());
  EXPECT_EQ(engine.activeScene().name(), "StoreScene");
  EXPECT_TRUE(c->mainMenu->activeSelf());
  EXPECT_FALSE(c->confirmMenu->activeSelf());
  EXPECT_EQ(c->message->label->text(), "Could not save");
  EXPECT_TRUE(c->message->isDim);

  fs::remove(blocker);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Bottom/ConfirmButton"));
  ASSERT_TRUE(driver.Tap("UI Root/ConfirmMenu/YesButton"));
  EXPECT_EQ(engine.activeScene().name(), "MainScene");
  EXPECT_TRUE(fs::exists(SlotFile(12)));
  EXPECT_EQ(GameState::share().GP, 7500); // 9000 - 1500
  EXPECT_EQ(StoredGP(), 7500) << "the price is stored with the purchase, not at the editor's next save";
}

// A confirmation the balance cannot pay (called by name, past the panel's check) once took the balance below 0 and
// wrote the slot; it now buys nothing and warns.
TEST_F(StoreSceneTest, AConfirmationTheBalanceCannotPayBuysNothing) {
  StoreSceneControl* c = Open(12, 1000);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Right/NextButton"));
  ASSERT_EQ(c->requiredGP, 1500);
  c->ConfirmSelect();
  driver.Frames(1);
  EXPECT_EQ(GameState::share().GP, 1000);
  EXPECT_FALSE(fs::exists(SlotFile(12)));
  EXPECT_EQ(engine.activeScene().name(), "StoreScene");
  EXPECT_TRUE(c->mainMenu->activeSelf());
  EXPECT_EQ(c->message->label->text(), StoreSceneControl::kNotEnoughText);
}

TEST_F(StoreSceneTest, TheShortfallWarningKeepsItsOwnText) {
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  StoreSceneControl* c = Open(12, 0);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Right/NextButton"));
  c->message->Show(StoreSceneControl::kSaveFailedText);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Bottom/ConfirmButton"));
  EXPECT_EQ(c->message->label->text(), "Not enough GP");
}

TEST_F(StoreSceneTest, TheFreeStarterIsSavedWithoutAPanel) {
  StoreSceneControl* c = Open(40, 0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->requiredGP, 0);
  driver.Key(engine::KeyCode::Return);
  driver.Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "MainScene");
  EXPECT_EQ(GameState::share().FileIndex(), 40);
  EXPECT_EQ(GameState::share().GP, 0);
  EXPECT_TRUE(SolarLoader::Load(40));
}

TEST_F(StoreSceneTest, ExitWritesNothing) {
  GameState::share().SetFileIndex(3);
  StoreSceneControl* c = Open(20, 50000);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Right/NextButton"));
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/TopLeft/ExitButton"));
  EXPECT_EQ(engine.activeScene().name(), "LoadScene");
  EXPECT_FALSE(fs::exists(SlotFile(20)));
  EXPECT_EQ(GameState::share().FileIndex(), 3);
  EXPECT_EQ(GameState::share().GP, 50000);
  // Escape leaves too; from the confirm panel it only closes the panel.
  c = Open(20, 50000);
  c->OnClickNextButton();
  driver.Key(engine::KeyCode::Return);
  ASSERT_TRUE(c->confirmMenu->activeSelf());
  driver.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(c->confirmMenu->activeSelf());
  EXPECT_EQ(engine.activeScene().name(), "StoreScene");
  driver.Key(engine::KeyCode::Escape);
  driver.Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "LoadScene");
  EXPECT_FALSE(fs::exists(SlotFile(20)));
  EXPECT_EQ(GameState::share().GP, 50000);
}

TEST_F(StoreSceneTest, TheFourStarRingComesInTwoFormsAndThePriceFollowsTheForm) {
  StoreSceneControl* c = Open(0, 0);
  ASSERT_NE(c, nullptr);
  int own = 0, alternating = 0;
  for (int visit = 0; visit < 60; ++visit) {
    c->loadingIndex = 5;
    c->OnClickNextButton(); // index 6, built afresh
    ASSERT_EQ(c->loadingIndex, 6);
    const auto& stars = c->mySolar->Orbits[0]->planetsDetail;
    ASSERT_EQ(stars.size(), 4u);
    const auto record = [&](int i) { return stars[static_cast<size_t>(i)]->GetDetail().get(); };
    const bool shared = record(0) == record(2) && record(1) == record(3) && record(0) != record(1);
    const bool distinct = record(0) != record(1) && record(0) != record(2) && record(0) != record(3) &&
                          record(1) != record(2) && record(1) != record(3) && record(2) != record(3);
    ASSERT_TRUE(shared || distinct);
    EXPECT_EQ(c->requiredGP, shared ? 7000 : 6500);
    EXPECT_EQ(c->requiredGPLabel->text(), shared ? "7000 GP" : "6500 GP");
    ++(shared ? alternating : own);
    driver.Frames(1);
  }
  // Four times in five the stars are their own: 48 of 60 expected.
  EXPECT_GT(own, 36);
  EXPECT_GT(alternating, 3);
}

TEST_F(StoreSceneTest, AnAlternatingRingKeepsItsSharedRecordsInTheSlot) {
  StoreSceneControl* c = Open(30, 10000);
  ASSERT_NE(c, nullptr);
  for (int tries = 0; tries < 100 && c->requiredGP != 7000; ++tries) {
    c->loadingIndex = 5;
    c->OnClickNextButton();
  }
  ASSERT_EQ(c->requiredGP, 7000);
  c->OnClickConfirmButton();
  c->ConfirmSelect();
  driver.Frames(1);
  auto saved = SolarLoader::Load(30);
  ASSERT_TRUE(saved);
  const auto& planets = saved->orbitPlanets.at(0);
  ASSERT_EQ(planets.size(), 4u);
  EXPECT_EQ(planets[0], planets[2]);
  EXPECT_EQ(planets[1], planets[3]);
  EXPECT_NE(planets[0], planets[1]);
  EXPECT_EQ(GameState::share().GP, 3000);
}

TEST_F(StoreSceneTest, TheWarningFadesByAFixedStepAFrameAndVanishesBelowFourTenths) {
  StoreSceneControl* c = Open(0, 0);
  ASSERT_NE(c, nullptr);
  StoreMessage& m = *c->message;
  EXPECT_EQ(m.label->color().a, 0.0f);
  m.Show();
  driver.Frames(149); // 1 - 149 x 0.004 = 0.404
  EXPECT_TRUE(m.isDim);
  EXPECT_NEAR(m.label->color().a, 0.404f, 1e-3f);
  driver.Frames(2); // below 0.4: gone
  EXPECT_FALSE(m.isDim);
  EXPECT_EQ(m.label->color().a, 0.0f);
  m.Show();
  m.Clear();
  EXPECT_EQ(m.label->color().a, 0.0f);
  EXPECT_FALSE(m.isDim);
}

} // namespace
