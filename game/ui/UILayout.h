#pragma once
// Small helpers that fit anchored UI elements to the screen's shape and safe area, and a delayed call on a
// behaviour. The few values they keep (the shift, the UI size) are the run's, held by its Runtime.
#include "engine/core/Behaviour.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace game {

// Moves its anchored element by `shift` (screen pixels) on screens that need it: nearly square screens and
// screens whose safe area starts away from the left edge (a notch). Detect decides once; it never turns back off.
class UIShift : public engine::Behaviour {
public:
  glm::vec2 shift{0.0f};
  static bool& isShift();
  // Called by the scene controllers with whether the UI camera's aspect is below 1.5841583.
  static bool Detect(bool presetShift);
  void Start() override;
};

// The UI's size and the safe-area inset, in screen pixels and in UI units.
class UIScreenSize {
public:
  static glm::vec2& uiSize();
  static float& pixelOffset();
  static float& uiOffset();
  static void Calculate(float uiWidth, float uiHeight);
  static void CalculateWithWidth(float camAspect, float width);
  static void CalculateWithHeight(float camAspect, float height);
  // "UI : (W x H) --> Offset : O.OO"
  static std::string GetData();
};

// Moves its anchored element inward by the safe-area inset on one side.
class UISafeAreaAdjust : public engine::Behaviour {
public:
  enum Side { TOP = 0, BOTTOM = 1, RIGHT = 2, LEFT = 3 };
  Side adjust = TOP;
  void Start() override;
};

class SystemTools {
public:
  // Runs f at once when delay <= 0; otherwise after delay seconds in a routine on mb (which stops, and f never
  // runs, when mb's object is deactivated or destroyed first).
  static void Invoke(engine::Behaviour& mb, std::function<void()> f, float delay);
};

} // namespace game
