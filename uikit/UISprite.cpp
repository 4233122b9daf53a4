/*
 * Builds the geometry of an atlas sprite inside the widget's local rectangle. The setters store
 * state and mark the geometry changed; OnFill() runs at the next rebuild and emits a whole quad,
 * up to nine patches, a cropped quad or a triangle fan, depending on the type.
 */
#include "uikit/UISprite.h"

#include "uikit/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace uikit {

void UISprite::SetSprite(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  MarkChanged();
}

void UISprite::SetType(Type t) {
  type_ = t;
  MarkChanged();
}

void UISprite::SetFillDirection(FillDirection d) {
  fillDirection_ = d;
  MarkChanged();
}

void UISprite::SetFillAmount(float f) {
  // Clamping before comparing means that 1.2 followed by 1.5 causes no second rebuild.
  f = std::clamp(f, 0.0f, 1.0f);
  if (f == fillAmount_) return;
  fillAmount_ = f;
  MarkChanged();
}

void UISprite::MakePixelPerfect() {
  const auto& s = UIAtlas::Get(spriteName_);
  SetSize(s.width, s.height);
}

void UISprite::OnFill(UIGeometry& g) {
  g.texture = UIAtlas::TextureName(spriteName_);
  const glm::vec2 a = localMin(), b = localMax();
  if (type_ == Type::Sliced) {
    FillSliced(g);
  } else if (type_ == Type::Filled) {
    if (fillAmount_ <= 0.0f) return;
    if (fillDirection_ == FillDirection::Horizontal) {
      // Position and texture coordinate are cut at the same fraction, so the picture is cropped,
      // not squashed: a centred sprite 200 wide at 0.25 spans x -100 to -50 and u 0 to 0.25.
      const float x = a.x + (b.x - a.x) * fillAmount_;
      g.AddQuad(a, {x, b.y}, {0, 0}, {fillAmount_, 1});
    } else if (fillDirection_ == FillDirection::Vertical) {
      const float y = a.y + (b.y - a.y) * fillAmount_;
      g.AddQuad(a, {b.x, y}, {0, 0}, {1, fillAmount_});
    } else {
      FillRadial(g);
    }
  } else {
    g.AddQuad(a, b, {0, 0}, {1, 1});
  }
}

void UISprite::FillSliced(UIGeometry& g) const {
  const auto& s = UIAtlas::Get(spriteName_);
  const glm::vec2 a = localMin(), b = localMax();
  const float w = b.x - a.x, h = b.y - a.y;
  // Borders in UI units (one per pixel), shrunk when the widget is smaller than both borders together.
  float l = s.border.x, bo = s.border.y, r = s.border.z, t = s.border.w;
  // Both borders shrink by one factor until they just meet: 30 + 30 in a width of 40 gives 20
  // each.
  if (l + r > w && l + r > 0) {
    const float k = w / (l + r);
    l *= k;
    r *= k;
  }
  if (bo + t > h && bo + t > 0) {
    const float k = h / (bo + t);
    bo *= k;
    t *= k;
  }
  const float xs[4] = {a.x, a.x + l, b.x - r, b.x};
  const float ys[4] = {a.y, a.y + bo, b.y - t, b.y};
  // Texture cuts use the original borders, so a shrunk border still shows its whole strip of the
  // picture.
  const float us[4] = {0, s.border.x / static_cast<float>(s.width), 1 - s.border.z / static_cast<float>(s.width), 1};
  const float vs[4] = {0, s.border.y / static_cast<float>(s.height), 1 - s.border.w / static_cast<float>(s.height), 1};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // A missing border or a squeezed-out middle leaves a patch without area, which is skipped.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      g.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
    }
}

void UISprite::FillRadial(UIGeometry& g) const {
  // A fan from the centre, clockwise from the top, covering fillAmount of the turn.
  const glm::vec2 a = localMin(), b = localMax();
  const glm::vec2 c = (a + b) * 0.5f, half = (b - a) * 0.5f;
  // The segment count follows the fill, 64 for a full turn and 16 for a quarter.
  const int segments = std::max(1, static_cast<int>(std::ceil(64 * fillAmount_)));
  const uint32_t base = static_cast<uint32_t>(g.vertices.size());
  g.vertices.push_back({{c.x, c.y, 0}, {0.5f, 0.5f}, glm::vec4(1)});
  for (int i = 0; i <= segments; ++i) {
    const float ang = glm::half_pi<float>() -
                      glm::two_pi<float>() * fillAmount_ * static_cast<float>(i) / static_cast<float>(segments);
    // Project onto the rectangle so the full fill covers the whole sprite.
    const float cx = std::cos(ang), sy = std::sin(ang);
    // Dividing by the larger component moves the point from the unit circle to the edge of the
    // square: at 45 degrees both 0.707 values become 1, the corner.
    const float k = 1.0f / std::max(std::abs(cx), std::abs(sy));
    const glm::vec2 d(cx * k, sy * k);
    g.vertices.push_back(
        {{c.x + d.x * half.x, c.y + d.y * half.y, 0}, {0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f}, glm::vec4(1)});
    // The first rim vertex has no predecessor; each later one, at base + i + 1, closes a triangle
    // with the centre and the rim vertex before it.
    if (i > 0)
      g.indices.insert(g.indices.end(), {base, base + static_cast<uint32_t>(i) + 1, base + static_cast<uint32_t>(i)});
  }
}

} // namespace uikit
