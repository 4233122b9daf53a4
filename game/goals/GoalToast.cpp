/*
 * Shows won goals one at a time, as a small cycle driven by Update. While no goal is on show, each
 * Update asks the tracker's queue for the next; Show fills the plate and switches it on, and the
 * following frames only move its opacity until the time is up. Build makes the objects once and
 * they are reused for each goal.
 */
#include "game/goals/GoalToast.h"

#include "engine/core/Time.h"
#include "game/goals/GoalIcons.h"
#include "game/goals/GoalTracker.h"
#include "game/ui/MenuKit.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UISprite.h"
#include "uikit/UITexture.h"

#include <algorithm>

namespace game {

GoalToast* GoalToast::Build(engine::Object& uiRoot, float y) {
  engine::Object* anchor = AddAnchored(uiRoot, "GoalToast", uikit::UIAnchor::Side::Top);
  uikit::UIPanel* panel = AddPanel(*anchor, "Plate", 90);
  engine::Object& plate = panel->object();
  plate.transform().SetLocalPosition({0.0f, y, 0.0f});
  uikit::UISprite* back = AddSprite(plate, "Backing", "panel", {420, 60}, {0, 0}, {0.05f, 0.08f, 0.2f, 0.92f});
  back->SetType(uikit::UISprite::Type::Sliced);
  back->depth = 1;
  engine::Object* iconObject = AddGroup(plate, "Icon", {-180, 0});
  auto* icon = iconObject->AddComponent<uikit::UITexture>();
  icon->SetSize(52, 52);
  icon->depth = 2;
  uikit::UILabel* title = AddLabel(plate, "Title", "Goal reached", 17, {26, 14}, {1.0f, 0.86f, 0.35f, 1.0f});
  FitLabelToBox(*title, {330, 22});
  title->depth = 3;
  uikit::UILabel* name = AddLabel(plate, "Name", "", 24, {26, -10});
  FitLabelToBox(*name, {330, 30});
  name->depth = 3;
  auto* toast = anchor->AddComponent<GoalToast>();
  toast->panel = panel;
  toast->icon = icon;
  toast->title = title;
  toast->name = name;
  // Only the plate is switched off between goals. The component sits on the anchor above it, so
  // Update does not depend on the plate being active.
  plate.SetActive(false);
  return toast;
}

void GoalToast::Show(const GoalRow& row) {
  showing_ = &row;
  shown_ = 0.0f;
  if (uikit::UITexture* t = icon.get()) t->SetTexture(GoalIcons::Ensure(row));
  if (uikit::UILabel* l = name.get()) l->SetText(uikit::Localization::Get(row.nameKey));
  if (uikit::UIPanel* p = panel.get()) {
    // The alpha is set to zero before the plate is switched on, so the last goal's opacity never
    // carries over.
    p->SetAlpha(0.0f);
    p->object().SetActive(true);
  }
}

void GoalToast::Update() {
  if (!showing_) {
    // Asking first matters: share() would create a tracker merely because a toast was waiting.
    if (!GoalTracker::exists()) return;
    const GoalRow* next = GoalTracker::share().TakeWon();
    if (!next) return;
    Show(*next);
  }
  shown_ += engine::Time::deltaTime();
  const float total = kShowSeconds + 2.0f * kFadeSeconds;
  // The smaller of the time since the start and the time left drives both fades. With a total of
  // 3.6 seconds, 0.15 and 3.45 both give 0.15 / 0.3, an alpha of 0.5; in between the clamp holds
  // it at 1.
  const float alpha = std::clamp(std::min(shown_, total - shown_) / kFadeSeconds, 0.0f, 1.0f);
  if (uikit::UIPanel* p = panel.get()) p->SetAlpha(alpha);
  if (shown_ < total) return;
  showing_ = nullptr;
  if (uikit::UIPanel* p = panel.get()) p->object().SetActive(false);
}

} // namespace game
