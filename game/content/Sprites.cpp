#include "game/content/Sprites.h"

#include "game/content/Pixels.h"
#include "uikit/Font.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using namespace pixels;

// Signed distance to a rounded rectangle of half size (hx, hy) and corner radius r, centred at the origin.
float RoundedBox(float x, float y, float hx, float hy, float r) {
  const float qx = std::abs(x) - hx + r, qy = std::abs(y) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Anti-aliased coverage of a shape from its signed distance (pixels, negative inside).
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

std::vector<uint8_t> White(int w, int h) {
  return Paint(w, h, [](float, float) { return glm::vec4(1.0f); });
}

// Rounded, soft-edged window.
std::vector<uint8_t> Panel(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 2.0f, fh * 0.5f - 2.0f, 16.0f);
    const float rim = Cover(std::abs(d + 1.5f) - 1.0f) * 0.35f;
    const float fill = Cover(d);
    return glm::vec4(1.0f, 1.0f, 1.0f, std::max(fill * 0.97f, rim + fill * 0.97f));
  });
}

// Rounded button with a light rim, lighter towards the top.
std::vector<uint8_t> Button(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 2.0f, fh * 0.5f - 2.0f, 20.0f);
    const float shade = 0.78f + 0.22f * (y / fh);
    const float rim = Cover(std::abs(d + 1.8f) - 1.2f);
    const float v = std::min(1.0f, shade + rim * 0.3f);
    return glm::vec4(v, v, v, Cover(d));
  });
}

// Thin rounded outline.
std::vector<uint8_t> Frame(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 2.0f, fh * 0.5f - 2.0f, 14.0f);
    return glm::vec4(1.0f, 1.0f, 1.0f, Cover(std::abs(d + 1.5f) - 1.5f));
  });
}

// Pill for progress bars.
std::vector<uint8_t> Bar(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 1.0f, fh * 0.5f - 1.0f, 11.0f);
    const float shade = 0.85f + 0.15f * (y / fh);
    return glm::vec4(shade, shade, shade, Cover(d));
  });
}

// Filled disc.
std::vector<uint8_t> Circle(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float d = std::hypot(x - fw * 0.5f, y - fh * 0.5f) - (fw * 0.5f - 1.5f);
    return glm::vec4(1.0f, 1.0f, 1.0f, Cover(d));
  });
}

// One band of the orbit target: band I of a target spans the radii (I + 1) to (I + 2) of I + 2 steps (band 0 is
// the whole inner disc). The band is see-through, so the system behind the target stays in view, with a firm line
// along its outer edge, where it meets the next band.
template <int I> std::vector<uint8_t> OrbitBand(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float outer = fw * 0.5f - 1.5f;
  const float inner = I == 0 ? -1.0f : outer * static_cast<float>(I + 1) / static_cast<float>(I + 2);
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  // Ten of these are painted before the first frame: one quarter is worked out and mirrored into the other three.
  for (int y = h / 2; y < h; ++y)
    for (int x = w / 2; x < w; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - fw * 0.5f, dy = static_cast<float>(y) + 0.5f - fh * 0.5f;
      const float d2 = dx * dx + dy * dy;
      // Outside the disc and inside the band's hole there is nothing to paint (the pixels start clear).
      if (d2 >= (outer + 1.0f) * (outer + 1.0f) || (inner > 1.0f && d2 <= (inner - 1.0f) * (inner - 1.0f))) continue;
      const float r = std::sqrt(d2);
      const float inside = Cover(r - outer) * (I == 0 ? 1.0f : Cover(inner - r));
      const float edge = Cover(std::abs(r - (outer - 1.5f)) - 1.5f);
      const float a = std::max(inside * 0.32f, edge);
      for (const int py : {y, h - 1 - y})
        for (const int qx : {x, w - 1 - x}) Put(px, w, qx, py, 1.0f, 1.0f, 1.0f, a);
    }
  return px;
}

// Thin circle outline (the orbit target).
std::vector<uint8_t> Ring(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float r = std::hypot(x - fw * 0.5f, y - fh * 0.5f);
    return glm::vec4(1.0f, 1.0f, 1.0f, Cover(std::abs(r - (fw * 0.5f - 4.0f)) - 1.6f));
  });
}

// Radial soft glow, gone before the edge.
std::vector<uint8_t> Glow(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float r = std::hypot(x - fw * 0.5f, y - fh * 0.5f) / (fw * 0.5f);
    const float a = std::exp(-r * r * 4.0f) * Smooth(1.0f, 0.85f, r);
    return glm::vec4(1.0f, 1.0f, 1.0f, a);
  });
}

// A triangle pointing along +x: the tip at the right edge.
std::vector<uint8_t> Arrow(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float px = x / fw, py = y / fh - 0.5f;
    const float halfWidth = (0.92f - px) * 0.5f;
    const float d = std::max({std::abs(py) - halfWidth, 0.12f - px, px - 0.92f}) * fw;
    return glm::vec4(1.0f, 1.0f, 1.0f, Cover(d));
  });
}

// The GP coin: gold with a raised rim, a soft highlight and an engraved star in the middle.
std::vector<uint8_t> Coin(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return Paint(w, h, [=](float x, float y) {
    const float cx = x - fw * 0.5f, cy = y - fh * 0.5f;
    const float r = std::hypot(cx, cy), R = fw * 0.5f - 2.0f;
    const float a = Cover(r - R);
    const float rim = Smooth(R * 0.7f, R * 0.78f, r);
    const float light = 0.75f + 0.25f * (cy / R) - 0.15f * rim;
    const glm::vec3 gold = glm::vec3(1.0f, 0.78f, 0.22f) * light + glm::vec3(0.25f, 0.2f, 0.05f) * rim;
    const float ang = std::atan2(cy, cx);
    const float starR = R * (0.32f + 0.14f * std::cos(5.0f * ang));
    const float star = Cover(r - starR) * 0.35f;
    return glm::vec4(gold + glm::vec3(star), a);
  });
}

// Vertical fade, transparent at the bottom.
std::vector<uint8_t> Gradient(int w, int h) {
  const float fh = static_cast<float>(h);
  return Paint(w, h, [=](float, float y) { return glm::vec4(1.0f, 1.0f, 1.0f, y / fh); });
}

// The game's title, in two parts: where the font's bold letters cover the picture (this reads the font, so it runs
// on the thread that owns it), and the picture made from that coverage (a warm vertical gradient, a soft cyan glow
// around the letters), which is most of the work and runs anywhere.
std::vector<float> TitleLetters(int w, int h) {
  std::vector<float> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  uikit::Font& font = uikit::Font::Get();
  const std::u32string text = U"ORBALUNE";
  if (font.ok()) {
    float advance = 0.0f;
    for (char32_t c : text) advance += font.GetGlyph(c, true).advance + 6.0f;
    const float scale = std::min((static_cast<float>(w) * 0.86f) / advance, static_cast<float>(h) * 0.62f / 48.0f);
    const float baseline = static_cast<float>(h) * 0.5f - 0.36f * 48.0f * scale; // letters centred vertically
    float pen = (static_cast<float>(w) - advance * scale) * 0.5f;
    const std::vector<uint8_t>& atlas = font.atlasPixels();
    const int as = uikit::Font::kAtlasSize;
    for (char32_t c : text) {
      const uikit::Glyph g = font.GetGlyph(c, true);
      if (g.valid && g.size.x > 0) {
        const int col0 = static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(as)));
        const int rowTop = static_cast<int>(std::lround(g.uvMax.y * static_cast<float>(as)));
        const float x0 = pen + g.bearing.x * scale, yTop = baseline + g.bearing.y * scale;
        const int gx0 = std::max(0, static_cast<int>(x0)),
                  gx1 = std::min(w - 1, static_cast<int>(x0 + g.size.x * scale) + 1);
        const int gy1 = std::min(h - 1, static_cast<int>(yTop) + 1),
                  gy0 = std::max(0, static_cast<int>(yTop - g.size.y * scale));
        for (int y = gy0; y <= gy1; ++y)
          for (int x = gx0; x <= gx1; ++x) {
            // Bilinear sample of the glyph bitmap (row 0 its top).
            const float bx = (static_cast<float>(x) + 0.5f - x0) / scale - 0.5f;
            const float by = (yTop - (static_cast<float>(y) + 0.5f)) / scale - 0.5f;
            if (bx < -1 || by < -1 || bx > g.size.x || by > g.size.y) continue;
            auto tap = [&](int ix, int iy) -> float {
              if (ix < 0 || iy < 0 || ix >= static_cast<int>(g.size.x) || iy >= static_cast<int>(g.size.y)) return 0.0f;
              return static_cast<float>(atlas[static_cast<size_t>(rowTop + iy) * as + static_cast<size_t>(col0 + ix)]) /
                     255.0f;
            };
            const int ix = static_cast<int>(std::floor(bx)), iy = static_cast<int>(std::floor(by));
            const float fx = bx - static_cast<float>(ix), fy = by - static_cast<float>(iy);
            const float v = (tap(ix, iy) * (1 - fx) + tap(ix + 1, iy) * fx) * (1 - fy) +
                            (tap(ix, iy + 1) * (1 - fx) + tap(ix + 1, iy + 1) * fx) * fy;
            float& dst = cover[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
            dst = std::max(dst, v);
          }
      }
      pen += (g.advance + 6.0f) * scale;
    }
  }
  return cover;
}

std::vector<uint8_t> TitleFromLetters(const std::vector<float>& cover, int w, int h) {
  // Glow: a separable blur of the coverage.
  auto blur = [&](const std::vector<float>& src, int radius) {
    std::vector<float> tmp(src.size()), out(src.size());
    std::vector<float> k(static_cast<size_t>(2 * radius + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
      const float s = static_cast<float>(radius) / 2.5f;
      k[static_cast<size_t>(i + radius)] = std::exp(-static_cast<float>(i * i) / (2 * s * s));
      sum += k[static_cast<size_t>(i + radius)];
    }
    for (auto& v : k) v /= sum;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float a = 0;
        for (int i = -radius; i <= radius; ++i)
          a += k[static_cast<size_t>(i + radius)] * src[static_cast<size_t>(y) * w + std::clamp(x + i, 0, w - 1)];
        tmp[static_cast<size_t>(y) * w + x] = a;
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float a = 0;
        for (int i = -radius; i <= radius; ++i)
          a += k[static_cast<size_t>(i + radius)] * tmp[static_cast<size_t>(std::clamp(y + i, 0, h - 1)) * w + x];
        out[static_cast<size_t>(y) * w + x] = a;
      }
    return out;
  };
  const std::vector<float> glow = blur(cover, 18);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float c = cover[static_cast<size_t>(y) * w + x];
      const float gl = std::min(1.0f, glow[static_cast<size_t>(y) * w + x] * 2.2f);
      const float t = static_cast<float>(y) / static_cast<float>(h); // 0 bottom, 1 top
      const glm::vec3 letter =
          glm::mix(glm::vec3(1.0f, 0.62f, 0.28f), glm::vec3(1.0f, 0.97f, 0.85f), Smooth(0.3f, 0.7f, t));
      const glm::vec3 halo(0.35f, 0.75f, 1.0f);
      const float ga = gl * 0.75f;
      // Letters over their glow, composed in straight alpha.
      const float a = c + ga * (1.0f - c);
      const glm::vec3 rgb = a > 0 ? (letter * c + halo * ga * (1.0f - c)) / a : glm::vec3(1.0f);
      Put(px, w, x, y, rgb.r, rgb.g, rgb.b, a);
    }
  return px;
}

std::vector<uint8_t> Title(int w, int h) { return TitleFromLetters(TitleLetters(w, h), w, h); }

} // namespace

const std::vector<GameSprite>& GameSprites() {
  static const std::vector<GameSprite> table = {
      {{"panel", 64, 64, {20, 20, 20, 20}}, false, Panel},
      {{"button", 64, 64, {22, 22, 22, 22}}, false, Button},
      {{"frame", 64, 64, {18, 18, 18, 18}}, false, Frame},
      {{"bar", 32, 32, {12, 12, 12, 12}}, false, Bar},
      {{"circle", 128, 128, {0, 0, 0, 0}}, false, Circle},
      {{"ring", 256, 256, {0, 0, 0, 0}}, true, Ring},
      {{"orbit-band-0", 256, 256, {0, 0, 0, 0}}, true, OrbitBand<0>},
      {{"orbit-band-1", 256, 256, {0, 0, 0, 0}}, true, OrbitBand<1>},
      {{"orbit-band-2", 256, 256, {0, 0, 0, 0}}, true, OrbitBand<2>},
      {{"orbit-band-3", 256, 256, {0, 0, 0, 0}}, true, OrbitBand<3>},
      {{"orbit-band-4", 256, 256, {0, 0, 0, 0}}, true, OrbitBand<4>},
      {{"orbit-band-5", 384, 384, {0, 0, 0, 0}}, true, OrbitBand<5>},
      {{"orbit-band-6", 384, 384, {0, 0, 0, 0}}, true, OrbitBand<6>},
      {{"orbit-band-7", 384, 384, {0, 0, 0, 0}}, true, OrbitBand<7>},
      {{"orbit-band-8", 384, 384, {0, 0, 0, 0}}, true, OrbitBand<8>},
      {{"orbit-band-9", 384, 384, {0, 0, 0, 0}}, true, OrbitBand<9>},
      {{"glow", 128, 128, {0, 0, 0, 0}}, true, Glow},
      {{"arrow", 64, 64, {0, 0, 0, 0}}, false, Arrow},
      {{"gp", 64, 64, {0, 0, 0, 0}}, false, Coin},
      {{"title", 1024, 256, {0, 0, 0, 0}}, true, Title, TitleLetters, TitleFromLetters},
      {{"gradient", 8, 128, {0, 0, 0, 0}}, false, Gradient},
  };
  return table;
}

void RegisterSprites() {
  std::vector<uikit::UISpriteData> sprites;
  for (const GameSprite& s : GameSprites()) sprites.push_back(s.sprite);
  uikit::UIAtlas::SetTable(std::move(sprites));
}

const GameSprite* FindSprite(std::string_view name) {
  for (const GameSprite& s : GameSprites())
    if (s.sprite.name == name) return &s;
  return nullptr;
}

std::vector<uint8_t> SpritePixels(std::string_view name, int width, int height) {
  if (const GameSprite* s = FindSprite(name)) return s->paint(width, height);
  return White(width, height);
}

bool SpriteMipmaps(std::string_view name) {
  for (const GameSprite& s : GameSprites())
    if (s.sprite.name == name) return s.mipmaps;
  return false;
}

} // namespace game
