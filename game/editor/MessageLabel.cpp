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
  // Outlined, so that a message over a star's glow stays readable while it fades.
  l->SetEffect(uikit::UILabel::Effect::Outline, {0.0f, 0.0f, 0.0f, 0.9f}, 2.0f);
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
