#pragma once
// Hue arithmetic for the orbit menu's ring target: each ring's colour is the previous one with its hue advanced a
// little, so the rings read as a rainbow from the centre outwards. Stateless.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

class ColorHue {
public:
  // The colour with its hue moved by delta (a fraction of the colour wheel), same saturation and value, alpha 1.
  static glm::vec4 Shift(const glm::vec4& color, float delta);
  // Hue (0..1), saturation and value of an RGB colour (components 0..1).
  static glm::vec3 RGBToHSV(const glm::vec3& rgb);
  // RGB of a hue, saturation and value; the hue wraps round the wheel.
  static glm::vec3 HSVToRGB(float h, float s, float v);
};

} // namespace game
