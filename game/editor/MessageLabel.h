#pragma once
// The one-line message of an editor menu: refusals such as "Not enough GP" or "Not enough level" and short
// confirmations. A message can stay, or fade: it then loses 0.008 of alpha every frame and vanishes at once in the
// frame its alpha would fall below 0.4, about 75 frames after it was shown. The text is outlined in black.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace uikit {
class UILabel;
}

namespace game {

class MessageLabel : public engine::Behaviour {
public:
  engine::Ref<uikit::UILabel> label;
  glm::vec4 textColor{1.0f};
  bool isDim = false;

  // Shows text (already in the player's language) in opaque white with the label's object at position (UI units,
  // in the label's parent); fades when isDim.
  void Show(const std::string& text, const glm::vec3& position, bool isDim);
  void Clear();
  // The fading step, once per frame.
  void Update() override;
};

} // namespace game
