#pragma once
// Images that materials and sprites refer to: the gas and rock surfaces, the rock masks, the star sprite sheet,
// sprites, and photos captured from the screen. The game ships no image files, so a texture is often only a named
// slot at first; a generator (or the renderer) fills its RGBA8 pixels later, and the renderer re-uploads whenever
// version() changes. TextureLibrary holds the named slots so every material asking for "StarSheet" shares one.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
  explicit Texture(std::string name);
  Texture(std::string name, int width, int height);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  // Changes whenever the size, pixels or sampling settings change.
  uint64_t version() const { return version_; }

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8 rows from the bottom row up, width * height * 4 bytes; empty while the pixels live only on the GPU
  // (or have not been made yet).
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool hasPixels() const { return !pixels_.empty(); }

  // Sets the size and drops any pixels (a slot the renderer fills, such as a screen capture).
  void SetSize(int width, int height);
  // Replaces size and pixels; refused (false, log line naming the texture) when the byte count is not
  // width * height * 4 or a size is negative.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Colour of one pixel (0-1 per channel); (0, 0, 0, 0) outside the image or without pixels.
  glm::vec4 GetPixel(int x, int y) const;
  // Writes one pixel (clamped to 0-1); ignored outside the image or without pixels. Counts a new version.
  void SetPixel(int x, int y, const glm::vec4& color);

  TextureFilter filter() const { return filter_; }
  void SetFilter(TextureFilter f);
  TextureWrap wrap() const { return wrap_; }
  void SetWrap(TextureWrap w);
  bool mipmaps() const { return mipmaps_; }
  void SetMipmaps(bool on);

private:
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Bilinear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  bool mipmaps_ = true;
};

// Named texture slots shared by everything that asks for the same name.
class TextureLibrary {
public:
  // The library of the running game.
  static TextureLibrary& Shared();

  // The slot of that name, made empty on first request.
  std::shared_ptr<Texture> Get(std::string_view name);
  // The slot of that name, or nullptr when nobody made it.
  std::shared_ptr<Texture> Find(std::string_view name) const;
  // Puts a texture under its own name, replacing any slot of that name (materials holding the old one keep it).
  void Add(std::shared_ptr<Texture> texture);
  bool Remove(std::string_view name);
  void Clear() { textures_.clear(); }
  size_t size() const { return textures_.size(); }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& all() const { return textures_; }

private:
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

} // namespace engine
