/*
 * Shifts a hue by turning the colour into hue, saturation and value, adding to the hue and turning
 * it back.
 */
#include "game/editor/ColorHue.h"

#include <algorithm>
#include <cmath>

namespace game {

glm::vec3 ColorHue::RGBToHSV(const glm::vec3& rgb) {
  const float maxC = std::max({rgb.r, rgb.g, rgb.b});
  const float minC = std::min({rgb.r, rgb.g, rgb.b});
  const float range = maxC - minC;
  float h = 0.0f;
  // A grey has no range: its hue stays 0 and the division by zero is avoided.
  if (range > 0.0f) {
    if (maxC == rgb.r)
      h = (rgb.g - rgb.b) / range;
    else if (maxC == rgb.g)
      h = 2.0f + (rgb.b - rgb.r) / range;
    else
      h = 4.0f + (rgb.r - rgb.g) / range;
    h /= 6.0f;
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.083, which becomes
    // 0.917.
    if (h < 0.0f) h += 1.0f;
  }
  const float s = maxC > 0.0f ? range / maxC : 0.0f;
  return {h, s, maxC};
}

glm::vec3 ColorHue::HSVToRGB(float h, float s, float v) {
  if (!std::isfinite(h)) h = 0.0f;
  h -= std::floor(h);
  const float sector = h * 6.0f;
  // A tiny negative hue can round to exactly 1 after the wrap. Sector 6 is then held at 5, where f
  // is 1 and the result is still red.
  const int i = std::min(static_cast<int>(sector), 5);
  const float f = sector - static_cast<float>(i);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
  case 0:
    return {v, t, p};
  case 1:
    return {q, v, p};
  case 2:
    return {p, v, t};
  case 3:
    return {p, q, v};
  case 4:
    return {t, p, v};
  default:
    return {v, p, q};
  }
}

glm::vec4 ColorHue::Shift(const glm::vec4& color, float delta) {
  const glm::vec3 hsv = RGBToHSV(glm::vec3(color));
  float h = hsv.x + delta;
  if (delta > 1.0f)
    h -= 1.0f;
  else if (delta < 0.0f)
    h += 1.0f;
  // HSVToRGB wraps whatever is left outside 0..1, so a hue pushed past red comes round again.
  return {HSVToRGB(h, hsv.y, hsv.z), 1.0f};
}

} // namespace game
