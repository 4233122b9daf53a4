/*
 * Turns a session into timed input: each BeforeFrame may choose one action, which joins a queue as
 * mouse or key events, and then feeds the events that are due to the engine's input. A new action
 * is chosen only when the queue is empty, the gap since the last choice has passed and no failure
 * is recorded. The scene's name decides between arcade play and the way back through the editor.
 * One frame counter times everything, so BeforeFrame has to run once per engine frame.
 */
#include "tools/soak/Player.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"
#include "uikit/ScreenPoint.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace soak {

namespace {
// A player reads a menu before pressing on it (frames).
constexpr int kReadMenu = 90;
// The editor is given this long to open its menus before Play is pressed, and this long to leave for the arcade.
constexpr int kEditorSettles = 90;
constexpr int kEditorGivesUp = 900;
// Frames the player keeps to one course before it picks another.
constexpr int kMinCourse = 600, kMaxCourse = 2400;

bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
} // namespace

Player::Player(engine::Engine& engine, uint64_t seed, int level, int64_t leaveAfter)
    : engine_(engine), rng_(seed ^ 0x9e3779b97f4a7c15ull), level_(level), leaveAfter_(leaveAfter) {}

// Delays add up: each counts from the event queued before it, or from the current frame when the
// queue is empty. This keeps the queue in frame order, so BeforeFrame need only look at its front.
void Player::After(int frames, std::function<void()> event) {
  const int64_t at = (pending_.empty() ? frame_ : pending_.back().first) + frames;
  pending_.emplace_back(at, std::move(event));
}

// With holdFrames 2, a tap queued at frame 100 moves the mouse at 100, presses at 101 and releases
// at 103.
void Player::Tap(glm::vec2 screen, int holdFrames) {
  engine::Input& input = engine_.input();
  After(0, [&input, screen] { input.FeedMouseMove(screen); });
  After(1, [&input] { input.FeedMouseButtonDown(0); });
  After(holdFrames, [&input] { input.FeedMouseButtonUp(0); });
  // An empty event that keeps the queue occupied two frames longer, so the next action cannot
  // follow right on the release.
  After(2, [] {});
}

bool Player::TapWidget(const engine::Object& widget) {
  if (!widget.activeInHierarchy()) return false;
  glm::vec2 at;
  std::string error;
  if (!uikit::ScreenPointOfObject(widget, at, error)) return false;
  Tap(at, 2);
  return true;
}

bool Player::TapPath(const std::string& path) {
  engine::Object* o = uikit::FindObjectAtPath(engine_, path);
  return o && TapWidget(*o);
}

void Player::Key(engine::KeyCode key) {
  engine::Input& input = engine_.input();
  After(0, [&input, key] { input.FeedKeyDown(key); });
  After(1, [&input, key] { input.FeedKeyUp(key); });
  After(1, [] {});
}

// Three equal chances: 0 is the first key, 1 the second, 2 a tap. A tap that cannot be made falls
// through to the second key.
void Player::Press(game::CButton& button, engine::KeyCode first, engine::KeyCode second) {
  const int way = Between(0, 2);
  if (way == 2 && TapWidget(button.object())) return;
  Key(way == 0 ? first : second);
}

// Called every frame but acts once per controller: forced_ holds the one already set up, and a
// different one starts a new visit with fresh per-visit state.
void Player::ForceLevel() {
  game::GameControl* control = game::GameControl::share();
  if (!control || forced_.get() == control) return;
  // Read by the controller's start-up 0.1 s in; the controller appeared with its scene at the end of the last frame.
  control->useTestSolar = true;
  control->isLevelTesting = true;
  control->testingLevel = level_;
  forced_ = control;
  visitFrame_ = frame_;
  gameOverSeen_ = -1;
  seen_.clear();
  ++activity_.visits;
}

void Player::BeforeFrame() {
  const std::string& scene = engine_.activeScene().name();
  if (scene != sceneName_) {
    sceneName_ = scene;
    sceneFrame_ = frame_;
    pending_.clear(); // a scene change ends whatever the player was doing there
    // The queue just cleared may have held a release still to come; without this one the button
    // could stay down into the new scene.
    engine_.input().FeedMouseButtonUp(0);
  }
  ForceLevel();
  if (pending_.empty() && frame_ >= nextAction_ && failure_.empty()) {
    if (scene == "GameScene") {
      if (game::GameControl* control = game::GameControl::share()) PlayArcade(*control);
    } else if (scene == "MainScene") {
      // Play is tried once the scene has been up for 90 frames, then again at intervals of at
      // least 90 while the scene stays; at 900 the session is given up.
      if (frame_ - sceneFrame_ >= kEditorGivesUp)
        failure_ = "the editor's Play button did not open the arcade";
      else if (frame_ - sceneFrame_ >= kEditorSettles && !TapPath("UI Root/MainMenu/Bottom/PlayButton"))
        failure_ = "the editor shows no Play button";
      nextAction_ = frame_ + kReadMenu;
    } else {
      failure_ = "the session left the arcade for \"" + scene + "\"";
    }
  }
  while (!pending_.empty() && pending_.front().first <= frame_) {
    auto event = std::move(pending_.front().second);
    pending_.pop_front();
    event();
  }
  ++frame_;
}

void Player::PlayArcade(game::GameControl& control) {
  game::GameUIControl* display = control.controlUI.get();
  if (!display) return;
  // Set ahead of the returns below, so merely waiting on a menu also uses up a gap.
  nextAction_ = frame_ + Between(kMinGap, kMaxGap);

  if (Shown(display->gameoverMenu)) {
    if (gameOverSeen_ < 0) {
      gameOverSeen_ = frame_;
      ++activity_.gameOvers;
    }
    if (frame_ - gameOverSeen_ >= kReadMenu && !TapPath("UI Root/GameoverMenu/HomeButton"))
      failure_ = "the game-over menu shows no Home button";
    return;
  }
  // Leaving takes one step per action: the option button, Home in the option menu, then Yes in the
  // quit menu. Once true, this holds until a new controller resets visitFrame_.
  const bool leaving = leaveAfter_ > 0 && frame_ - visitFrame_ >= leaveAfter_;
  if (Shown(display->quitMenu)) {
    if (leaving) {
      if (!TapPath("UI Root/QuitMenu/YesButton")) failure_ = "the quit menu shows no Yes button";
      ++activity_.leftOnPurpose;
    } else if (TapPath("UI Root/QuitMenu/NoButton")) {
      ++activity_.menusClosed;
    }
    return;
  }
  if (Shown(display->optionMenu)) {
    if (leaving) {
      if (!TapPath("UI Root/OptionMenu/HomeButton")) failure_ = "the option menu shows no Home button";
    } else if (TapPath("UI Root/OptionMenu/ResumeButton")) {
      ++activity_.menusClosed;
    }
    return;
  }
  if (!display->isGameStarted) return;
  CountSystems(control);
  if (leaving) {
    if (!TapPath("UI Root/Options/OptionButton")) failure_ = "the display shows no option button";
    return;
  }

  game::CButton* pull = display->pullButton.get();
  game::CButton* push = display->pushButton.get();
  const bool pullReady = pull && pull->isFull && pull->object().activeInHierarchy();
  const bool pushReady = push && push->isFull && push->object().activeInHierarchy();
  // With both buttons charged, pull fires half the time, push a quarter of the time, and the
  // remaining quarter ends in a tap on the field.
  if (pullReady && Chance(0.5)) {
    Press(*pull, engine::KeyCode::Q, engine::KeyCode::Alpha1);
    ++activity_.pulls;
    return;
  }
  if (pushReady && Chance(0.5)) {
    Press(*push, engine::KeyCode::E, engine::KeyCode::Alpha2);
    ++activity_.pushes;
    return;
  }
  if (Chance(0.08)) {
    // Impatient: a charge button before it glows (nothing happens).
    if (Chance(0.5) && pull && !pullReady) {
      Press(*pull, engine::KeyCode::Q, engine::KeyCode::Alpha1);
      ++activity_.earlyPresses;
      return;
    }
    if (push && !pushReady) {
      Press(*push, engine::KeyCode::E, engine::KeyCode::Alpha2);
      ++activity_.earlyPresses;
      return;
    }
  }
  // A tap on the field, away from the display's corners (the option button would pause the game): mostly behind
  // the system as it is seen on the screen, to fly it on along the course held for a while, else anywhere.
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (frame_ >= courseUntil_) {
    course_ = Between(0.0f, 6.2831853f);
    courseUntil_ = frame_ + Between(kMinCourse, kMaxCourse);
  }
  glm::vec2 at{Between(0.12f * w, 0.88f * w), Between(0.24f * h, 0.76f * h)};
  const engine::Camera* cam = control.player && control.player->myCam ? control.player->myCam->cam.get() : nullptr;
  if (cam && Chance(0.65)) {
    const glm::vec2 here(cam->WorldToScreenPoint(control.player->transform().position()));
    const float back = Between(120.0f, 260.0f);
    at = here - back * glm::vec2(std::cos(course_), std::sin(course_)) +
         glm::vec2(Between(-40.0f, 40.0f), Between(-40.0f, 40.0f));
    // A system near the edge could push the point into the display's corners, so it is held to the
    // same rectangle the random tap is drawn from.
    at = glm::clamp(at, glm::vec2(0.12f * w, 0.24f * h), glm::vec2(0.88f * w, 0.76f * h));
  }
  Tap(at, Between(1, 4));
  ++activity_.taps;
}

void Player::CountSystems(const game::GameControl& control) {
  std::erase_if(seen_, [](const engine::Ref<engine::Object>& o) { return !o; });
  const engine::Object* others = control.otherSolars.get();
  if (!others) return;
  for (const engine::Transform* t : others->transform().children()) {
    const engine::Object* solar = &t->object();
    // Compared by identity, so a system that stays through many actions counts once.
    if (std::none_of(seen_.begin(), seen_.end(), [solar](const auto& o) { return o.get() == solar; })) {
      seen_.emplace_back(const_cast<engine::Object*>(solar));
      ++activity_.systemsMet;
    }
  }
}

} // namespace soak
