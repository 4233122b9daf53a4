/*
 * Keeps RGBA8 images in memory and hands them out by name. Changes to size, pixels or sampling
 * raise a texture's version, which is how a holder of an uploaded copy learns that it is stale.
 * The library makes an empty slot on the first request, so a material can hold a texture before
 * its pixels exist, and SetPixels later fills that same object for everyone holding it.
 */
#include "engine/render/Texture.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Counts from 1, so no texture gets id 0.
uint64_t NextTextureId() {
  static uint64_t next = 0;
  return ++next;
}

} // namespace

Texture::Texture(std::string name) : name_(std::move(name)), id_(NextTextureId()) {}

Texture::Texture(std::string name, int width, int height) : Texture(std::move(name)) { SetSize(width, height); }

void Texture::SetSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.clear();
  ++version_;
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Negative sizes are ruled out before the casts, which would turn them into huge values. A 2x2
  // image needs 16 bytes; a 0x0 image with no bytes is accepted and leaves the texture without
  // pixels.
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
    Log::Error("texture '{}': {} bytes do not make a {}x{} RGBA image; refused", name_, rgba.size(), width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
  return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const glm::vec4& color) {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
  // Rounds to the nearest byte: 0.5 becomes 127.5 and is stored as 128.
  for (int c = 0; c < 4; ++c)
    pixels_[i + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255.0f));
  ++version_;
}

void Texture::SetFilter(TextureFilter f) {
  filter_ = f;
  ++version_;
}

void Texture::SetWrap(TextureWrap w) {
  wrap_ = w;
  ++version_;
}

void Texture::SetMipmaps(bool on) {
  mipmaps_ = on;
  ++version_;
}

TextureLibrary& TextureLibrary::Shared() {
  static TextureLibrary library;
  return library;
}

std::shared_ptr<Texture> TextureLibrary::Get(std::string_view name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  auto texture = std::make_shared<Texture>(std::string(name));
  textures_.emplace(std::string(name), texture);
  return texture;
}

std::shared_ptr<Texture> TextureLibrary::Find(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureLibrary::Add(std::shared_ptr<Texture> texture) {
  if (!texture) return;
  // The key is a copy of its own, taken before the pointer is moved into the map.
  const std::string name = texture->name();
  textures_.insert_or_assign(name, std::move(texture));
}

bool TextureLibrary::Remove(std::string_view name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) return false;
  textures_.erase(it);
  return true;
}

} // namespace engine
