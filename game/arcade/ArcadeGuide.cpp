/*
 * Puts the arcade's guidance texts on screen and sizes the plates behind them. Update drives
 * everything: once a level exists it sets the goal lines a single time, then keeps them placed for
 * the current screen width, and it raises hints for the radar and for charge keys without a
 * button. ShowHint stores the text's key and its remaining time, which the end of Update counts
 * down and turns into transparency. One hint shows at a time, a newer one replacing the older.
 */
#include "game/arcade/ArcadeGuide.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/arcade/GameUIControl.h"
#include "game/ui/Controls.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

using engine::KeyCode;

constexpr std::array<const char*, 6> kGoals = {
    "Goal: absorb asteroids until your body can form a star system",
    "Goal: absorb asteroids to grow, and keep clear of planets",
    "Goal: visit other systems and destroy their planets",
    "Goal: destroy a system's centre to break the whole system",
    "Goal: grow your system and visit as many systems as you can",
    "Goal: survive among strong systems and keep growing",
};

bool Down(KeyCode a, KeyCode b) { return engine::Input::GetKeyDown(a) || engine::Input::GetKeyDown(b); }

bool Shown(const engine::Ref<CButton>& button) { return button && button->object().activeInHierarchy(); }

// Changes the alpha alone, so the widget keeps the colour it was given.
void SetAlpha(uikit::UIWidget* w, float alpha) {
  if (!w) return;
  glm::vec4 c = w->color();
  c.a = alpha;
  w->SetColor(c);
}

} // namespace

std::string ArcadeGuide::GoalKey(int level) {
  // Levels outside the table take the nearest entry: 9 gives the last goal, -1 the first.
  return kGoals[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kGoals.size()) - 1))];
}

void ArcadeGuide::Awake() {
  // The plates stay hidden until there is a text to put on them.
  if (goalBacking) goalBacking->object().SetActive(false);
  if (hintBacking) hintBacking->object().SetActive(false);
}

void ArcadeGuide::ShowHint(const std::string& key, float seconds) {
  hintKey_ = key;
  hintTime_ = seconds;
  if (hintLabel) {
    hintLabel->SetText(uikit::Localization::Get(key));
    SetAlpha(hintLabel.get(), 1.0f);
  }
  // The backing's alpha is not set here; the fade in Update sets it, in the same frame when the
  // hint was raised from there.
  if (hintBacking) {
    hintBacking->object().SetActive(true);
    FitBacking(hintBacking.get(), hintLabel.get(), nullptr);
  }
}

void ArcadeGuide::FitBacking(uikit::UISprite* backing, uikit::UILabel* top, uikit::UILabel* bottom, float maxWidth) {
  if (!backing || !top) return;
  // Each line's box narrows to its text (at most maxWidth, beyond which the text shrinks), and the backing takes
  // the widest line and the margins: short texts get a small plate, and no text runs out of its plate.
  float widest = 0.0f;
  for (uikit::UILabel* l : {top, bottom}) {
    if (!l) continue;
    // Widened before measuring, since the box may still be as narrow as the previous text left it.
    // A text 300.4 wide then gets a box of 303 and, as the widest line, a backing of 329.
    l->SetSize(static_cast<int>(maxWidth), l->height());
    const float width = std::min(l->printedSize().x, maxWidth);
    l->SetSize(static_cast<int>(std::ceil(width)) + 2, l->height());
    widest = std::max(widest, width);
  }
  backing->SetSize(static_cast<int>(std::ceil(widest + 2.0f * kBackingMargin)), backing->height());
}

void ArcadeGuide::PlaceGoal() {
  if (!root_ && goalBacking) root_ = goalBacking->object().GetComponentInParent<uikit::UIRoot>();
  const uikit::UIRoot* root = root_.get();
  const float width = root ? root->size().x : 0.0f;
  // The limit is 760 + 2 * 220 = 1200 units: a width of 1000 puts the lines below, 1200 keeps them
  // at the top. Without a root the width is 0 and they stay at the top as well.
  const bool below = width > 0.0f && width < kMaxWidth + 2.0f * kSideColumns;
  const bool moved = below != goalBelow_;
  if (moved) {
    // The shift is relative to where the objects stand, so it may run only when the side changes;
    // repeating it each frame would walk them off the screen.
    const float dy = below ? -kBelowColumns : kBelowColumns;
    for (engine::Object* o : {goalBacking ? &goalBacking->object() : nullptr,
                              goalLabel ? &goalLabel->object() : nullptr, gpLabel ? &gpLabel->object() : nullptr})
      if (o) o->transform().SetLocalPosition(o->transform().localPosition() + glm::vec3(0.0f, dy, 0.0f));
    goalBelow_ = below;
  }
  // Fitting again is needed only after a move or a width change. goalFitted_ forces the first fit
  // even when the width is 0, which equals the starting goalFittedWidth_.
  if (moved || !goalFitted_ || width != goalFittedWidth_) {
    // Below the columns, a screen 600 units wide allows lines of 600 - 28 - 20 = 552.
    const float widest = below ? std::min(kMaxWidth, width - 2.0f * kBackingMargin - 20.0f) : kMaxWidth;
    FitBacking(goalBacking.get(), goalLabel.get(), gpLabel.get(), widest);
    goalFitted_ = true;
    goalFittedWidth_ = width;
  }
}

void ArcadeGuide::Update() {
  GameControl* control = GameControl::share();
  GameLevel* level = control ? control->gameLevel.get() : nullptr;
  if (!goalShown_ && level) {
    goalShown_ = true;
    if (goalLabel) goalLabel->SetText(uikit::Localization::Get(GoalKey(control->SelectedGameLevel())));
    if (gpLabel)
      gpLabel->SetText(
          uikit::Localization::Get("GP: 1 for each body of a system you come near, more for each body you destroy"));
    if (goalBacking) goalBacking->object().SetActive(true);
    // Must follow the SetText calls, because the fit measures the texts and is not repeated while
    // the width stays the same.
    PlaceGoal();
  }
  if (goalShown_) PlaceGoal();
  const bool held = display && display->isMenuShown();
  // The preference is written only when the legend is really raised, so radar pointers that appear
  // behind a menu do not use up its one showing.
  if (level && !held && !level->radar.empty() && engine::Prefs::GetInt(kLegendShownKey, 0) == 0) {
    engine::Prefs::SetInt(kLegendShownKey, 1);
    engine::Prefs::Save();
    ShowHint("The arrows around you point to other systems: red is near, cyan is far", kLegendSeconds);
  }
  if (level && !held) WatchChargeKeys();

  if (hintTime_ <= 0.0f) return;
  hintTime_ -= engine::Time::deltaTime();
  // The seconds left serve as the alpha: full until 1 second remains, then at 0.4 seconds the text
  // has 0.4 and its backing 0.34.
  const float alpha = std::clamp(hintTime_, 0.0f, 1.0f);
  SetAlpha(hintLabel.get(), alpha);
  SetAlpha(hintBacking.get(), alpha * 0.85f);
  if (hintTime_ <= 0.0f) {
    hintKey_.clear();
    if (hintBacking) hintBacking->object().SetActive(false);
  }
}

void ArcadeGuide::WatchChargeKeys() {
  GameUIControl* d = display.get();
  if (!d) return;
  // A button that shows answers its key itself; only a key without its button needs a word.
  if (Down(controls::kPull.keys[0], controls::kPull.keys[1]) && !Shown(d->pullButton))
    ShowHint("No pull yet: it comes when your system has 3 bodies", kNoButtonSeconds);
  else if (Down(controls::kPush.keys[0], controls::kPush.keys[1]) && !Shown(d->pushButton))
    ShowHint("No push yet: it comes when your system has 4 bodies", kNoButtonSeconds);
}

} // namespace game
