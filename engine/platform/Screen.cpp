/*
 * Keeps the screen's values in a ScreenState and checks what the host reports before storing it.
 * Each access goes through state(), which picks the running engine's state or, with no engine, the
 * process-wide one, so the same setter can write to different states before and after an engine
 * starts. Size changes pass through ApplySize, which also adjusts the safe area; a resolution
 * request either waits for the host or takes that same path at once.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps the two corners, the far one against the near one, so neither width nor height comes out
// negative. On a 1280x720 screen, x = -40 with width 200 becomes x = 0 with width 160, and an area
// wholly past the right edge becomes x = 1280 with width 0. Expects finite numbers; SetSafeArea
// checks that first.
ScreenRect Clip(ScreenRect r, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float x0 = std::clamp(r.x, 0.0f, w);
  const float y0 = std::clamp(r.y, 0.0f, h);
  const float x1 = std::clamp(r.x + r.width, x0, w);
  const float y1 = std::clamp(r.y + r.height, y0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Finite(ScreenRect r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

void ApplySize(ScreenState& s, int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen: size {}x{} is not a usable screen size; using at least 1x1", width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  s.width = width;
  s.height = height;
  // A set safe area is cut for good, since only the clipped one is stored: 1200 wide on a 1280
  // screen, it becomes 800 when the screen shrinks to 800 and stays 800 when the screen grows
  // back.
  s.safeArea = s.safeAreaIsFull ? ScreenRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}
                                : Clip(s.safeArea, width, height);
}

} // namespace

ScreenState& Screen::processState() {
  static ScreenState s;
  return s;
}

ScreenState& Screen::state() {
  if (Engine* e = Engine::TryGet()) return e->input().screen();
  return processState();
}

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
// The division relies on ApplySize storing no height below 1.
float Screen::aspect() { return static_cast<float>(state().width) / static_cast<float>(state().height); }
float Screen::dpi() { return state().dpi; }
ScreenRect Screen::safeArea() { return state().safeArea; }
bool Screen::fullScreen() { return state().fullScreen; }
int Screen::monitorWidth() { return state().monitorWidth; }
int Screen::monitorHeight() { return state().monitorHeight; }

void Screen::SetSize(int width, int height) { ApplySize(state(), width, height); }

void Screen::SetDpi(float dpi) {
  if (!std::isfinite(dpi) || dpi <= 0.0f) {
    Log::Warning("Screen: dpi {} reported by the host is not usable; keeping {}", dpi, state().dpi);
    return;
  }
  state().dpi = dpi;
}

void Screen::SetSafeArea(ScreenRect area) {
  ScreenState& s = state();
  if (!Finite(area)) {
    Log::Warning("Screen: safe area ({}, {}, {}, {}) is not finite; keeping the previous one", area.x, area.y,
                 area.width, area.height);
    return;
  }
  const ScreenRect clipped = Clip(area, s.width, s.height);
  if (clipped != area)
    Log::Warning("Screen: safe area ({}, {}, {}, {}) reaches outside the {}x{} screen; clipped", area.x, area.y,
                 area.width, area.height, s.width, s.height);
  s.safeArea = clipped;
  // Reporting the whole screen makes the area follow size changes again. The comparison is exact,
  // so an area 1279.5 wide on a 1280 screen stays a set one.
  s.safeAreaIsFull = clipped == ScreenRect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetFullScreen(bool fullScreen) { state().fullScreen = fullScreen; }

void Screen::SetMonitorSize(int width, int height) {
  ScreenState& s = state();
  if (width < 1 || height < 1) {
    Log::Warning("Screen: monitor size {}x{} is not usable; keeping {}x{}", width, height, s.monitorWidth,
                 s.monitorHeight);
    return;
  }
  s.monitorWidth = width;
  s.monitorHeight = height;
}

void Screen::SetHostAppliesResolution(bool applies) { state().hostAppliesResolution = applies; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  ScreenState& s = state();
  if (width < 1 || height < 1) {
    Log::Warning("Screen: resolution {}x{} asked for is not usable; ignored", width, height);
    return;
  }
  if (s.hostAppliesResolution) {
    // Replaces a request the host has not taken yet. Size and full-screen flag keep their old
    // values until the host reports new ones.
    s.pendingRequest = ResolutionRequest{width, height, fullScreen};
    return;
  }
  ApplySize(s, width, height);
  s.fullScreen = fullScreen;
}

std::optional<ResolutionRequest> Screen::TakeResolutionRequest() {
  ScreenState& s = state();
  std::optional<ResolutionRequest> r = s.pendingRequest;
  s.pendingRequest.reset();
  return r;
}

glm::vec2 Screen::FromTopLeft(glm::vec2 windowPoint) {
  // At height 720, a window y of 0 becomes 720 and a y of 700 becomes 20.
  return {windowPoint.x, static_cast<float>(state().height) - windowPoint.y};
}

} // namespace engine
