#pragma once
// A button of the editor's menus that carries a GP price: it shows the price ("250 GP") under its title and, when
// clicked, calls its handler by name on its target with the price as the single int argument, so the handler
// debits exactly what the player saw. A price of 0 shows nothing and passes 0. Shown and hidden by activating its
// object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <string>

namespace uikit {
class UILabel;
}

namespace game {

class SimpleGPButton : public engine::Behaviour {
public:
  engine::Ref<uikit::UILabel> GP_Label;
  engine::Ref<uikit::UILabel> nameLabel; // optional title
  engine::Ref<engine::Object> target;
  std::string functionName;
  int GP_value = 0;
  // How far the title sits above the centre while a price shows (UI units); it is centred without a price.
  float titleLift = 0.0f;

  SimpleGPButton();
  // A non-zero price set in the scene is shown at once.
  void Awake() override;
  void OnDestroy() override;

  // Sets the price; a non-zero one is shown ("number GP") and activates the button, 0 empties the price label and
  // leaves the visibility alone.
  void ConfigGPValue(int number);
  // The title shows the localised text of the key (when there is a title label).
  void ConfigTitle(const std::string& text);
  void ConfigVisible(bool state);
  // Calls functionName on target with GP_value; nothing when either is missing.
  void OnButtonClick();

private:
  void ShowPrice();
  int listener_ = 0;
};

// A price button the way the editor's menus look: a sliced button with its title in the upper part and the price
// in gold below it. Clicks reach OnButtonClick through the button's own object.
SimpleGPButton* AddGPButton(engine::Object& parent, const std::string& name, const std::string& titleKey,
                            glm::ivec2 size, glm::vec2 position, engine::Object* target, const std::string& method);

} // namespace game
