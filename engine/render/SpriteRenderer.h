#pragma once
// A flat picture in the scene: the background's star sprites, marks and glows. The sprite is a rectangle of
// size() world units (times the object's scale) in the object's x-y plane, centred on it and facing -z, showing
// the uvRect part of its texture (a frame of a sheet) tinted by color(). Sprites draw in the blended pass.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SpriteRenderer : public Renderer {
public:
  static const std::vector<SpriteRenderer*>& All() { return detail::Registry<SpriteRenderer>::all(); }

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  // The sprite's name in the game's sprite set, for renderers that draw by name; free text.
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string n) { spriteName_ = std::move(n); }
  // The part of the texture shown: (x, y, width, height) in uv units, (0, 0, 1, 1) for the whole.
  const glm::vec4& uvRect() const { return uvRect_; }
  void SetUVRect(const glm::vec4& r) { uvRect_ = r; }

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  // Width and height in world units before the object's scale.
  const glm::vec2& size() const { return size_; }
  void SetSize(const glm::vec2& s) { size_ = s; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }

  Bounds worldBounds() const override;
  void OnAttach() override { detail::Registry<SpriteRenderer>::Add(this); }
  void OnDetach() override { detail::Registry<SpriteRenderer>::Remove(this); }

protected:
  const char* DefaultShader() const override { return "Sprite"; }
  BlendMode DefaultBlend() const override { return BlendMode::Transparent; }

private:
  std::shared_ptr<Texture> texture_;
  std::string spriteName_;
  glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec4 color_{1.0f};
  glm::vec2 size_{1.0f};
  bool flipX_ = false;
  bool flipY_ = false;
};

} // namespace engine
