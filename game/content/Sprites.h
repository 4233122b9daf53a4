#pragma once
// The game's UI sprites: one table with each sprite's name, size in pixels, the border a sliced sprite keeps
// unstretched, whether it is drawn much smaller than its size (and so wants mipmaps), and the painter of its
// pixels. RegisterSprites hands the sizes and borders to the UI kit's atlas, which lays widgets out by them; the
// texture jobs paint the pixels into the texture library as "ui/" + name. The title lettering reads the UI font
// (see GameSprite::letters).
#include "uikit/UIAtlas.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

struct GameSprite {
  uikit::UISpriteData sprite;
  bool mipmaps = false; // drawn far below its size (the title, glows, the orbit ring)
  std::vector<uint8_t> (*paint)(int width, int height) = nullptr; // RGBA8, straight alpha, rows from the bottom
  // A sprite that reads the UI font (which only its owner's thread may touch) splits paint in two: letters takes
  // what it needs from the font (cheap), fromLetters makes the picture from that (the bulk, on any thread).
  // paint(w, h) is fromLetters(letters(w, h), w, h). Both are null for every other sprite, whose paint runs anywhere.
  std::vector<float> (*letters)(int width, int height) = nullptr;
  std::vector<uint8_t> (*fromLetters)(const std::vector<float>& letters, int width, int height) = nullptr;
};

// Every sprite of the game, in the order the atlas lists them. The kit's own "white" is not among them.
const std::vector<GameSprite>& GameSprites();
// Puts the game's table into the UI kit's atlas. Call before any UI is built: whoever starts the game does (the
// host, the test fixtures, the benchmarks). Calling it again changes nothing.
void RegisterSprites();
// The pixels of a sprite by name at width x height; the kit's "white" and unknown names are plain white.
std::vector<uint8_t> SpritePixels(std::string_view name, int width, int height);
// The sprite's entry in the table; nullptr for the kit's "white" and unknown names.
const GameSprite* FindSprite(std::string_view name);
// Whether a sprite of that name is drawn with mipmaps.
bool SpriteMipmaps(std::string_view name);

} // namespace game
