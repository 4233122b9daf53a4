#include "game/editor/MessageLabel.h"

#include "uikit/UILabel.h"

namespace game {

void MessageLabel::Show(const std::string& text, const glm::vec3& position, bool dim) {
  uikit::UILabel* l = label.get();
  textColor = glm::vec4(1.0f);
  isDim = dim;
  if (!l) return;
  l->SetText(text);
  l->SetColor(textColor);
  l->transform().SetLocalPosition(position);
}

void MessageLabel::Clear() {
  isDim = false;
  if (uikit::UILabel* l = label.get()) l->SetText("");
}

void MessageLabel::Update() {
  if (!isDim || textColor.a <= 0.0f) return;
  textColor.a -= 0.008f;
  if (textColor.a < 0.4f) textColor.a = 0.0f;
  if (uikit::UILabel* l = label.get()) l->SetColor(textColor);
}

} // namespace game
