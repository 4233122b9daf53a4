#pragma once
// The preset store's warning ("Not enough GP", or "Could not save" after a purchase that could not be written): a
// label whose text is set when the scene is built. Show() makes it opaque white and starts it fading by a fixed 0.004
// of alpha every frame (not every second); in the frame its alpha would drop below 0.4 it vanishes, about 150 frames
// after it was shown. Clear() hides it at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

namespace uikit {
class UILabel;
}

namespace game {

class StoreMessage : public engine::Behaviour {
public:
  static constexpr float kFadeStep = 0.004f;
  static constexpr float kVanishBelow = 0.4f;

  engine::Ref<uikit::UILabel> label; // set by the scene
  glm::vec4 textColor{1.0f, 1.0f, 1.0f, 0.0f};
  bool isDim = false;

  void Awake() override;
  void Show();
  // Shows the localisation key text (the warning of a purchase that could not be written, or the usual one).
  void Show(const char* key);
  void Clear();
  // The fading step, once per frame while isDim.
  void Update() override;

private:
  void Apply();
};

} // namespace game
