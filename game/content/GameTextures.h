#pragma once
// Every picture of the game, painted at start-up into the engine's texture library (the game ships no image
// files): four gas-giant surfaces "GasPlanet0".."GasPlanet3", four rock surfaces "RockPlanet0".."RockPlanet3", three
// land masks "RockTopMask0".."RockTopMask2", the star's plasma sheet "StarSheet" (4 x 4 frames), the soft glow of
// stars, lights and particles "StarGlow", and one texture per UI sprite of the kit's atlas ("ui/panel", "ui/title"
// ...; see Sprites.h). Slots of those names are filled in place, so materials that already hold a slot see the
// pixels. Everything is drawn from a seed: the same seed gives the same pixels. Whoever starts the game with a
// picture (the host with a window, the rendered tests, the drawing benchmarks) runs it; the renderer only uploads
// what the library holds.
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct TextureSizes {
  int surfaceWidth = 256; // gas and rock surfaces and masks are surfaceWidth x surfaceWidth / 2 (at least 8)
  int starFrame = 128;    // each frame of the 4 x 4 star sheet (at least 8)
};

// Generation of every texture, spread over worker threads. The game's sprites are registered with the UI kit and
// their textures made at once, on the calling thread (any first frame may show UI); the surfaces and the star sheet
// arrive as the workers finish them, each put into its texture by Apply on the caller's thread. The pictures that
// read the UI font (the title lettering: the font is not thread-safe, and no first frame shows the title) start
// when the caller calls PaintLettering, which takes the letters from the font on the caller's thread and leaves the
// rest to a worker: the host does so once its first frame is presented. Destroying the jobs waits for the workers.
// The browser build has no threads: there each Apply from the second on paints the next pictures itself for a slice
// of a few milliseconds (at least one picture, the star sheet the longest) before putting in what is finished, so a
// host that calls Apply once a frame shows its first frame at once and gets everything over the next frames; Wait
// paints all that is left.
class TextureJobs {
public:
  TextureJobs(engine::TextureLibrary& library, uint32_t seed, TextureSizes sizes = {});
  ~TextureJobs();
  TextureJobs(const TextureJobs&) = delete;
  TextureJobs& operator=(const TextureJobs&) = delete;
  // Puts the finished pixels into their textures (call between frames); true once every texture is in (never before
  // PaintLettering).
  bool Apply();
  // Starts the pictures that read the UI font (once; later calls do nothing).
  void PaintLettering();
  // Paints the lettering if it has not started, waits for the workers and puts everything in.
  void Wait();

private:
  bool ApplyDone(); // puts in what is finished, painting nothing
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// All of it, returning when every texture is in.
void GenerateTextures(engine::TextureLibrary& library, uint32_t seed = 1, TextureSizes sizes = {});
// The names GenerateTextures fills, the sprites' textures last (the kit's "white" first among them).
std::vector<std::string> GeneratedTextureNames();

} // namespace game
