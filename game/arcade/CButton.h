#pragma once
// A charge button of the arcade's display (pull, push). While the player's field holds bodies of other systems the
// button charges: after a start delay of 0.5 s its bar fills over chargeTime seconds of game time (nothing while the
// game is paused), and when full its ring and texts take their full colours. Pressing it (by touch, bound in the
// scene, or by either of its two keys) does something only when full: the charge is spent and the method
// functionName is called by name on target (ignored when target has no such method). Charging is switched by the
// player control through isCharging, or by others through Charging.
#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>

namespace uikit {
class UILabel;
class UIProgressBar;
class UISprite;
} // namespace uikit

namespace game {

class CButton : public engine::Behaviour {
public:
  // Seconds of charging before the bar starts to fill.
  static constexpr float kStartDelay = 0.5f;

  // Set in the scene.
  engine::Ref<uikit::UIProgressBar> bar;
  engine::Ref<uikit::UISprite> ring;
  glm::vec4 ringFullColor{1.0f};
  glm::vec4 ringNormalColor{1.0f}; // taken from the ring when the object wakes
  engine::Ref<uikit::UILabel> textLabel;
  glm::vec4 textFullColor{1.0f};
  glm::vec4 textNormalColor{1.0f}; // taken from the text label when the object wakes
  engine::Ref<uikit::UILabel> keyLabel;
  std::array<engine::KeyCode, 2> code{engine::KeyCode::None, engine::KeyCode::None};
  engine::Ref<engine::Object> target;
  std::string functionName;
  // Set by the code.
  float chargeTime = 0.0f;  // seconds to fill
  float chargeCount = 0.0f; // seconds filled
  float waitTime = 0.0f;    // seconds charged so far, for the start delay
  bool isFull = false;
  bool isCharging = false;

  CButton();
  // Sets the time to fill, shows the button and starts its charging routine (one step at the end of every frame).
  void ConfigChargingTime(float newChargeTime);
  // Only when full: spends the charge, then calls functionName on target by name.
  void OnButtonPressed();
  // Not full, nothing charged, bar empty, normal colours.
  void Clear();
  // Switches charging: no change when already so; off also clears the charge.
  void Charging(bool state);

  void Awake() override;
  // Polls the two keys.
  void Update() override;

private:
  engine::Routine ChargingLoop();
  void ShowFull(bool full);
  engine::RoutineHandle charging_;
};

} // namespace game
