/*
 * Keeps a price, draws it under a title and hands it to a named handler on the target when
 * clicked. Every price change goes through ConfigGPValue, which stores the number before ShowPrice
 * lays out both labels from it. A language change calls ShowPrice again with the stored number.
 * AddGPButton builds the button and its labels and wires them to the component.
 */
#include "game/editor/SimpleGPButton.h"

#include "game/ui/MenuKit.h"
#include "game/ui/Palette.h"
#include "uikit/Localization.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"

#include <algorithm>

namespace game {

SimpleGPButton::SimpleGPButton() {
  RegisterHandler("OnButtonClick", [this] { OnButtonClick(); });
}

void SimpleGPButton::Awake() {
  if (GP_value != 0) ConfigGPValue(GP_value);
  // The price's unit follows the language like every other text.
  listener_ = uikit::Localization::AddListener([this] { ShowPrice(); });
}

void SimpleGPButton::OnDestroy() {
  // The listener captures this object, so it has to be removed before the object goes away.
  if (listener_) uikit::Localization::RemoveListener(listener_);
  listener_ = 0;
}

void SimpleGPButton::ShowPrice() {
  // The title is moved only when a price label exists too; without one it stays where it was
  // placed.
  if (uikit::UILabel* title = nameLabel.get(); title && GP_Label) {
    glm::vec3 p = title->transform().localPosition();
    p.y = GP_value == 0 ? 0.0f : titleLift;
    title->transform().SetLocalPosition(p);
  }
  uikit::UILabel* label = GP_Label.get();
  if (!label) return;
  label->SetText(GP_value == 0 ? std::string() : std::to_string(GP_value) + " " + uikit::Localization::Get("GP"));
}

void SimpleGPButton::ConfigGPValue(int number) {
  GP_value = number;
  ShowPrice();
  if (number != 0) object().SetActive(true);
}

void SimpleGPButton::ConfigTitle(const std::string& text) {
  uikit::UILabel* label = nameLabel.get();
  if (!label) return;
  // A label with its own localising component is given the key; otherwise the text is looked up
  // once, in the current language.
  if (auto* localize = label->object().GetComponent<uikit::UILocalize>())
    localize->SetKey(text);
  else
    label->SetText(uikit::Localization::Get(text));
}

void SimpleGPButton::ConfigVisible(bool state) { object().SetActive(state); }

void SimpleGPButton::OnButtonClick() {
  if (engine::Object* t = target.get(); t && !functionName.empty()) t->SendMessage(functionName, GP_value);
}

SimpleGPButton* AddGPButton(engine::Object& parent, const std::string& name, const std::string& titleKey,
                            glm::ivec2 size, glm::vec2 position, engine::Object* target, const std::string& method) {
  uikit::UIButton* button = AddButton(parent, name, "", size, position, nullptr, "OnButtonClick");
  engine::Object& o = button->object();
  // The click target is the button itself, which exists only after AddButton returns, hence the
  // null target passed above.
  button->target = &o;
  auto* gp = o.AddComponent<SimpleGPButton>();
  gp->target = target;
  gp->functionName = method;
  // Text sizes shrink with low buttons: a height of 60 gives a title of 20 and a price of 15,
  // while 100 reaches the caps of 26 and 22.
  const int titleSize = std::min(26, size.y / 3);
  uikit::UILabel* title = AddLabel(o, "Title", titleKey, titleSize, {0.0f, size.y * 0.14f});
  title->depth = 11;
  // The title keeps above the price: its box is the button's upper 60 %.
  FitLabelToBox(*title, {size.x - 2 * kButtonPadding.x, static_cast<int>(static_cast<float>(size.y) * 0.6f)});
  gp->nameLabel = title;
  uikit::UILabel* price = AddLabel(o, "Price", "", std::min(22, size.y / 4), {0.0f, -size.y * 0.27f}, palette::kGold);
  FitLabelToBox(*price, {size.x - 2 * kButtonPadding.x, std::min(22, size.y / 4) + 2});
  price->depth = 11;
  gp->GP_Label = price;
  gp->titleLift = size.y * 0.14f;
  // GP_value is still 0 at this point, so the title starts centred; ConfigGPValue lifts it by
  // titleLift once a price arrives.
  title->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  return gp;
}

} // namespace game
