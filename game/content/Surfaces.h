#pragma once
// The pictures on the game's bodies, painted from a seed since the game ships no image files: banded gas-giant
// surfaces with storms, cratered rock surfaces, the land masks that rock planets grow continents from, and the
// star's animated plasma sheet. Surfaces and masks are equirectangular maps (u around the body, v from the south
// pole) whose left and right edges meet without a seam.
//
// The channels carry fields, not colours (the body shaders colour them from the material): gas planets r = band
// blend, g = shade, b = storms; rock planets r = height, g = crater shading (0.5 flat), b = fine detail; masks r = g
// = b = a = land field (higher values stay land as "_MainSize" shrinks); star frames r = plasma, g = granules,
// b = the warp of the flow. Every result is RGBA8, rows from the bottom up; the same arguments give the same bytes.
#include <cstdint>
#include <vector>

namespace game {

// Gas surface `index` (0-3: each has its own band count and storms) of width x height.
std::vector<uint8_t> GasSurface(int index, int width, int height, uint32_t seed);
// Rock surface `index` (0-3: more craters and finer relief with each) of width x height.
std::vector<uint8_t> RockSurface(int index, int width, int height, uint32_t seed);
// Land mask `index`: 0 one great continent, 1 land from the poles inwards, 2 and above scattered islands.
std::vector<uint8_t> TopMask(int index, int width, int height, uint32_t seed);
// The star's sheet of 4 x 4 frames of frameSize pixels, read left to right from the top row; the plasma drifts on
// a loop, so frame 15 runs into frame 0.
std::vector<uint8_t> StarSheet(int frameSize, uint32_t seed);

} // namespace game
