// The orbit menu's place in the editor until the menu itself is built: an empty panel with a way back.
// (Deleted when the orbit menu lands.)
#include "engine/core/Layers.h"
#include "game/editor/EditorMenus.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneKit.h"
#include "uikit/UIPanel.h"

namespace game {

engine::Object* BuildOrbitMenu(MainSceneRefs& refs) {
  uikit::UIPanel* panel = AddPanel(*refs.uiRoot, "OrbitMenu", 5);
  AddLabel(panel->object(), "Title", "Orbit", 40, {0, 300});
  AddButton(panel->object(), "Back", "Back", {200, 70}, {-560, -330}, &refs.control->object(), "BackFromOrbitMenu");
  panel->object().SetActive(false);
  return &panel->object();
}

} // namespace game
