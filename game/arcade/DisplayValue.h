#pragma once
// A counter of the arcade's display (GP earned, mass gathered) that rolls up to its value: the controller sets
// realValue and, at the end of every frame, the shown number steps towards it, by 100 while more than 100 short,
// by 10 while 10 to 100 short, else the whole way (a decrease shows at once).
#include "engine/core/Behaviour.h"

namespace uikit {
class UILabel;
}

namespace game {

class GameState;

class DisplayValue : public engine::Behaviour {
public:
  engine::Ref<uikit::UILabel> label; // set in the scene
  int displayValue = 0;              // the number shown
  int realValue = 0;                 // the number to reach
  engine::Ref<GameState> state;      // not used

  // The step from shown towards real for one frame: the new number shown.
  static int NextValue(int shown, int real);

  void ConfigNumber(int number) { realValue = number; }

  // Shows "0" and starts the rolling routine (one step at the end of every frame).
  void Start() override;

private:
  engine::Routine RollLoop();
};

} // namespace game
