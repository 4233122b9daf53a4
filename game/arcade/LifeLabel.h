#pragma once
// A body's life shown on the arcade's display: a small bar and number beside the body (right of its disc, so the
// number never sits on a bright star; the display keeps showing labels apart from each other), coloured green, yellow
// or red by how much of its life is left. A label is configured for one body and stays invisible until asked to show
// (ShowLife); it then shows for 3 s, follows its body every frame after movement, fades over its last second and
// hides again. Labels come from the scene's pool and go back to it once their body is gone (the display's
// clean-up). Each new label lies below the ones made before it (static order, from -100 down).
#include "engine/core/Behaviour.h"
#include "game/core/GameDefine.h"

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace uikit {
class UILabel;
class UIPanel;
class UIProgressBar;
class UISprite;
} // namespace uikit

namespace game {

class PlanetSystem;

class LifeLabel : public engine::Behaviour {
public:
  // Seconds a label shows after ShowLife; it fades over the last second.
  static constexpr float kShowSeconds = 3.0f;
  // Fill colours by the share of life left: 0 at least a half, 1 at least a quarter, 2 below.
  static constexpr std::array<glm::vec4, 3> colorLevel{glm::vec4(0.11f, 1.0f, 0.595f, 0.588f),
                                                       glm::vec4(0.905f, 1.0f, 0.309f, 0.588f),
                                                       glm::vec4(1.0f, 0.228f, 0.228f, 0.588f)};

  // Set in the template.
  engine::Ref<uikit::UIPanel> panel;
  engine::Ref<uikit::UILabel> label;
  engine::Ref<uikit::UISprite> image;
  engine::Ref<uikit::UIProgressBar> bar;
  // Set by the code.
  engine::Ref<PlanetSystem> planet;
  bool isShowing = false;
  float showTime = 0.0f;

  // The text for a number of hit points: the number below 10000, thousands with "k" below 1000000, else millions
  // with "M" (whole-number divisions).
  static std::string ValueText(int number);
  // The box a showing label takes in the UI, around its point (UI units): the bar and the number.
  static constexpr glm::vec2 kBox{72.0f, 40.0f};
  // Moves boxes of kBox around the given points so that no two overlap: taken from the top of the screen down,
  // each box that would overlap one already placed slides down below it (only down, so a label never climbs over
  // a body above it). Returns the new points in the same order.
  static std::vector<glm::vec2> SpreadApart(const std::vector<glm::vec2>& points);
  // The next label of the run lies at depth -100 again.
  static void ResetOrder();

  // The label's object is inactive.
  bool isDisable() const;
  // No body, or the body is destroyed.
  bool isNullPlanet() const;

  // Binds the label to a body: its panel takes the next depth down, and it moves over the body.
  void ConfigHP(PlanetSystem* newPlanet);
  // Shows the label for 3 s (again from 3 s when it is showing); nothing without a live body.
  void ShowLife();
  // Bar number / fullNumber (clamped to [0, 1]; 0 with fullNumber 0) and its colour, and the text of number.
  void ShowValue(int number, int fullNumber);
  // Moves the label over its body (when the body exists).
  void ConfigPosition();
  // Where the label's point goes beside its body (UI units in its parent), before spreadOffset; none without a
  // body or a screen conversion. Leaves the label where it is.
  std::optional<glm::vec2> BasePoint();
  // Added to the base point so that showing labels stay apart (set by the display every frame).
  glm::vec2 spreadOffset{0.0f};
  // Hides the label when its body is gone.
  void CheckNull();
  // Invisible, not showing, and back to the pool.
  void ReturnToBuffer();

  // Follows the body while showing.
  void LateUpdate() override;

private:
  engine::Routine DisplayRoutine();
};

} // namespace game
