#pragma once
// Triangle meshes as plain CPU data: the spheres of bodies, the flat rings, and the merged rock layers of forming
// bodies and asteroid zones (hundreds of small rocks combined into one mesh so each layer is one drawn object).
// Meshes are shared through std::shared_ptr; a renderer keeps a GPU copy and refreshes it when version() changes.
//
// Conventions: positions in the mesh's local space (left-handed, y up); a triangle (a, b, c) faces the side that
// cross(b - a, c - a) points to (clockwise seen from the front). Optional attributes (normals, uvs, colours) are
// either empty or hold one entry per vertex; indices always refer to existing vertices.
#include "engine/render/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;

// One part of a combine: a mesh and the matrix that takes its vertices into the combined mesh's space.
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  glm::mat4 transform{1.0f};
};

// A coarser stand-in for a mesh, drawn in its place while the mesh covers fewer than `belowPixels` pixels across on
// screen (a far planet's sphere).
struct MeshDetailLevel {
  std::shared_ptr<const Mesh> mesh;
  float belowPixels = 0.0f;
};

class Mesh {
public:
  Mesh();
  explicit Mesh(std::string name);
  // A copy is a new mesh (new id) with the same data and no coarser stand-ins.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Unique for the life of the program; the renderer keys its GPU buffers on it.
  uint64_t id() const { return id_; }
  // Changes whenever any data of the mesh changes.
  uint64_t version() const { return version_; }

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uvs() const { return uvs_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t vertexCount() const { return positions_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }
  bool hasNormals() const { return !normals_.empty(); }
  bool hasUVs() const { return !uvs_.empty(); }
  bool hasColors() const { return !colors_.empty(); }
  // The local-space box around all vertices, kept up to date when positions change.
  const Bounds& bounds() const { return bounds_; }

  // Coarser stand-ins of the same shape (and the same kinds of attributes), finest first, each with the on-screen
  // size below which the renderer draws it instead. Any change to this mesh's own data drops them.
  void SetDetailLevels(std::vector<MeshDetailLevel> levels) { detailLevels_ = std::move(levels); }
  const std::vector<MeshDetailLevel>& detailLevels() const { return detailLevels_; }

  // Removes all vertices, attributes and triangles.
  void Clear();
  // Replaces the vertices and recalculates the bounds. Attributes of another length are resized (new entries
  // zero, colours white); triangles that would refer past the new vertex count are dropped with a log line.
  void SetPositions(std::vector<glm::vec3> positions);
  // Each of these takes one entry per vertex, or an empty list to remove the attribute; any other length is
  // refused with a log line naming the mesh, and false is returned.
  bool SetNormals(std::vector<glm::vec3> normals);
  bool SetUVs(std::vector<glm::vec2> uvs);
  bool SetColors(std::vector<glm::vec4> colors);
  // Triangles as index triples; refused (false, log line) when the count is not a multiple of 3 or an index is
  // not below vertexCount().
  bool SetIndices(std::vector<uint32_t> indices);

  // Smooth normals from the triangles (each face weighted by its area); vertices on no triangle get (0, 1, 0).
  void RecalculateNormals();
  void RecalculateBounds();

  // Replaces this mesh's data with all parts merged: vertices under each part's matrix, normals under its
  // inverse transpose (renormalised), triangles offset to the part's first vertex and flipped for mirroring
  // matrices. An attribute is kept when any part has it (parts without it fill zeros, or white for colours).
  // Missing meshes are skipped with a log line. A part may be this mesh itself.
  void CombineMeshes(const std::vector<CombineInstance>& parts);
  // The same into a new mesh.
  static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts, std::string name = "Combined");

private:
  void Touch() {
    ++version_;
    detailLevels_.clear();
  }

  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<glm::vec4> colors_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  std::vector<MeshDetailLevel> detailLevels_;
};

} // namespace engine
