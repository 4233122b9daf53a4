// The desktop window turns SDL's events into the engine's input, except in a replayed run: there the script is the
// only input, and the desktop's own pointer, keys and focus must not move or cancel what it does.
#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// A pointer over the window, the left button pressed there, Space pressed and the focus lost, as the desktop sends
// them.
void PushThePlayersHands() {
  SDL_Event e{};
  e.motion = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 48;
  e.motion.y = 16;
  Push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 48;
  e.button.y = 16;
  Push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_SPACE;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  Push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
}

TEST(DesktopWindowTest, AScriptedRunTakesNoInputFromTheDesktop) {
  for (const bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "scripted" : "played");
    engine::Engine engine;
    app::DesktopWindow window;
    if (!window.Open(64, 64, "input")) GTEST_SKIP() << "no window: " << window.error();
    window.SetInputFromScriptOnly(scripted);
    window.Poll(engine); // whatever the desktop sent on opening
    engine.input().FeedMouseMove({4.0f, 4.0f});
    engine.RunFrames(1);
    PushThePlayersHands();
    window.Poll(engine);
    engine.RunFrames(1);
    if (scripted) {
      EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(4.0f, 4.0f)) << "the script's pointer stays where it was";
      EXPECT_FALSE(engine::Input::GetMouseButton(0));
      EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space));
      EXPECT_FALSE(window.paused()) << "a replay runs on while another window has the focus";
    } else {
      // Window (48, 16) from the top-left of a 64 x 64 window is (48, 48) from the bottom-left.
      EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(48.0f, 48.0f));
      EXPECT_TRUE(window.paused()) << "losing the focus pauses the game";
    }
  }
}

} // namespace
