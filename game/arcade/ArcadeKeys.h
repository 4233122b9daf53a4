#pragma once
// The arcade's keyboard and game controller. The arrow keys and WASD thrust the player's system towards their own
// direction on the screen: Up or W moves it up, Right or D moves it right. The thrust is a tap laid on the far side
// of the system, since every tap pushes the system away from where it lands (the mouse and touch keep that rule);
// two keys together make one diagonal tap, opposite keys cancel. A key gives its thrust the frame it goes down, even
// when it is released again before the frame ends, and while held another every 0.25 s (four taps a second, about
// as fast as a player taps). The controller's left stick thrusts the same way (stick up moves the system up),
// outside a dead zone of 0.25, with the impulse scaled from 0 at the dead zone to a full tap at the rim, and
// repeats at the same rate while held out. The left trigger or shoulder presses the pull button and the right ones
// the push button (only a full button fires, as with its keys); Start works the option menu, as Escape does.
// No thrust while the option, quit or game-over menu is shown: the arcade stands still under them. The keys and
// controller inputs are those of the controls table (game/ui/Controls.h).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

#include <glm/vec2.hpp>

namespace game {

class GameCamControl;
class GameUIControl;
class PlayerControl;

class ArcadeKeys : public engine::Behaviour {
public:
  // Seconds between the thrusts of a held key or stick.
  static constexpr float kRepeat = 0.25f;
  // The stick's rest: a deflection up to this length gives nothing.
  static constexpr float kDeadZone = 0.25f;
  // A trigger pulled past this counts as pressed.
  static constexpr float kTriggerPress = 0.5f;
  // How far from the system, in world units on the screen's plane, a key's tap lands.
  static constexpr float kTapDistance = 1.0f;

  engine::Ref<GameCamControl> cam;
  engine::Ref<PlayerControl> control;
  engine::Ref<GameUIControl> display;

  // The screen direction (x right, y up) the keys held on this frame, or pressed during it, point to; zero for
  // none or for opposite keys.
  static glm::vec2 KeyDirection();
  // The stick's thrust strength: 0 within the dead zone, rising to 1 at the rim.
  static float StickStrength(glm::vec2 stick);
  // Whether a thrust is taken now: not while a menu covers the field.
  bool AcceptsThrust() const;
  // Moves the system towards the screen direction (the arcade camera's right and up laid flat on the horizontal
  // plane): a tap kTapDistance from the system on the opposite side, with the given strength.
  void Thrust(glm::vec2 screenDirection, float strength);

  void Update() override;

private:
  void UpdateKeys(float dt);
  void UpdateStick(const engine::GamepadState& pad, float dt);
  void UpdateButtons(const engine::GamepadState& pad, const engine::GamepadState& before);
  // Seconds until a held key's or the stick's next thrust.
  float keyWait_ = 0.0f;
  float stickWait_ = 0.0f;
  bool keyHeld_ = false;
  bool stickHeld_ = false;
};

} // namespace game
