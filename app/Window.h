#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (vsync off; the host caps the frame rate), and
// the translation of SDL's events into the engine's input and screen: the mouse as one finger, real touches as
// touches (SDL's mouse events made up from touches are ignored), the wheel at 12 units a notch (slow touchpad movement
// carried until it counts), keys (Android's back key as Escape), F11 for full screen, focus and minimising as the
// application's pause, resizes as the screen's size. The first game controller attached (SDL's game-controller mapping)
// is read after every poll and fed as the engine's gamepad state; when it is removed the next one still attached takes
// its place.
//
// A run replayed from a script takes its input from the script alone: the window's own mouse, touches, wheel, keys,
// controller and focus then change nothing, so a pointer that happens to sit over the window, or a click elsewhere on
// the desktop, cannot move or cancel a scripted click.
#include "app/WheelUnits.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

class DesktopWindow {
public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens a resizable window of width x height pixels; false with error() when there is no display or no
  // OpenGL 3.3 core context.
  bool Open(int width, int height, const std::string& title);
  const std::string& error() const { return error_; }
  // Handles every waiting event; returns false when the window was closed.
  bool Poll(engine::Engine& engine);
  void Swap();
  void ToggleFullscreen();
  // Carries out a window size the game asked for (Screen::SetResolution).
  void ApplyResolutionRequests();
  // A screen pixel (origin bottom-left, drawable pixels) as a point of the window (origin top-left, window units:
  // a page's CSS pixels in the browser), the way the window's own events are given.
  glm::vec2 WindowPoint(glm::vec2 screen) const {
    const float sx = winW_ > 0 ? static_cast<float>(drawW_) / static_cast<float>(winW_) : 1.0f;
    const float sy = winH_ > 0 ? static_cast<float>(drawH_) / static_cast<float>(winH_) : 1.0f;
    return {screen.x / sx, (static_cast<float>(drawH_) - screen.y) / sy};
  }
  int drawableWidth() const { return drawW_; }
  int drawableHeight() const { return drawH_; }
  // Whether the game is paused because the window lost focus or was minimised.
  bool paused() const { return paused_; }
  // Whether the player's devices and the window's focus are ignored (a scripted run).
  void SetInputFromScriptOnly(bool only) { scriptOnly_ = only; }
  // True once, after the player's first press of a button, a finger or a key (a browser lets sound start there).
  bool takeFirstInput() { return std::exchange(firstInput_, false); }
  // A press of the back key, fed over the next two frames (a page's back gesture).
  void PressBack() { backPending_ = 2; }
  // The page was hidden (another tab or app, the screen turned off) or shown again: the game pauses at once, as for
  // a lost focus, since a hidden page draws no more frames and may be closed before the next one.
  void SetPageHidden(engine::Engine& engine, bool hidden);
  // A canvas's picture has at most this many pixels to a CSS pixel.
  static constexpr double kMaxPixelRatio = 2.0;
  // Called with true when the window loses focus or is minimised, false when it comes back.
  void (*onPause)(bool paused, void* user) = nullptr;
  void* onPauseUser = nullptr;

private:
  void Handle(engine::Engine& engine, const SDL_Event& e);
  void UpdateSize();
  void SetPaused(engine::Engine& engine, bool paused);
  void NoteInput() {
    firstInput_ = firstInput_ || !inputSeen_;
    inputSeen_ = true;
  }
  // Opens the controller at SDL's device index when none is open.
  void OpenController(int deviceIndex);
  // Closes the open controller if it has SDL's instance id, then opens any other still attached.
  void CloseController(int32_t instanceId);
  void FeedController(engine::Engine& engine);
  SDL_Window* window_ = nullptr;
  void* controller_ = nullptr; // SDL_GameController
  int32_t controllerId_ = -1;
  bool controllersReady_ = false;
  void* context_ = nullptr;
  int drawW_ = 0, drawH_ = 0, winW_ = 0, winH_ = 0;
  bool paused_ = false, focused_ = true, minimised_ = false, scriptOnly_ = false;
  bool inputSeen_ = false, firstInput_ = false, pageHidden_ = false;
  int backPending_ = 0;
  std::map<int64_t, int> fingers_; // SDL finger id -> the engine's finger id
  WheelUnits wheel_;
  int nextFinger_ = 1;
  std::string error_;
};

} // namespace app
