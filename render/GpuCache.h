#pragma once
// GPU copies of the engine's meshes and textures, keyed by their ids and refreshed whenever their version() moves
// (a forming body's layer re-combined, a texture generated or captured). Copies of meshes and textures that no
// longer exist are dropped by Sweep, which the renderer calls every few seconds.
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "render/GL.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace render {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  std::weak_ptr<const engine::Mesh> source;
};

struct GpuTexture {
  GLuint id = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  std::weak_ptr<const engine::Texture> source;
};

class GpuCache {
public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The up-to-date GPU copy of a mesh; nullptr for a mesh without triangles.
  const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh);
  // The GL texture of an engine texture, uploaded or refreshed as needed; 0 for a texture without pixels or size.
  GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
  // A texture with storage but no pixels, for a camera that draws into it; made or resized as needed.
  GLuint RenderTarget(const std::shared_ptr<engine::Texture>& texture);
  // Drops the copies of meshes and textures that were destroyed.
  void Sweep();
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

private:
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
};

// Sets filtering and wrapping of the bound 2D texture from the engine's settings.
void ApplySampling(const engine::Texture& t, bool hasMipmaps);

} // namespace render
