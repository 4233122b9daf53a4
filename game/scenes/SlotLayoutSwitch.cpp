#include "game/scenes/SlotLayoutSwitch.h"

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "game/scenes/LoadingScene.h"
#include "uikit/UIRoot.h"

namespace game {

int SlotLayoutSwitch::DesignHeight(float aspect, int current) {
  if (aspect < kPadAspect) return 1000;
  if (aspect < kWideAspect) return 800;
  return current;
}

LoadingScene* SlotLayoutSwitch::active() const { return narrow_ ? one.get() : four.get(); }

void SlotLayoutSwitch::Update() {
  const float aspect = engine::Screen::aspect();
  if (!chosen_ || IsNarrow(aspect) != narrow_) Apply(aspect);
}

void SlotLayoutSwitch::Apply(float aspect) {
  const bool narrow = IsNarrow(aspect);
  LoadingScene* leaving = chosen_ ? active() : nullptr;
  if (chosen_ && narrow == narrow_) return;
  const int slot = leaving ? leaving->firstSlot() : -1;
  narrow_ = narrow;
  chosen_ = true;
  LoadingScene* entering = active();
  LoadingScene* other = narrow ? four.get() : one.get();
  if (uikit::UIRoot* r = root.get()) {
    r->manualHeight = DesignHeight(aspect, 800);
    // One box a page is the layout for narrow screens: it keeps its size down to a phone held upright.
    r->minimumWidth = narrow ? kOneBoxWidth : uikit::UIRoot{}.minimumWidth;
    r->Refit();
  }
  if (other) other->object().SetActive(false);
  if (!entering) return;
  if (leaving) {
    // Mid-scene: no cover again, and the same slots stay in view.
    entering->cover = nullptr;
    engine::Log::Info("LoadScene: the window is now {}; {} a page", narrow ? "narrow" : "wide",
                      narrow ? "one slot" : "four slots");
  }
  entering->object().SetActive(true);
  if (leaving) entering->ShowSlot(slot);
}

} // namespace game
