/*
 * Copies engine meshes and textures into GL objects and finds them again by engine id. A lookup
 * uploads only when the stored version differs from the engine object's, so an unchanged mesh or
 * texture costs one map search. Entries hold their engine objects weakly: the cache keeps none of
 * them alive, and Sweep frees the GL side once the owner has gone. Everything that uploads or
 * frees, the destructor included, needs the owning GL context current.
 */
#include "render/GpuCache.h"

#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace render {
namespace {

// Whether the current context filters textures anisotropically (an extension on both targets). WebGL takes an
// extension's enums only once it is switched on, which this does there.
bool HasAnisotropicFiltering() {
#ifdef __EMSCRIPTEN__
  return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "EXT_texture_filter_anisotropic");
#else
  return epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
#endif
}

// Interleaved layout of the vertex buffer: 12 floats, so a stride of 48 bytes with the fields at
// offsets 0, 12, 24 and 32. Upload binds them to attribute locations 0 to 3 in this order, and the
// shaders' inputs must agree.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

void Release(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  m.vao = m.vbo = m.ebo = 0;
}

// Fills the buffers from the mesh, creating them on first use. Later uploads keep the same GL
// names and replace only the storage, so the attribute setup is done once.
void Upload(GpuMesh& g, const engine::Mesh& mesh) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    // The vertex array has to be bound first: it records the element buffer binding and, with each
    // attribute pointer, the array buffer bound at that moment.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  } else {
    glBindVertexArray(g.vao);
    // The array buffer binding is not part of the vertex array's state, so glBufferData below
    // would write to another buffer without this line.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  }
  const size_t n = mesh.vertexCount();
  std::vector<Vertex> v(n);
  const auto& p = mesh.positions();
  const auto& nn = mesh.normals();
  const auto& uv = mesh.uvs();
  const auto& c = mesh.colors();
  for (size_t i = 0; i < n; ++i) {
    Vertex& o = v[i];
    o.position[0] = p[i].x, o.position[1] = p[i].y, o.position[2] = p[i].z;
    // A mesh without normals is lit as if it pointed away from its centre.
    const glm::vec3 normal = nn.empty() ? (glm::length(p[i]) > 0 ? glm::normalize(p[i]) : glm::vec3(0, 1, 0)) : nn[i];
    o.normal[0] = normal.x, o.normal[1] = normal.y, o.normal[2] = normal.z;
    // A missing uv or colour array falls back to (0, 0) or opaque white. One that is present is
    // read at every vertex index, so it must be as long as the positions.
    const glm::vec2 t = uv.empty() ? glm::vec2(0.0f) : uv[i];
    o.uv[0] = t.x, o.uv[1] = t.y;
    const glm::vec4 col = c.empty() ? glm::vec4(1.0f) : c[i];
    o.color[0] = col.r, o.color[1] = col.g, o.color[2] = col.b, o.color[3] = col.a;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  // Unbound so that a later element buffer binding cannot change this mesh's vertex array.
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.indices().size());
  g.version = mesh.version();
}

} // namespace

// Works on whatever is bound to GL_TEXTURE_2D. Pass hasMipmaps only when the levels exist: with a
// mipmap filter and only level 0 the texture is incomplete and does not sample its image.
void ApplySampling(const engine::Texture& t, bool hasMipmaps) {
  const bool point = t.filter() == engine::TextureFilter::Point;
  GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
  if (hasMipmaps) minFilter = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = t.wrap() == engine::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GpuCache::~GpuCache() {
  for (auto& [id, m] : meshes_) Release(m);
  for (auto& [id, t] : textures_)
    if (t.id) glDeleteTextures(1, &t.id);
}

// The pointer stays good while other meshes are added, since the map does not move its elements,
// but ends when Sweep erases the entry.
const GpuMesh* GpuCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh || mesh->indices().empty()) return nullptr;
  GpuMesh& g = meshes_[mesh->id()];
  // The vao test catches a new entry, whose version 0 would otherwise match a mesh that is itself
  // at version 0.
  if (g.version != mesh->version() || !g.vao) {
    Upload(g, *mesh);
    g.source = mesh;
  }
  return &g;
}

GLuint GpuCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return 0;
  auto it = textures_.find(texture->id());
  if (it != textures_.end() && it->second.version == texture->version()) return it->second.id;
  // This keeps a render target usable after its version moves: without pixels to upload, the
  // existing name is returned.
  if (!texture->hasPixels()) return it != textures_.end() ? it->second.id : 0; // pixels live on the GPU only
  GpuTexture& g = textures_[texture->id()];
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  // Point filtering rules out mipmaps even when the texture asks for them, and with them
  // anisotropy.
  const bool mips = texture->mipmaps() && texture->filter() != engine::TextureFilter::Point;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  ApplySampling(*texture, mips);
  static const bool aniso = HasAnisotropicFiltering();
  if (mips && aniso) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
  g.width = texture->width();
  g.height = texture->height();
  g.version = texture->version();
  g.source = texture;
  return g.id;
}

// Storage is made again only when the size changes. Going from 256x256 to 512x512 keeps the GL
// name but drops what was drawn.
GLuint GpuCache::RenderTarget(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->width() < 1 || texture->height() < 1) return 0;
  GpuTexture& g = textures_[texture->id()];
  if (g.id && g.width == texture->width() && g.height == texture->height()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists here, so the filter must not use mipmaps.
  ApplySampling(*texture, false);
  g.width = texture->width();
  g.height = texture->height();
  g.version = texture->version();
  g.source = texture;
  return g.id;
}

// Erasing returns the next entry, so the iterator advances by itself only when the entry is kept.
void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace render
