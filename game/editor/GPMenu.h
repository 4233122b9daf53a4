#pragma once
// The editor's GP menu: the player watches a reward video for GP or buys one of the five GP packs. It talks to the
// store and the video ads only through the device services (DeviceCallManager), which answer on this menu (it is a
// GPMenuTarget). Each time it opens it starts again from "connecting": no buttons, "Connecting Server...", and half
// a second later it asks for prices; once they are in, the pack buttons and the way back show. A purchase hides the
// buttons ("Requesting Server...") until its outcome arrives; GP bought is stored at once. The video block sits
// beside the sponsor block when the offer wall may be offered (tracking allowed), else alone in the middle.
//
// Prices are the store's own texts, shown unchanged. A device without a store (the desktop's DeviceDummy) grants
// packs without payment, so there the packs read "Free" instead of prices nobody is charged.
#include "game/services/GPMenuTarget.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>

namespace uikit {
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class EditorControl;
class MenuFit;
class DeviceCallManager;

class GPMenu : public GPMenuTarget {
public:
  static constexpr int kPacks = static_cast<int>(gpValue.size());
  // Where the two blocks go (local positions in the menu): side by side, or the video block alone.
  static constexpr glm::vec3 kRewardBeside{-220.0f, -280.0f, 0.0f};
  static constexpr glm::vec3 kSponsorBeside{220.0f, -280.0f, 0.0f};
  static constexpr glm::vec3 kRewardAlone{0.0f, -280.0f, 0.0f};

  // Set by the scene.
  engine::Ref<EditorControl> control;
  engine::Ref<engine::Object> exitButton;
  engine::Ref<engine::Object> priceButtons;  // holds the five buy buttons
  engine::Ref<uikit::UILabel> menuMessage;   // store messages
  engine::Ref<uikit::UILabel> rewardMessage; // reward-video messages, fading
  engine::Ref<engine::Object> rewardMenu, sponsorMenu;
  std::array<engine::Ref<uikit::UILabel>, kPacks> priceLabel;
  std::array<engine::Ref<uikit::UILabel>, kPacks> amountLabel; // "4500 GP" on each pack
  engine::Ref<uikit::UILabel> rewardLabel;
  // The layout: the packs stand in one row on screens at least kWideLayout UI units wide, else in rows of three and
  // two above the video and sponsor blocks; fit scales the content down to the screen.
  std::array<engine::Ref<engine::Object>, kPacks> packButton;
  engine::Ref<engine::Object> title;
  engine::Ref<uikit::UISprite> backing;
  engine::Ref<MenuFit> fit;
  static constexpr float kWideLayout = 1240.0f;

  // Set by the code.
  int rewardAmmount = 100; // GP per video watched to the end
  engine::Ref<DeviceCallManager> device;
  bool priceLoaded = false;

  GPMenu();
  void Awake() override;
  // Opening the menu: back to "connecting", the reward video registered and loading, prices asked 0.5 s later.
  void OnEnable() override;
  // Escape backs out to the main menu.
  void Update() override;

  void OnClickGetFreeGP();
  void BuyGP(int index);
  void OnClickSponsorButton();
  void BackToPreviousMenu();
  void LoadPrices();
  static std::string GetString(const std::string& key);

  void ConfigPrice(int index, const std::string& priceString) override;
  void PriceUpdateCompleted() override;
  void AppstoreError(const std::string& parameter) override;
  void PurchaseCanceled() override;
  void FinishedPurchaseItem(int number) override;
  void PendingPurchase() override;
  void FeedbackOfGetFreeGP(bool isSuccess, const std::string& errorMessage) override;

  // Places the packs, the title and the way back for a screen of that width (UI units).
  void Arrange(float uiWidth);
  bool isNarrow() const { return narrow_; }

  // Whether the device sells packs through a store (false on the desktop: packs are free there).
  bool HasStore() const;

private:
  engine::Routine LoadPricesLater();
  void ShowOutcome(const std::string& message);
  void ShowRewardMessage(const std::string& message);
  void SetTexts();
  bool narrow_ = false;
  bool arranged_ = false;
};

} // namespace game
