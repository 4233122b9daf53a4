/*
 * Computes pictures as RGBA byte arrays, four bytes a pixel with straight alpha, from hashed value
 * noise, random draws and signed distances. The surface generators loop over texels and combine
 * Fbm with shapes placed by Rng, while the UI sprites hand Paint a function of the pixel centre.
 * TextureJobs wraps these generators as jobs: its constructor queues them, starts workers for the
 * slow ones and makes the UI sprites itself. A worker claims a job through a shared counter, fills
 * its pixels and raises its done flag. Textures are touched only by the thread that calls the
 * constructor, Apply or Wait, which moves finished pixels in.
 */
#include "render/ProceduralTextures.h"

#include "uikit/Font.h"
#include "uikit/UIAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <thread>

namespace render {
namespace {

constexpr float kPi = glm::pi<float>();

// Shifts and odd multipliers can each be undone, so different inputs keep different results. Zero
// maps to zero, which is why Rng adds a constant before hashing. Changing any number here changes
// every generated picture.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// The casts to unsigned make negative lattice coordinates wrap in a defined way. Hashing the seed
// first keeps neighbouring seeds from giving related lattices.
uint32_t Hash3(int x, int y, int z, uint32_t seed) {
  return Hash(static_cast<uint32_t>(x) * 0x8da6b343U ^ static_cast<uint32_t>(y) * 0xd8163841U ^
              static_cast<uint32_t>(z) * 0xcb1ab31fU ^ Hash(seed));
}
// Takes the low 24 bits, which a float holds exactly, so the result covers 0 to 1 with both ends
// included.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF); }

// The second modulo brings negative remainders back into range: Wrap(-1, 8) gives (-1 + 8) % 8 =
// 7. A period of 0 means no wrapping.
int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

// Value noise on an integer lattice, optionally periodic in x (surfaces wrap around the sphere).
float ValueNoise(float x, float y, float z, uint32_t seed, int periodX) {
  // floor, not a plain cast, which would round -0.5 up to 0 and make the cells on both sides of
  // zero share a corner.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
            iz = static_cast<int>(std::floor(z));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy), fz = z - static_cast<float>(iz);
  // This curve has zero slope and curvature at 0 and 1, so the lattice cells join without visible
  // creases.
  auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
  const float ux = fade(fx), uy = fade(fy), uz = fade(fz);
  // Only x is wrapped: the corner right of the last cell is the first one again, which closes the
  // seam around a planet.
  auto at = [&](int dx, int dy, int dz) { return Unit(Hash3(Wrap(ix + dx, periodX), iy + dy, iz + dz, seed)); };
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(at(0, 0, 0), at(1, 0, 0), ux), x10 = lerp(at(0, 1, 0), at(1, 1, 0), ux);
  const float x01 = lerp(at(0, 0, 1), at(1, 0, 1), ux), x11 = lerp(at(0, 1, 1), at(1, 1, 1), ux);
  return lerp(lerp(x00, x10, uy), lerp(x01, x11, uy), uz);
}

// Fractal sum, 0..1, periodic in x with period periodX at the first octave (doubling with each octave).
float Fbm(float x, float y, float z, uint32_t seed, int octaves, int periodX) {
  // Dividing by norm keeps the sum within 0..1 whatever the octave count: four octaves weigh 0.5 +
  // 0.25 + 0.125 + 0.0625 = 0.9375. It needs at least one octave, or the division is 0 by 0.
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, z, seed + static_cast<uint32_t>(o) * 101u, periodX);
    norm += amp;
    amp *= 0.5f;
    x *= 2.0f, y *= 2.0f, z *= 2.0f;
    // The period grows with the coordinates. A width of 8 units with period 8 becomes 16 units
    // with period 16, so every octave closes at the same texel.
    periodX *= 2;
  }
  return sum / norm;
}

// The clamp comes before the cast, since converting a float outside the byte's range is undefined.
// Shaders may therefore overshoot 1 freely. The added 0.5 rounds: 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Makes no bounds check: the caller keeps x below width and y within the rows it allocated.
void Put(std::vector<uint8_t>& px, int width, int x, int y, float r, float g, float b, float a) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
  px[i] = Byte(r), px[i + 1] = Byte(g), px[i + 2] = Byte(b), px[i + 3] = Byte(a);
}

// Position on the unit sphere of a texel of an equirectangular map (u around, v from the south pole).
glm::vec3 SpherePoint(float u, float v) {
  const float lon = u * 2.0f * kPi, lat = (v - 0.5f) * kPi;
  return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

// The edges may be given in falling order, which turns the ramp round: Smooth(1.0, 0.35, d) is 0
// from d = 1 outwards and 1 from d = 0.35 inwards. They must differ, as their difference is the
// divisor.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Each draw replaces the state, so adding or removing a draw changes all later ones and with them
// the picture for a given seed.
struct Rng {
  uint32_t state;
  float Next() {
    state = Hash(state + 0x9e3779b9U);
    return Unit(state);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// ---- UI shapes -------------------------------------------------------------------------------------------------

// Signed distance to a rounded rectangle of half size (hx, hy) and corner radius r, centred at the origin.
float RoundedBox(float x, float y, float hx, float hy, float r) {
  // Measured from the corner circle's centre. With hx = hy = 10 and r = 2, the point (12, 0) gives
  // qx = 4, qy = -8 and a distance of 4 - 2 = 2. The origin gives -8 - 2 = -10, the depth inside.
  const float qx = std::abs(x) - hx + r, qy = std::abs(y) - hy + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Anti-aliased coverage of a shape from its signed distance (pixels, negative inside).
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

using Shader = std::function<glm::vec4(float x, float y)>; // pixel centre -> straight-alpha colour

// Samples at pixel centres, so shapes centred on w / 2 and h / 2 come out symmetric. Row 0 gets
// the smallest y, the bottom of the picture.
std::vector<uint8_t> Paint(int w, int h, const Shader& shade) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec4 c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      Put(px, w, x, y, c.r, c.g, c.b, c.a);
    }
  return px;
}

// The game's title: the font's bold letters, a warm vertical gradient, a soft cyan glow around them.
std::vector<uint8_t> TitleLettering(int w, int h) {
  // Without a font this stays zero, the glow too, and the sprite comes out fully transparent.
  std::vector<float> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  uikit::Font& font = uikit::Font::Get();
  const std::u32string text = U"ORBALUNE";
  if (font.ok()) {
    float advance = 0.0f;
    for (char32_t c : text) advance += font.GetGlyph(c, true).advance + 6.0f;
    // The smaller of two scales, so the line fits both 86% of the width and 62% of the height.
    // With w = 512, h = 128 and an advance of 300 it is min(1.47, 1.65) = 1.47.
    const float scale = std::min((static_cast<float>(w) * 0.86f) / advance, static_cast<float>(h) * 0.62f / 48.0f);
    const float baseline = static_cast<float>(h) * 0.5f - 0.36f * 48.0f * scale; // letters centred vertically
    float pen = (static_cast<float>(w) - advance * scale) * 0.5f;
    const std::vector<uint8_t>& atlas = font.atlasPixels();
    const int as = uikit::Font::kAtlasSize;
    for (char32_t c : text) {
      const uikit::Glyph g = font.GetGlyph(c, true);
      if (g.valid && g.size.x > 0) {
        // Rounding recovers the whole texel from a normalised coordinate, which may land just
        // below it after the multiplication.
        const int col0 = static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(as)));
        // uvMax.y marks the letter's top row; the atlas rows run down the letter from there, as
        // tap adds iy to it.
        const int rowTop = static_cast<int>(std::lround(g.uvMax.y * static_cast<float>(as)));
        const float x0 = pen + g.bearing.x * scale, yTop = baseline + g.bearing.y * scale;
        // The letter's box is clipped to the sprite here, so the writes to cover need no check of
        // their own.
        const int gx0 = std::max(0, static_cast<int>(x0)),
                  gx1 = std::min(w - 1, static_cast<int>(x0 + g.size.x * scale) + 1);
        const int gy1 = std::min(h - 1, static_cast<int>(yTop) + 1),
                  gy0 = std::max(0, static_cast<int>(yTop - g.size.y * scale));
        for (int y = gy0; y <= gy1; ++y)
          for (int x = gx0; x <= gx1; ++x) {
            // Bilinear sample of the glyph bitmap (row 0 its top).
            const float bx = (static_cast<float>(x) + 0.5f - x0) / scale - 0.5f;
            // Picture rows run upwards and bitmap rows downwards, hence the subtraction from yTop.
            const float by = (yTop - (static_cast<float>(y) + 0.5f)) / scale - 0.5f;
            // Up to one texel outside is still sampled, because the blend with the edge texel
            // gives the letter its soft border.
            if (bx < -1 || by < -1 || bx > g.size.x || by > g.size.y) continue;
            auto tap = [&](int ix, int iy) -> float {
              // Texels beyond the glyph count as empty, so its neighbours in the atlas do not leak
              // into the edge.
              if (ix < 0 || iy < 0 || ix >= static_cast<int>(g.size.x) || iy >= static_cast<int>(g.size.y)) return 0.0f;
              return static_cast<float>(atlas[static_cast<size_t>(rowTop + iy) * as + static_cast<size_t>(col0 + ix)]) /
                     255.0f;
            };
            const int ix = static_cast<int>(std::floor(bx)), iy = static_cast<int>(std::floor(by));
            const float fx = bx - static_cast<float>(ix), fy = by - static_cast<float>(iy);
            const float v = (tap(ix, iy) * (1 - fx) + tap(ix + 1, iy) * fx) * (1 - fy) +
                            (tap(ix, iy + 1) * (1 - fx) + tap(ix + 1, iy + 1) * fx) * fy;
            float& dst = cover[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
            // Boxes of adjacent letters can overlap; the maximum keeps the empty part of one from
            // wiping out the other.
            dst = std::max(dst, v);
          }
      }
      pen += (g.advance + 6.0f) * scale;
    }
  }
  // Glow: a separable blur of the coverage.
  auto blur = [&](const std::vector<float>& src, int radius) {
    // A row pass into tmp, then a column pass into out. At radius 18 that is 37 + 37 reads a pixel
    // instead of 37 x 37.
    std::vector<float> tmp(src.size()), out(src.size());
    std::vector<float> k(static_cast<size_t>(2 * radius + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
      const float s = static_cast<float>(radius) / 2.5f;
      k[static_cast<size_t>(i + radius)] = std::exp(-static_cast<float>(i * i) / (2 * s * s));
      sum += k[static_cast<size_t>(i + radius)];
    }
    // With weights that sum to 1, an evenly covered area keeps its value through both passes.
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
      // The blur thins the coverage out, so it is raised again and capped: 0.5 becomes 1.1 and
      // then 1.
      const float gl = std::min(1.0f, glow[static_cast<size_t>(y) * w + x] * 2.2f);
      const float t = static_cast<float>(y) / static_cast<float>(h); // 0 bottom, 1 top
      const glm::vec3 letter =
          glm::mix(glm::vec3(1.0f, 0.62f, 0.28f), glm::vec3(1.0f, 0.97f, 0.85f), Smooth(0.3f, 0.7f, t));
      const glm::vec3 halo(0.35f, 0.75f, 1.0f);
      const float ga = gl * 0.75f;
      // Letters over their glow, composed in straight alpha.
      const float a = c + ga * (1.0f - c);
      // Dividing by the joint alpha gives back straight colour. For c = 0.5 and ga = 0.5, a is
      // 0.75, and the letter weighs 0.5 / 0.75 and the halo 0.25 / 0.75. Where a is 0 the colour
      // is white, which avoids the division.
      const glm::vec3 rgb = a > 0 ? (letter * c + halo * ga * (1.0f - c)) / a : glm::vec3(1.0f);
      Put(px, w, x, y, rgb.r, rgb.g, rgb.b, a);
    }
  return px;
}

} // namespace

// Bends horizontal bands by shifting the latitude they are computed from, with noise and with the
// swirl of nearby storms. The picture closes in u, because the noise is periodic and the storm
// distance wraps.
std::vector<uint8_t> GasSurface(int index, int width, int height, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4u);
  // The index and an offset for this kind of surface enter the seed, so the surfaces of one game
  // seed differ from each other.
  const uint32_t s = Hash(seed * 31u + static_cast<uint32_t>(index) + 1000u);
  Rng rng{s};
  const float bands = 5.0f + static_cast<float>(index) * 2.5f; // each surface has its own band count
  const float warp = 0.05f + 0.03f * static_cast<float>(index % 2);
  struct Storm {
    float u, v, ru, rv;
  };
  std::vector<Storm> storms;
  // Two storms on surface 0, five on surface 3.
  const int stormCount = 2 + index;
  for (int i = 0; i < stormCount; ++i)
    storms.push_back({rng.Next(), rng.Range(0.25f, 0.75f), rng.Range(0.03f, 0.08f), rng.Range(0.025f, 0.05f)});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      // u spans 8 lattice units and the period is 8, so these two numbers must change together or
      // a seam appears. The same holds for the 32s of the fine noise below.
      const float turb = Fbm(u * 8.0f, v * 12.0f, 0.5f, s, 4, 8) - 0.5f;
      float storm = 0.0f;
      float swirl = 0.0f;
      for (const Storm& st : storms) {
        float du = u - st.u;
        // Takes the shorter way round the planet: from 0.05 to 0.95 the difference 0.9 becomes
        // -0.1.
        du -= std::round(du);
        // Distance in storm radii, so 1 is the edge of the ellipse.
        const float d = std::sqrt((du / st.ru) * (du / st.ru) + ((v - st.v) / st.rv) * ((v - st.v) / st.rv));
        storm = std::max(storm, Smooth(1.0f, 0.35f, d));
        // Reaches 1.6 radii, beyond the storm itself, so the bands already bend around its edge.
        swirl += Smooth(1.6f, 0.0f, d) * std::sin(d * 9.0f) * 0.5f;
      }
      const float lat = v + turb * warp + swirl * 0.02f;
      const float band = 0.5f + 0.5f * std::sin(lat * bands * kPi + 0.6f * std::sin(lat * 3.0f * kPi));
      const float fine = Fbm(u * 32.0f, v * 48.0f, 2.0f, s + 7u, 3, 32);
      // Can reach about 1.1 where the fine noise and the sine peak together; Byte cuts it to 1.
      const float shade = 0.75f + 0.25f * fine + 0.1f * std::sin(lat * bands * 3.1f * kPi);
      Put(px, width, x, y, band * 0.85f + 0.15f * fine, shade, storm, 1.0f);
    }
  return px;
}

// Works on 3D points of the sphere, with craters measured as angles, so these stay round near the
// poles although the map stretches there. Each texel visits each crater, so the cost grows with
// the index.
std::vector<uint8_t> RockSurface(int index, int width, int height, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4u);
  const uint32_t s = Hash(seed * 37u + static_cast<uint32_t>(index) + 2000u);
  Rng rng{s};
  struct Crater {
    glm::vec3 centre;
    float radius;
  };
  std::vector<Crater> craters;
  // 18 craters on surface 0, rising to 48 on surface 3.
  const int count = 18 + index * 10;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 c = SpherePoint(rng.Next(), rng.Range(0.08f, 0.92f));
    // The radius is an angle in radians. About 15% of the craters are 1.8 times larger, up to
    // 0.288.
    craters.push_back({c, rng.Range(0.03f, 0.16f) * (rng.Next() < 0.15f ? 1.8f : 1.0f)});
  }
  const float freq = 2.0f + static_cast<float>(index);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const glm::vec3 p = SpherePoint(u, v);
      // 3D noise on the sphere: no seam and no pinching at the poles.
      const float heightField = Fbm(p.x * freq + 10.0f, p.y * freq + 10.0f, p.z * freq + 10.0f, s, 5, 0);
      // 0.5 is flat ground. A crater's centre takes it to 0.15 and its rim at d = 1 to 0.75;
      // overlapping craters add up.
      float crater = 0.5f;
      for (const Crater& c : craters) {
        // Rounding can push the dot product of two unit vectors just past 1, where acos returns
        // NaN, so it is clamped first.
        const float d = std::acos(std::clamp(glm::dot(p, c.centre), -1.0f, 1.0f)) / c.radius;
        // The rim has faded to 0 at 1.4 radii and the bowl at 0.9, so skipping from here on leaves
        // no edge.
        if (d > 1.4f) continue;
        // A bowl darkened inside with a bright rim.
        crater += -0.35f * Smooth(0.9f, 0.0f, d) + 0.25f * Smooth(0.7f, 1.0f, d) * Smooth(1.4f, 1.0f, d);
      }
      const float detail = Fbm(p.x * 24.0f + 3.0f, p.y * 24.0f + 3.0f, p.z * 24.0f + 3.0f, s + 5u, 3, 0);
      Put(px, width, x, y, heightField, crater, detail, 1.0f);
    }
  return px;
}

// Builds a smooth field, not a yes or no mask, so that a threshold can move the coast. The index
// picks the layout of the land, and any index above 1 gives islands.
std::vector<uint8_t> TopMask(int index, int width, int height, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4u);
  const uint32_t s = Hash(seed * 41u + static_cast<uint32_t>(index) + 3000u);
  Rng rng{s};
  const glm::vec3 centre = SpherePoint(rng.Next(), rng.Range(0.35f, 0.65f));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const glm::vec3 p = SpherePoint(u, v);
      const float n = Fbm(p.x * 3.0f + 5.0f, p.y * 3.0f + 5.0f, p.z * 3.0f + 5.0f, s, 4, 0);
      float m = 0.0f;
      if (index == 0) {
        // One great continent around a point.
        m = 0.5f + 0.5f * glm::dot(p, centre) + (n - 0.5f) * 0.6f;
      } else if (index == 1) {
        // Land from the poles inwards.
        m = std::abs(p.y) * 0.9f + (n - 0.5f) * 0.7f + 0.1f;
      } else {
        // Scattered islands.
        m = n * 1.25f - 0.05f;
      }
      m = std::clamp(m, 0.0f, 1.0f);
      Put(px, width, x, y, m, m, m, m);
    }
  return px;
}

// Draws 16 frames into one sheet. Frame 5 lands in column 1, row 5 / 4 = 1 from the top, which is
// row 2 counted from the bottom, as pixel rows are stored.
std::vector<uint8_t> StarSheet(int frameSize, uint32_t seed) {
  const int w = frameSize * 4, h = frameSize * 4;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4u);
  const uint32_t s = Hash(seed * 43u + 4000u);
  for (int frame = 0; frame < 16; ++frame) {
    // Frames are read left to right, rows from the top; the plasma drifts on a small loop so frame 15 runs into 0.
    const int col = frame % 4, row = 3 - frame / 4;
    const float t = static_cast<float>(frame) / 16.0f * 2.0f * kPi;
    // The offsets into the noise run once around a circle, so the step from frame 15 to frame 0 is
    // as small as the others.
    const float dz = std::cos(t) * 0.9f, dw = std::sin(t) * 0.9f;
    for (int y = 0; y < frameSize; ++y)
      for (int x = 0; x < frameSize; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(frameSize);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(frameSize);
        const float warp = Fbm(u * 4.0f, v * 4.0f + dw, dz, s + 9u, 3, 4);
        // warp repeats across u with its own period, so shifting u by it keeps the left and right
        // edges of a frame matching.
        const float plasma = Fbm(u * 6.0f + warp * 1.5f, v * 6.0f + dz * 0.5f, dw + warp, s, 4, 6);
        const float gran = Fbm(u * 24.0f, v * 24.0f, dz * 2.0f + dw, s + 3u, 2, 24);
        const float p = Smooth(0.25f, 0.8f, plasma);
        Put(px, w, col * frameSize + x, row * frameSize + y, p, gran, 0.5f + 0.5f * warp, 1.0f);
      }
  }
  return px;
}

// Mostly white or grey shapes whose outline lies in the alpha, so a tint can colour them. Sizes
// such as corner radii are in pixels and do not grow with w and h.
std::vector<uint8_t> UISprite(const std::string& name, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (name == "title") return TitleLettering(w, h);
  if (name == "panel")
    return Paint(w, h, [=](float x, float y) {
      const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 2.0f, fh * 0.5f - 2.0f, 16.0f);
      const float rim = Cover(std::abs(d + 1.5f) - 1.0f) * 0.35f;
      const float fill = Cover(d);
      return glm::vec4(1.0f, 1.0f, 1.0f, std::max(fill * 0.9f, rim + fill * 0.9f));
    });
  if (name == "button")
    return Paint(w, h, [=](float x, float y) {
      const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 2.0f, fh * 0.5f - 2.0f, 20.0f);
      // Runs from 0.78 at the bottom to 1 at the top, as if lit from above.
      const float shade = 0.78f + 0.22f * (y / fh);
      const float rim = Cover(std::abs(d + 1.8f) - 1.2f);
      const float v = std::min(1.0f, shade + rim * 0.3f);
      return glm::vec4(v, v, v, Cover(d));
    });
  if (name == "frame")
    return Paint(w, h, [=](float x, float y) {
      const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 2.0f, fh * 0.5f - 2.0f, 14.0f);
      // Covers from the edge to 3 pixels inside it; the middle stays transparent.
      return glm::vec4(1.0f, 1.0f, 1.0f, Cover(std::abs(d + 1.5f) - 1.5f));
    });
  if (name == "bar")
    return Paint(w, h, [=](float x, float y) {
      const float d = RoundedBox(x - fw * 0.5f, y - fh * 0.5f, fw * 0.5f - 1.0f, fh * 0.5f - 1.0f, 11.0f);
      const float shade = 0.85f + 0.15f * (y / fh);
      return glm::vec4(shade, shade, shade, Cover(d));
    });
  if (name == "circle")
    return Paint(w, h, [=](float x, float y) {
      // The radius comes from the width alone, so the sprite should be square. The same goes for
      // the ring, the glow and the coin.
      const float d = std::hypot(x - fw * 0.5f, y - fh * 0.5f) - (fw * 0.5f - 1.5f);
      return glm::vec4(1.0f, 1.0f, 1.0f, Cover(d));
    });
  if (name == "ring")
    return Paint(w, h, [=](float x, float y) {
      const float r = std::hypot(x - fw * 0.5f, y - fh * 0.5f);
      return glm::vec4(1.0f, 1.0f, 1.0f, Cover(std::abs(r - (fw * 0.5f - 4.0f)) - 1.6f));
    });
  if (name == "glow")
    return Paint(w, h, [=](float x, float y) {
      const float r = std::hypot(x - fw * 0.5f, y - fh * 0.5f) / (fw * 0.5f);
      // The bell curve is still about 0.018 at r = 1, which would show as a faint disc edge; the
      // second factor brings it to 0 there.
      const float a = std::exp(-r * r * 4.0f) * Smooth(1.0f, 0.85f, r);
      return glm::vec4(1.0f, 1.0f, 1.0f, a);
    });
  if (name == "arrow")
    return Paint(w, h, [=](float x, float y) {
      // A triangle pointing along +x: the tip at the right edge.
      const float px = x / fw, py = y / fh - 0.5f;
      const float halfWidth = (0.92f - px) * 0.5f;
      // The largest of three edge distances is negative only inside all three edges. Multiplying
      // by the width turns it into pixels for Cover.
      const float d = std::max({std::abs(py) - halfWidth, 0.12f - px, px - 0.92f}) * fw;
      return glm::vec4(1.0f, 1.0f, 1.0f, Cover(d));
    });
  if (name == "gp")
    return Paint(w, h, [=](float x, float y) {
      // A golden coin with a raised rim and a soft highlight.
      const float cx = x - fw * 0.5f, cy = y - fh * 0.5f;
      const float r = std::hypot(cx, cy), R = fw * 0.5f - 2.0f;
      const float a = Cover(r - R);
      const float rim = Smooth(R * 0.7f, R * 0.78f, r);
      const float light = 0.75f + 0.25f * (cy / R) - 0.15f * rim;
      const glm::vec3 gold = glm::vec3(1.0f, 0.78f, 0.22f) * light + glm::vec3(0.25f, 0.2f, 0.05f) * rim;
      // An engraved star in the middle.
      const float ang = std::atan2(cy, cx);
      // Five points: the radius swings between 0.46 R at the tips and 0.18 R between them. As 5 is
      // a whole number, the cosine has no break where atan2 jumps from pi to -pi.
      const float starR = R * (0.32f + 0.14f * std::cos(5.0f * ang));
      const float star = Cover(r - starR) * 0.35f;
      return glm::vec4(gold + glm::vec3(star), a);
    });
  if (name == "gradient") return Paint(w, h, [=](float, float y) { return glm::vec4(1.0f, 1.0f, 1.0f, y / fh); });
  return Paint(w, h, [](float, float) { return glm::vec4(1.0f); }); // "white" and anything unknown
}

// Repeats by hand the names and counts that the TextureJobs constructor queues; a texture added
// there must be added here too.
std::vector<std::string> GeneratedTextureNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back("GasPlanet" + std::to_string(i));
  for (int i = 0; i < 4; ++i) names.push_back("RockPlanet" + std::to_string(i));
  for (int i = 0; i < 3; ++i) names.push_back("RockTopMask" + std::to_string(i));
  names.push_back("StarSheet");
  names.push_back("StarGlow");
  for (const auto& s : uikit::UIAtlas::All()) names.push_back(uikit::UIAtlas::TextureName(s.name));
  return names;
}

struct TextureJobs::Impl {
  struct Job {
    std::shared_ptr<engine::Texture> texture;
    int width = 0, height = 0;
    std::function<std::vector<uint8_t>()> make;
    std::vector<uint8_t> pixels;
    engine::TextureWrap wrap = engine::TextureWrap::Repeat;
    bool mipmaps = true;
    // Hands the pixels over from worker to caller: the worker sets it after its last write to
    // pixels, and Apply reads pixels only once it is set.
    std::atomic<bool> done{false};
    // Used by the applying thread only, so it needs no atomic.
    bool applied = false;
  };
  // Held by pointer because a Job contains an atomic and cannot be moved when the vector grows.
  std::vector<std::unique_ptr<Job>> jobs;
  std::vector<std::thread> threads;
  // Index of the next job to hand out. It runs past the background jobs, as each worker takes one
  // number too many before it stops.
  std::atomic<size_t> next{0};
  size_t pendingCount = 0;

  void Add(std::shared_ptr<engine::Texture> t, int w, int h, std::function<std::vector<uint8_t>()> make,
           engine::TextureWrap wrap, bool mipmaps) {
    auto j = std::make_unique<Job>();
    j->texture = std::move(t);
    j->width = w;
    j->height = h;
    j->make = std::move(make);
    j->wrap = wrap;
    j->mipmaps = mipmaps;
    jobs.push_back(std::move(j));
  }
};

// The whole queue is built before the first worker starts, because workers index jobs without a
// lock and the vector must not grow under them. The library is asked for its slots here, on the
// caller's thread.
TextureJobs::TextureJobs(engine::TextureLibrary& library, uint32_t seed, TextureSizes sizes)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  // At least 8 x 4, so a tiny or zero size still gives a picture.
  const int sw = std::max(sizes.surfaceWidth, 8), sh = sw / 2;
  const int frame = std::max(sizes.starFrame, 8);
  // The star sheet is the largest piece of work: it goes first.
  // Frames sit side by side in one sheet: no mipmaps (they would bleed across frames).
  m.Add(
      library.Get("StarSheet"), frame * 4, frame * 4, [=] { return StarSheet(frame, seed); },
      engine::TextureWrap::Repeat, false);
  for (int i = 0; i < 4; ++i)
    m.Add(
        library.Get("GasPlanet" + std::to_string(i)), sw, sh, [=] { return GasSurface(i, sw, sh, seed); },
        engine::TextureWrap::Repeat, true);
  for (int i = 0; i < 4; ++i)
    m.Add(
        library.Get("RockPlanet" + std::to_string(i)), sw, sh, [=] { return RockSurface(i, sw, sh, seed); },
        engine::TextureWrap::Repeat, true);
  for (int i = 0; i < 3; ++i)
    m.Add(
        library.Get("RockTopMask" + std::to_string(i)), sw, sh, [=] { return TopMask(i, sw, sh, seed); },
        engine::TextureWrap::Repeat, true);
  m.Add(
      library.Get("StarGlow"), 128, 128, [] { return UISprite("glow", 128, 128); }, engine::TextureWrap::Clamp, true);
  // Jobs below this index belong to the workers, those from it on to this thread, so no job is
  // made twice.
  const size_t background = m.jobs.size();
  for (const auto& sprite : uikit::UIAtlas::All()) {
    const std::string name = sprite.name;
    const int w = sprite.width, h = sprite.height;
    m.Add(
        library.Get(uikit::UIAtlas::TextureName(name)), w, h, [=] { return UISprite(name, w, h); },
        engine::TextureWrap::Clamp, name == "title" || name == "glow" || name == "ring");
  }
  // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives one
  // worker.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  for (unsigned t = 0; t < workers; ++t)
    m.threads.emplace_back([&m, background] {
      // The atomic increment gives each worker a different index.
      for (size_t i = m.next++; i < background; i = m.next++) {
        m.jobs[i]->pixels = m.jobs[i]->make();
        m.jobs[i]->done = true;
      }
    });
  // The UI sprites here and now: the title reads the font, which is not thread-safe, and the first frame shows UI.
  for (size_t i = background; i < m.jobs.size(); ++i) {
    m.jobs[i]->pixels = m.jobs[i]->make();
    m.jobs[i]->done = true;
  }
  // Puts the UI sprites in before the constructor returns, along with whatever the workers have
  // finished by now.
  Apply();
}

// Destroying a thread that is still joinable ends the program, so this waits. Nothing cancels the
// workers: they finish the remaining background jobs first, and pixels not yet applied are
// dropped.
TextureJobs::~TextureJobs() {
  for (auto& t : impl_->threads) t.join();
}

// Never waits, so it can be called each frame until it returns true. Finished jobs go in even
// while earlier ones are still running.
bool TextureJobs::Apply() {
  bool all = true;
  for (auto& j : impl_->jobs) {
    if (j->applied) continue;
    if (!j->done) {
      all = false;
      continue;
    }
    j->texture->SetWrap(j->wrap);
    j->texture->SetMipmaps(j->mipmaps);
    // The move leaves the job without pixels; applied keeps a later call from sending them again.
    j->texture->SetPixels(j->width, j->height, std::move(j->pixels));
    j->applied = true;
  }
  return all;
}

void TextureJobs::Wait() {
  for (auto& t : impl_->threads) t.join();
  // Joined threads must go, or the destructor or a second Wait would join them again, which
  // throws.
  impl_->threads.clear();
  Apply();
}

void GenerateTextures(engine::TextureLibrary& library, uint32_t seed, TextureSizes sizes) {
  TextureJobs jobs(library, seed, sizes);
  jobs.Wait();
}

} // namespace render
