/*
 * Works out how far anchored UI moves to clear the screen's safe area, and runs calls after a
 * delay. Detect and the Calculate functions write one ScreenFit held by the current Runtime, and
 * the Start methods copy from it into the UIAnchor on their own object. Each Start reads that
 * state once, so detection and calculation must come first.
 */
#include "game/ui/UILayout.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "uikit/UIAnchor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// The run's screen fit: whether anchored elements shift, and the UI's size and safe-area inset.
struct ScreenFit {
  bool isShift = false;
  glm::vec2 uiSize{0.0f};
  float pixelOffset = 0.0f;
  float uiOffset = 0.0f;
};
ScreenFit& Fit() { return engine::Runtime::Current().State<ScreenFit>(); }
} // namespace

bool& UIShift::isShift() { return Fit().isShift; }
glm::vec2& UIScreenSize::uiSize() { return Fit().uiSize; }
float& UIScreenSize::pixelOffset() { return Fit().pixelOffset; }
float& UIScreenSize::uiOffset() { return Fit().uiOffset; }

bool UIShift::Detect(bool presetShift) {
  if (engine::Screen::safeArea().x != 0.0f || presetShift) isShift() = true;
  return isShift();
}

void UIShift::Start() {
  if (!isShift()) return;
  if (auto* anchor = object().GetComponent<uikit::UIAnchor>()) anchor->pixelOffset = shift;
}

void UIScreenSize::Calculate(float uiWidth, float uiHeight) {
  const auto area = engine::Screen::safeArea();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The larger inset at the two ends of the longer axis serves both ends. On a 2000 x 1000 screen
  // with area.x 100 and area.width 1840 the insets are 100 and 60, so pixelOffset is 100, and a
  // uiWidth of 1000 gives uiOffset 50. A square screen takes the vertical branch.
  if (h < w) {
    pixelOffset() = std::max(area.x, w - area.x - area.width);
    uiOffset() = w > 0 ? pixelOffset() / w * uiWidth : 0.0f;
  } else {
    pixelOffset() = std::max(area.y, h - area.y - area.height);
    uiOffset() = h > 0 ? pixelOffset() / h * uiHeight : 0.0f;
  }
  uiSize() = {uiWidth, uiHeight};
}

void UIScreenSize::CalculateWithWidth(float camAspect, float width) {
  // The negated test also catches NaN, and returning here keeps the earlier values.
  if (!(camAspect > 0.0f)) return; // no camera shape yet: nothing to fit
  Calculate(width, std::trunc(width / camAspect));
}

void UIScreenSize::CalculateWithHeight(float camAspect, float height) {
  Calculate(std::trunc(height * camAspect), height);
}

std::string UIScreenSize::GetData() {
  return fmt::format("UI : ({:.0f} x {:.0f}) --> Offset : {:.2f}", uiSize().x, uiSize().y, uiOffset());
}

void UISafeAreaAdjust::Start() {
  auto* anchor = object().GetComponent<uikit::UIAnchor>();
  if (!anchor) return;
  const float p = UIScreenSize::pixelOffset();
  switch (adjust) {
  case TOP:
    anchor->pixelOffset = {0.0f, -p};
    break;
  case BOTTOM:
    anchor->pixelOffset = {0.0f, p};
    break;
  case RIGHT:
    anchor->pixelOffset = {-p, 0.0f};
    break;
  case LEFT:
    anchor->pixelOffset = {p, 0.0f};
    break;
  }
}

namespace {
// f is taken by value so that the suspended coroutine owns it; a reference would dangle once
// Invoke had returned.
engine::Routine DelayedCall(std::function<void()> f, float delay) {
  co_await engine::Seconds{delay};
  f();
}
} // namespace

void SystemTools::Invoke(engine::Behaviour& mb, std::function<void()> f, float delay) {
  if (!f) return;
  if (delay <= 0.0f) {
    f();
    return;
  }
  mb.StartRoutine(DelayedCall(std::move(f), delay));
}

} // namespace game
