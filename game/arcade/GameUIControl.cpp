/*
 * Switches the arcade's menus, derives the pause from them and keeps the life labels. Show follows
 * a visibility change with UpdatePause at once, and Update repeats that check every frame for
 * menus switched elsewhere. Life labels are taken from the pool by ConfigLifeLabel, placed in
 * LateUpdate and given back by CleanUpLoop, all through the shared lifeLabels list.
 */
#include "game/arcade/GameUIControl.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/LifeLabel.h"
#include "game/contact/BufferControl.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/services/StoreLinks.h"
#include "game/ui/Controls.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

#include <algorithm>

namespace game {

// Handlers are found by these strings, so a name, odd spelling included, can change only together
// with the scene that uses it.
GameUIControl::GameUIControl() {
  RegisterHandler("ShowLifeLabel", [this] { ShowLifeLabel(); });
  RegisterHandler("ConfigStartUp", [this] { ConfigStartUp(); });
  RegisterHandler("OnClickOptionButton", [this] { OnClickOptionButton(); });
  RegisterHandler("LoadOptionMenu", [this] { LoadOptionMenu(); });
  RegisterHandler("BackFromOptionMenu", [this] { BackFromOptionMenu(); });
  RegisterHandler("LoadQuitMenu", [this] { LoadQuitMenu(); });
  RegisterHandler("BackFromQuitMenu", [this] { BackFromQuitMenu(); });
  RegisterHandler("LoadGameoverMenu", [this] { LoadGameoverMenu(); });
  RegisterHandler("BackToGameMainScene", [this] { BackToGameMainScene(); });
  RegisterHandler("OnClickInviteFirend", [this] { OnClickInviteFirend(); });
}

void GameUIControl::Awake() {
  // Without a camera the aspect is about 1.778, above both limits, so the root keeps the height
  // set in the scene. A 4:3 screen (1.333) gets 1000 and a 16:10 screen (1.6) gets 800.
  const float aspect = uiCam ? uiCam->aspect() : 16.0f / 9.0f;
  if (root) {
    if (aspect < kPadAspect)
      root->manualHeight = 1000;
    else if (aspect < kWideAspect)
      root->manualHeight = 800;
  }
  Show(inviteGroup, true);
  if (cover) cover->object().SetActive(true);
  StartRoutine(CleanUpLoop());
}

void GameUIControl::Update() {
  if (engine::Input::GetKeyDown(controls::kOption.keys[0])) OnClickOptionButton();
  UpdatePause();
}

void GameUIControl::LateUpdate() {
  // The two lists run in parallel: a label without a base point is skipped before either push, so
  // index i means the same label in both. All points are gathered first because spreading needs
  // them together.
  std::vector<LifeLabel*> showing;
  std::vector<glm::vec2> points;
  for (const auto& ref : lifeLabels) {
    LifeLabel* label = ref.get();
    if (!label || !label->isShowing) continue;
    const std::optional<glm::vec2> base = label->BasePoint();
    if (!base) continue;
    showing.push_back(label);
    points.push_back(*base);
  }
  const std::vector<glm::vec2> spread = LifeLabel::SpreadApart(points);
  for (size_t i = 0; i < showing.size(); ++i) {
    // The label receives the shift, not the final point: a base of (100, 50) spread to (100, 70)
    // gives (0, 20). It is set before ConfigPosition so that the placing can use this frame's
    // value.
    showing[i]->spreadOffset = spread[i] - points[i];
    showing[i]->ConfigPosition();
  }
}

void GameUIControl::UpdatePause() {
  const bool pause = isMenuShown();
  if (pause == paused_) return; // only a change is written, so nothing else's time scale is overridden
  paused_ = pause;
  engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameUIControl::OnDestroy() {
  // The time scale belongs to the whole engine and would stay 0 after this display is gone. It is
  // restored only if this display had stopped it.
  if (paused_) engine::Time::SetTimeScale(1.0f);
  paused_ = false;
}

// Labels are appended to the list without clearing it, so call this once per system.
void GameUIControl::ConfigLifeLabel(SolarSystem* solar) {
  BufferControl* pool = BufferControl::share();
  if (!solar || !pool || !lifeLabelTemplate) return;
  for (const auto& orbit : solar->Orbits) {
    if (!orbit) continue;
    for (const auto& body : orbit->planetsDetail) {
      if (!body) continue;
      engine::Object* o = pool->GetBufferObject(lifeLabelTemplate);
      if (!o) continue;
      if (lifeLabelArea) o->transform().SetParent(&lifeLabelArea->transform(), false);
      // A pooled object can still carry the scale of an earlier use.
      o->transform().SetLocalScale(1.0f);
      o->SetActive(true);
      LifeLabel* label = o->GetComponent<LifeLabel>();
      if (!label) continue;
      label->ConfigHP(body.get());
      lifeLabels.push_back(label);
    }
  }
}

void GameUIControl::ShowLifeLabel() {
  for (const auto& label : lifeLabels)
    if (label) label->ShowLife();
}

void GameUIControl::ShowButton(bool hasPullButton, bool hasPushButton) {
  // The group is shown even when both flags are false, so a caller that wants no buttons must not
  // call this.
  Show(OtherControlButtons, true);
  if (hasPullButton && pullButton) pullButton->ConfigChargingTime(3.0f);
  if (hasPushButton && pushButton) pushButton->ConfigChargingTime(5.0f);
}

// One press steps back one level: from the quit menu to the option menu, and from there to the
// game. With neither open it opens the option menu.
void GameUIControl::OnClickOptionButton() {
  if (isShown(promoteMenu) || isShown(gameoverMenu) || !isGameStarted) return;
  if (isShown(optionMenu))
    Show(optionMenu, false);
  else if (isShown(quitMenu))
    BackFromQuitMenu();
  else
    Show(optionMenu, true);
}

void GameUIControl::LoadOptionMenu() { Show(optionMenu, true); }

void GameUIControl::BackFromOptionMenu() { Show(optionMenu, false); }

void GameUIControl::LoadQuitMenu() {
  Show(optionMenu, false);
  Show(quitMenu, true);
}

void GameUIControl::BackFromQuitMenu() {
  // Showing the option menu before hiding the quit menu keeps one of them active throughout, so
  // the pause does not lapse in between.
  Show(optionMenu, true);
  Show(quitMenu, false);
}

void GameUIControl::LoadGameoverMenu() {
  Show(optionMenu, false);
  Show(quitMenu, false);
  Show(gameoverMenu, true);
}

void GameUIControl::BackToGameMainScene() {
  if (GameControl* control = GameControl::share()) control->ExitLevel();
}

void GameUIControl::OnClickInviteFirend() { StoreLinks::Open(StoreLinks::Link::Share); }

engine::Routine GameUIControl::CleanUpLoop() {
  for (;;) {
    co_await engine::Seconds{kCleanUpSeconds};
    // Every label is checked before isDisable is read below, so what the check changes counts in
    // this same pass.
    for (const auto& label : lifeLabels)
      if (label) label->CheckNull();
    // The survivors are collected in their old order and empty references fall out. A returned
    // label must leave the list, or LateUpdate would go on handling an object the pool may have
    // handed out again.
    std::vector<engine::Ref<LifeLabel>> kept;
    for (const auto& label : lifeLabels) {
      if (!label) continue;
      if (label->isDisable())
        label->ReturnToBuffer();
      else
        kept.push_back(label);
    }
    lifeLabels = std::move(kept);
  }
}

} // namespace game
