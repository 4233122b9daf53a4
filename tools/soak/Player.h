#pragma once
// The soak's player: a restless one who never puts the game down. In the arcade it taps the field (each tap a press
// and release of the mouse through the engine's input, as the host feeds it), mostly behind its system to fly it on
// along a course it changes every 10 to 40 s, so that systems keep coming into range and falling behind; it fires the
// pull and push charge buttons once they glow, by their keys (Q or 1, E or 2) or by tapping them on the display, and
// now and then presses them before they are charged. When its system is lost it leaves through the game-over
// menu's Home button (and, when asked to, after a set time through the option menu's Home and the quit menu's
// Yes), and from the editor it comes back through Play; every visit plays the chosen level with
// the controller's fixed test system (GameControl's level-testing switches, set as each visit's controller
// appears, before its start-up reads them). Its choices come from its own generator, seeded, so a seed repeats
// the same session.
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Object;
} // namespace engine

namespace game {
class CButton;
class GameControl;
} // namespace game

namespace soak {

struct Activity {
  int visits = 0;           // arcade visits begun
  int gameOvers = 0;        // game-over menus seen
  int64_t taps = 0;         // taps on the field
  int64_t earlyPresses = 0; // charge buttons pressed before they were full (nothing happens)
  int64_t pulls = 0;        // pull button pressed while full
  int64_t pushes = 0;       // push button pressed while full
  int menusClosed = 0;      // option or quit menus a stray tap opened, closed again
  int leftOnPurpose = 0;
  int64_t systemsMet = 0; // other systems that came into play (placeholders and filled ones), over all visits    //
                          // visits left through the option menu when their time was up
};

class Player {
public:
  // Frames between two actions of the player, inclusive (1/60 s each).
  static constexpr int kMinGap = 6, kMaxGap = 60;

  // leaveAfter: frames into a visit after which the player goes home on purpose (0: only when the game is over).
  Player(engine::Engine& engine, uint64_t seed, int level, int64_t leaveAfter = 0);

  // Feeds this frame's input and looks after menus and visits; call once before each engine frame.
  void BeforeFrame();
  const Activity& activity() const { return activity_; }
  // The frame (counted from the first BeforeFrame) the current visit began on.
  int64_t visitFrame() const { return visitFrame_; }
  // Why the session cannot go on (the game left the arcade for a scene the player cannot leave, a button the
  // player must press is missing); empty while all is well.
  const std::string& failure() const { return failure_; }

private:
  void ForceLevel();
  void PlayArcade(game::GameControl& control);
  void CountSystems(const game::GameControl& control);
  // A press and release at a screen point, held for a few frames.
  void Tap(glm::vec2 screen, int holdFrames);
  // Tap on the centre of a widget as its camera shows it; false when it is not on screen.
  bool TapWidget(const engine::Object& widget);
  bool TapPath(const std::string& path);
  void Key(engine::KeyCode key);
  // Fires a charge button: its key or a tap on it.
  void Press(game::CButton& button, engine::KeyCode first, engine::KeyCode second);
  void After(int frames, std::function<void()> event);
  int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  engine::Engine& engine_;
  std::mt19937_64 rng_;
  int level_;
  int64_t leaveAfter_;
  int64_t frame_ = 0;
  int64_t nextAction_ = 0;
  // Input events waiting for their frame, in frame order; no new action starts while any waits.
  std::deque<std::pair<int64_t, std::function<void()>>> pending_;
  engine::Ref<game::GameControl> forced_;
  int64_t visitFrame_ = 0;
  int64_t gameOverSeen_ = -1;
  float course_ = 0.0f; // radians on the screen
  int64_t courseUntil_ = 0;
  std::vector<engine::Ref<engine::Object>> seen_; // other systems of this visit seen so far
  std::string sceneName_;
  int64_t sceneFrame_ = 0;
  Activity activity_;
  std::string failure_;
};

} // namespace soak
