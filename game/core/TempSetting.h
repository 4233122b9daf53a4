#pragma once
// A scene-independent frame-rate setting: when made it turns vertical sync off and caps the frame rate at 30 frames
// per second. It lives on an object named "TempSetting" that survives scene changes. The game's own code never makes
// it (the device services set 60 frames per second); a scene or a tool that wants the lower rate asks for share().
#include "engine/core/Behaviour.h"

namespace game {

class TempSetting : public engine::Behaviour {
public:
  static constexpr int kFrameRate = 30;

  // The instance, made first when there is none.
  static TempSetting& share();
  static TempSetting& Create() { return share(); }
  // Destroys the object (at the end of the frame) and clears share.
  static void Destory();
  static bool exists();
};

} // namespace game
