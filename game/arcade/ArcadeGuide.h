#pragma once
// What a newcomer to the arcade needs beside the level's own messages: a one-line goal of the level and how GP is
// earned, kept at the top of the screen for the whole visit; the radar's legend the first time radar pointers show
// (once per install); and a word when the pull or push key is pressed in a level that has no such button yet.
// Every text is a localisation key. The hint line sits at the bottom centre, clear of the corners' controls, and
// fades over its last second; it waits while a menu holds the arcade (it runs on scaled time).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace uikit {
class UIRoot;
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class GameUIControl;

class ArcadeGuide : public engine::Behaviour {
public:
  // The preference that remembers the radar legend was shown.
  static constexpr const char* kLegendShownKey = "ArcadeRadarLegendShown";
  static constexpr float kLegendSeconds = 8.0f;
  static constexpr float kNoButtonSeconds = 3.0f;
  // UI units of backing around a text on each side.
  static constexpr float kBackingMargin = 14.0f;
  // The widest a guide line is laid out (UI units); a longer text shrinks to it.
  static constexpr float kMaxWidth = 760.0f;
  // UI units the counters (left) and the option buttons (right) take at the top on each side. Where what they leave
  // is narrower than a guide line (a screen held upright), the goal and GP lines go kBelowColumns lower, below them,
  // and may take the screen's width.
  static constexpr float kSideColumns = 220.0f;
  static constexpr float kBelowColumns = 160.0f;
  // Whether the goal lines are below the top's columns now.
  bool goalBelowColumns() const { return goalBelow_; }

  // Set in the scene.
  engine::Ref<uikit::UILabel> goalLabel, gpLabel, hintLabel;
  engine::Ref<uikit::UISprite> goalBacking, hintBacking;
  engine::Ref<GameUIControl> display;

  // The localisation key of the goal of a level (0 to 5; any other is the last).
  static std::string GoalKey(int level);
  // Shows the localised text of key on the hint line for the given seconds (the last one fading).
  void ShowHint(const std::string& key, float seconds);
  // The key of the hint on show, empty when none.
  const std::string& hintKey() const { return hintKey_; }

  void Awake() override;
  // Waits for the level to set the goal, watches for the first radar pointer and the charge keys, fades the hint.
  void Update() override;

private:
  void WatchChargeKeys();
  static void FitBacking(uikit::UISprite* backing, uikit::UILabel* top, uikit::UILabel* bottom,
                         float maxWidth = kMaxWidth);
  bool goalShown_ = false;
  bool goalBelow_ = false;
  engine::Ref<uikit::UIRoot> root_; // the guide's UI root, found once
  bool goalFitted_ = false;
  float goalFittedWidth_ = 0.0f;
  // Moves the goal lines below the top's columns or back, as the screen's width asks.
  void PlaceGoal();
  std::string hintKey_;
  float hintTime_ = 0.0f;
};

} // namespace game
