#include "game/arcade/DisplayTemplates.h"

#include "engine/core/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/arcade/LifeLabel.h"
#include "game/arcade/SolarPointer.h"
#include "game/ui/MenuKit.h"
#include "uikit/UIAtlas.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UISprite.h"

#include <memory>

namespace game {

engine::Prefab DisplayTemplates::LifeLabel() {
  // The bar and its number sit just above the label's point, which the label keeps beside its body; the number is
  // outlined so it reads over a star's glow.
  return engine::Prefab("LifeLabel", [](engine::Object& root) {
    root.SetLayer(engine::Layers::kUI);
    auto* panel = root.AddComponent<uikit::UIPanel>();
    panel->SetAlpha(0.0f);
    uikit::UISprite* back = AddSprite(root, "Back", "bar", {64, 10}, {0.0f, 26.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
    back->SetType(uikit::UISprite::Type::Sliced);
    back->depth = 1;
    uikit::UISprite* fill = AddSprite(root, "Fill", "bar", {60, 6}, {0.0f, 26.0f}, game::LifeLabel::colorLevel[0]);
    fill->SetType(uikit::UISprite::Type::Filled);
    fill->SetFillDirection(uikit::UISprite::FillDirection::Horizontal);
    fill->depth = 2;
    auto* bar = fill->object().AddComponent<uikit::UIProgressBar>();
    bar->foreground = fill;
    uikit::UILabel* number = AddLabel(root, "Number", "", 18, {0.0f, 42.0f});
    number->depth = 3;
    number->SetEffect(uikit::UILabel::Effect::Outline, {0, 0, 0, 0.9f}, 1.5f);
    auto* label = root.AddComponent<game::LifeLabel>();
    label->panel = panel;
    label->label = number;
    label->image = fill;
    label->bar = bar;
  });
}

engine::Prefab DisplayTemplates::SolarPointer() {
  return engine::Prefab("SolarPointer", [](engine::Object& root) {
    engine::Object* image = engine::CreateObject("Image", &root.transform());
    // Lying flat with its tip (the picture's +x) along the pointer's forward, away from the player.
    image->transform().SetLocalEulerAngles({90.0f, 0.0f, 90.0f});
    auto* sprite = image->AddComponent<engine::SpriteRenderer>();
    sprite->SetTexture(engine::TextureLibrary::Shared().Get(uikit::UIAtlas::TextureName("arrow")));
    sprite->SetSize({0.3f, 0.3f});
    auto material = std::make_shared<engine::Material>("Sprite", engine::BlendMode::Additive);
    material->SetName("SolarPointer");
    sprite->SetSharedMaterial(material);
    auto* pointer = root.AddComponent<game::SolarPointer>();
    pointer->image = sprite;
  });
}

} // namespace game
