/*
 * Both conditions are read from AdPrivacy at each enabling, so a change made meanwhile shows at
 * the next one.
 */
#include "game/services/PrivacyButton.h"

#include "game/services/AdPrivacy.h"

namespace game {

PrivacyButton::PrivacyButton() {
  RegisterHandler("OnClick", [this] { OnClick(); });
}

void PrivacyButton::OnEnable() {
  if (engine::Object* b = button.get()) b->SetActive(AdPrivacy::IsInitialized() && AdPrivacy::IsEU());
}

void PrivacyButton::OnClick() { AdPrivacy::ChangePrivacy(); }

} // namespace game
