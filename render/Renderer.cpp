#include "render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "render/GpuCache.h"
#include "render/ShaderLibrary.h"
#include "uikit/Font.h"
#include "uikit/UICamera.h"
#include "uikit/UIWidget.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>
#include <set>

namespace render {
namespace {

using engine::BlendMode;

struct BatchVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// One thing of the blended pass, sorted back to front.
struct BlendItem {
  enum class Kind { Mesh, Sprite, Particles, Line, Glow };
  Kind kind = Kind::Mesh;
  int queue = engine::kQueueTransparent;
  int order = 0;
  float depth = 0.0f;
  uint64_t serial = 0;
  engine::Renderer* renderer = nullptr;
  // Glows (the halos shaders ask for, the glows of point lights): a camera-facing quad drawn additively with a
  // flat shader, and the material of the mesh whose halo it is.
  const ShaderProgram* program = nullptr;
  const engine::Material* material = nullptr;
  glm::vec3 position{0.0f};
  float size = 1.0f;
  glm::vec4 color{1.0f};
};

struct OpaqueItem {
  engine::MeshRenderer* renderer = nullptr;
  const ShaderProgram* program = nullptr;
  float depth = 0.0f;
  const GpuMesh* mesh = nullptr; // the GPU copy drawn (a coarser stand-in for a far body)
  // Objects of one instanced program whose key agrees are drawn in one call; the key holds the mesh, the blend
  // state, the material's shared parameters, its textures and the lights that reach the object.
  uint64_t keyHash = 0;
  std::vector<uint32_t> key;
  // The point lights that reach it (indices into the pass's lights, ascending). They are not part of the key: a
  // call binds the union of its objects' lights, at most LightSet::kMost, and a light beyond an object's reach adds
  // nothing to it.
  std::array<int, 4> lights{};
  int lightCount = 0;
  uint64_t lightHash = 0;
};

// The union of the lights of a run of objects, while it holds at most kMost (the lit shaders' arrays hold eight;
// one object alone gets its four nearest).
struct LightSet {
  static constexpr int kMost = 8;
  std::array<int, kMost> index{};
  int count = 0;
  int most = 4; // what the program takes, at most kMost
  explicit LightSet(const ShaderProgram* p = nullptr)
      : most(p && p->instanced && p->instanced->pointLights > 0 ? std::min(p->instanced->pointLights, kMost) : 4) {}
  bool Add(const OpaqueItem& o) {
    LightSet next = *this;
    for (int i = 0; i < o.lightCount; ++i) {
      const int l = o.lights[static_cast<size_t>(i)];
      if (std::find(next.index.begin(), next.index.begin() + next.count, l) != next.index.begin() + next.count)
        continue;
      if (next.count == most) return false;
      next.index[static_cast<size_t>(next.count++)] = l;
    }
    *this = next;
    return true;
  }
};

struct PointLight {
  glm::vec3 position;
  glm::vec4 colorRange; // rgb * intensity, range
};

struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Visible(const engine::Bounds& b) const {
    const float r = glm::length(b.extents);
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), b.center) + p.w < -r) return false;
    return true;
  }
};

// The renderer's own shaders, by the kind of thing drawn: "Standard" for meshes (and anything whose shader does not
// build), "Sprite", "Particle" and "Line" for those renderers without a shader of their own, "Glow" for point lights,
// "UI" and "Text" for the UI kit's widgets.
const std::string kStandard = "Standard";

// Whether a material sets a parameter, in any of its tables.
bool Sets(const engine::Material* m, int property) {
  if (!m) return false;
  for (const auto& v : m->vectors())
    if (v.id == property) return true;
  for (const auto& f : m->floats())
    if (f.id == property) return true;
  for (const auto& t : m->textures())
    if (t.id == property) return true;
  return false;
}

bool IsUICamera(const engine::Camera& cam) { return cam.object().GetComponent<uikit::UICamera>() != nullptr; }

// A mesh's radius in world units, taken as that of a sphere of radius 0.5 in its space (halos follow it).
float WorldRadius(const engine::Transform& t) {
  const glm::vec3 s = glm::abs(t.lossyScale());
  return 0.5f * std::max({s.x, s.y, s.z});
}

} // namespace

struct Renderer::Impl {
  RendererOptions options;
  std::unique_ptr<ShaderLibrary> shaders;
  GpuCache cache;
  GLuint dynamicVao = 0, dynamicVbo = 0, dynamicEbo = 0;
  GLuint whiteTexture = 0, blackTexture = 0, fontTexture = 0;
  uint64_t fontVersion = 0;
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;
  std::vector<float> instanceData;
  float pixelScale = 1.0f; // on-screen pixels per world unit at distance 1 (perspective) or anywhere (orthographic)
  bool orthographic = false;
  // Pictures of the background, by viewport size, colour and gradient; the copy program puts one on screen.
  struct Backdrop {
    GLuint fbo = 0, texture = 0;
    int width = 0, height = 0;
    glm::vec4 colour{0.0f};
    bool gradient = false;
    uint64_t lastUse = 0;
  };
  std::vector<Backdrop> backdrops;
  uint64_t frameNumber = 0;
  ShaderProgram backdropCopy;
  std::map<uint64_t, GLuint> targetFramebuffers; // camera target texture id -> framebuffer
  std::vector<BatchVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<PointLight> lights;
  float sweepClock = 0.0f;
  int screenCameras = 0; // cameras drawn to the screen so far this frame
  std::set<std::string, std::less<>> missingTextures;

  // The state of one camera's pass.
  glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  glm::vec3 cameraPosition{0.0f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
  FrameStats* stats = nullptr;

  // Batching: what the vertices gathered so far are drawn with.
  const ShaderProgram* batchProgram = nullptr;
  GLuint batchTexture = 0;
  BlendMode batchBlend = BlendMode::Transparent;
  const engine::Material* batchMaterial = nullptr;
  bool batchDepthTest = true;

  void MakeDefaults();
  GLuint TextureFor(const std::shared_ptr<engine::Texture>& t, bool white) {
    const GLuint id = cache.Texture(t);
    return id ? id : (white ? whiteTexture : blackTexture);
  }
  // What a flat pass's u_Texture reads when the draw brings no texture: the shader's own choice, else white.
  GLuint FlatTexture(const ShaderProgram* p) { return p && p->texture ? TextureFor(p->texture, true) : whiteTexture; }
  GLuint UITexture(const std::string& name);
  void SetBlend(BlendMode mode, bool depthWrite);
  void SetCull(engine::CullMode mode);
  void ApplyMaterial(const ShaderProgram& p, const engine::Material* m);
  void SetCommon(const ShaderProgram& p, const glm::mat4& model);
  void DrawCamera(engine::Camera& cam, int width, int height, GLuint screenFramebuffer);
  void Clear(engine::Camera& cam, bool toScreen, bool first);
  void DrawMesh(engine::MeshRenderer& r, const ShaderProgram& p, const GpuMesh* g);
  // Draws the objects of [first, last), which share their program's instanced form and their key, in one call.
  void DrawInstanced(const OpaqueItem* first, const OpaqueItem* last, const LightSet& lightSet);
  void BindLightSet(const ShaderProgram& p, const int* index, int count);
  // Added light does not depend on its order: within each stretch of the back-to-front list that holds only added
  // glows, particles and sprites, those that can share a batch are brought together.
  void GroupAdditive(std::vector<BlendItem>& blended);
  uint64_t ParameterHash(const ShaderProgram& p, const engine::Material* m);
  // The up-to-date GPU copy of the mesh renderer's mesh or of the stand-in its size on screen asks for.
  const GpuMesh* MeshFor(engine::MeshRenderer& r, const engine::Bounds& worldBounds);
  void MakeKey(OpaqueItem& item);
  // The point lights that reach `at` (the four nearest), as indices into `lights`.
  int PickLights(const glm::vec3& at, std::array<int, 4>& pick) const;
  // Whether two materials give a program the same parameters and textures (so their flat passes can share a batch).
  bool SameParameters(const ShaderProgram& p, const engine::Material* a, const engine::Material* b);
  glm::vec4 ParameterValue(const MaterialUniform& u, const engine::Material* m) const;
  GLuint TextureOf(const MaterialUniform& u, const engine::Material* m);
  // The background shader's picture of a viewport, drawn once per size and colour and copied in every frame.
  void DrawBackground(const ShaderProgram& p, const glm::vec4& colour, bool gradient, int x, int y, int w, int h,
                      GLuint fbo);
  void DrawUI(engine::Camera& cam);
  void CollectLights(const engine::Camera& cam);
  void BindLights(const ShaderProgram& p, const glm::vec3& at);
  // Batches.
  void BeginBatch(const ShaderProgram* program, GLuint texture, BlendMode blend, const engine::Material* material,
                  bool depthTest = true);
  void Flush();
  void AddQuad(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up, const glm::vec4& uvRect,
               const glm::vec4& color);
  void AddSprite(engine::SpriteRenderer& s);
  void AddParticles(engine::ParticleSystem& ps);
  void AddLine(engine::LineRenderer& l);
};

void Renderer::Impl::MakeDefaults() {
  auto make = [](uint32_t rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
  };
  whiteTexture = make(0xFFFFFFFFu);
  blackTexture = make(0xFF000000u);
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &dynamicVao);
  glGenBuffers(1, &dynamicVbo);
  glGenBuffers(1, &dynamicEbo);
  glBindVertexArray(dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicEbo);
  const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
  glVertexAttrib3f(1, 0.0f, 0.0f, -1.0f);
  glBindVertexArray(0);
  glGenBuffers(1, &instanceVbo);
  if (!ShaderLibrary::Build(BackdropCopySource(), backdropCopy, shaders->target())) backdropCopy.id = 0;
}

ShaderSource Renderer::BackdropCopySource() {
  // One texel a pixel, from the viewport's corner.
  ShaderSource copy;
  copy.text = "uniform sampler2D u_Texture;\nuniform ivec2 u_Origin;\n"
              "#ifdef VERTEX\nvoid main() {\n"
              "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
              "  gl_Position = vec4(p, 1.0, 1.0);\n}\n#endif\n"
              "#ifdef FRAGMENT\nout vec4 o_Color;\nvoid main() {\n"
              "  o_Color = texelFetch(u_Texture, ivec2(gl_FragCoord.xy) - u_Origin, 0);\n}\n#endif\n";
  copy.files = {"(background copy)"};
  return copy;
}

GLuint Renderer::Impl::UITexture(const std::string& name) {
  if (name.empty()) return whiteTexture;
  if (name == "ui/font") {
    uikit::Font& font = uikit::Font::Get();
    // The Text shader reads the coverage from the red channel: without a font, full coverage, so labels show as
    // blocks of their colour.
    if (!font.ok()) return whiteTexture;
    if (!fontTexture) {
      glGenTextures(1, &fontTexture);
      glBindTexture(GL_TEXTURE_2D, fontTexture);
      // One channel on the GPU, the glyph's coverage, which the Text shader reads from red (WebGL swizzles nothing).
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      fontVersion = 0;
    }
    if (fontVersion != font.atlasVersion()) {
      glBindTexture(GL_TEXTURE_2D, fontTexture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const int s = uikit::Font::kAtlasSize;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, s, s, 0, GL_RED, GL_UNSIGNED_BYTE, font.atlasPixels().data());
      glGenerateMipmap(GL_TEXTURE_2D);
      fontVersion = font.atlasVersion();
    }
    return fontTexture;
  }
  // A texture a camera draws into has its pixels on the GPU only.
  auto t = engine::TextureLibrary::Shared().Find(name);
  const GLuint id = t ? cache.Texture(t) : 0;
  if (!id) {
    if (missingTextures.insert(name).second) engine::Log::Warning("render: no pixels for UI texture \"{}\"", name);
    return whiteTexture;
  }
  return id;
}

void Renderer::Impl::SetBlend(BlendMode mode, bool depthWrite) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

void Renderer::Impl::SetCull(engine::CullMode mode) {
  if (mode == engine::CullMode::Off) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(mode == engine::CullMode::Back ? GL_BACK : GL_FRONT);
}

void Renderer::Impl::ApplyMaterial(const ShaderProgram& p, const engine::Material* m) {
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
      GLuint id = whiteTexture;
      if (m)
        for (const auto& slot : m->textures())
          if (slot.id == u.property && slot.texture) id = TextureFor(slot.texture, true);
      glBindTexture(GL_TEXTURE_2D, id);
      continue;
    }
    glm::vec4 v = u.fallback;
    if (u.stProperty >= 0) {
      if (m)
        for (const auto& slot : m->textures())
          if (slot.id == u.stProperty) v = glm::vec4(slot.scale, slot.offset);
    } else if (m) {
      bool found = false;
      for (const auto& f : m->vectors())
        if (f.id == u.property) v = f.value, found = true;
      if (!found)
        for (const auto& f : m->floats())
          if (f.id == u.property) v = glm::vec4(f.value);
    }
    SetUniform(u.location, u.type, v);
  }
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::Impl::SetCommon(const ShaderProgram& p, const glm::mat4& model) {
  glUseProgram(p.id);
  if (GLint l = p.Uniform("u_ViewProj"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(viewProj));
  if (GLint l = p.Uniform("u_View"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(view));
  if (GLint l = p.Uniform("u_Model"); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(model));
  if (GLint l = p.Uniform("u_NormalMatrix"); l >= 0) {
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(n));
  }
  if (GLint l = p.Uniform("u_CameraPos"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(cameraPosition));
  if (GLint l = p.Uniform("u_CameraForward"); l >= 0) glUniform3fv(l, 1, glm::value_ptr(cameraForward));
  if (GLint l = p.Uniform("u_Time"); l >= 0) glUniform1f(l, engine::Time::time());
}

void Renderer::Impl::CollectLights(const engine::Camera& cam) {
  lights.clear();
  for (engine::Light* l : engine::Light::All()) {
    if (!l->isActiveAndEnabled() || l->type() != engine::LightType::Point || !cam.DrawsLayer(l->object().layer()))
      continue;
    lights.push_back({l->transform().position(), glm::vec4(glm::vec3(l->color()) * l->intensity(), l->range())});
  }
}

void Renderer::Impl::BindLights(const ShaderProgram& p, const glm::vec3& at) {
  const GLint countLoc = p.Uniform("u_PointCount");
  if (countLoc < 0) return;
  // The four nearest point lights that reach the object.
  std::array<int, 4> pick{};
  const int n = PickLights(at, pick);
  BindLightSet(p, pick.data(), n);
}

void Renderer::Impl::BindLightSet(const ShaderProgram& p, const int* index, int n) {
  const GLint countLoc = p.Uniform("u_PointCount");
  if (countLoc < 0) return;
  glm::vec4 pos[LightSet::kMost]{}, col[LightSet::kMost]{};
  n = std::min(n, LightSet::kMost);
  for (int i = 0; i < n; ++i) {
    const PointLight& l = lights[static_cast<size_t>(index[i])];
    pos[i] = glm::vec4(l.position, 1.0f);
    col[i] = l.colorRange;
  }
  glUniform1i(countLoc, n);
  const GLsizei slots = std::clamp(p.pointLights, 1, LightSet::kMost);
  if (GLint l = p.Uniform("u_PointPos"); l >= 0) glUniform4fv(l, slots, glm::value_ptr(pos[0]));
  if (GLint l = p.Uniform("u_PointColor"); l >= 0) glUniform4fv(l, slots, glm::value_ptr(col[0]));
}

void Renderer::Impl::DrawMesh(engine::MeshRenderer& r, const ShaderProgram& p, const GpuMesh* g) {
  if (!g) return;
  const engine::Material* m = r.sharedMaterial().get();
  const glm::mat4& model = r.transform().localToWorldMatrix();
  SetCommon(p, model);
  ApplyMaterial(p, m);
  BindLights(p, r.transform().position());
  for (const ShaderProgram::Presence& has : p.presence) glUniform1i(has.location, Sets(m, has.property) ? 1 : 0);
  const BlendMode blend = m ? m->blendMode() : BlendMode::Opaque;
  SetBlend(blend, m ? m->zWrite() : true);
  SetCull(p.traits.cull.value_or(m ? m->cullMode() : engine::CullMode::Back));
  glBindVertexArray(g->vao);
  glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats->drawCalls;
  stats->triangles += g->indexCount / 3;
}

glm::vec4 Renderer::Impl::ParameterValue(const MaterialUniform& u, const engine::Material* m) const {
  glm::vec4 v = u.fallback;
  if (!m) return v;
  if (u.stProperty >= 0) {
    for (const auto& slot : m->textures())
      if (slot.id == u.stProperty) v = glm::vec4(slot.scale, slot.offset);
    return v;
  }
  for (const auto& f : m->vectors())
    if (f.id == u.property) return f.value;
  for (const auto& f : m->floats())
    if (f.id == u.property) v = glm::vec4(f.value);
  return v;
}

GLuint Renderer::Impl::TextureOf(const MaterialUniform& u, const engine::Material* m) {
  GLuint id = whiteTexture;
  if (m)
    for (const auto& slot : m->textures())
      if (slot.id == u.property && slot.texture) id = TextureFor(slot.texture, true);
  return id;
}

bool Renderer::Impl::SameParameters(const ShaderProgram& p, const engine::Material* a, const engine::Material* b) {
  if (a == b) return true;
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      if (TextureOf(u, a) != TextureOf(u, b)) return false;
    } else if (ParameterValue(u, a) != ParameterValue(u, b)) {
      return false;
    }
  }
  for (const ShaderProgram::Presence& has : p.presence)
    if (Sets(a, has.property) != Sets(b, has.property)) return false;
  return true;
}

uint64_t Renderer::Impl::ParameterHash(const ShaderProgram& p, const engine::Material* m) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint32_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      mix(TextureOf(u, m));
      continue;
    }
    const glm::vec4 v = ParameterValue(u, m);
    for (int i = 0; i < 4; ++i) {
      uint32_t bits = 0;
      std::memcpy(&bits, &v[i], sizeof bits);
      mix(bits);
    }
  }
  return h;
}

void Renderer::Impl::GroupAdditive(std::vector<BlendItem>& blended) {
  // The batch an item would go to, or false when it is not an added flat pass.
  auto signature = [&](const BlendItem& it, uint64_t& sig) {
    const ShaderProgram* p = nullptr;
    const engine::Material* mat = nullptr;
    const void* texture = nullptr;
    switch (it.kind) {
    case BlendItem::Kind::Glow:
      p = it.program;
      mat = it.material;
      break;
    case BlendItem::Kind::Particles: {
      auto* ps = static_cast<engine::ParticleSystem*>(it.renderer);
      mat = ps->sharedMaterial().get();
      if (mat && mat->blendMode() != BlendMode::Additive) return false;
      p = shaders->Get(mat ? mat->shader() : "Particle");
      texture = mat ? mat->mainTexture().get() : nullptr;
      break;
    }
    case BlendItem::Kind::Sprite: {
      auto* sr = static_cast<engine::SpriteRenderer*>(it.renderer);
      mat = sr->sharedMaterial().get();
      if (!mat || mat->blendMode() != BlendMode::Additive) return false;
      p = shaders->Get(mat->shader() != kStandard ? mat->shader() : "Sprite");
      texture = sr->texture() ? sr->texture().get() : mat->mainTexture().get();
      break;
    }
    default:
      return false;
    }
    uint64_t h = p ? ParameterHash(*p, mat) : 0;
    h = (h ^ static_cast<uint64_t>(it.kind)) * 1099511628211ull;
    h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
    sig = (h ^ reinterpret_cast<uintptr_t>(texture)) * 1099511628211ull;
    return true;
  };
  std::vector<std::pair<uint64_t, BlendItem>> stretch;
  for (size_t i = 0; i < blended.size();) {
    uint64_t sig = 0;
    if (!signature(blended[i], sig)) {
      ++i;
      continue;
    }
    stretch.clear();
    size_t j = i;
    while (j < blended.size() && blended[j].queue == blended[i].queue && signature(blended[j], sig)) {
      stretch.emplace_back(sig, blended[j]);
      ++j;
    }
    std::stable_sort(stretch.begin(), stretch.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < stretch.size(); ++k) blended[i + k] = stretch[k].second;
    i = j;
  }
}

int Renderer::Impl::PickLights(const glm::vec3& at, std::array<int, 4>& pick) const {
  std::array<float, 4> dist{};
  int n = 0;
  for (size_t i = 0; i < lights.size(); ++i) {
    const PointLight& l = lights[i];
    const float d = glm::distance(l.position, at);
    if (d > l.colorRange.w + 2.0f) continue;
    int slot = n < 4 ? n++ : -1;
    if (slot < 0) {
      slot = static_cast<int>(std::max_element(dist.begin(), dist.end()) - dist.begin());
      if (dist[static_cast<size_t>(slot)] <= d) continue;
    }
    pick[static_cast<size_t>(slot)] = static_cast<int>(i);
    dist[static_cast<size_t>(slot)] = d;
  }
  return n;
}

const GpuMesh* Renderer::Impl::MeshFor(engine::MeshRenderer& r, const engine::Bounds& b) {
  const std::shared_ptr<engine::Mesh> mesh = r.drawnMesh();
  if (!mesh) return nullptr;
  const auto& levels = mesh->detailLevels();
  if (!levels.empty()) {
    // Pixels across the bounds' sphere as this camera shows it.
    const float diameter = 2.0f * glm::length(b.extents);
    const float depth = orthographic ? 1.0f : std::max(glm::dot(b.center - cameraPosition, cameraForward), 1e-3f);
    const float pixels = diameter * pixelScale / depth;
    std::shared_ptr<const engine::Mesh> chosen;
    for (const engine::MeshDetailLevel& level : levels)
      if (level.mesh && pixels < level.belowPixels) chosen = level.mesh;
    if (chosen)
      if (const GpuMesh* g = cache.Mesh(std::const_pointer_cast<engine::Mesh>(chosen))) return g;
  }
  return cache.Mesh(mesh);
}

void Renderer::Impl::MakeKey(OpaqueItem& item) {
  const ShaderProgram& p = *item.program->instanced;
  const engine::Material* m = item.renderer->sharedMaterial().get();
  auto& k = item.key;
  k.clear();
  auto put64 = [&](uint64_t v) { k.insert(k.end(), {static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)}); };
  put64(reinterpret_cast<uintptr_t>(item.mesh));
  k.push_back(static_cast<uint32_t>(m ? m->blendMode() : BlendMode::Opaque));
  k.push_back(m ? (m->zWrite() ? 1u : 0u) : 1u);
  k.push_back(static_cast<uint32_t>(item.program->traits.cull.value_or(m ? m->cullMode() : engine::CullMode::Back)));
  for (const MaterialUniform& u : p.material) {
    if (u.textureUnit >= 0) {
      k.push_back(TextureOf(u, m));
      continue;
    }
    const glm::vec4 v = ParameterValue(u, m);
    for (int i = 0; i < 4; ++i) {
      uint32_t bits = 0;
      std::memcpy(&bits, &v[i], sizeof bits);
      k.push_back(bits);
    }
  }
  for (const ShaderProgram::Presence& has : p.presence) k.push_back(Sets(m, has.property) ? 1u : 0u);
  uint64_t h = 1469598103934665603ull; // FNV-1a
  for (uint32_t v : k) h = (h ^ v) * 1099511628211ull;
  item.keyHash = h;
  // A shader without point lights is the same under any of them.
  item.lightCount = p.pointLights > 0 ? PickLights(item.renderer->transform().position(), item.lights) : 0;
  std::sort(item.lights.begin(), item.lights.begin() + item.lightCount);
  uint64_t lh = 1469598103934665603ull;
  for (int i = 0; i < item.lightCount; ++i)
    lh = (lh ^ static_cast<uint64_t>(item.lights[static_cast<size_t>(i)] + 1)) * 1099511628211ull;
  item.lightHash = item.lightCount ? lh : 0;
}

void Renderer::Impl::DrawInstanced(const OpaqueItem* first, const OpaqueItem* last, const LightSet& lightSet) {
  const ShaderProgram& p = *first->program->instanced;
  const GpuMesh* g = first->mesh;
  const engine::Material* m = first->renderer->sharedMaterial().get();
  SetCommon(p, glm::mat4(1.0f));
  ApplyMaterial(p, m);
  BindLightSet(p, lightSet.index.data(), lightSet.count);
  for (const ShaderProgram::Presence& has : p.presence) glUniform1i(has.location, Sets(m, has.property) ? 1 : 0);
  SetBlend(m ? m->blendMode() : BlendMode::Opaque, m ? m->zWrite() : true);
  SetCull(p.traits.cull.value_or(m ? m->cullMode() : engine::CullMode::Back));
  // Per copy: the model matrix (16 floats), then the per-copy parameters' vectors (4 each).
  const size_t stride = 16 + 4 * static_cast<size_t>(p.slots);
  const auto count = static_cast<size_t>(last - first);
  instanceData.assign(count * stride, 0.0f);
  float* out = instanceData.data();
  for (const OpaqueItem* it = first; it != last; ++it, out += stride) {
    std::memcpy(out, glm::value_ptr(it->renderer->transform().localToWorldMatrix()), 16 * sizeof(float));
    const engine::Material* im = it->renderer->sharedMaterial().get();
    for (const InstancedParam& q : p.perCopy) {
      MaterialUniform u;
      u.property = q.property;
      u.fallback = q.fallback;
      const glm::vec4 v = ParameterValue(u, im);
      std::memcpy(out + 16 + 4 * q.slot + q.offset, glm::value_ptr(v),
                  static_cast<size_t>(q.components) * sizeof(float));
    }
  }
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
               GL_STREAM_DRAW);
  const auto bytes = static_cast<GLsizei>(stride * sizeof(float));
  std::vector<GLuint> used;
  auto attribute = [&](GLuint index, size_t offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, bytes,
                          reinterpret_cast<void*>(offsetFloats * sizeof(float))); // NOLINT(performance-no-int-to-ptr)
    glVertexAttribDivisor(index, 1);
    used.push_back(index);
  };
  for (GLuint c = 0; c < 4; ++c) attribute(ShaderLibrary::kInstanceModelAttribute + c, 4 * c);
  for (int i = 0; i < p.slots; ++i)
    attribute(ShaderLibrary::kInstanceParamAttribute + static_cast<GLuint>(i), 16 + 4 * static_cast<size_t>(i));
  glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  // The mesh's vertex array goes back to drawing one copy.
  for (GLuint index : used) {
    glVertexAttribDivisor(index, 0);
    glDisableVertexAttribArray(index);
  }
  ++stats->drawCalls;
  stats->triangles += g->indexCount / 3 * static_cast<int>(count);
}

void Renderer::Impl::BeginBatch(const ShaderProgram* program, GLuint texture, BlendMode blend,
                                const engine::Material* material, bool depthTest) {
  // A program with material uniforms draws each material's parameters in a batch of their own (the halos of two
  // stars of different colours); materials that agree share one (the glow particles of several stars).
  const bool sameMaterial = material == batchMaterial || (program && program->material.empty()) ||
                            (program && program == batchProgram && SameParameters(*program, material, batchMaterial));
  if (program == batchProgram && texture == batchTexture && blend == batchBlend && depthTest == batchDepthTest &&
      sameMaterial && !vertices.empty())
    return;
  Flush();
  batchProgram = program;
  batchTexture = texture;
  batchBlend = blend;
  batchMaterial = material;
  batchDepthTest = depthTest;
}

void Renderer::Impl::Flush() {
  if (vertices.empty() || !batchProgram) {
    vertices.clear();
    indices.clear();
    return;
  }
  SetCommon(*batchProgram, glm::mat4(1.0f));
  ApplyMaterial(*batchProgram, batchMaterial);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batchTexture);
  SetBlend(batchBlend, false);
  glDisable(GL_CULL_FACE);
  if (batchDepthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glBindVertexArray(dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicEbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats->drawCalls;
  stats->triangles += static_cast<int>(indices.size() / 3);
  glEnable(GL_DEPTH_TEST);
  vertices.clear();
  indices.clear();
}

void Renderer::Impl::AddQuad(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up, const glm::vec4& uv,
                             const glm::vec4& color) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({c - right - up, {uv.x, uv.y}, color});
  vertices.push_back({c + right - up, {uv.x + uv.z, uv.y}, color});
  vertices.push_back({c + right + up, {uv.x + uv.z, uv.y + uv.w}, color});
  vertices.push_back({c - right + up, {uv.x, uv.y + uv.w}, color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Renderer::Impl::AddSprite(engine::SpriteRenderer& s) {
  const glm::mat4& m = s.transform().localToWorldMatrix();
  const glm::vec3 c(m * glm::vec4(0, 0, 0, 1));
  const glm::vec3 right = glm::vec3(m * glm::vec4(s.size().x * 0.5f * (s.flipX() ? -1.0f : 1.0f), 0, 0, 0));
  const glm::vec3 up = glm::vec3(m * glm::vec4(0, s.size().y * 0.5f * (s.flipY() ? -1.0f : 1.0f), 0, 0));
  const engine::Material* mat = s.sharedMaterial().get();
  glm::vec4 color = s.color();
  if (mat && mat->HasProperty("_Color")) color *= mat->color();
  AddQuad(c, right, up, s.uvRect(), color);
}

void Renderer::Impl::AddParticles(engine::ParticleSystem& ps) {
  const glm::mat4 toWorld = ps.renderMatrix();
  const bool horizontal = ps.renderMode == engine::ParticleRenderMode::HorizontalBillboard;
  const glm::vec3 r0 = horizontal ? glm::vec3(1, 0, 0) : cameraRight;
  const glm::vec3 u0 = horizontal ? glm::vec3(0, 0, 1) : cameraUp;
  const engine::Material* mat = ps.sharedMaterial().get();
  const glm::vec4 tint = mat && mat->HasProperty("_Color") ? mat->color() : glm::vec4(1.0f);
  for (const engine::Particle& p : ps.particles()) {
    const glm::vec3 c(toWorld * glm::vec4(p.position, 1.0f));
    const float a = glm::radians(p.rotation), h = p.size * 0.5f;
    const float ca = std::cos(a), sa = std::sin(a);
    AddQuad(c, (r0 * ca + u0 * sa) * h, (u0 * ca - r0 * sa) * h, {0, 0, 1, 1}, p.color * tint);
  }
}

void Renderer::Impl::AddLine(engine::LineRenderer& l) {
  std::vector<glm::vec3> pts = l.WorldPositions();
  if (pts.size() < 2) return;
  if (l.loop()) pts.push_back(pts.front());
  const size_t n = pts.size();
  const auto base = static_cast<uint32_t>(vertices.size());
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const glm::vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    const glm::vec3 toCamera = glm::normalize(cameraPosition - pts[i]);
    glm::vec3 side = glm::cross(tangent, toCamera);
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : cameraRight;
    const float w = glm::mix(l.startWidth(), l.endWidth(), t) * 0.5f;
    const glm::vec4 c = glm::mix(l.startColor(), l.endColor(), t);
    vertices.push_back({pts[i] - side * w, {t, 0.0f}, c});
    vertices.push_back({pts[i] + side * w, {t, 1.0f}, c});
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const uint32_t a = base + i * 2;
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

void Renderer::Impl::Clear(engine::Camera& cam, bool toScreen, bool first) {
  const engine::CameraClearFlags flags = cam.clearFlags();
  if (flags == engine::CameraClearFlags::Nothing) return;
  glDepthMask(GL_TRUE);
  if (flags == engine::CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  glm::vec4 c = cam.backgroundColor();
  const bool sky = flags == engine::CameraClearFlags::Skybox;
  if (sky) c = glm::vec4(0.012f, 0.016f, 0.045f, 1.0f);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const bool dark = std::max({c.r, c.g, c.b}) < 0.08f;
  if (!(sky || (options.starField && dark && toScreen && first)) || IsUICamera(cam)) return;
  // The background pass: the clear colour in u_Background, unscaled time (it twinkles on through a pause) and
  // u_Gradient 1 for sky clears.
  const std::string& background = shaders->BackgroundName();
  if (background.empty()) return;
  const ShaderProgram* p = shaders->Get(background);
  if (!p || p->name != background) return;
  GLint viewport[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLint fbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
  DrawBackground(*p, c, sky, viewport[0], viewport[1], viewport[2], viewport[3], static_cast<GLuint>(fbo));
}

void Renderer::Impl::DrawBackground(const ShaderProgram& p, const glm::vec4& c, bool sky, int x, int y, int w, int h,
                                    GLuint fbo) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao);
  // The background's stars do not move: its picture is drawn once for a size and colour, then copied in with one
  // texture read a pixel, far cheaper than working out the star field for every pixel of every frame.
  Backdrop* picture = nullptr;
  for (Backdrop& b : backdrops)
    if (b.width == w && b.height == h && b.colour == c && b.gradient == sky) picture = &b;
  if (!picture && backdropCopy.id) {
    constexpr size_t kKept = 4; // a screen, a few cameras into textures
    if (backdrops.size() < kKept) {
      backdrops.emplace_back();
      picture = &backdrops.back();
    } else {
      picture = &*std::min_element(backdrops.begin(), backdrops.end(),
                                   [](const Backdrop& a, const Backdrop& b) { return a.lastUse < b.lastUse; });
    }
    if (!picture->texture) {
      glGenTextures(1, &picture->texture);
      glGenFramebuffers(1, &picture->fbo);
    }
    glBindTexture(GL_TEXTURE_2D, picture->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, picture->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture->texture, 0);
    picture->width = w;
    picture->height = h;
    picture->colour = c;
    picture->gradient = sky;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glUseProgram(p.id);
    if (GLint l = p.Uniform("u_Background"); l >= 0) glUniform4fv(l, 1, glm::value_ptr(c));
    if (GLint l = p.Uniform("u_Time"); l >= 0) glUniform1f(l, 0.0f);
    if (GLint l = p.Uniform("u_Gradient"); l >= 0) glUniform1f(l, sky ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
  }
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  if (picture && samples == 0) {
    // A plain framebuffer takes the picture by a copy of memory (still counted as a call).
    picture->lastUse = frameNumber;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture->fbo);
    glBlitFramebuffer(0, 0, w, h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    ++stats->drawCalls;
    glEnable(GL_DEPTH_TEST);
    return;
  }
  if (picture) {
    // A multisampled one cannot take a copy from a single-sampled picture: it is drawn in, a texel a pixel.
    picture->lastUse = frameNumber;
    glUseProgram(backdropCopy.id);
    if (GLint l = backdropCopy.Uniform("u_Origin"); l >= 0) glUniform2i(l, x, y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture->texture);
  } else {
    // No copy program: the background drawn as it is, every frame.
    glUseProgram(p.id);
    if (GLint l = p.Uniform("u_Background"); l >= 0) glUniform4fv(l, 1, glm::value_ptr(c));
    if (GLint l = p.Uniform("u_Time"); l >= 0) glUniform1f(l, 0.0f);
    if (GLint l = p.Uniform("u_Gradient"); l >= 0) glUniform1f(l, sky ? 1.0f : 0.0f);
  }
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats->drawCalls;
  glEnable(GL_DEPTH_TEST);
}

void Renderer::Impl::DrawCamera(engine::Camera& cam, int width, int height, GLuint screenFramebuffer) {
  // Where this camera draws: the screen, or its target texture through a framebuffer of its own.
  GLuint fbo = screenFramebuffer;
  int tw = width, th = height;
  const bool toScreen = !cam.targetTexture();
  if (!toScreen) {
    const auto& target = cam.targetTexture();
    const GLuint tex = cache.RenderTarget(target);
    if (!tex) return;
    GLuint& f = targetFramebuffers[target->id()];
    if (!f) {
      glGenFramebuffers(1, &f);
      GLuint depth = 0;
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->width(), target->height());
      glBindFramebuffer(GL_FRAMEBUFFER, f);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    fbo = f;
    tw = target->width();
    th = target->height();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const glm::vec4 rc = cam.rect();
  const int vx = static_cast<int>(std::lround(rc.x * static_cast<float>(tw)));
  const int vy = static_cast<int>(std::lround(rc.y * static_cast<float>(th)));
  const int vw = std::max(1, static_cast<int>(std::lround(rc.z * static_cast<float>(tw))));
  const int vh = std::max(1, static_cast<int>(std::lround(rc.w * static_cast<float>(th))));
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  Clear(cam, toScreen, toScreen && screenCameras == 0);
  if (toScreen) ++screenCameras;

  view = cam.worldToCameraMatrix();
  proj = cam.projectionMatrix();
  viewProj = proj * view;
  cameraPosition = cam.transform().position();
  cameraRight = glm::vec3(view[0][0], view[1][0], view[2][0]);
  cameraUp = glm::vec3(view[0][1], view[1][1], view[2][1]);
  cameraForward = glm::vec3(view[0][2], view[1][2], view[2][2]);
  const Frustum frustum(viewProj);
  const bool ortho = cam.orthographic();
  orthographic = ortho;
  pixelScale = 0.5f * proj[1][1] * static_cast<float>(vh);
  auto depthOf = [&](const glm::vec3& p) {
    // Distance along the view axis for orthographic views, from the eye for perspective ones.
    return ortho ? glm::dot(p - cameraPosition, cameraForward) : glm::distance(p, cameraPosition);
  };
  CollectLights(cam);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);

  std::vector<OpaqueItem> opaque;
  std::vector<BlendItem> blended;
  for (engine::MeshRenderer* m : engine::MeshRenderer::All()) {
    if (!m->isVisible() || !cam.DrawsLayer(m->object().layer())) continue;
    const auto& mat = m->sharedMaterial();
    const auto mesh = m->drawnMesh();
    if (!mesh || mesh->indices().empty()) continue;
    const engine::Bounds b = m->worldBounds();
    if (!frustum.Visible(b)) {
      ++stats->culled;
      continue;
    }
    const ShaderProgram* program = shaders->Get(mat ? mat->shader() : kStandard);
    if (m->renderQueue() < engine::kQueueTransparent) {
      OpaqueItem o;
      o.renderer = m;
      o.program = program;
      o.depth = depthOf(b.center);
      o.mesh = MeshFor(*m, b);
      if (!o.mesh) continue;
      if (program && program->instanced) MakeKey(o);
      opaque.push_back(std::move(o));
    } else {
      BlendItem it;
      it.kind = BlendItem::Kind::Mesh;
      it.queue = m->renderQueue();
      it.order = m->sortingOrder();
      it.depth = depthOf(b.center);
      it.serial = m->serial();
      it.renderer = m;
      blended.push_back(it);
    }
    // A halo the mesh's shader asks for (stars shine), drawn with the mesh's material.
    if (program && !program->traits.halo.empty()) {
      BlendItem g;
      g.kind = BlendItem::Kind::Glow;
      g.program = shaders->Get(program->traits.halo);
      g.material = mat.get();
      const float radius = WorldRadius(m->transform());
      g.position = m->transform().position();
      g.size = radius * program->traits.haloSize;
      g.depth = depthOf(m->transform().position()) - radius;
      g.queue = engine::kQueueTransparent;
      g.serial = m->serial();
      blended.push_back(g);
    }
  }
  auto addBlended = [&](engine::Renderer* r, BlendItem::Kind kind) {
    if (!r->isVisible() || !cam.DrawsLayer(r->object().layer())) return;
    const engine::Bounds b = r->worldBounds();
    if (kind != BlendItem::Kind::Line && !frustum.Visible(b)) {
      ++stats->culled;
      return;
    }
    BlendItem it;
    it.kind = kind;
    it.queue = r->sharedMaterial() ? r->renderQueue() : engine::kQueueTransparent;
    it.order = r->sortingOrder();
    it.depth = depthOf(b.center);
    it.serial = r->serial();
    it.renderer = r;
    blended.push_back(it);
  };
  for (engine::SpriteRenderer* s : engine::SpriteRenderer::All()) addBlended(s, BlendItem::Kind::Sprite);
  for (engine::ParticleSystem* p : engine::ParticleSystem::All())
    if (p->particleCount() > 0) addBlended(p, BlendItem::Kind::Particles);
  for (engine::LineRenderer* l : engine::LineRenderer::All()) addBlended(l, BlendItem::Kind::Line);
  for (engine::Light* l : engine::Light::All()) {
    if (!l->isActiveAndEnabled() || l->type() != engine::LightType::Point || !cam.DrawsLayer(l->object().layer()))
      continue;
    BlendItem g;
    g.kind = BlendItem::Kind::Glow;
    g.program = shaders->Get("Glow");
    g.position = l->transform().position();
    g.size = std::max(l->range(), 0.01f) * 0.9f;
    g.color = glm::vec4(glm::vec3(l->color()), std::min(1.0f, 0.45f * l->intensity()));
    g.depth = depthOf(g.position);
    g.serial = l->serial();
    blended.push_back(g);
  }

  // Opaque: by shader (fewer program changes), objects that can share a call together, then front to back.
  std::sort(opaque.begin(), opaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    const int qa = a.renderer->renderQueue(), qb = b.renderer->renderQueue();
    if (qa != qb) return qa < qb;
    if (a.program != b.program) return a.program < b.program;
    if (a.keyHash != b.keyHash) return a.keyHash < b.keyHash;
    if (a.lightHash != b.lightHash) return a.lightHash < b.lightHash;
    return a.depth < b.depth;
  });
  for (size_t i = 0; i < opaque.size();) {
    const OpaqueItem& o = opaque[i];
    size_t j = i + 1;
    LightSet lightSet(o.program);
    if (o.program && o.program->instanced) {
      lightSet.Add(o);
      while (j < opaque.size() && opaque[j].program == o.program &&
             opaque[j].renderer->renderQueue() == o.renderer->renderQueue() && opaque[j].keyHash == o.keyHash &&
             opaque[j].key == o.key && lightSet.Add(opaque[j]))
        ++j;
    }
    if (j - i > 1)
      DrawInstanced(&opaque[i], &opaque[i] + (j - i), lightSet);
    else if (o.program)
      DrawMesh(*o.renderer, *o.program, o.mesh);
    i = j;
  }

  std::stable_sort(blended.begin(), blended.end(), [](const BlendItem& a, const BlendItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.serial < b.serial;
  });
  GroupAdditive(blended);
  // Blended meshes that follow one another in drawing order and agree (the rings of a system) share a call; the
  // copies of one call are drawn in order, so back to front still holds.
  auto blendedMesh = [&](const BlendItem& it) {
    OpaqueItem o;
    o.renderer = static_cast<engine::MeshRenderer*>(it.renderer);
    const auto& mat = o.renderer->sharedMaterial();
    o.program = shaders->Get(mat ? mat->shader() : kStandard);
    o.mesh = MeshFor(*o.renderer, o.renderer->worldBounds());
    if (o.program && o.program->instanced && o.mesh) MakeKey(o);
    return o;
  };
  std::vector<OpaqueItem> run;
  for (size_t index = 0; index < blended.size(); ++index) {
    const BlendItem& it = blended[index];
    switch (it.kind) {
    case BlendItem::Kind::Mesh: {
      Flush();
      run.clear();
      run.push_back(blendedMesh(it));
      LightSet lightSet(run.front().program);
      if (run.front().program && run.front().program->instanced && run.front().mesh) {
        lightSet.Add(run.front());
        while (index + 1 < blended.size() && blended[index + 1].kind == BlendItem::Kind::Mesh) {
          OpaqueItem next = blendedMesh(blended[index + 1]);
          if (next.program != run.front().program || next.keyHash != run.front().keyHash ||
              next.key != run.front().key || !lightSet.Add(next))
            break;
          run.push_back(std::move(next));
          ++index;
        }
      }
      const OpaqueItem& o = run.front();
      if (run.size() > 1)
        DrawInstanced(run.data(), run.data() + run.size(), lightSet);
      else if (o.program)
        DrawMesh(*o.renderer, *o.program, o.mesh);
      break;
    }
    case BlendItem::Kind::Sprite: {
      auto* s = static_cast<engine::SpriteRenderer*>(it.renderer);
      const auto& mat = s->sharedMaterial();
      const ShaderProgram* p = shaders->Get(mat && mat->shader() != kStandard ? mat->shader() : "Sprite");
      std::shared_ptr<engine::Texture> tex = s->texture();
      if (!tex && mat) tex = mat->mainTexture();
      // A sprite without a picture shows its shader's own texture (a soft round dot: the background's stars).
      const GLuint id = tex ? TextureFor(tex, true) : FlatTexture(p);
      BeginBatch(p, id, mat ? mat->blendMode() : BlendMode::Transparent, mat.get());
      AddSprite(*s);
      break;
    }
    case BlendItem::Kind::Particles: {
      auto* ps = static_cast<engine::ParticleSystem*>(it.renderer);
      const auto& mat = ps->sharedMaterial();
      const ShaderProgram* p = shaders->Get(mat ? mat->shader() : "Particle");
      const auto tex = mat ? mat->mainTexture() : nullptr;
      BeginBatch(p, tex ? TextureFor(tex, true) : FlatTexture(p), mat ? mat->blendMode() : BlendMode::Additive,
                 mat.get());
      AddParticles(*ps);
      break;
    }
    case BlendItem::Kind::Line: {
      auto* l = static_cast<engine::LineRenderer*>(it.renderer);
      const auto& mat = l->sharedMaterial();
      const auto tex = mat ? mat->mainTexture() : nullptr;
      const ShaderProgram* p = shaders->Get(mat ? mat->shader() : "Line");
      BeginBatch(p, tex ? TextureFor(tex, true) : FlatTexture(p), mat ? mat->blendMode() : BlendMode::Transparent,
                 mat.get());
      AddLine(*l);
      break;
    }
    case BlendItem::Kind::Glow: {
      BeginBatch(it.program, FlatTexture(it.program), BlendMode::Additive, it.material);
      const float h = it.size * 0.5f;
      AddQuad(it.position, cameraRight * h, cameraUp * h, {0, 0, 1, 1}, it.color);
      break;
    }
    }
  }
  Flush();
  if (IsUICamera(cam)) DrawUI(cam);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::DrawUI(engine::Camera& cam) {
  const ShaderProgram* ui = shaders->Get("UI");
  const ShaderProgram* text = shaders->Get("Text");
  for (uikit::UIWidget* w : uikit::CollectDrawList(cam.cullingMask())) {
    const uikit::UIGeometry& g = w->geometry();
    if (g.empty()) continue;
    const glm::vec4 fc = w->finalColor();
    if (fc.a <= 0.0f) continue;
    const glm::vec4 tint = w->bakesColor() ? glm::vec4(1, 1, 1, fc.a) : fc;
    const bool isText = g.texture == "ui/font";
    BeginBatch(isText ? text : ui, UITexture(g.texture), BlendMode::Transparent, nullptr, false);
    const glm::mat4& m = w->transform().localToWorldMatrix();
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const uikit::UIVertex& v : g.vertices)
      vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)), v.uv, v.color * tint});
    for (uint32_t i : g.indices) indices.push_back(base + i);
  }
  Flush();
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  if (!impl_->shaders) return;
  for (auto& [id, f] : impl_->targetFramebuffers) glDeleteFramebuffers(1, &f);
  GLuint textures[] = {impl_->whiteTexture, impl_->blackTexture, impl_->fontTexture};
  glDeleteTextures(3, textures);
  glDeleteVertexArrays(1, &impl_->dynamicVao);
  glDeleteVertexArrays(1, &impl_->emptyVao);
  glDeleteBuffers(1, &impl_->dynamicVbo);
  glDeleteBuffers(1, &impl_->dynamicEbo);
  glDeleteBuffers(1, &impl_->instanceVbo);
  for (auto& b : impl_->backdrops) {
    glDeleteFramebuffers(1, &b.fbo);
    glDeleteTextures(1, &b.texture);
  }
  if (impl_->backdropCopy.id) glDeleteProgram(impl_->backdropCopy.id);
}

bool Renderer::Init(const RendererOptions& options) {
#ifdef __EMSCRIPTEN__
  // A WebGL 1 context has no GL_MAJOR_VERSION: the query fails and leaves 0.
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (major < 3) {
    engine::Log::Error("render: WebGL 2 (OpenGL ES 3.0) is needed; this context offers {}",
                       reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return false;
  }
  const ShaderTarget target = ShaderTarget::Web;
#else
  // An OpenGL ES 3.0 context is what the browser's WebGL2 is: the tests draw on one (Mesa's) the browser's way.
  const int version = epoxy_gl_version();
  const bool desktop = epoxy_is_desktop_gl() != 0;
  if (version < (desktop ? 33 : 30)) {
    engine::Log::Error("render: OpenGL 3.3 core or OpenGL ES 3.0 is needed; this context offers {} {}.{}",
                       desktop ? "OpenGL" : "OpenGL ES", version / 10, version % 10);
    return false;
  }
  const ShaderTarget target = desktop ? ShaderTarget::Desktop : ShaderTarget::Web;
#endif
  impl_->options = options;
  std::filesystem::path dir = options.shaderDir;
  if (dir.empty()) dir = engine::Settings::AssetsDir() / "shaders";
  impl_->shaders = std::make_unique<ShaderLibrary>(dir, target);
  if (!impl_->shaders->Get(kStandard)) {
    engine::Log::Error("render: the Standard shader in {} does not build; nothing can be drawn", dir.string());
    impl_->shaders.reset();
    return false;
  }
  impl_->MakeDefaults();
  engine::Log::Info("render: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void Renderer::Render(int width, int height, GLuint framebuffer) {
  stats_ = {};
  if (!impl_->shaders) return;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  framebuffer_ = framebuffer;
  impl_->stats = &stats_;
  impl_->screenCameras = 0;
  ++impl_->frameNumber;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Cameras into textures first, so the screen's cameras could show what they drew.
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  std::stable_partition(cameras.begin(), cameras.end(),
                        [](engine::Camera* c) { return c->targetTexture() != nullptr; });
  for (engine::Camera* cam : cameras) {
    impl_->DrawCamera(*cam, width_, height_, framebuffer);
    ++stats_.cameras;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glBindVertexArray(0);
  impl_->sweepClock += engine::Time::unscaledDeltaTime();
  if (impl_->sweepClock > 5.0f) {
    impl_->sweepClock = 0.0f;
    impl_->cache.Sweep();
  }
}

engine::Image Renderer::ReadPixels(int x, int y, int w, int h) const {
  engine::Image out;
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // The screen has no meaningful alpha: pictures of it are opaque.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

bool Renderer::ReadScreenIntoTexture(engine::Texture& texture, engine::ScreenRect rect) const {
  engine::Image image = ReadPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                                   static_cast<int>(rect.height));
  if (image.empty()) return false;
  return texture.SetPixels(image.width, image.height, std::move(image.rgba));
}

} // namespace render
