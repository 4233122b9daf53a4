#pragma once
// The look of a star: an animated sprite-sheet surface in the colours of one row of the star colour table, three
// particle systems around it (glow, flares, big flares) that scale with the star, and the star's gravity field.
// Set up once from the star's record by the body generator; afterwards it only follows size changes, which reach it
// as the message "PlanetUpgrade" with the new size.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameDefine.h"

#include <array>
#include <glm/vec4.hpp>
#include <memory>

namespace game {

class GravityField;
class PlanetSystem;

class SunControl : public engine::Behaviour {
public:
  // One row of the star colour table.
  struct ColorRow {
    glm::vec4 color1, color2, effectColor;
  };
  static constexpr int totalNumberOfColor = 35;
  // The star colour table; row 0 is the home star's, rows 1 and 34 are equal.
  static const std::array<ColorRow, totalNumberOfColor> mainColor;

  int columns = 4; // frames of the surface sprite sheet per row
  int rows = 4;    // rows of frames
  float framesPerSecond = 12;
  int index = 0; // current frame of the surface animation
  engine::Ref<GravityField> gravity;
  engine::Ref<PlanetSystem> myPlanet;
  engine::Ref<engine::ParticleSystem> glow, flares, flares_big; // inactive in the template
  engine::Ref<engine::Object> image;                            // the visible sphere
  glm::vec4 color1{1}, color2{1}, effectColor{1};
  // Start sizes (lowest, highest) of glow, flares and flares_big as the template made them.
  engine::MinMaxFloat mainRange, flareRange, flareBigRange;

  SunControl();

  // Starts the surface animation, sets colours, scale (2 x size), particle sizes and the gravity field (3 x size,
  // power 10) from the record.
  void CreateSun(const std::shared_ptr<GameDefine::SunDetail>& detail);
  // Copies row number of the colour table into color1, color2 and effectColor; an out-of-range row is logged and
  // row 0 is used.
  void ChangeColor(int number);
  // "_Color1", "_Color2" on the image, effectColor as the particles' start colour.
  void UpdateColor();
  // Image scale and particle sizes, always relative to the template's sizes (repeated calls do not compound).
  void UpdateScale(float scale);
  // New body size: UpdateScale(2 x scale).
  void PlanetUpgrade(float scale);

private:
  engine::Routine SurfaceAnimation();
  void ShowFrame();
};

} // namespace game
