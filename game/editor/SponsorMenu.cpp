/*
 * Switches a small set of objects on and off to move between the views of the menu, and credits
 * the GP that the offer service reports. Buttons and the service reach it through handlers
 * registered by name in the constructor. A claim hides the controls and waits for ReceiveOffer,
 * which shows the result, and OK leads back to the ready view.
 */
#include "game/editor/SponsorMenu.h"

#include "game/core/GPLedger.h"
#include "game/editor/EditorControl.h"
#include "game/services/RewardOffer.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.get()) obj->SetActive(shown);
}
} // namespace

SponsorMenu::SponsorMenu() {
  RegisterHandler("OnClickCollectButton", [this] { OnClickCollectButton(); });
  RegisterHandler("OnClickClaimButton", [this] { OnClickClaimButton(); });
  RegisterHandler("OnClickOkButton", [this] { OnClickOkButton(); });
  RegisterHandler("BackToPreviousMenu", [this] { BackToPreviousMenu(); });
  RegisterHandler(EditorControl::kBackKeyMessage, [this] { BackToPreviousMenu(); });
  RegisterHandler("ReceiveOffer", [this](int credit) { ReceiveOffer(credit); });
}

std::string SponsorMenu::GetString(const std::string& text) { return uikit::Localization::Get(text); }

void SponsorMenu::ShowReady() {
  if (messageLabel) messageLabel->SetText("");
  for (auto* o : {&all, &CollectButton, &ClaimButton, &CloseButton}) Show(*o, true);
  Show(OkButton, false);
}

// Each activation starts from the ready view, so a message or hidden button left from an earlier
// visit does not persist.
void SponsorMenu::OnEnable() { ShowReady(); }

void SponsorMenu::OnClickCollectButton() {
  if (RewardOffer::HasOfferAvailable()) {
    // With an offer at hand the view stays as it is; only the empty case below changes it.
    RewardOffer::ShowOffer();
    return;
  }
  Show(all, false);
  if (messageLabel) messageLabel->SetText(GetString("No more sponsor"));
  Show(OkButton, true);
}

void SponsorMenu::OnClickClaimButton() {
  if (messageLabel) messageLabel->SetText(GetString("Loading"));
  Show(all, false);
  Show(CloseButton, false);
  // The request comes after the view changes, so even an answer delivered during this call would
  // not be overwritten by the loading view.
  RewardOffer::CheckOfferCredit(&object());
}

void SponsorMenu::ReceiveOffer(int credit) {
  if (credit <= 0) {
    if (messageLabel) messageLabel->SetText(GetString("No sponsor GP can claim"));
  } else {
    if (messageLabel)
      messageLabel->SetText(uikit::Localization::Format("{0} {1} GP", {GetString("Got"), std::to_string(credit)}));
    // Only a positive credit gets here; zero and the error value -1 leave the ledger untouched.
    GPLedger::Credit(credit, GPReason::sponsorOffer, GPStore::now);
  }
  Show(CloseButton, true);
  Show(OkButton, true);
}

void SponsorMenu::OnClickOkButton() { ShowReady(); }

void SponsorMenu::BackToPreviousMenu() {
  if (EditorControl* c = control.get()) c->object().SendMessage("BackFromSponsorMenu");
}

} // namespace game
