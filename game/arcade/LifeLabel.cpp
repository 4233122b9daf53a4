#include "game/arcade/LifeLabel.h"

#include "game/arcade/ScreenPosition.h"
#include "game/contact/BufferControl.h"
#include "game/model/PlanetSystem.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UISprite.h"

#include <algorithm>

namespace game {

std::string LifeLabel::ValueText(int number) {
  if (number < 10000) return std::to_string(number);
  if (number < 1000000) return std::to_string(number / 1000) + "k";
  return std::to_string(number / 1000000) + "M";
}

bool LifeLabel::isDisable() const { return !object().activeSelf(); }

bool LifeLabel::isNullPlanet() const {
  PlanetSystem* p = planet.get();
  return !p || p->isDestroy();
}

void LifeLabel::ConfigHP(PlanetSystem* newPlanet) {
  planet = newPlanet;
  if (panel) panel->depth = order;
  order -= 1;
  ConfigPosition();
}

void LifeLabel::ShowLife() {
  if (isNullPlanet()) return;
  if (!isShowing)
    StartRoutine(DisplayRoutine());
  else
    showTime = kShowSeconds;
}

engine::Routine LifeLabel::DisplayRoutine() {
  isShowing = true;
  showTime = kShowSeconds;
  // The record is held so the numbers stay readable for the whole showing.
  std::shared_ptr<GameDefine::GameParameter> parameter = planet->info ? planet->info->parameter : nullptr;
  ConfigPosition();
  while (!isNullPlanet() && showTime > 0.0f) {
    if (panel) panel->SetAlpha(showTime > 1.0f ? 1.0f : panel->alpha() - 0.1f);
    if (parameter) ShowValue(parameter->HP, parameter->mass);
    showTime -= 0.1f;
    co_await engine::Seconds{0.1f};
  }
  showTime = 0.0f;
  if (panel) panel->SetAlpha(0.0f);
  isShowing = false;
}

void LifeLabel::ShowValue(int number, int fullNumber) {
  float value = 0.0f;
  if (fullNumber != 0)
    value = std::clamp(static_cast<float>(number) / static_cast<float>(fullNumber), 0.0f, 1.0f);
  else
    number = 0;
  if (bar) bar->SetValue(value);
  if (image) image->SetColor(colorLevel[value >= 0.5f ? 0 : (value >= 0.25f ? 1 : 2)]);
  if (label) label->SetText(ValueText(number));
}

void LifeLabel::ConfigPosition() {
  PlanetSystem* p = planet.get();
  ScreenPosition* screen = ScreenPosition::share();
  if (!p || !screen) return;
  // Placed over the body in the UI's plane.
  const float z = transform().localPosition().z;
  transform().SetPosition(screen->WorldToUI(p->transform().position()));
  glm::vec3 local = transform().localPosition();
  local.z = z;
  transform().SetLocalPosition(local);
}

void LifeLabel::CheckNull() {
  if (isNullPlanet()) object().SetActive(false);
}

void LifeLabel::ReturnToBuffer() {
  showTime = 0.0f;
  if (panel) panel->SetAlpha(0.0f);
  isShowing = false;
  BufferControl::Release(&object());
}

void LifeLabel::LateUpdate() {
  if (isShowing) ConfigPosition();
}

} // namespace game
