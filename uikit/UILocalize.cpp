/*
 * Keeps the label on the same object showing the text for its key; setting the key, enabling and
 * the localisation callback all end in Apply().
 */
#include "uikit/UILocalize.h"

#include "uikit/Localization.h"
#include "uikit/UILabel.h"

namespace uikit {

void UILocalize::SetKey(std::string key) {
  key_ = std::move(key);
  Apply();
}

void UILocalize::OnEnable() {
  // Handle 0 means not registered, so enabling twice adds no second listener.
  if (!listener_) {
    engine::Ref<UILocalize> self(this);
    listener_ = Localization::AddListener([self] {
      if (UILocalize* l = self.get()) l->Apply();
    });
  }
  Apply();
}

void UILocalize::OnDisable() {
  if (listener_) Localization::RemoveListener(listener_);
  listener_ = 0;
}

void UILocalize::Apply() {
  if (key_.empty()) return;
  if (auto* label = object().GetComponent<UILabel>()) label->SetText(Localization::Get(key_));
}

} // namespace uikit
