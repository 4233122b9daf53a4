#pragma once
// How a surface is drawn: a shader name, the blend mode and queue of its pass, and named parameters that the
// game's body behaviours set ("_Color", "_Color1", "_Color2", "_Sun", "_MainTex" with its scale and offset for the
// star's sprite sheet, "_TopMask", "_EmissionLevel" ...). The renderer binds each parameter to the shader uniform
// of the same name. Names are interned to small ids (ShaderProperty) so lookups stay cheap every frame; colours and
// vectors share one table, as shaders see both as vec4.
//
// Materials are shared through std::shared_ptr. A renderer's material() gives it its own copy (see Renderer.h), so
// one body's colour never leaks into another's.
#include "engine/render/Texture.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Interned parameter names: the same name always gives the same id for the life of the program.
class ShaderProperty {
public:
  static int ID(std::string_view name);
  static const std::string& Name(int id);
};

enum class BlendMode {
  Opaque,      // no blending, depth written
  Transparent, // alpha blending (src alpha, one minus src alpha), depth tested but not written
  Additive,    // src alpha, one: glows, flares, particles
};

enum class CullMode { Back, Front, Off };

// Render queue values: opaque passes draw first (front to back), then everything from kQueueTransparent on
// (back to front, then by sorting order).
inline constexpr int kQueueOpaque = 2000;
inline constexpr int kQueueTransparent = 3000;

struct TextureSlot {
  int id = -1;
  std::shared_ptr<Texture> texture; // may be empty: the scale and offset are kept for when one is set
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
};

class Material {
public:
  explicit Material(std::string shader = "Standard", BlendMode blend = BlendMode::Opaque);
  // A copy has the same shader, state and parameters, a new id, and the name with " (Instance)" appended.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  uint64_t id() const { return id_; }
  // Changes with every parameter or state change; the renderer re-sends uniforms only when it moved.
  uint64_t version() const { return version_; }

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);
  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode b);
  // The queue of this pass: the explicit one when set, else 2000 for opaque and 3000 for blended modes.
  int renderQueue() const;
  // -1 goes back to the blend mode's default.
  void SetRenderQueue(int queue);
  CullMode cullMode() const { return cull_; }
  void SetCullMode(CullMode c);
  // Depth writes: on for opaque materials unless changed.
  bool zWrite() const;
  void SetZWrite(bool on);

  // Parameters. A getter for a parameter never set returns zero ((0, 0, 0, 0) for colours), as shaders see it.
  void SetColor(std::string_view name, const glm::vec4& c) { SetVector(ShaderProperty::ID(name), c); }
  void SetColor(int id, const glm::vec4& c) { SetVector(id, c); }
  glm::vec4 GetColor(std::string_view name) const { return GetVector(ShaderProperty::ID(name)); }
  glm::vec4 GetColor(int id) const { return GetVector(id); }
  void SetVector(std::string_view name, const glm::vec4& v) { SetVector(ShaderProperty::ID(name), v); }
  void SetVector(int id, const glm::vec4& v);
  glm::vec4 GetVector(std::string_view name) const { return GetVector(ShaderProperty::ID(name)); }
  glm::vec4 GetVector(int id) const;
  void SetFloat(std::string_view name, float f) { SetFloat(ShaderProperty::ID(name), f); }
  void SetFloat(int id, float f);
  float GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::ID(name)); }
  float GetFloat(int id) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { SetTexture(ShaderProperty::ID(name), t); }
  void SetTexture(int id, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  // Texture scale and offset of a slot (the star's sprite-sheet frame): uv' = uv * scale + offset.
  void SetTextureScale(std::string_view name, const glm::vec2& s);
  void SetTextureOffset(std::string_view name, const glm::vec2& o);
  glm::vec2 GetTextureScale(std::string_view name) const;
  glm::vec2 GetTextureOffset(std::string_view name) const;
  // Whether the parameter was ever set (in any table).
  bool HasProperty(std::string_view name) const;

  // "_Color" and "_MainTex", the parameters most materials have.
  glm::vec4 color() const { return GetColor(MainColorId()); }
  void SetColor(const glm::vec4& c) { SetColor(MainColorId(), c); }
  std::shared_ptr<Texture> mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }

  // The tables as the renderer walks them.
  struct VectorParam {
    int id;
    glm::vec4 value;
  };
  struct FloatParam {
    int id;
    float value;
  };
  const std::vector<VectorParam>& vectors() const { return vectors_; }
  const std::vector<FloatParam>& floats() const { return floats_; }
  const std::vector<TextureSlot>& textures() const { return textures_; }

  static int MainColorId();
  static int MainTexId();

private:
  TextureSlot& Slot(int id);
  const TextureSlot* FindSlot(int id) const;

  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  std::string shader_;
  BlendMode blend_;
  int queue_ = -1;
  CullMode cull_ = CullMode::Back;
  int zWrite_ = -1; // -1: by blend mode
  std::vector<VectorParam> vectors_;
  std::vector<FloatParam> floats_;
  std::vector<TextureSlot> textures_;
};

} // namespace engine
