#include "game/arcade/LifeLabel.h"

#include "engine/core/Runtime.h"
#include "game/arcade/ScreenPosition.h"
#include "game/contact/BufferControl.h"
#include "game/model/PlanetSystem.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UISprite.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
// The depth of the run's next label: each new one lies below those made before it.
struct LabelOrder {
  int order = -100;
};
int& Order() { return engine::Runtime::Current().State<LabelOrder>().order; }
} // namespace

void LifeLabel::ResetOrder() { Order() = -100; }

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
  if (panel) panel->depth = Order();
  Order() -= 1;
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

std::optional<glm::vec2> LifeLabel::BasePoint() {
  PlanetSystem* p = planet.get();
  ScreenPosition* screen = ScreenPosition::share();
  if (!p || !screen) return std::nullopt;
  // Beside the body in the UI's plane: right of its disc by half the box and a gap, centred on it. The conversion
  // goes through the transform, so the parent's placing of the UI is taken into account; the transform is put back.
  const glm::vec3 kept = transform().localPosition();
  const glm::vec3 centre = p->transform().position();
  const float radius = p->info ? std::max(p->info->size, 0.0f) * 0.6f : 0.0f;
  transform().SetPosition(screen->WorldToUI(centre + glm::vec3(radius, 0.0f, 0.0f)));
  const float edgeX = transform().localPosition().x;
  transform().SetPosition(screen->WorldToUI(centre));
  glm::vec2 local(transform().localPosition());
  transform().SetLocalPosition(kept); // the label's own depth in the UI stays as it was
  local.x += std::abs(edgeX - local.x) + kBox.x * 0.5f + 6.0f;
  local.y -= 34.0f; // the bar (26 above the point) and the number (42) straddle the body's centre line
  return local;
}

void LifeLabel::ConfigPosition() {
  const float z = transform().localPosition().z;
  const std::optional<glm::vec2> base = BasePoint();
  if (!base) return;
  const glm::vec2 at = *base + spreadOffset;
  transform().SetLocalPosition(glm::vec3(at.x, at.y, z));
}

std::vector<glm::vec2> LifeLabel::SpreadApart(const std::vector<glm::vec2>& points) {
  std::vector<size_t> byHeight(points.size());
  for (size_t i = 0; i < byHeight.size(); ++i) byHeight[i] = i;
  std::stable_sort(byHeight.begin(), byHeight.end(), [&](size_t a, size_t b) { return points[a].y > points[b].y; });
  std::vector<glm::vec2> out = points;
  std::vector<size_t> placed;
  for (size_t i : byHeight) {
    // Slide down past every placed box it meets; one pass more after each move, since the move can meet another.
    for (bool moved = true; moved;) {
      moved = false;
      for (size_t j : placed)
        if (std::abs(out[i].x - out[j].x) < kBox.x && std::abs(out[i].y - out[j].y) < kBox.y) {
          out[i].y = out[j].y - kBox.y;
          moved = true;
        }
    }
    placed.push_back(i);
  }
  return out;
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
