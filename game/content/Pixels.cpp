/*
 * Turns lattice coordinates and a seed into repeatable noise, and colours into RGBA8 bytes. Fbm
 * sums octaves of ValueNoise, which blends hashed values at the eight corners of a lattice cell.
 * Paint runs a shading callback over an image and stores each result through Put and Byte. Nothing
 * here keeps state between calls.
 */
#include "game/content/Pixels.h"

#include <algorithm>
#include <cmath>

namespace game::pixels {
namespace {

uint32_t Hash3(int x, int y, int z, uint32_t seed) {
  return Hash(static_cast<uint32_t>(x) * 0x8da6b343U ^ static_cast<uint32_t>(y) * 0xd8163841U ^
              static_cast<uint32_t>(z) * 0xcb1ab31fU ^ Hash(seed));
}

// The second modulo brings negative coordinates into range: with period 8, -1 becomes 7 and 8
// becomes 0, so both ends of the map share lattice values.
int Wrap(int v, int period) { return period > 0 ? ((v % period) + period) % period : v; }

} // namespace

// Each step is reversible, so different inputs never collide; zero maps to zero.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF); }

float ValueNoise(float x, float y, float z, uint32_t seed, int periodX) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)),
            iz = static_cast<int>(std::floor(z));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy), fz = z - static_cast<float>(iz);
  // This curve is flat at 0 and 1, which hides creases where cells meet.
  auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
  const float ux = fade(fx), uy = fade(fy), uz = fade(fz);
  auto at = [&](int dx, int dy, int dz) { return Unit(Hash3(Wrap(ix + dx, periodX), iy + dy, iz + dz, seed)); };
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(at(0, 0, 0), at(1, 0, 0), ux), x10 = lerp(at(0, 1, 0), at(1, 1, 0), ux);
  const float x01 = lerp(at(0, 0, 1), at(1, 0, 1), ux), x11 = lerp(at(0, 1, 1), at(1, 1, 1), ux);
  return lerp(lerp(x00, x10, uy), lerp(x01, x11, uy), uz);
}

// Needs at least one octave, since norm would otherwise be zero.
float Fbm(float x, float y, float z, uint32_t seed, int octaves, int periodX) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, z, seed + static_cast<uint32_t>(o) * 101u, periodX);
    norm += amp;
    amp *= 0.5f;
    x *= 2.0f, y *= 2.0f, z *= 2.0f;
    // The period doubles along with x, so finer octaves still meet at the seam; zero stays zero.
    periodX *= 2;
  }
  // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that restores the 0..1 range.
  return sum / norm;
}

// The edges must differ. Falling example: Smooth(1, 0.85, 0.9) has t = 0.67 and gives about 0.74.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

glm::vec3 SpherePoint(float u, float v) {
  const float lon = u * 2.0f * kPi, lat = (v - 0.5f) * kPi;
  return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Does no bounds check: x and y must lie inside the image.
void Put(std::vector<uint8_t>& px, int width, int x, int y, float r, float g, float b, float a) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
  px[i] = Byte(r), px[i + 1] = Byte(g), px[i + 2] = Byte(b), px[i + 3] = Byte(a);
}

std::vector<uint8_t> Paint(int w, int h, const std::function<glm::vec4(float x, float y)>& shade) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec4 c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      Put(px, w, x, y, c.r, c.g, c.b, c.a);
    }
  return px;
}

} // namespace game::pixels
