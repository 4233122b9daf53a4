#pragma once
// The UI root and the widgets the game's menus are made of, looking the way every menu of the game looks: a UI
// root of a design height with its camera, panels, labels with a shadow, sprites and sliced buttons with a
// localised title that call a named handler. Builders call these inside their scene's build batch.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "uikit/UIAnchor.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Camera;
}
namespace uikit {
class UIRoot;
class UILabel;
class UISprite;
class UIButton;
class UIPanel;
} // namespace uikit

namespace game {

struct UiRig {
  engine::Ref<uikit::UIRoot> root;
  engine::Ref<engine::Camera> camera;
};

// A UI root of the given design height with its orthographic UI camera (depth 10, drawing the UI layer only, on
// top of everything) and pointer events.
UiRig CreateUiRig(int designHeight = 800);

// An empty object on the UI layer under parent, at a position in UI units: a group of widgets.
engine::Object* AddGroup(engine::Object& parent, const std::string& name, glm::vec2 position = {0.0f, 0.0f});
// An object pinned to a side of the screen; its children are placed in UI units from that side, shifted by
// pixelOffset screen pixels.
engine::Object* AddAnchored(engine::Object& parent, const std::string& name, uikit::UIAnchor::Side side,
                            glm::vec2 pixelOffset = {0.0f, 0.0f});
// A panel (a menu's group) under parent.
uikit::UIPanel* AddPanel(engine::Object& parent, const std::string& name, int depth);
// A label showing a localisation key (or plain text when key is empty), fontSize in UI units.
uikit::UILabel* AddLabel(engine::Object& parent, const std::string& name, const std::string& key, int fontSize,
                         glm::vec2 position, const glm::vec4& color = glm::vec4(1.0f));
uikit::UISprite* AddSprite(engine::Object& parent, const std::string& name, const std::string& sprite, glm::ivec2 size,
                           glm::vec2 position, const glm::vec4& color = glm::vec4(1.0f));
// The margin a button keeps around its title, UI units on each side.
inline constexpr glm::ivec2 kButtonPadding{10, 6};

// A sliced button with a localised title that wraps and shrinks to stay inside the button in every language;
// clicking calls method on target by name.
uikit::UIButton* AddButton(engine::Object& parent, const std::string& name, const std::string& titleKey,
                           glm::ivec2 size, glm::vec2 position, engine::Object* target, const std::string& method);
// Makes a label a box of the given size (UI units, around its pivot) whose text wraps at the width and shrinks
// until it fits, centred: how a text that must stay inside a button or a panel line is shown.
void FitLabelToBox(uikit::UILabel& label, glm::ivec2 box);

} // namespace game
