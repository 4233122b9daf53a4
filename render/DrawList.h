#pragma once
// One camera's frame as a list of draws, worked out before anything is drawn: what the camera sees (its layers, its
// view's frustum), the point lights that reach each object, the order (opaque meshes by shader and shared call, then
// front to back; the blended things back to front, added glows regrouped where their order cannot show), which
// copies of one mesh share an instanced call, and the quads and strips of sprites, particles, lines, glows and the
// UI kit's widgets gathered into batches. It calls no OpenGL: programs, GPU copies of meshes and texture names come
// from a DrawResources (the renderer's shader library and GPU cache, or a test's own), and the GL backend in
// Renderer.cpp only binds and submits the commands. Its storage is kept from one camera and frame to the next.
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Camera;
class LineRenderer;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class Texture;
} // namespace engine

namespace render {

struct GpuMesh;
struct MaterialUniform;
struct ShaderProgram;

// What a plan asks of whoever submits it. Handles are the backend's own (GL names on the GPU); the plan only
// compares them.
class DrawResources {
public:
  virtual ~DrawResources() = default;
  // The program of a shader name (see ShaderLibrary::Get); nullptr when nothing builds.
  virtual const ShaderProgram* Program(const std::string& name) = 0;
  // The up-to-date GPU copy of a mesh; nullptr for one without triangles.
  virtual const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh) = 0;
  // The texture's handle, or the plain white one for none or one without pixels yet.
  virtual uint32_t Texture(const std::shared_ptr<engine::Texture>& texture) = 0;
  // The handle of a UI texture by its name in the texture library ("ui/font": the font's atlas; empty: white).
  virtual uint32_t UITexture(const std::string& name) = 0;
};

// Whether a material sets a parameter, in any of its tables.
bool MaterialSets(const engine::Material* m, int property);
// The value a material gives a program's parameter: its own, else the shader's default.
glm::vec4 ParameterValue(const MaterialUniform& u, const engine::Material* m);

struct BatchVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct PointLight {
  glm::vec3 position;
  glm::vec4 colorRange; // rgb * intensity, range
};

// A set of point lights (indices into the plan's lights) bound for one call: the four nearest for an object drawn
// alone, the union of its objects' for an instanced call, while it holds at most what the program takes (at most
// kMost; the lit shaders' arrays hold eight).
struct LightSet {
  static constexpr int kMost = 8;
  std::array<int, kMost> index{};
  int count = 0;
  int most = 4;
};

// A mesh renderer as drawn by this camera.
struct MeshDraw {
  engine::MeshRenderer* renderer = nullptr;
  const ShaderProgram* program = nullptr;
  const GpuMesh* mesh = nullptr; // the GPU copy drawn (a coarser stand-in for a far body)
  int queue = 0;
  float depth = 0.0f;
  // Objects of one instanced program whose key agrees may share a call; the key (words [keyFirst, keyFirst +
  // keyCount) of the plan's key store) holds the mesh, the blend state, the material's shared parameters and its
  // textures.
  uint64_t keyHash = 0;
  uint32_t keyFirst = 0, keyCount = 0;
  // The point lights that reach it (ascending). They are not part of the key: a call binds the union of its
  // objects' lights, and a light beyond an object's reach adds nothing to it.
  std::array<int, 4> lights{};
  int lightCount = 0;
  uint64_t lightHash = 0;
};

struct DrawCommand {
  enum class Kind {
    Mesh,      // meshes[first] alone, with `lights`
    Instanced, // meshes [first, first + count) in one call, with `lights`, their per-copy floats at instanceFirst
    Batch      // vertices [first, first + count) and indices [indexFirst, indexFirst + indexCount), in one call
  };
  Kind kind = Kind::Mesh;
  uint32_t first = 0, count = 0;
  LightSet lights;
  // Instanced: where its copies' floats start in instanceData (each copy: the model matrix, then the per-copy
  // parameters' vectors).
  uint32_t instanceFirst = 0;
  // Batch: indices are relative to the batch's first vertex.
  uint32_t indexFirst = 0, indexCount = 0;
  const ShaderProgram* program = nullptr;
  uint32_t texture = 0;
  engine::BlendMode blend = engine::BlendMode::Transparent;
  const engine::Material* material = nullptr;
  bool depthTest = true;
};

class DrawList {
public:
  struct Options {
    // Where the camera draws: the viewport's height in pixels (for the coarser stand-ins of far meshes).
    int viewportHeight = 1;
    // Whether the camera draws the UI kit's widgets on top (a UI camera).
    bool ui = false;
  };

  // Plans the camera's frame from the engine's renderers, lights and (for a UI camera) widgets. Replaces what the
  // list held.
  void Build(const engine::Camera& cam, const Options& options, DrawResources& resources);

  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<MeshDraw>& meshes() const { return meshes_; }
  const std::vector<BatchVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<float>& instanceData() const { return instanceData_; }
  const std::vector<PointLight>& lights() const { return lights_; }
  std::span<const uint32_t> Key(const MeshDraw& d) const { return {keys_.data() + d.keyFirst, d.keyCount}; }
  // Renderers left out because they lay outside the view.
  int culled() const { return culled_; }

  // The camera's matrices and axes, as the shaders take them.
  const glm::mat4& view() const { return view_; }
  const glm::mat4& viewProj() const { return viewProj_; }
  const glm::vec3& cameraPosition() const { return cameraPosition_; }
  const glm::vec3& cameraForward() const { return cameraForward_; }

  // The point lights of the plan that reach `at` (the four nearest, in no order), as indices into lights().
  int PickLights(const glm::vec3& at, std::array<int, 4>& pick) const;

private:
  // One thing of the blended pass, sorted back to front.
  struct BlendItem {
    enum class Kind { Mesh, Sprite, Particles, Line, Glow };
    Kind kind = Kind::Mesh;
    int queue = 0;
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

  struct Frustum;
  // The mesh renderers the camera sees, with the halos their shaders ask for.
  void CollectMeshes(const engine::Camera& cam, const Frustum& frustum);
  // Its sprites, particles, lines and the glows of its point lights.
  void CollectBlended(const engine::Camera& cam, const Frustum& frustum);
  float DepthOf(const glm::vec3& p) const;
  void CollectLights(const engine::Camera& cam);
  MeshDraw Describe(engine::MeshRenderer& r, const engine::Bounds& worldBounds, const ShaderProgram* program);
  const GpuMesh* MeshFor(engine::MeshRenderer& r, const engine::Bounds& worldBounds);
  void MakeKey(MeshDraw& d);
  uint64_t ParameterHash(const ShaderProgram& p, const engine::Material* m);
  uint32_t TextureOf(const MaterialUniform& u, const engine::Material* m);
  uint32_t FlatTexture(const ShaderProgram* p);
  bool SameParameters(const ShaderProgram& p, const engine::Material* a, const engine::Material* b);
  // Added light does not depend on its order: within each stretch of the back-to-front list that holds only added
  // glows, particles and sprites, those that can share a batch are brought together.
  void GroupAdditive();
  // Commands for meshes [first, last): runs of one instanced program whose keys agree and whose lights fit one call
  // become an instanced call, the others are drawn alone. Opaque calls keep within their render queue; the blended
  // meshes come in drawing order already, which a call's copies keep whatever their queues.
  void GroupMeshes(size_t first, size_t last, bool withinQueue);
  bool SameKey(const MeshDraw& d, std::span<const uint32_t> key) const;
  void AddInstanceData(const MeshDraw* first, const MeshDraw* last);
  void PlanBlended();
  void PlanUI(const engine::Camera& cam);
  // Batches: a new one unless the open one draws with the same state.
  void BeginBatch(const ShaderProgram* program, uint32_t texture, engine::BlendMode blend,
                  const engine::Material* material, bool depthTest = true);
  void CloseBatch();
  void AddQuad(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up, const glm::vec4& uvRect,
               const glm::vec4& color);
  void AddSprite(const engine::SpriteRenderer& s);
  void AddParticles(const engine::ParticleSystem& ps);
  void AddLine(const engine::LineRenderer& l);

  DrawResources* resources_ = nullptr;
  std::vector<DrawCommand> commands_;
  std::vector<MeshDraw> meshes_;
  std::vector<BlendItem> blended_;
  std::vector<std::pair<uint64_t, BlendItem>> stretch_;
  std::vector<uint32_t> keys_;
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<float> instanceData_;
  std::vector<PointLight> lights_;
  std::vector<glm::vec3> linePoints_;
  int culled_ = 0;
  bool batchOpen_ = false;
  DrawCommand batch_;

  glm::mat4 view_{1.0f}, proj_{1.0f}, viewProj_{1.0f};
  glm::vec3 cameraPosition_{0.0f}, cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, cameraForward_{0, 0, 1};
  float pixelScale_ = 1.0f; // on-screen pixels per world unit at distance 1 (perspective) or anywhere (orthographic)
  bool orthographic_ = false;
};

} // namespace render
