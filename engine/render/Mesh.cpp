/*
 * Stores triangle data and keeps its arrays consistent as they are replaced. Positions lead:
 * setting them resizes the attributes present, removes triangles that no longer fit and refreshes
 * the bounds, while the other setters check their input against the current vertex count and
 * refuse a mismatch. New data is therefore given positions first, then attributes and indices.
 * Combining goes through one routine that sizes the outputs, then fills them part by part. Each
 * change to the data ends in Touch(), which raises the version and drops the detail levels.
 */
#include "engine/render/Mesh.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

uint64_t NextMeshId() {
  static uint64_t next = 0;
  return ++next;
}

Bounds BoundsOf(const std::vector<glm::vec3>& positions) {
  if (positions.empty()) return {};
  glm::vec3 mn = positions[0];
  glm::vec3 mx = positions[0];
  for (const glm::vec3& p : positions) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Bounds::FromMinMax(mn, mx);
}

// Output vectors of a combine; either the mesh's own (reusing their capacity) or scratch ones.
struct CombineTarget {
  std::vector<glm::vec3>& positions;
  std::vector<glm::vec3>& normals;
  std::vector<glm::vec2>& uvs;
  std::vector<glm::vec4>& colors;
  std::vector<uint32_t>& indices;
};

// Works in two passes: the first adds up sizes and finds which attributes occur, the second
// writes. The outputs are cleared before any part is read, so they must not belong to one of the
// parts; CombineMeshes sees to that.
Bounds CombineInto(const std::vector<CombineInstance>& parts, CombineTarget out) {
  size_t vertexTotal = 0;
  size_t indexTotal = 0;
  bool anyNormals = false;
  bool anyUVs = false;
  bool anyColors = false;
  for (const CombineInstance& part : parts) {
    if (!part.mesh) continue;
    vertexTotal += part.mesh->vertexCount();
    // Counts whole triangles only, by the same rule as the copy loop below, so the pointer writes
    // end exactly at the end of the array.
    indexTotal += part.mesh->indices().size() - part.mesh->indices().size() % 3;
    anyNormals = anyNormals || part.mesh->hasNormals();
    anyUVs = anyUVs || part.mesh->hasUVs();
    anyColors = anyColors || part.mesh->hasColors();
  }
  // Clearing keeps the capacity for reuse, and leaves an attribute that no part has empty, as
  // hasNormals() and its siblings expect.
  out.positions.clear();
  out.normals.clear();
  out.uvs.clear();
  out.colors.clear();
  out.indices.clear();

  // Sized once and written through pointers: this runs for every zone redraw (hundreds of rocks, every few frames).
  out.positions.resize(vertexTotal);
  out.indices.resize(indexTotal);
  if (anyNormals) out.normals.resize(vertexTotal);
  if (anyUVs) out.uvs.resize(vertexTotal);
  if (anyColors) out.colors.resize(vertexTotal);
  glm::vec3* pos = out.positions.data();
  glm::vec3* nrm = out.normals.data();
  glm::vec2* uv = out.uvs.data();
  glm::vec4* col = out.colors.data();
  uint32_t* idxOut = out.indices.data();

  // The limits start reversed, so the first vertex replaces both.
  glm::vec3 mn(std::numeric_limits<float>::max());
  glm::vec3 mx(std::numeric_limits<float>::lowest());
  uint32_t base = 0;
  for (const CombineInstance& part : parts) {
    if (!part.mesh) continue;
    const Mesh& m = *part.mesh;
    const size_t n = m.vertexCount();
    const glm::mat3 linear(part.transform);
    const glm::vec3 translation(part.transform[3]);
    const float det = glm::determinant(linear);
    // A singular matrix (a part squashed flat) has no inverse; its normals are meaningless anyway.
    const glm::mat3 normalMatrix = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;

    const glm::vec3* src = m.positions().data();
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3 w = linear * src[i] + translation;
      mn = glm::min(mn, w);
      mx = glm::max(mx, w);
      pos[base + i] = w;
    }
    if (anyNormals) {
      if (m.hasNormals()) {
        const glm::vec3* ns = m.normals().data();
        for (size_t i = 0; i < n; ++i) {
          // With a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still
          // perpendicular to the stretched surface, and is then brought to unit length. A zero
          // normal stays zero, which avoids dividing by zero.
          const glm::vec3 t = normalMatrix * ns[i];
          const float len2 = glm::dot(t, t);
          nrm[base + i] = len2 > 0.0f ? t * (1.0f / std::sqrt(len2)) : t;
        }
      } else {
        std::fill_n(nrm + base, n, glm::vec3(0.0f));
      }
    }
    if (anyUVs) {
      if (m.hasUVs())
        std::copy_n(m.uvs().data(), n, uv + base);
      else
        std::fill_n(uv + base, n, glm::vec2(0.0f));
    }
    if (anyColors) {
      if (m.hasColors())
        std::copy_n(m.colors().data(), n, col + base);
      else
        std::fill_n(col + base, n, glm::vec4(1.0f));
    }
    // A mirroring matrix turns clockwise triangles anticlockwise; swapping two corners keeps them facing out.
    const bool flip = det < 0.0f;
    const std::vector<uint32_t>& idx = m.indices();
    const size_t ni = idx.size() - idx.size() % 3;
    for (size_t i = 0; i < ni; i += 3) {
      // With base 4, triangle (0, 1, 2) is written as 4, 5, 6, or as 4, 6, 5 when flipped.
      idxOut[0] = base + idx[i];
      idxOut[1] = base + (flip ? idx[i + 2] : idx[i + 1]);
      idxOut[2] = base + (flip ? idx[i + 1] : idx[i + 2]);
      idxOut += 3;
    }
    // Advances only after the part's triangles are written, as they are offset by its first
    // vertex. Skipped parts add nothing here, just as in the totals.
    base += static_cast<uint32_t>(n);
  }
  // Without vertices the limits are still reversed, so they must not be made into a box.
  return out.positions.empty() ? Bounds{} : Bounds::FromMinMax(mn, mx);
}

} // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

// The fresh id matters because GPU buffers are keyed on it: the copy can change without touching
// the source's buffers.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_), id_(NextMeshId()), positions_(other.positions_), normals_(other.normals_), uvs_(other.uvs_),
      colors_(other.colors_), indices_(other.indices_), bounds_(other.bounds_) {}

void Mesh::Clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  bounds_ = {};
  Touch();
}

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
  positions_ = std::move(positions);
  const size_t n = positions_.size();
  // Only attributes in use are resized; an empty one stays empty and so stays absent.
  if (!normals_.empty()) normals_.resize(n, glm::vec3(0.0f));
  if (!uvs_.empty()) uvs_.resize(n, glm::vec2(0.0f));
  if (!colors_.empty()) colors_.resize(n, glm::vec4(1.0f));
  size_t dropped = 0;
  size_t kept = 0;
  // Compacts in place: kept never passes i, so no index is overwritten before it is read. With 4
  // vertices, indices 0, 1, 2, 2, 3, 5 keep the first triangle and lose the second, as 5 is not
  // below 4.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    if (indices_[i] >= n || indices_[i + 1] >= n || indices_[i + 2] >= n) {
      ++dropped;
      continue;
    }
    indices_[kept++] = indices_[i];
    indices_[kept++] = indices_[i + 1];
    indices_[kept++] = indices_[i + 2];
  }
  indices_.resize(kept);
  if (dropped > 0)
    Log::Error("mesh '{}': {} triangles referred past the new {} vertices and were dropped", name_, dropped, n);
  bounds_ = BoundsOf(positions_);
  Touch();
}

// The length is checked before anything is stored, so a refused list leaves the old normals and
// the version as they were.
bool Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (!normals.empty() && normals.size() != positions_.size()) {
    Log::Error("mesh '{}': {} normals for {} vertices refused", name_, normals.size(), positions_.size());
    return false;
  }
  normals_ = std::move(normals);
  Touch();
  return true;
}

bool Mesh::SetUVs(std::vector<glm::vec2> uvs) {
  if (!uvs.empty() && uvs.size() != positions_.size()) {
    Log::Error("mesh '{}': {} uvs for {} vertices refused", name_, uvs.size(), positions_.size());
    return false;
  }
  uvs_ = std::move(uvs);
  Touch();
  return true;
}

bool Mesh::SetColors(std::vector<glm::vec4> colors) {
  if (!colors.empty() && colors.size() != positions_.size()) {
    Log::Error("mesh '{}': {} colours for {} vertices refused", name_, colors.size(), positions_.size());
    return false;
  }
  colors_ = std::move(colors);
  Touch();
  return true;
}

bool Mesh::SetIndices(std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    Log::Error("mesh '{}': {} indices are not whole triangles; refused", name_, indices.size());
    return false;
  }
  // The whole list is checked before it replaces the old one, so a bad index cannot leave it half
  // changed. Indices given before any positions are refused, as the vertex count is still 0.
  const size_t n = positions_.size();
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= n) {
      Log::Error("mesh '{}': index {} at {} is not below the vertex count {}; refused", name_, indices[i], i, n);
      return false;
    }
  }
  indices_ = std::move(indices);
  Touch();
  return true;
}

// Sums the face normals at each shared vertex, then normalises the sums. Indexing positions
// without a check relies on the setters having kept the indices in range.
void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(positions_.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const uint32_t a = indices_[i];
    const uint32_t b = indices_[i + 1];
    const uint32_t c = indices_[i + 2];
    // The cross product's length is twice the triangle's area: larger faces weigh more.
    const glm::vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (glm::vec3& n : normals) {
    const float len2 = glm::dot(n, n);
    // The fallback also covers vertices whose faces cancel out or have next to no area, where
    // dividing would give huge or undefined values.
    n = len2 > 1e-30f ? n / std::sqrt(len2) : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  normals_ = std::move(normals);
  Touch();
}

// Counts as a change even if the box comes out the same, so the detail levels are dropped and must
// be set again.
void Mesh::RecalculateBounds() {
  bounds_ = BoundsOf(positions_);
  Touch();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts) {
  size_t missing = 0;
  bool aliased = false;
  for (const CombineInstance& part : parts) {
    if (!part.mesh) ++missing;
    // A null part cannot match here, since this is never null.
    if (part.mesh.get() == this) aliased = true;
  }
  if (missing > 0) Log::Warning("mesh '{}': combine skipped {} missing part meshes", name_, missing);
  if (aliased) {
    // This mesh is one of the parts: build aside, then swap. The scratch keeps the old buffers' capacity for the
    // next growth of a layer, so steady regrowth allocates nothing.
    thread_local std::vector<glm::vec3> p, n;
    thread_local std::vector<glm::vec2> uv;
    thread_local std::vector<glm::vec4> c;
    thread_local std::vector<uint32_t> idx;
    // The old data must stay in place until the combine has read it, so the swaps come after.
    bounds_ = CombineInto(parts, {p, n, uv, c, idx});
    positions_.swap(p);
    normals_.swap(n);
    uvs_.swap(uv);
    colors_.swap(c);
    indices_.swap(idx);
  } else {
    bounds_ = CombineInto(parts, {positions_, normals_, uvs_, colors_, indices_});
  }
  Touch();
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts, std::string name) {
  // The mesh is new and cannot be one of the parts, so the combine writes straight into its own
  // vectors.
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->CombineMeshes(parts);
  return mesh;
}

} // namespace engine
