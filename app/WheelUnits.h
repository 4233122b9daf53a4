#pragma once
// The desktop wheel as the game reads it: SDL reports notches (fractions of one from a smooth-scrolling touchpad);
// the game reads 12 units a notch (engine::Input::kWheelUnitsPerNotch) and ignores a frame's movement of 1 unit or
// less. A touchpad rolled slowly moves a few hundredths of a notch a frame and would never zoom, so movement that
// small is carried into the next frames until it adds up, and dropped after a quarter of a second (15 polls)
// without any, so an old remainder never fires late.
#include "engine/input/Input.h"

#include <cmath>
#include <glm/vec2.hpp>

namespace app {

class WheelUnits {
public:
  static constexpr int kForgetAfterPolls = 15;

  // One wheel event, in notches (y positive away from the player).
  void Add(glm::vec2 notches) {
    carry_ += notches * engine::Input::kWheelUnitsPerNotch;
    moved_ = true;
  }
  // At the end of a poll: the units to feed for this frame; zero while the movement is still too small.
  glm::vec2 Take() {
    if (moved_)
      idlePolls_ = 0;
    else if (++idlePolls_ >= kForgetAfterPolls)
      carry_ = glm::vec2(0.0f);
    moved_ = false;
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis)
      if (std::abs(carry_[axis]) > 1.0f) {
        out[axis] = carry_[axis];
        carry_[axis] = 0.0f;
      }
    return out;
  }

private:
  glm::vec2 carry_{0.0f};
  bool moved_ = false;
  int idlePolls_ = 0;
};

} // namespace app
