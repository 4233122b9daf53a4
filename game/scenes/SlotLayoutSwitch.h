#pragma once
// Chooses the save-slot scene's layout by the window's shape and switches when the window is resized: four boxes a
// page on a wide window, one box a page (LoadingScene_mac) on a tall or narrow one, where four would not fit side by
// side. The switch keeps the player's place (the new layout opens on the page holding the old page's first slot) and
// fits the UI's design height to the new shape. It runs before the controllers each frame (it is made first).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace uikit {
class UIRoot;
}

namespace game {

class LoadingScene;

class SlotLayoutSwitch : public engine::Behaviour {
public:
  // Below this width over height the window shows one box a page.
  static constexpr float kNarrowAspect = 1.3f;
  static constexpr float kPadAspect = 1.5841583f;
  static constexpr float kWideAspect = 1.7582417f;

  engine::Ref<uikit::UIRoot> root;
  engine::Ref<LoadingScene> four; // LoadingScene
  engine::Ref<LoadingScene> one;  // LoadingScene_mac

  // The narrowest width (UI units) the one-box layout is drawn for.
  static constexpr int kOneBoxWidth = 560;
  static bool IsNarrow(float aspect) { return aspect < kNarrowAspect; }
  // The design height for a screen shape: 1000 below 1.5841583, else 800 below 1.7582417, else the current one.
  static int DesignHeight(float aspect, int current);

  // The controller shown now.
  LoadingScene* active() const;

  void Update() override;
  // Shows the layout that fits aspect now; the first call (from the scene's build) just picks it.
  void Apply(float aspect);

private:
  bool chosen_ = false;
  bool narrow_ = false;
};

} // namespace game
