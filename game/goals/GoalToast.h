#pragma once
// The short notice of a goal won: a plate at the top of the screen, between the slot name and the GP counter and
// clear of every control, with the goal's icon, "Goal reached" and its name. It fades in, stays kShowSeconds and fades
// out, one goal after another in the order they were won. Nothing in it listens to the pointer, so a tap on what
// lies beneath goes through. Runs in Update on the game's time: a paused arcade holds the toast where it is.
#include "engine/core/Behaviour.h"

namespace engine {
class Object;
}
namespace uikit {
class UILabel;
class UIPanel;
class UITexture;
} // namespace uikit

namespace game {

struct GoalRow;

class GoalToast : public engine::Behaviour {
public:
  static constexpr float kShowSeconds = 3.0f;
  static constexpr float kFadeSeconds = 0.3f;

  // A toast under the UI root, top and centre (y: UI units from the top edge to its middle): in the editor's top
  // bar, between the slot name and the GP counter, above every menu's panel; panel depth 90.
  static GoalToast* Build(engine::Object& uiRoot, float y = -40.0f);

  engine::Ref<uikit::UIPanel> panel;
  engine::Ref<uikit::UITexture> icon;
  engine::Ref<uikit::UILabel> title, name;

  // The goal on show; nullptr between toasts.
  const GoalRow* showing() const { return showing_; }
  void Update() override;

private:
  void Show(const GoalRow& row);
  const GoalRow* showing_ = nullptr;
  float shown_ = 0.0f;
};

} // namespace game
