/*
 * Runs the GP shop as requests to the device services and answers from them. OnEnable resets the
 * widgets and starts the delayed LoadPrices; the answers arrive through ConfigPrice and
 * PriceUpdateCompleted, which reveals the buttons. BuyGP hides them again and sends the pack's
 * index, and each purchase answer ends in ShowOutcome. Reward videos run beside this, from
 * OnClickGetFreeGP to FeedbackOfGetFreeGP; the two paths meet in priceLoaded and the pack buttons.
 */
#include "game/editor/GPMenu.h"

#include "engine/platform/Log.h"
#include "game/core/GPLedger.h"
#include "game/editor/EditorControl.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/RewardOffer.h"
#include "game/ui/MenuFit.h"
#include "uikit/Localization.h"
#include "uikit/Tweens.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {
namespace {
// An empty reference is skipped, so the menu also runs with some widgets not set.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.get()) obj->SetActive(shown);
}
void Say(const engine::Ref<uikit::UILabel>& label, const std::string& text) {
  if (uikit::UILabel* l = label.get()) l->SetText(text);
}
} // namespace

GPMenu::GPMenu() {
  RegisterHandler("OnClickGetFreeGP", [this] { OnClickGetFreeGP(); });
  // Each handler captures its own copy of i, so "OnClickBuyButton3" calls BuyGP(3). The scene
  // builder forms the same names for the pack buttons, so the two must change together.
  for (int i = 0; i < kPacks; ++i) RegisterHandler("OnClickBuyButton" + std::to_string(i), [this, i] { BuyGP(i); });
  RegisterHandler("OnClickSponsorButton", [this] { OnClickSponsorButton(); });
  RegisterHandler("BackToPreviousMenu", [this] { BackToPreviousMenu(); });
  // Escape, the scene's back key sent to the menu shown.
  RegisterHandler(EditorControl::kBackKeyMessage, [this] { BackToPreviousMenu(); });
  RegisterHandler("LoadPrices", [this] { LoadPrices(); });
}

std::string GPMenu::GetString(const std::string& key) { return uikit::Localization::Get(key); }

void GPMenu::Awake() {
  device = &DeviceCallManager::share();
  SetTexts();
}

void GPMenu::SetTexts() {
  Say(rewardLabel, uikit::Localization::Format("{0} {1} {2}", {GetString("Watch video to get"),
                                                               std::to_string(rewardAmmount), GetString("GP")}));
  for (int i = 0; i < kPacks; ++i)
    Say(amountLabel[static_cast<size_t>(i)], std::to_string(gpValue[static_cast<size_t>(i)]) + " " + GetString("GP"));
}

// Also false when there is no device, in which case the packs read "Free".
bool GPMenu::HasStore() const {
  DeviceCallManager* d = device.get();
  return d && d->GetDevice().HasStoreManager();
}

void GPMenu::OnEnable() {
  // ConfigRewardAd below is called without a check, so the reference must be filled by then.
  if (!device) device = &DeviceCallManager::share();
  SetTexts(); // the language may have changed since the menu was last open
  if (uikit::UIRoot* root = uikit::UIRoot::first()) Arrange(root->size().x);
  // Has to be cleared on each opening: FeedbackOfGetFreeGP shows the packs whenever this is true,
  // which would reveal them before the new prices are in.
  priceLoaded = false;
  Show(priceButtons, false);
  Show(exitButton, false);
  device->ConfigRewardAd(this);
  Say(rewardMessage, "");
  // Reward videos come with a platform's store (a phone's); a desktop without one has none to offer, so the
  // button that could only answer "No video to watch right now" is not shown, as the dead store links are not.
  Show(rewardMenu, HasStore());
  const bool sponsor = RewardOffer::isAllowTracking();
  Show(sponsorMenu, sponsor);
  // The two blocks' buttons are 380 wide, so centres at -220 and 220 leave 60 units between them.
  if (sponsor && sponsorMenu) sponsorMenu->transform().SetLocalPosition(kSponsorBeside);
  if (rewardMenu) rewardMenu->transform().SetLocalPosition(sponsor ? kRewardBeside : kRewardAlone);
  Say(menuMessage, GetString("Connecting Server..."));
  StartRoutine(LoadPricesLater());
}

// Hiding the menu's object stops its routines, so closing the menu within the half second means no
// prices are asked for.
engine::Routine GPMenu::LoadPricesLater() {
  co_await engine::Seconds{0.5f};
  LoadPrices();
}

void GPMenu::LoadPrices() {
  if (DeviceCallManager* d = device.get()) d->LoadPrices(this);
}

void GPMenu::Update() {
  // Follows a window resized while the menu is open; Arrange returns at once unless the layout
  // class changes.
  if (uikit::UIRoot* root = uikit::UIRoot::first()) Arrange(root->size().x);
}

void GPMenu::Arrange(float uiWidth) {
  const bool narrow = uiWidth < kWideLayout;
  // narrow_ starts false, so without arranged_ the first call on a wide screen would look already
  // done and place nothing.
  if (arranged_ && narrow == narrow_) return;
  arranged_ = true;
  narrow_ = narrow;
  // Wide: title, one row of packs, the message, the blocks and the way back, all below the GP counter.
  // Narrow: title, rows of three and two, the message, the blocks, the way back at the bottom.
  constexpr float kStep = 232.0f;
  for (int i = 0; i < kPacks; ++i) {
    engine::Object* b = packButton[static_cast<size_t>(i)].get();
    if (!b) continue;
    // Subtracting 2 centres five packs on 0: x runs -464, -232, 0, 232, 464. Packs 216 wide leave
    // gaps of 16.
    glm::vec3 at{(static_cast<float>(i) - 2.0f) * kStep, 50.0f, 0.0f};
    // The row of three stands at -232, 0 and 232. Packs 3 and 4 subtract 3.5 and stand at -116 and
    // 116, centred below it.
    if (narrow)
      at = i < 3 ? glm::vec3{(static_cast<float>(i) - 1.0f) * kStep, 215.0f, 0.0f}
                 : glm::vec3{(static_cast<float>(i) - 3.5f) * kStep, -20.0f, 0.0f};
    b->transform().SetLocalPosition(at);
  }
  if (title) title->transform().SetLocalPosition({0.0f, narrow ? 390.0f : 250.0f, 0.0f});
  if (menuMessage) menuMessage->transform().SetLocalPosition({0.0f, narrow ? -160.0f : -125.0f, 0.0f});
  if (exitButton)
    exitButton->transform().SetLocalPosition(narrow ? glm::vec3{0.0f, -395.0f, 0.0f}
                                                    : glm::vec3{520.0f, -280.0f, 0.0f});
  if (uikit::UISprite* b = backing.get()) {
    b->SetSize(narrow ? 880 : 1220, narrow ? 860 : 650);
    b->object().transform().SetLocalPosition({0.0f, narrow ? -10.0f : -25.0f, 0.0f});
  }
  if (MenuFit* f = fit.get()) {
    // The design size is a little larger than the backing, 900 by 900 around 880 by 860, which
    // leaves a margin at the screen's edge. It must be set before Apply, which fits the content to
    // it.
    f->designSize = narrow ? glm::vec2{900.0f, 900.0f} : glm::vec2{1240.0f, 700.0f};
    f->Apply();
  }
}

// May be called while the packs are still hidden; the text waits in the label until
// PriceUpdateCompleted shows them.
void GPMenu::ConfigPrice(int index, const std::string& priceString) {
  if (index < 0 || index >= kPacks) return;
  // Without a store nothing is charged: the desktop grants the pack as it is.
  Say(priceLabel[static_cast<size_t>(index)], HasStore() ? priceString : GetString("Free"));
}

void GPMenu::PriceUpdateCompleted() {
  priceLoaded = true;
  Say(menuMessage, "");
  Show(priceButtons, true);
  Show(exitButton, true);
}

void GPMenu::BuyGP(int index) {
  if (index < 0 || index >= kPacks) return;
  // The buttons are hidden and the message set before the request goes out. An answer given inside
  // PurchaseItem would otherwise have its text and its way back overwritten.
  Show(exitButton, false);
  Show(priceButtons, false);
  Say(menuMessage, GetString("Requesting Server..."));
  if (DeviceCallManager* d = device.get()) d->PurchaseItem(index);
}

// Brings back only the way out. The packs stay hidden because an error may also arrive before any
// price has loaded.
void GPMenu::ShowOutcome(const std::string& message) {
  Say(menuMessage, message);
  Show(priceButtons, false);
  Show(exitButton, true);
}

void GPMenu::FinishedPurchaseItem(int number) {
  // The index comes from outside and must not reach gpValue unchecked. Going through AppstoreError
  // still ends in ShowOutcome, so the player gets back the exit that BuyGP hid.
  if (number < 0 || number >= kPacks) {
    engine::Log::Error("GP menu: a purchase of pack {} cannot be credited", number);
    AppstoreError("Server Error");
    return;
  }
  const int amount = gpValue[static_cast<size_t>(number)];
  GPLedger::Credit(amount, GPReason::packPurchase, GPStore::now); // bought GP is stored at once
  ShowOutcome(GetString("Added") + " " + std::to_string(amount) + " " + GetString("GP"));
}

void GPMenu::PurchaseCanceled() { ShowOutcome(GetString("Purchase Cancel")); }

// The parameter is used as a localisation key, like "Server Error" above.
void GPMenu::AppstoreError(const std::string& parameter) { ShowOutcome(GetString(parameter)); }

void GPMenu::PendingPurchase() { ShowOutcome(GetString("Waiting you finish this purchase")); }

void GPMenu::ShowRewardMessage(const std::string& message) {
  uikit::UILabel* label = rewardMessage.get();
  if (!label) return;
  label->SetText(message);
  // The previous message has faded towards alpha 0, so the colour is made opaque again before the
  // new fade; otherwise the next text would start out invisible.
  label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  uikit::TweenAlpha::Begin(label->object(), 2.0f, 0.0f)->Play(true);
}

void GPMenu::OnClickGetFreeGP() {
  DeviceCallManager* d = device.get();
  if (d && d->isRewardAdAvaialble()) {
    // The packs are hidden while the video is requested, but only if they were showing prices; the
    // feedback brings them back under the same test.
    if (priceLoaded) Show(priceButtons, false);
    d->RequestFreeGP();
    return;
  }
  ShowRewardMessage(GetString("No video can watch"));
}

void GPMenu::FeedbackOfGetFreeGP(bool isSuccess, const std::string& errorMessage) {
  if (isSuccess) {
    // Stored with the scene's next save, like the editor's other changes.
    GPLedger::Credit(rewardAmmount, GPReason::rewardVideo, GPStore::withNextSave);
    ShowRewardMessage(
        uikit::Localization::Format("{0} {1} {2}", {GetString("Got"), std::to_string(rewardAmmount), GetString("GP")}));
  } else {
    // The error text is shown as it arrives, without a lookup by key.
    ShowRewardMessage(errorMessage);
  }
  if (priceLoaded) Show(priceButtons, true);
  // Asks for the next video after success and failure alike, so the button can be used again.
  if (DeviceCallManager* d = device.get()) d->LoadAdReward();
}

void GPMenu::OnClickSponsorButton() {
  // Sent by name because EditorControl declares no method for opening the sponsor menu.
  if (EditorControl* c = control.get()) c->object().SendMessage("LoadSponsorMenu");
}

void GPMenu::BackToPreviousMenu() {
  if (EditorControl* c = control.get()) c->BackToMainMenu();
}

} // namespace game
