/*
 * Shows a localised message and fades it out: ShowText resets the alpha, Update lowers it, and
 * both push it to the label and its plate through ApplyColor.
 */
#include "game/arcade/MainMessage.h"

#include "engine/core/Time.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UISprite.h"

namespace game {

MainMessage::MainMessage() {
  RegisterHandler("ShowText", [this](const std::string& text) { ShowText(text); });
}

void MainMessage::Awake() { ApplyColor(); }

void MainMessage::ShowText(const std::string& text) {
  textColor = {1.0f, 1.0f, 1.0f, 1.0f};
  if (label) label->SetText(text.empty() ? std::string() : uikit::Localization::Get(text));
  // Measured after SetText, so the plate fits the new text: 200 by 30 drawn gives 240 by 46.
  if (label && backing) {
    const glm::vec2 size = label->drawnSize();
    backing->SetSize(static_cast<int>(size.x + 40.0f), static_cast<int>(size.y + 16.0f));
  }
  ApplyColor();
}

void MainMessage::Update() {
  if (textColor.a <= 0.0f) return;
  textColor.a -= engine::Time::deltaTime() * (textColor.a > 0.8f ? 0.1f : 0.5f);
  if (textColor.a < 0.25f) textColor.a = 0.0f;
  ApplyColor();
}

void MainMessage::ApplyColor() {
  if (label) label->SetColor(textColor);
  if (backing) {
    glm::vec4 c = backing->color();
    // The plate keeps its own colour and is at most 0.6 opaque.
    c.a = textColor.a * 0.6f;
    backing->SetColor(c);
  }
}

} // namespace game
