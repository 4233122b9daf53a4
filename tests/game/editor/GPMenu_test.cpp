// The editor's GP menu and sponsor menu in the real editor scene, driven through their widgets: the packs with their
// GP and their prices (free on the desktop, the store's own texts on a device with a store), purchases stored at
// once, reward videos, the sponsor block shown only when offers may be tracked, the sponsor menu's credit, and the
// ways back by button and by Escape.
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "game/core/GameState.h"
#include "game/editor/GPMenu.h"
#include "game/editor/SponsorMenu.h"
#include "game/scenes/MainUIControl.h"
#include "game/services/AdPrivacy.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/DeviceDummy.h"
#include "game/services/NativeCallback.h"
#include "game/services/RewardOffer.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace game;

const std::string kMenu = "UI Root/GPMenu/Content/";
const std::string kSponsor = "UI Root/SponsorMenu/Content/";

// A phone's store and video ads as the native library would answer them: real prices, purchases that complete,
// are cancelled or fail as the test says, and a video ready to play.
struct StoreDevice : DeviceDummy {
  std::string purchaseAnswer = "FinishedPurchaseItem";
  bool HasStoreManager() override { return true; }
  std::string GetPrice(int number) override {
    static const char* prices[] = {"NT$30", "NT$90", "NT$170", "NT$330", "NT$490"};
    return number >= 0 && number < 5 ? prices[number] : "?";
  }
  void PurchaseItem(int number) override {
    SendNativeCallback(gameObjectName, purchaseAnswer,
                       purchaseAnswer == "FinishedPurchaseItem" ? std::to_string(number) : "Server Error");
  }
  bool videoReady = true;
  bool isRewardAdAvailable(int) override { return videoReady; }
};

struct Consent : AdPrivacy::Native {
  bool IsInitialized() override { return true; }
};

// The offer wall of a device that allows tracking and holds some credit.
struct OfferWall : RewardOffer::Native {
  int credit = 0;
  bool offers = false;
  int shown = 0;
  bool IsAllowTracking() override { return true; }
  bool HasOfferAvailable() override { return offers; }
  void ShowOffer() override { ++shown; }
  void CheckOfferCredit() override {
    SendNativeCallback(DeviceCallManager::kObjectName, "ReceiveOffer", std::to_string(credit));
  }
};

class GPMenuTest : public game::testing::SceneFixture {
protected:
  GPMenuTest() : SceneFixture("gp-menu") {}
  void TearDown() override {
    SceneFixture::TearDown();
    DeviceCallManager::SetDeviceFactory({});
    AdPrivacy::SetNative(nullptr);
    RewardOffer::SetNative(nullptr);
  }
  // Opens the editor and the GP menu from the main menu's button; runs until the prices are in.
  GPMenu* OpenMenu() {
    control = OpenMainScene();
    if (!control) return nullptr;
    driver.Frames(200); // the cover gone
    driver.Tap("UI Root/MainMenu/Left/GPButton");
    auto* menu = control->gpMenu->GetComponent<GPMenu>();
    driver.RunUntil([&] { return menu->priceLoaded; }, 60, "the prices arrive");
    return menu;
  }
  MainUIControl* control = nullptr;
};

TEST_F(GPMenuTest, OnTheDesktopThePacksAreFreeAndAPurchaseIsStoredAtOnce) {
  GameState::share().GP = 1000;
  GPMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->exitButton->activeSelf());
  const int gp[] = {4500, 15000, 40000, 75000, 120000};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(menu->amountLabel[i]->text(), std::to_string(gp[i]) + " GP") << i;
    EXPECT_EQ(menu->priceLabel[i]->text(), "Free") << "no dollar price that nobody is charged, pack " << i;
  }
  EXPECT_FALSE(menu->sponsorMenu->activeSelf()) << "the desktop allows no offer tracking";
  EXPECT_FALSE(menu->rewardMenu->activeSelf()) << "no videos without a platform's store: no button that only refuses";

  driver.Tap(kMenu + "PriceButtons/Pack3");
  EXPECT_EQ(GameState::share().GP, 76000); // 1000 + 75000
  EXPECT_EQ(menu->menuMessage->text(), "Added 75000 GP");
  EXPECT_FALSE(menu->priceButtons->activeSelf()) << "one purchase a visit";
  // Stored at once: the preference file read afresh holds the new balance.
  engine::Prefs::Reload();
  GameState::Destory();
  driver.Frames(1);
  EXPECT_EQ(GameState::share().GP, 76000);

  driver.Tap(kMenu + "BackButton");
  EXPECT_TRUE(control->mainMenu->activeSelf());
}

TEST_F(GPMenuTest, ADeviceWithAStoreShowsItsPricesAndItsOutcomes) {
  AdPrivacy::SetNative(std::make_unique<Consent>());
  StoreDevice* store = nullptr;
  DeviceCallManager::SetDeviceFactory([&] {
    auto d = std::make_unique<StoreDevice>();
    store = d.get();
    return d;
  });
  DeviceCallManager::Destory();
  GameState::share().GP = 0;
  GPMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(menu->priceLabel[0]->text(), "NT$30");
  EXPECT_EQ(menu->priceLabel[4]->text(), "NT$490");

  struct Case {
    const char* answer;
    const char* message;
    int gp;
  };
  const Case cases[] = {
      {"PurchaseCanceled", "Purchase Cancel", 0},
      {"AppstoreError", "Server Error", 0},
      {"PendingPurchase", "Waiting you finish this purchase", 0},
      {"FinishedPurchaseItem", "Added 15000 GP", 15000},
  };
  for (const Case& c : cases) {
    store->purchaseAnswer = c.answer;
    control->LoadMainMenu();
    driver.Tap("UI Root/MainMenu/Left/GPButton");
    ASSERT_TRUE(driver.RunUntil([&] { return menu->priceLoaded; }, 60, "the prices arrive"));
    driver.Tap(kMenu + "PriceButtons/Pack1");
    EXPECT_EQ(menu->menuMessage->text(), uikit::Localization::Get(c.message)) << c.answer;
    EXPECT_EQ(GameState::share().GP, c.gp) << c.answer;
    EXPECT_TRUE(menu->exitButton->activeSelf()) << c.answer;
    EXPECT_FALSE(menu->priceButtons->activeSelf()) << c.answer;
  }

  // A video watched to the end: 100 GP, kept in memory until the scene saves, and the packs come back.
  driver.Tap(kMenu + "RewardMenu/VideoButton");
  EXPECT_EQ(GameState::share().GP, 15100);
  EXPECT_EQ(menu->rewardMessage->text(), "Got 100 GP");
  EXPECT_TRUE(menu->priceButtons->activeSelf());
}

TEST_F(GPMenuTest, WithoutAVideoTheMenuSaysSoAndEscapeGoesBackToTheMainMenu) {
  DeviceCallManager::SetDeviceFactory([] {
    auto d = std::make_unique<StoreDevice>();
    d->videoReady = false; // a phone whose advert has not loaded
    return d;
  });
  DeviceCallManager::Destory();
  GPMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->rewardMenu->activeSelf());
  EXPECT_EQ(menu->rewardMenu->transform().localPosition(), GPMenu::kRewardAlone);
  const int before = GameState::share().GP;
  driver.Tap(kMenu + "RewardMenu/VideoButton");
  EXPECT_EQ(menu->rewardMessage->text(), uikit::Localization::Get("No video can watch"));
  EXPECT_EQ(GameState::share().GP, before);
  driver.Frames(150); // faded out over 2 s
  EXPECT_LT(menu->rewardMessage->color().a, 0.05f);
  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(control->mainMenu->activeSelf());
  EXPECT_FALSE(control->quitMenu->activeSelf()) << "one press backs out of one menu";
}

TEST_F(GPMenuTest, TheSponsorBlockShowsWhenTrackingIsAllowedAndItsCreditIsStored) {
  auto wall = std::make_unique<OfferWall>();
  OfferWall* offers = wall.get();
  RewardOffer::SetNative(std::move(wall));
  GameState::share().GP = 500;
  GPMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->sponsorMenu->activeSelf());
  EXPECT_EQ(menu->rewardMenu->transform().localPosition(), GPMenu::kRewardBeside);
  EXPECT_EQ(menu->sponsorMenu->transform().localPosition(), GPMenu::kSponsorBeside);

  driver.Tap(kMenu + "SponsorBlock/SponsorButton");
  ASSERT_TRUE(control->sponsorMenu->activeSelf());
  auto* sponsor = control->sponsorMenu->GetComponent<SponsorMenu>();
  driver.Tap(kSponsor + "All/CollectButton"); // no offers now
  EXPECT_EQ(sponsor->messageLabel->text(), uikit::Localization::Get("No more sponsor"));
  driver.Tap(kSponsor + "OkButton");
  offers->offers = true;
  driver.Tap(kSponsor + "All/CollectButton");
  EXPECT_EQ(offers->shown, 1);

  struct Case {
    int credit;
    const char* message;
    int gp;
  };
  for (const Case c : {Case{0, "No sponsor GP can claim", 500}, Case{-1, "No sponsor GP can claim", 500},
                       Case{250, "Got 250 GP", 750}}) {
    offers->credit = c.credit;
    driver.Tap(kSponsor + "All/ClaimButton");
    EXPECT_EQ(sponsor->messageLabel->text(), uikit::Localization::Get(c.message)) << c.credit;
    EXPECT_EQ(GameState::share().GP, c.gp) << c.credit;
    EXPECT_TRUE(sponsor->OkButton->activeSelf());
    driver.Tap(kSponsor + "OkButton");
  }
  engine::Prefs::Reload();
  GameState::Destory();
  driver.Frames(1);
  EXPECT_EQ(GameState::share().GP, 750) << "sponsor GP is stored at once";

  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(control->gpMenu->activeSelf()) << "back to the GP menu";
}

TEST_F(GPMenuTest, TheMenuFitsEveryWindowShape) {
  struct Case {
    int w, h;
    bool narrow;
  };
  for (const Case c : {Case{1280, 720, false}, Case{1280, 800, false}, Case{1024, 768, false}, Case{720, 1280, true}}) {
    engine::Screen::SetSize(c.w, c.h);
    GPMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->isNarrow(), c.narrow) << c.w << "x" << c.h;
    // Every pack can be tapped on screen (the driver fails a tap off screen).
    for (int i = 0; i < GPMenu::kPacks; ++i) {
      const glm::vec2 at = driver.ScreenOf(*menu->packButton[i]);
      EXPECT_TRUE(at.x > 0 && at.x < c.w && at.y > 0 && at.y < c.h) << c.w << "x" << c.h << " pack " << i;
    }
    const glm::vec2 back = driver.ScreenOf(*menu->exitButton);
    EXPECT_TRUE(back.x > 0 && back.x < c.w && back.y > 0 && back.y < c.h) << c.w << "x" << c.h;
  }
}

} // namespace
