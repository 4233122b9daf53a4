/*
 * Builds meshes from formulas: each public function fills arrays of positions, normals, uvs and
 * indices and passes them to Build, which moves them into a new Mesh. The corners a, b, c of a
 * triangle are ordered so that cross(b - a, c - a) points out of its visible side. Sphere, ring,
 * quad and cube get this from fixed index patterns, while the two rocks test each face against the
 * origin and swap two corners if needed. Nothing is kept between calls, and the rocks draw from a
 * local generator seeded by the caller.
 */
#include "engine/render/MeshGen.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace engine::MeshGen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::shared_ptr<Mesh> Build(std::string name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
                            std::vector<glm::vec2> uvs, std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUVs(std::move(uvs));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

} // namespace

std::shared_ptr<Mesh> Sphere(float radius, int longitudeSegments, int latitudeSegments) {
  // Fewer than 3 columns or 2 rows would enclose no volume. The smallest sphere has 3 x 4 = 12
  // vertices and 6 triangles.
  const int lon = std::max(3, longitudeSegments);
  const int lat = std::max(2, latitudeSegments);
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  // One row and one column more than there are segments, because both poles and the repeated seam
  // column need their own vertices: the default 32 x 16 gives 17 * 33 = 561.
  const size_t vertexCount = static_cast<size_t>(lat + 1) * static_cast<size_t>(lon + 1);
  positions.reserve(vertexCount);
  normals.reserve(vertexCount);
  uvs.reserve(vertexCount);
  for (int i = 0; i <= lat; ++i) {
    const float v = static_cast<float>(i) / static_cast<float>(lat);
    // Latitude runs from -pi/2 at the bottom pole to +pi/2 at the top, so y rises with v and the
    // ring radius shrinks to about zero at both ends.
    const float theta = -0.5f * kPi + kPi * v;
    const float y = std::sin(theta);
    const float ring = std::cos(theta);
    for (int j = 0; j <= lon; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(lon);
      const float a = 2.0f * kPi * u;
      // The seam column (j == lon) repeats column 0 exactly so the uv wrap has no crack.
      const float ca = j == lon ? 1.0f : std::cos(a);
      const float sa = j == lon ? 0.0f : std::sin(a);
      // Already unit length, since ca² + sa² and ring² + y² are both 1, so it serves as the normal
      // and, scaled by the radius, as the position.
      const glm::vec3 n(ca * ring, y, sa * ring);
      normals.push_back(n);
      positions.push_back(n * radius);
      uvs.emplace_back(u, v);
    }
  }
  std::vector<uint32_t> indices;
  // An upper bound: the two pole rows each leave out lon triangles, so 32 x 16 reserves 3072
  // indices and uses 2880.
  indices.reserve(static_cast<size_t>(lat) * static_cast<size_t>(lon) * 6);
  // Vertices were pushed row by row, lon + 1 to a row. Column j + 1 therefore exists for the last
  // j too and is the seam column, so no index has to wrap.
  const auto at = [lon](int i, int j) { return static_cast<uint32_t>(i * (lon + 1) + j); };
  for (int i = 0; i < lat; ++i) {
    for (int j = 0; j < lon; ++j) {
      // The row at a pole collapses to one point: leave out the triangle that would have no area.
      if (i > 0) indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
      // The upper triangle of the cell. In the top row its last two corners are both the pole,
      // just as the first and third corners of the lower triangle are in the bottom row.
      if (i + 1 < lat) indices.insert(indices.end(), {at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
    }
  }
  return Build("Sphere", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments, bool twoSided) {
  const int n = std::max(3, segments);
  const int sides = twoSided ? 2 : 1;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  for (int side = 0; side < sides; ++side) {
    // The second side starts after the first one's 2 * (n + 1) vertices, 130 for 64 segments. It
    // cannot reuse them because its normals point the other way.
    const auto base = static_cast<uint32_t>(positions.size());
    const glm::vec3 normal(0.0f, side == 0 ? 1.0f : -1.0f, 0.0f);
    for (int j = 0; j <= n; ++j) {
      const float v = static_cast<float>(j) / static_cast<float>(n);
      const float a = 2.0f * kPi * v;
      // The last column takes the exact direction of column 0, so rounding in cos and sin leaves
      // no gap, while its v is 1 instead of 0.
      const glm::vec3 dir = j == n ? glm::vec3(1, 0, 0) : glm::vec3(std::cos(a), 0.0f, std::sin(a));
      positions.push_back(dir * innerRadius);
      positions.push_back(dir * outerRadius);
      normals.push_back(normal);
      normals.push_back(normal);
      uvs.emplace_back(0.0f, v);
      uvs.emplace_back(1.0f, v);
    }
    for (int j = 0; j < n; ++j) {
      // Each step pushed an inner and then an outer vertex, so inner ones sit at even offsets from
      // base and the next step is 2 further on.
      const uint32_t in0 = base + static_cast<uint32_t>(2 * j);
      const uint32_t out0 = in0 + 1;
      const uint32_t in1 = in0 + 2;
      const uint32_t out1 = in0 + 3;
      if (side == 0)
        indices.insert(indices.end(), {in0, in1, out0, in1, out1, out0});
      else
        indices.insert(indices.end(), {in0, out0, in1, in1, out0, out1});
    }
  }
  return Build("Ring", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> Quad(float width, float height) {
  const float hw = width * 0.5f;
  const float hh = height * 0.5f;
  std::vector<glm::vec3> positions{{-hw, -hh, 0}, {hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}};
  std::vector<glm::vec3> normals(4, glm::vec3(0, 0, -1));
  std::vector<glm::vec2> uvs{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // With corners 0 bottom left, 1 bottom right, 2 top left and 3 top right, the edges 0-2 (+y) and
  // 0-1 (+x) have the cross product -z, which matches the normals.
  return Build("Quad", std::move(positions), std::move(normals), std::move(uvs), {0, 2, 1, 2, 3, 1});
}

std::shared_ptr<Mesh> Cube(float size) {
  const float h = size * 0.5f;
  // Each pair is the face normal and the direction in which the face's v coordinate grows. The two
  // must be perpendicular unit vectors, or the corners worked out below would not form a square.
  const std::array<std::pair<glm::vec3, glm::vec3>, 6> faces{{
      {{1, 0, 0}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}},
      {{0, -1, 0}, {0, 0, 1}},
      {{0, 0, 1}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}},
  }};
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  for (const auto& [n, v] : faces) {
    // With u = n x v the corners below wind so that the face looks along n (see Quad).
    const glm::vec3 u = glm::cross(n, v);
    const auto base = static_cast<uint32_t>(positions.size());
    const glm::vec3 c = n * h;
    // Same corner order as Quad. For size 2 the +x face has u = (0, 0, 1) and the corners (1, -1,
    // -1), (1, -1, 1), (1, 1, -1) and (1, 1, 1).
    positions.insert(positions.end(), {c - (u + v) * h, c + (u - v) * h, c + (v - u) * h, c + (u + v) * h});
    normals.insert(normals.end(), 4, n);
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    indices.insert(indices.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
  }
  return Build("Cube", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> RockPiece(float radius, uint32_t seed, float jitter, int subdivisions) {
  RandomGenerator rng(seed);
  // At the limit of 0.9 the smallest factor is 1 - 0.9 = 0.1, so a corner never reaches or crosses
  // the centre.
  jitter = std::clamp(jitter, 0.0f, 0.9f);
  // Each pass makes four faces out of one: 20, 80, then 320.
  subdivisions = std::clamp(subdivisions, 0, 2);

  const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<glm::vec3> corners{{-1, phi, 0},  {1, phi, 0},  {-1, -phi, 0}, {1, -phi, 0}, {0, -1, phi},  {0, 1, phi},
                                 {0, -1, -phi}, {0, 1, -phi}, {phi, 0, -1},  {phi, 0, 1},  {-phi, 0, -1}, {-phi, 0, 1}};
  for (glm::vec3& c : corners) c = glm::normalize(c);
  std::vector<glm::uvec3> faces{{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (int s = 0; s < subdivisions; ++s) {
    // Neighbouring faces share an edge and must get the same midpoint. With one each, the two
    // copies would be jittered differently and the surface would tear open.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    const auto mid = [&](uint32_t a, uint32_t b) {
      // Ordered, because the two faces on an edge usually name its ends in opposite order.
      const auto key = std::minmax(a, b);
      auto it = midpoints.find(key);
      if (it != midpoints.end()) return it->second;
      // The sum needs no halving, since normalize keeps only the direction and puts the new corner
      // on the unit sphere.
      corners.push_back(glm::normalize(corners[a] + corners[b]));
      const auto i = static_cast<uint32_t>(corners.size() - 1);
      midpoints.emplace(key, i);
      return i;
    };
    std::vector<glm::uvec3> finer;
    finer.reserve(faces.size() * 4);
    for (const glm::uvec3& f : faces) {
      const uint32_t ab = mid(f.x, f.y);
      const uint32_t bc = mid(f.y, f.z);
      const uint32_t ca = mid(f.z, f.x);
      // Three triangles at the corners and one in the middle, all turning the same way as the face
      // they replace.
      finer.insert(finer.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
    }
    faces = std::move(finer);
  }

  // Moving corners along their own direction and stretching by positive factors keeps every face on the side of
  // the origin it started on, so the outward winding chosen below stays outward.
  const glm::vec3 stretch(rng.Range(0.8f, 1.2f), rng.Range(0.75f, 1.1f), rng.Range(0.8f, 1.2f));
  // The unit directions in corners stay unchanged, as the winding test and the uvs below use them.
  // Jitter is drawn once per corner, not per face, so faces that meet there stay joined; a jitter
  // of 0.3 gives factors from 0.7 to 1.3.
  std::vector<glm::vec3> shaped(corners.size());
  for (size_t i = 0; i < corners.size(); ++i)
    shaped[i] = corners[i] * (radius * (1.0f + jitter * (rng.value() * 2.0f - 1.0f))) * stretch;

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  positions.reserve(faces.size() * 3);
  normals.reserve(faces.size() * 3);
  uvs.reserve(faces.size() * 3);
  indices.reserve(faces.size() * 3);
  for (glm::uvec3 f : faces) {
    // For a solid around the origin, a face looks outward when its normal agrees with the sum of
    // its corners.
    glm::vec3 n = glm::cross(corners[f.y] - corners[f.x], corners[f.z] - corners[f.x]);
    if (glm::dot(n, corners[f.x] + corners[f.y] + corners[f.z]) < 0.0f) std::swap(f.y, f.z);
    const glm::vec3 a = shaped[f.x];
    const glm::vec3 b = shaped[f.y];
    const glm::vec3 c = shaped[f.z];
    n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A face without area, as with radius 0, has no normal of its own; a corner direction takes
    // its place and avoids dividing by zero.
    n = len > 0.0f ? n / len : glm::normalize(corners[f.x]);
    // Vertices are not shared between faces, so each keeps its flat normal: 20 faces give 60
    // vertices, with indices that simply count up.
    for (uint32_t k : {f.x, f.y, f.z}) {
      const glm::vec3& d = corners[k];
      indices.push_back(static_cast<uint32_t>(positions.size()));
      positions.push_back(shaped[k]);
      normals.push_back(n);
      // Taken from the unit direction, so jitter does not shift the texture: +x lands at u 0.5, +z
      // at 0.75. The clamp keeps a y rounded just past 1 from turning asin into NaN.
      uvs.emplace_back(std::atan2(d.z, d.x) / (2.0f * kPi) + 0.5f,
                       std::asin(std::clamp(d.y, -1.0f, 1.0f)) / kPi + 0.5f);
    }
  }
  return Build("Rock", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

std::shared_ptr<Mesh> Pebble(float radius, uint32_t seed, float jitter) {
  RandomGenerator rng(seed);
  jitter = std::clamp(jitter, 0.0f, 0.9f);
  // The order matters: indices 0 and 1 lie on the x axis, 2 and 3 on y, 4 and 5 on z, and the
  // octant loops below pick one from each pair.
  const std::vector<glm::vec3> corners{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const glm::vec3 stretch(rng.Range(0.8f, 1.2f), rng.Range(0.75f, 1.1f), rng.Range(0.8f, 1.2f));
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  for (const glm::vec3& c : corners) {
    positions.push_back(c * (radius * (1.0f + jitter * (rng.value() * 2.0f - 1.0f))) * stretch);
    // Each corner has a single non-zero component, so dividing by the stretch changes only its
    // length and the normal stays on the axis.
    normals.push_back(glm::normalize(c / stretch));
    uvs.emplace_back(std::atan2(c.z, c.x) / (2.0f * kPi) + 0.5f, c.y * 0.5f + 0.5f);
  }
  std::vector<uint32_t> indices;
  // One face per octant, wound so that it faces outward.
  for (uint32_t x : {0u, 1u})
    for (uint32_t y : {2u, 3u})
      for (uint32_t z : {4u, 5u}) {
        uint32_t a = x, b = y, c = z;
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Mirroring an octant reverses its winding. Corners 0, 2, 4 already face outward, while 1,
        // 2, 4 do not and become 1, 4, 2.
        if (glm::dot(n, positions[a] + positions[b] + positions[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
      }
  return Build("Pebble", std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

} // namespace engine::MeshGen
