/*
 * Owns the SDL window, its OpenGL context and at most one game controller, and turns SDL events
 * into engine input. Open sets these up and must succeed before the window is used. Poll drains
 * the event queue through Handle, then feeds the collected wheel movement and the controller's
 * state. UpdateSize keeps the window and drawable sizes that Handle needs to turn pointer
 * positions into pixels. Focus, minimising and page visibility meet in SetPaused, and while paused
 * the controller is not fed.
 */
#include "app/Window.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "render/Context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace app {
namespace {

std::optional<engine::KeyCode> MapKey(SDL_Keycode k) {
  using engine::KeyCode;
  // Letters, digits and the printable keys share their ASCII codes with the engine's key codes.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
  switch (k) {
  case SDLK_BACKSPACE:
    return KeyCode::Backspace;
  case SDLK_TAB:
    return KeyCode::Tab;
  case SDLK_RETURN:
    return KeyCode::Return;
  case SDLK_ESCAPE:
  case SDLK_AC_BACK:
    return KeyCode::Escape;
  case SDLK_SPACE:
    return KeyCode::Space;
  case SDLK_QUOTE:
    return KeyCode::Quote;
  case SDLK_COMMA:
    return KeyCode::Comma;
  case SDLK_MINUS:
    return KeyCode::Minus;
  case SDLK_PERIOD:
    return KeyCode::Period;
  case SDLK_SLASH:
    return KeyCode::Slash;
  case SDLK_SEMICOLON:
    return KeyCode::Semicolon;
  case SDLK_EQUALS:
    return KeyCode::Equals;
  case SDLK_LEFTBRACKET:
    return KeyCode::LeftBracket;
  case SDLK_BACKSLASH:
    return KeyCode::Backslash;
  case SDLK_RIGHTBRACKET:
    return KeyCode::RightBracket;
  case SDLK_BACKQUOTE:
    return KeyCode::BackQuote;
  case SDLK_DELETE:
    return KeyCode::Delete;
  case SDLK_PAUSE:
    return KeyCode::Pause;
  case SDLK_UP:
    return KeyCode::UpArrow;
  case SDLK_DOWN:
    return KeyCode::DownArrow;
  case SDLK_RIGHT:
    return KeyCode::RightArrow;
  case SDLK_LEFT:
    return KeyCode::LeftArrow;
  case SDLK_INSERT:
    return KeyCode::Insert;
  case SDLK_HOME:
    return KeyCode::Home;
  case SDLK_END:
    return KeyCode::End;
  case SDLK_PAGEUP:
    return KeyCode::PageUp;
  case SDLK_PAGEDOWN:
    return KeyCode::PageDown;
  case SDLK_RSHIFT:
    return KeyCode::RightShift;
  case SDLK_LSHIFT:
    return KeyCode::LeftShift;
  case SDLK_RCTRL:
    return KeyCode::RightControl;
  case SDLK_LCTRL:
    return KeyCode::LeftControl;
  case SDLK_RALT:
    return KeyCode::RightAlt;
  case SDLK_LALT:
    return KeyCode::LeftAlt;
  case SDLK_KP_ENTER:
    return KeyCode::KeypadEnter;
  default:
    break;
  }
  // Relies on F1 to F12 being consecutive on both sides: F5 is SDLK_F1 + 4 and so KeyCode::F1 + 4.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  // SDL places keypad 0 after keypad 9, so it falls outside the range above.
  if (k == SDLK_KP_0) return KeyCode::Keypad0;
  return std::nullopt;
}

// SDL numbers the buttons left 1, middle 2, right 3; the engine is fed left 0, right 1, middle 2.
// Others shift down by one: 4 becomes 3 and 6 becomes 5, and from 7 on the result is -1, which
// Handle skips.
int MouseButton(Uint8 b) {
  switch (b) {
  case SDL_BUTTON_LEFT:
    return 0;
  case SDL_BUTTON_RIGHT:
    return 1;
  case SDL_BUTTON_MIDDLE:
    return 2;
  default:
    return b - 1 < 6 ? b - 1 : -1;
  }
}

} // namespace

#ifdef __EMSCRIPTEN__
namespace {
DesktopWindow* pageWindow = nullptr; // the page's one window, for the page's back gesture
} // namespace

// The page calls this when the player goes back (the phone's back gesture, the browser's back button): the game
// sees a press and release of its back key over the next two frames.
extern "C" EMSCRIPTEN_KEEPALIVE void orbalune_back() {
  if (pageWindow) pageWindow->PressBack();
}
#endif

// Closes each user before what it uses: the controller before its subsystem, the context before
// the window, the window before the video subsystem.
DesktopWindow::~DesktopWindow() {
#ifdef __EMSCRIPTEN__
  if (pageWindow == this) pageWindow = nullptr;
#endif
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns false with error_ set when a step the game cannot do without fails; controllers, monitor
// size and DPI are optional. A window or context created by then is left to the destructor.
bool DesktopWindow::Open(int width, int height, const std::string& title) {
  // Touches arrive as touches; SDL's mouse events made up from them are skipped below by their mouse id.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Has Android's back button delivered as a key, SDLK_AC_BACK, which MapKey turns into Escape.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = fmt::format("no display ({})", SDL_GetError());
    return false;
  }
  // Without controller support the game still plays from the keyboard and mouse.
  controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersReady_) engine::Log::Warning("no game controllers ({})", SDL_GetError());
  // What the renderer draws with: OpenGL 3.3 core, or in the browser WebGL 2 (OpenGL ES 3.0).
  const render::ContextRequest need = render::NeededContext();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, need.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, need.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, need.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Multisampling only when asked for (ORBALUNE_MSAA=4): software renderers pay for every sample, and the UI, text
  // and glows are anti-aliased in their textures already.
  const char* msaa = std::getenv("ORBALUNE_MSAA");
  // Text that is not a number counts as 0, and "64" is cut to 16.
  const int samples = msaa ? std::clamp(std::atoi(msaa), 0, 16) : 0;
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas (it fills the page); UpdateSize gives it the device's pixels.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#else
  // With high DPI the drawable can have more pixels than the window has units, which is why the
  // two sizes are kept apart.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    // Without multisampling, for drivers that have none.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  }
  if (!window_) {
    error_ = fmt::format("no window ({})", SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // A context that was created may still differ in kind or version from the one asked for, so the
  // one actually current is checked.
  if (const render::ContextKind got = render::CurrentContext(); !got.usable()) {
    error_ = fmt::format("{} only; {} {}.{} is needed", got.name(), need.es ? "OpenGL ES" : "OpenGL", need.major,
                         need.minor);
    return false;
  }
#ifndef __EMSCRIPTEN__
  // The browser paces frames itself (one an animation frame).
  SDL_GL_SetSwapInterval(0);
#endif
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
    engine::Screen::SetMonitorSize(mode.w, mode.h);
  float ddpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
    engine::Screen::SetDpi(ddpi);
  engine::Screen::SetHostAppliesResolution(true);
  UpdateSize();
#ifdef __EMSCRIPTEN__
  // Set only once everything has succeeded, so the page's back gesture never reaches a window that
  // failed to open.
  pageWindow = this;
#endif
  return true;
}

#ifdef __EMSCRIPTEN__
// Poll calls this on each run, so it returns early when no size has changed. With a CSS size of
// 390 by 844 and a clamped ratio of 1.5 the canvas gets 585 by 1266 pixels, while winW_ and winH_
// hold 390 and 844 for scaling pointer positions.
void DesktopWindow::UpdateSize() {
  // The canvas fills the page (its CSS size, in CSS pixels); its picture has the device's pixels, at most
  // kMaxPixelRatio of them a CSS pixel (a phone's 3 would triple the fill work for little to see).
  double cssW = 0.0, cssH = 0.0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int canvasW = 0, canvasH = 0;
  emscripten_get_canvas_element_size("#canvas", &canvasW, &canvasH);
  // Setting a canvas size clears the canvas even when the size is the same, so it is done only on
  // a change.
  if (canvasW != w || canvasH != h) emscripten_set_canvas_element_size("#canvas", w, h);
  const int cssWi = std::max(1, static_cast<int>(std::lround(cssW)));
  const int cssHi = std::max(1, static_cast<int>(std::lround(cssH)));
  if (w == drawW_ && h == drawH_ && cssWi == winW_ && cssHi == winH_) return;
  drawW_ = w;
  drawH_ = h;
  winW_ = cssWi;
  winH_ = cssHi;
  engine::Screen::SetSize(drawW_, drawH_);
  engine::Screen::SetFullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}
#else
void DesktopWindow::UpdateSize() {
  SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
  SDL_GetWindowSize(window_, &winW_, &winH_);
  engine::Screen::SetSize(drawW_, drawH_);
  engine::Screen::SetFullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}
#endif

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

// Uses the desktop's own resolution, so the display mode is not switched. The size is read again
// at once instead of waiting for the resize event.
void DesktopWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateSize();
}

void DesktopWindow::ApplyResolutionRequests() {
  auto request = engine::Screen::TakeResolutionRequest();
  if (!request) return;
  if (request->fullScreen) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Full screen is left first because the new size is meant for the windowed state; a
    // full-screen request ignores width and height.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, request->width, request->height);
  }
  UpdateSize();
}

// Acts on a change only, so repeated window events give one notification. Input is released before
// the engine hears of the pause: a key let go while another window has the focus sends no release
// here and would otherwise stay down.
void DesktopWindow::SetPaused(engine::Engine& engine, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) engine.input().ReleaseAll();
  engine.ApplicationPause(paused);
  if (onPause) onPause(paused, onPauseUser);
}

void DesktopWindow::SetPageHidden(engine::Engine& engine, bool hidden) {
  pageHidden_ = hidden;
  // Any one reason is enough to pause, and all three must be gone to resume: a window that regains
  // focus while minimised stays paused. Handle uses the same condition.
  SetPaused(engine, !focused_ || minimised_ || pageHidden_);
}

// Returns false once SDL asks to quit, but still handles the rest of the queue first.
bool DesktopWindow::Poll(engine::Engine& engine) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    Handle(engine, e);
  }
  // Take runs once on every poll, moved or not, because it counts idle polls to drop old
  // remainders.
  if (const glm::vec2 w = wheel_.Take(); w != glm::vec2(0.0f)) engine.input().FeedWheel(w);
  if (!scriptOnly_) FeedController(engine);
#ifdef __EMSCRIPTEN__
  // The page's size follows the browser window and the phone's turning; the back gesture arrives as a back key.
  UpdateSize();
  // From 2, this poll presses Escape and leaves 1; the next releases it and leaves 0. The two are
  // kept a poll apart so the game has a frame in which the key is down.
  if (backPending_ > 0) {
    if (backPending_ == 2) engine.input().FeedKeyDown(engine::KeyCode::Escape);
    else engine.input().FeedKeyUp(engine::KeyCode::Escape);
    --backPending_;
  }
#endif
  return open;
}

// Further controllers are ignored while one is open. deviceIndex is a position in SDL's current
// list and may shift, so the lasting instance id is kept to recognise the removal.
void DesktopWindow::OpenController(int deviceIndex) {
  if (controller_ || !controllersReady_ || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    engine::Log::Warning("cannot open the game controller ({})", SDL_GetError());
    return;
  }
  controller_ = pad;
  controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

void DesktopWindow::CloseController(int32_t instanceId) {
  if (!controller_ || instanceId != controllerId_) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  controller_ = nullptr;
  controllerId_ = -1;
  // Falls back to another controller that is already plugged in; the loop ends as soon as
  // OpenController has set controller_. The removed one is skipped in case SDL still lists it.
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) != instanceId) OpenController(i);
}

void DesktopWindow::FeedController(engine::Engine& engine) {
  // Nothing is fed while paused: the release on losing focus stands until the window comes back.
  if (paused_) return;
  // Without a controller this default state is still fed, replacing the last reading of one that
  // was unplugged.
  engine::GamepadState state;
  auto* pad = static_cast<SDL_GameController*>(controller_);
  if (pad) {
    const auto axis = [&](SDL_GameControllerAxis a) {
      return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
    };
    const auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    state.connected = true;
    // SDL's y runs down the stick; the engine's runs up.
    state.leftStick = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    state.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    state.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    state.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    state.start = button(SDL_CONTROLLER_BUTTON_START);
  }
  engine.input().FeedGamepad(state);
}

void DesktopWindow::Handle(engine::Engine& engine, const SDL_Event& e) {
  // In a scripted run the player's own input is dropped so it cannot disturb the script. Of the
  // window events only size changes get through, so losing focus does not pause the run.
  if (scriptOnly_) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && e.window.event != SDL_WINDOWEVENT_RESIZED) return;
      break;
    default:
      break;
    }
  }
  engine::Input& input = engine.input();
  // Window points (top-left origin, window units) to screen pixels (bottom-left origin, drawable pixels).
  auto toScreen = [&](float x, float y) {
    // A window 800 units wide with 1600 drawable pixels scales by 2, so x 100 becomes 200. A zero
    // window size gives a factor of 1 instead of a division by zero.
    const float sx = winW_ > 0 ? static_cast<float>(drawW_) / static_cast<float>(winW_) : 1.0f;
    const float sy = winH_ > 0 ? static_cast<float>(drawH_) / static_cast<float>(winH_) : 1.0f;
    return engine::Screen::FromTopLeft({x * sx, y * sy});
  };
  switch (e.type) {
  case SDL_MOUSEMOTION:
    if (e.motion.which != SDL_TOUCH_MOUSEID)
      input.FeedMouseMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    if (e.button.which == SDL_TOUCH_MOUSEID) break;
    const int b = MouseButton(e.button.button);
    if (b < 0) break;
    // The position goes in before the button so that the press or release happens where the event
    // says.
    input.FeedMouseMove(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    if (e.type == SDL_MOUSEBUTTONDOWN) {
      input.FeedMouseButtonDown(b);
      NoteInput();
    } else {
      input.FeedMouseButtonUp(b);
    }
    break;
  }
  case SDL_MOUSEWHEEL: {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
    // A flipped event carries the opposite sign, so it is turned back and away from the player
    // stays positive.
    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    // SDL counts notches (fractions of one from a smooth-scrolling touchpad); fed in game units after the poll.
    wheel_.Add({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
    break;
  }
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: {
    // Finger positions run from 0 to 1 with y down; on a drawable 1000 pixels high, y 0.25 becomes
    // 750 from the bottom.
    const glm::vec2 p(e.tfinger.x * static_cast<float>(drawW_), (1.0f - e.tfinger.y) * static_cast<float>(drawH_));
    auto it = fingers_.find(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
      NoteInput();
      // Each touch gets a new engine id, and fingers_ maps SDL's id to it until the finger lifts.
      // A move or lift without a known start is ignored.
      const int id = nextFinger_++;
      fingers_[e.tfinger.fingerId] = id;
      input.FeedTouchBegan(id, p);
    } else if (it != fingers_.end()) {
      if (e.type == SDL_FINGERMOTION) {
        input.FeedTouchMoved(it->second, p);
      } else {
        input.FeedTouchEnded(it->second, p);
        fingers_.erase(it);
      }
    }
    break;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    // Auto-repeat would otherwise feed more presses for a key that is already down.
    if (e.key.repeat) break;
    // F11 belongs to the window: neither its press nor its release reaches the game or NoteInput.
    if (e.key.keysym.sym == SDLK_F11) {
      if (e.type == SDL_KEYDOWN) ToggleFullscreen();
      break;
    }
    if (e.type == SDL_KEYDOWN) NoteInput();
    if (auto key = MapKey(e.key.keysym.sym)) {
      if (e.type == SDL_KEYDOWN)
        input.FeedKeyDown(*key);
      else
        input.FeedKeyUp(*key);
    }
    break;
  }
  case SDL_CONTROLLERDEVICEADDED:
    // which is a device index here, but an instance id in the removal event below.
    OpenController(e.cdevice.which);
    break;
  case SDL_CONTROLLERDEVICEREMOVED:
    CloseController(e.cdevice.which);
    break;
  case SDL_WINDOWEVENT:
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    default:
      break;
    }
    // Worked out afresh after each window event that gets here; SetPaused ignores an unchanged
    // result.
    SetPaused(engine, !focused_ || minimised_ || pageHidden_);
    break;
  default:
    break;
  }
}

} // namespace app
