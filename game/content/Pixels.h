#pragma once
// The small kit every picture of the game is painted with: integer hashes and value noise (periodic across the
// seam of a sphere's map where asked), a seeded stream of numbers, smooth steps, and writing RGBA8 pixels. All of
// it is pure and repeatable: the same inputs give the same bytes on every machine and every run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace game::pixels {

inline constexpr float kPi = glm::pi<float>();

uint32_t Hash(uint32_t x);
// 0..1 from the low 24 bits of a hash.
float Unit(uint32_t h);
// Value noise on an integer lattice, 0..1; periodic in x with periodX when it is above zero.
float ValueNoise(float x, float y, float z, uint32_t seed, int periodX);
// Fractal sum of `octaves` value noises, 0..1; periodic in x with periodX at the first octave (doubling with each).
float Fbm(float x, float y, float z, uint32_t seed, int octaves, int periodX);
// Hermite step from e0 to e1 (e1 may lie below e0 for a falling step).
float Smooth(float e0, float e1, float x);
// Position on the unit sphere of a texel of an equirectangular map (u around, v from the south pole), y up.
glm::vec3 SpherePoint(float u, float v);

// A 0..1 channel value to a byte, clamped and rounded.
uint8_t Byte(float v);
// Writes one straight-alpha pixel into an RGBA8 image of that width.
void Put(std::vector<uint8_t>& px, int width, int x, int y, float r, float g, float b, float a);
// An RGBA8 image of w x h from a colour per pixel centre (x, y in pixels from the bottom-left corner).
std::vector<uint8_t> Paint(int w, int h, const std::function<glm::vec4(float x, float y)>& shade);

// A seeded stream of numbers for placing storms, craters and continents.
struct Rng {
  uint32_t state;
  // 0..1.
  float Next() {
    state = Hash(state + 0x9e3779b9U);
    return Unit(state);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

} // namespace game::pixels
