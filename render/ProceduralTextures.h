#pragma once
// The game's pictures, generated at start-up since it ships no image files: four banded gas-giant surfaces with
// storms ("GasPlanet0".."GasPlanet3"), four cratered rock surfaces with continents ("RockPlanet0".."RockPlanet3"),
// three land masks for rock planets ("RockTopMask0".."RockTopMask2"), the star's animated plasma sprite sheet
// ("StarSheet", 4 x 4 frames), the soft glow of star particles ("StarGlow"), and every UI sprite of the UI atlas
// ("ui/panel", "ui/title" ...). Everything is drawn from a seed, so the same seed gives the same pixels.
//
// Channels of the surface textures (the shaders colour them from the material): gas planets: r = band blend,
// g = shade, b = storms; rock planets: r = height, g = crater shading (0.5 flat), b = fine detail; masks: r = land
// field (higher values stay land as "_MainSize" shrinks); star frames: r = plasma, g = granules.
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

struct TextureSizes {
  int surfaceWidth = 256; // gas and rock surfaces and masks are surfaceWidth x surfaceWidth / 2
  int starFrame = 128;    // each frame of the 4 x 4 star sheet
};

// Generation of every texture into the library (filling slots of the same name in place, so materials that already
// hold a slot see the pixels), spread over worker threads. The UI sprites are made at once (the first frame shows
// UI); the surfaces and the star sheet arrive as the workers finish them, each through Apply on the caller's thread.
class TextureJobs {
public:
  TextureJobs(engine::TextureLibrary& library, uint32_t seed, TextureSizes sizes = {});
  ~TextureJobs();
  TextureJobs(const TextureJobs&) = delete;
  TextureJobs& operator=(const TextureJobs&) = delete;
  // Puts the finished pixels into their textures; true once every texture is in.
  bool Apply();
  // Waits for the workers and puts everything in.
  void Wait();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// All of it, returning when every texture is in.
void GenerateTextures(engine::TextureLibrary& library, uint32_t seed = 1, TextureSizes sizes = {});
// The names GenerateTextures fills.
std::vector<std::string> GeneratedTextureNames();

// Single generators, for tests and tools.
std::vector<uint8_t> GasSurface(int index, int width, int height, uint32_t seed);
std::vector<uint8_t> RockSurface(int index, int width, int height, uint32_t seed);
std::vector<uint8_t> TopMask(int index, int width, int height, uint32_t seed);
std::vector<uint8_t> StarSheet(int frameSize, uint32_t seed);
// A UI sprite by atlas name at its atlas size; the title lettering needs the font.
std::vector<uint8_t> UISprite(const std::string& name, int width, int height);

} // namespace render
