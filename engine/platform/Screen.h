#pragma once
// The screen the game is shown on: its size in pixels, its dpi, the safe area that notches and rounded corners leave
// free, and the window resolution the game may ask for. The host sets these (on start and on every window resize);
// headless runs keep the defaults, 1280 x 720 at 96 dpi with the whole screen safe. Pixel coordinates have their
// origin at the bottom-left corner with y up, like mouse and touch positions.
//
// Each Engine carries its own screen state, so every test starts from the defaults. Set while no engine runs, the
// values go to a process-wide state that the next engine starts from (a host may size its window first).
#include <glm/vec2.hpp>
#include <optional>

namespace engine {

// A rectangle in screen pixels; x, y is its bottom-left corner.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const ScreenRect&) const = default;
};

// A window resolution the game asked for through Screen::SetResolution.
struct ResolutionRequest {
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  bool operator==(const ResolutionRequest&) const = default;
};

struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  ScreenRect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
  // True while the safe area is the whole screen: it then follows every size change.
  bool safeAreaIsFull = true;
  bool fullScreen = false;
  // The monitor the window is on, in pixels.
  int monitorWidth = 1920;
  int monitorHeight = 1080;
  // A host with a window applies resolution requests itself; without one they resize the screen at once.
  bool hostAppliesResolution = false;
  std::optional<ResolutionRequest> pendingRequest;
};

class Screen {
public:
  // Screen size in pixels (at least 1 each).
  static int width();
  static int height();
  // Width over height.
  static float aspect();
  // Dots per inch; 96 when the host does not know.
  static float dpi();
  // The part of the screen free of notches and rounded corners, in pixels.
  static ScreenRect safeArea();
  static bool fullScreen();
  static int monitorWidth();
  static int monitorHeight();

  // Host side. The new size in pixels (a window resize). A size below 1 (a minimised window) is logged and raised
  // to 1, so nothing divides by zero. A full-screen safe area follows the size; a set one is clipped to it.
  static void SetSize(int width, int height);
  // Dots per inch; a value that is not positive and finite is logged and ignored.
  static void SetDpi(float dpi);
  // The safe area in pixels, clipped to the screen (an area outside the screen is logged).
  static void SetSafeArea(ScreenRect area);
  static void SetFullScreen(bool fullScreen);
  static void SetMonitorSize(int width, int height);
  // A host with a window says so: resolution requests then wait in TakeResolutionRequest for it.
  static void SetHostAppliesResolution(bool applies);
  // Game side: asks for a window of width x height pixels, full screen or windowed. Without a host that applies it
  // (headless), the screen takes the size at once; otherwise the host takes the request and later calls SetSize.
  static void SetResolution(int width, int height, bool fullScreen);
  // The latest request not yet taken by the host, and clears it.
  static std::optional<ResolutionRequest> TakeResolutionRequest();

  // Converts a window point with the origin top-left and y down (how windowing systems report it) into screen
  // pixels with the origin bottom-left and y up.
  static glm::vec2 FromTopLeft(glm::vec2 windowPoint);

  // The state the current engine (or, with none, the process) uses.
  static ScreenState& state();
  // The process-wide state that new engines start from.
  static ScreenState& processState();
};

} // namespace engine
