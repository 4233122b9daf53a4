/*
 * Builds menu widgets as child objects on the UI layer, each helper returning the component or
 * object that the caller goes on to adjust. CreateUiRig comes first, since its root is the parent
 * under which the rest hang. AddButton is composed from AddSprite, AddLabel and FitLabelToBox, and
 * fixed depths keep titles above their backgrounds.
 */
#include "game/ui/MenuKit.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "uikit/UIButton.h"
#include "uikit/UICamera.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

#include <algorithm>

namespace game {
namespace {
engine::Object* UiObject(engine::Object& parent, const std::string& name) {
  engine::Object* o = engine::CreateObject(name, &parent.transform());
  // The rig's camera draws this layer alone, so a widget left on another layer would not appear
  // through it.
  o->SetLayer(engine::Layers::kUI);
  return o;
}
} // namespace

UiRig CreateUiRig(int designHeight) {
  engine::Object* rootObject = engine::CreateObject("UI Root");
  rootObject->SetLayer(engine::Layers::kUI);
  auto* root = rootObject->AddComponent<uikit::UIRoot>();
  root->manualHeight = designHeight;
  engine::Object* camObject = UiObject(*rootObject, "UICamera");
  camObject->transform().SetLocalPosition({0.0f, 0.0f, -500.0f});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  // An orthographic size is half the visible height: a design height of 800 gives 400, and the
  // view spans 800 units.
  cam->SetOrthographicSize(static_cast<float>(designHeight) * 0.5f);
  // With the camera at z -500, widgets at z 0 lie midway in this range and can be moved either way
  // in z without being clipped.
  cam->SetClipPlanes(1.0f, 1000.0f);
  cam->SetCullingMask(engine::Layers::Bit(engine::Layers::kUI));
  // Clearing depth alone keeps the picture already drawn by cameras of lower depth, so the menu
  // appears over the scene.
  cam->SetClearFlags(engine::CameraClearFlags::Depth);
  cam->SetDepth(10.0f);
  camObject->AddComponent<uikit::UICamera>();
  return {root, cam};
}

engine::Object* AddGroup(engine::Object& parent, const std::string& name, glm::vec2 position) {
  engine::Object* o = UiObject(parent, name);
  o->transform().SetLocalPosition({position.x, position.y, 0.0f});
  return o;
}

engine::Object* AddAnchored(engine::Object& parent, const std::string& name, uikit::UIAnchor::Side side,
                            glm::vec2 pixelOffset) {
  engine::Object* o = UiObject(parent, name);
  auto* a = o->AddComponent<uikit::UIAnchor>();
  a->side = side;
  a->pixelOffset = pixelOffset;
  return o;
}

uikit::UIPanel* AddPanel(engine::Object& parent, const std::string& name, int depth) {
  auto* p = UiObject(parent, name)->AddComponent<uikit::UIPanel>();
  p->depth = depth;
  return p;
}

uikit::UILabel* AddLabel(engine::Object& parent, const std::string& name, const std::string& key, int fontSize,
                         glm::vec2 position, const glm::vec4& color) {
  engine::Object* o = UiObject(parent, name);
  o->transform().SetLocalPosition({position.x, position.y, 0.0f});
  auto* label = o->AddComponent<uikit::UILabel>();
  // The label grows with its text by default; a caller that needs fixed bounds applies
  // FitLabelToBox afterwards.
  label->SetOverflow(uikit::UILabel::Overflow::ResizeFreely);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetEffect(uikit::UILabel::Effect::Shadow, {0, 0, 0, 0.6f}, 2.0f);
  label->depth = 20;
  // Without a key no UILocalize is attached, so text set by the caller is not replaced by a
  // translation.
  if (!key.empty()) o->AddComponent<uikit::UILocalize>()->SetKey(key);
  return label;
}

uikit::UISprite* AddSprite(engine::Object& parent, const std::string& name, const std::string& sprite, glm::ivec2 size,
                           glm::vec2 position, const glm::vec4& color) {
  engine::Object* o = UiObject(parent, name);
  o->transform().SetLocalPosition({position.x, position.y, 0.0f});
  auto* s = o->AddComponent<uikit::UISprite>();
  s->SetSprite(sprite);
  s->SetSize(size.x, size.y);
  s->SetColor(color);
  return s;
}

uikit::UIButton* AddButton(engine::Object& parent, const std::string& name, const std::string& titleKey,
                           glm::ivec2 size, glm::vec2 position, engine::Object* target, const std::string& method) {
  // The background sprite's object is the button itself: it carries the UIButton and is the parent
  // of the title, so moving or hiding it takes both along.
  uikit::UISprite* bg = AddSprite(parent, name, "button", size, position, {0.16f, 0.28f, 0.52f, 0.97f});
  bg->SetType(uikit::UISprite::Type::Sliced);
  bg->depth = 10;
  auto* button = bg->object().AddComponent<uikit::UIButton>();
  button->target = target;
  button->functionName = method;
  if (!titleKey.empty()) {
    // The font is half the button's height, capped at 30: a height of 40 gives 20, and 60 or more
    // gives 30.
    uikit::UILabel* title = AddLabel(bg->object(), "Title", titleKey, std::min(30, size.y / 2), {0, 0});
    // Must follow AddLabel, whose free resizing it replaces. A 200x50 button leaves the title a
    // 180x38 box.
    FitLabelToBox(*title, {size.x - 2 * kButtonPadding.x, size.y - 2 * kButtonPadding.y});
    // Replaces AddLabel's depth of 20 with one just above the background's 10.
    title->depth = 11;
  }
  return button;
}

void FitLabelToBox(uikit::UILabel& label, glm::ivec2 box) {
  label.SetOverflow(uikit::UILabel::Overflow::ShrinkContent);
  // Padding can use up a tiny button: a width of 16 leaves -4, which is raised to 1.
  label.SetSize(std::max(box.x, 1), std::max(box.y, 1));
  label.SetAlignment(uikit::UILabel::Alignment::Center);
}

} // namespace game
