#pragma once
// The arcade's main message line, for guidance and warnings. ShowText makes it opaque white with the localised text
// of a key; every frame it then fades: slowly (0.1 a second) while its alpha is above 0.8, then at 0.5 a second,
// and it vanishes below 0.25. A message thus stays nearly opaque for 2 s, fades for about 1.1 s and is gone.
// Flight and level code reach it by name: "ShowText" with the key as its one argument. The text is outlined and
// sits on a backing sized to it, so it reads over a star.
#include "engine/core/Behaviour.h"

#include <glm/vec4.hpp>
#include <string>

namespace uikit {
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class MainMessage : public engine::Behaviour {
public:
  engine::Ref<uikit::UILabel> label;           // set in the scene
  engine::Ref<uikit::UISprite> backing;        // set in the scene: a dark plate under the text, fading with it
  glm::vec4 textColor{1.0f, 1.0f, 1.0f, 0.0f}; // starts invisible

  MainMessage();
  // Shows the localised text of key text (nothing for an empty key) at full opacity.
  void ShowText(const std::string& text);

  void Awake() override;
  // The fade, in scaled frame time.
  void Update() override;

private:
  void ApplyColor();
};

} // namespace game
