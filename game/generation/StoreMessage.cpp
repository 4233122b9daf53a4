/*
 * Keeps the warning's state in textColor and isDim, which Show and Clear set, Update fades and
 * Apply copies to the label when there is one.
 */
#include "game/generation/StoreMessage.h"

#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"

namespace game {

void StoreMessage::Awake() { Clear(); }

void StoreMessage::Show() {
  textColor = {1.0f, 1.0f, 1.0f, 1.0f};
  isDim = true;
  Apply();
}

void StoreMessage::Show(const char* key) {
  if (uikit::UILabel* l = label.get()) {
    if (auto* localize = l->object().GetComponent<uikit::UILocalize>())
      localize->SetKey(key);
    else
      l->SetText(uikit::Localization::Get(key));
  }
  Show();
}

void StoreMessage::Clear() {
  textColor.a = 0.0f;
  isDim = false;
  Apply();
}

void StoreMessage::Update() {
  // Once the alpha is zeroed isDim is false, so later frames leave the label alone until the next
  // Show.
  if (!isDim) return;
  textColor.a -= kFadeStep;
  if (textColor.a < kVanishBelow) {
    textColor.a = 0.0f;
    isDim = false;
  }
  Apply();
}

void StoreMessage::Apply() {
  if (uikit::UILabel* l = label.get()) l->SetColor(textColor);
}

} // namespace game
