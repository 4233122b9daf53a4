/*
 * Checks mesh combining, the refusal of data that doesn't fit, recalculated normals, culling
 * bounds and the shape generators. Most geometry checks rest on one rule: the order of a
 * triangle's corners gives its facing, and this must agree with the normals stored at those
 * corners. FaceNormal derives the facing from the corner order, and ExpectFacesAgreeWithNormals
 * compares it with the stored normals for combined and generated meshes alike. A mesh also has a
 * version that grows when its content changes and stays the same when data is refused.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>

namespace engine {
namespace {

// Matrices apply from right to left: a point is scaled first, then turned, then moved.
glm::mat4 Trs(const glm::vec3& t, const glm::vec3& eulerDegrees, const glm::vec3& s) {
  return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(EulerToQuat(eulerDegrees)) *
         glm::scale(glm::mat4(1.0f), s);
}

// Not normalised: its length is twice the triangle's area, so a collapsed triangle gives about
// zero. Swapping two corners turns the result round, which makes it a test of winding.
glm::vec3 FaceNormal(const Mesh& m, size_t triangle) {
  const auto& p = m.positions();
  const auto& i = m.indices();
  const glm::vec3 a = p[i[triangle * 3]];
  return glm::cross(p[i[triangle * 3 + 1]] - a, p[i[triangle * 3 + 2]] - a);
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Every triangle must face the way its corners' normals say (flat meshes: exactly; smooth ones: same side).
void ExpectFacesAgreeWithNormals(const Mesh& m, float minCos) {
  // An ASSERT in a helper leaves only the helper. The calling test goes on and is still marked as
  // failed.
  ASSERT_TRUE(m.hasNormals());
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    const glm::vec3 f = FaceNormal(m, t);
    // A triangle without area has no direction, and normalising it would divide by zero.
    if (glm::length(f) < 1e-9f) continue;
    const glm::vec3 fn = glm::normalize(f);
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 n = m.normals()[m.indices()[t * 3 + static_cast<size_t>(k)]];
      // minCos is the cosine of the largest angle allowed: 0.9999 is under one degree, 0.8 about
      // 37 degrees and 0.3 about 72.
      ASSERT_GT(glm::dot(fn, n), minCos) << m.name() << " triangle " << t;
    }
  }
}

// The matrix first moves the cube and second moves the quad, so each case also tests two different
// matrices in one combined mesh.
struct CombineCase {
  const char* name;
  glm::mat4 first;
  glm::mat4 second;
};

void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.name; }

class MeshCombine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(MeshCombine, KeepsEachPartUnderItsMatrix) {
  const CombineCase& c = GetParam();
  const auto cube = MeshGen::Cube(1.0f);
  const auto quad = MeshGen::Quad(2.0f, 1.0f);
  const auto combined = Mesh::Combine({{cube, c.first}, {quad, c.second}}, "CombinedMess");

  ASSERT_EQ(combined->vertexCount(), cube->vertexCount() + quad->vertexCount());
  ASSERT_EQ(combined->triangleCount(), cube->triangleCount() + quad->triangleCount());
  EXPECT_EQ(combined->name(), "CombinedMess");

  // Vertices: part k's vertex i lands at M_k * v_i, in part order.
  const size_t n0 = cube->vertexCount();
  for (size_t i = 0; i < n0; ++i)
    ExpectNear(combined->positions()[i], glm::vec3(c.first * glm::vec4(cube->positions()[i], 1)));
  for (size_t i = 0; i < quad->vertexCount(); ++i)
    ExpectNear(combined->positions()[n0 + i], glm::vec3(c.second * glm::vec4(quad->positions()[i], 1)));

  // Indices of the second part are offset by the first part's vertex count (as a set per triangle: a mirroring
  // matrix may swap two corners).
  const size_t i0 = cube->indices().size();
  // With a first part of, say, 24 vertices, the second part's index 2 must become 26. Without the
  // offset its triangles would pick corners of the cube.
  for (size_t t = 0; t < quad->triangleCount(); ++t) {
    std::array<uint32_t, 3> got{}, want{};
    for (size_t k = 0; k < 3; ++k) {
      got[k] = combined->indices()[i0 + t * 3 + k];
      want[k] = quad->indices()[t * 3 + k] + static_cast<uint32_t>(n0);
    }
    // Sorting discards the corner order on purpose. The winding is checked further down, through
    // the normals.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }

  // Normals stay unit length and perpendicular to the transformed faces, on their outer side: this fails if
  // normals were taken through the matrix itself under non-uniform scale, or winding kept under a mirror.
  for (const glm::vec3& n : combined->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  ExpectFacesAgreeWithNormals(*combined, 0.9999f);

  // Bounds are exactly the box around the moved vertices.
  glm::vec3 mn(1e9f), mx(-1e9f);
  // The box starts inside out, with its minimum above its maximum, so the first vertex sets both
  // ends.
  for (const glm::vec3& p : combined->positions()) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  ExpectNear(combined->bounds().min(), mn);
  ExpectNear(combined->bounds().max(), mx);
}

// The mirrored case has one negative scale in each matrix. That makes the determinant negative and
// turns every triangle inside out unless two of its corners are swapped.
INSTANTIATE_TEST_SUITE_P(
    Matrices, MeshCombine,
    ::testing::Values(
        CombineCase{"identity", glm::mat4(1.0f), glm::mat4(1.0f)},
        CombineCase{"moved_turned_scaled", Trs({3, -1, 2}, {30, 45, 60}, {1, 1, 1}),
                    Trs({-4, 2, 0.5f}, {0, 90, 10}, {2, 0.5f, 3})},
        CombineCase{"nonuniform", Trs({0, 0, 0}, {10, 20, 30}, {4, 1, 0.25f}),
                    Trs({1, 1, 1}, {80, 0, 0}, {0.3f, 5, 1})},
        // A rotated piece under a non-uniformly scaled parent: the matrix shears its faces, and
        // only the inverse transpose keeps the normals perpendicular to them.
        CombineCase{"sheared", Trs({0, 0, 0}, {0, 0, 0}, {4, 1, 0.25f}) * Trs({1, 2, 3}, {30, 45, 0}, {1, 1, 1}),
                    Trs({0, 0, 0}, {0, 0, 0}, {1, 3, 1}) * Trs({0, 0, 0}, {0, 0, 40}, {1, 1, 1})},
        CombineCase{"mirrored", Trs({2, 0, 0}, {0, 30, 0}, {-1, 1, 1}), Trs({0, 0, 0}, {45, 0, 0}, {1, -2, 1})}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Mesh, CombineIntoItselfKeepsTheOldPiecesFirst) {
  // A forming body's layer grows by combining its own mesh with new pieces.
  auto layer = std::make_shared<Mesh>("layer");
  const auto rock = MeshGen::RockPiece(0.1f, 7);
  // The layer is both a source and the target, so the result must be complete before the old data
  // is replaced. Here the layer is still empty and adds nothing, which leaves only the rock's
  // vertices.
  layer->CombineMeshes({{layer, glm::mat4(1.0f)}, {rock, Trs({1, 0, 0}, {0, 0, 0}, {1, 1, 1})}});
  ASSERT_EQ(layer->vertexCount(), rock->vertexCount());
  // A copy, not a reference: the next call rewrites the layer's own positions.
  const std::vector<glm::vec3> before = layer->positions();
  const uint64_t version = layer->version();

  layer->CombineMeshes({{layer, glm::mat4(1.0f)}, {rock, Trs({0, 0, 2}, {0, 0, 0}, {1, 1, 1})}});
  ASSERT_EQ(layer->vertexCount(), 2 * rock->vertexCount());
  for (size_t i = 0; i < before.size(); ++i) ExpectNear(layer->positions()[i], before[i]);
  // Index before.size() is the first vertex after the old ones, so the new piece begins there,
  // moved by 2 along z.
  ExpectNear(layer->positions()[before.size()], rock->positions()[0] + glm::vec3(0, 0, 2));
  EXPECT_GT(layer->version(), version);
}

TEST(Mesh, CombineMergesAttributesThatOnlySomePartsHave) {
  auto plain = std::make_shared<Mesh>("plain");
  plain->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  plain->SetIndices({0, 2, 1});
  auto coloured = std::make_shared<Mesh>("coloured");
  coloured->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  coloured->SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
  coloured->SetIndices({0, 2, 1});

  LogCapture log;
  // The missing part stands between the others, to show that it takes no place: the coloured
  // part's vertices still start at 3.
  const auto m = Mesh::Combine({{plain, glm::mat4(1.0f)}, {nullptr, glm::mat4(1.0f)}, {coloured, glm::mat4(1.0f)}});
  EXPECT_EQ(log.Count("missing"), 1) << "a missing part is skipped with one log line";
  ASSERT_EQ(m->vertexCount(), 6u);
  // No part has normals or texture coordinates, so none are made up. Colours appear because one
  // part has them.
  EXPECT_FALSE(m->hasNormals());
  EXPECT_FALSE(m->hasUVs());
  ASSERT_TRUE(m->hasColors());
  EXPECT_EQ(m->colors()[0], glm::vec4(1.0f)) << "a part without colours fills white";
  // Vertex 4 is 3 + 1, the second corner of the coloured part, which is green.
  EXPECT_EQ(m->colors()[4], glm::vec4(0, 1, 0, 1));
  // The second triangle is {0, 2, 1} with 3 added to each index.
  EXPECT_EQ(m->indices(), (std::vector<uint32_t>{0, 2, 1, 3, 5, 4}));
}

TEST(Mesh, RefusesDataThatDoesNotFitAndLogsIt) {
  Mesh m("bad");
  m.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  ASSERT_TRUE(m.SetIndices({0, 2, 1, 2, 3, 1}));
  LogCapture log;
  const uint64_t v = m.version();
  // With four vertices the highest index is 3, so 4 is one too many. The following calls give two
  // indices, which make no whole triangle, then one normal and two texture coordinates for four
  // vertices.
  EXPECT_FALSE(m.SetIndices({0, 1, 4}));
  EXPECT_FALSE(m.SetIndices({0, 1}));
  EXPECT_FALSE(m.SetNormals({{0, 0, -1}}));
  EXPECT_FALSE(m.SetUVs({{0, 0}, {1, 1}}));
  EXPECT_EQ(m.indices().size(), 6u) << "refused data leaves the mesh as it was";
  // A refused call must not look like a change to anyone who compares versions.
  EXPECT_EQ(m.version(), v);
  EXPECT_EQ(log.lines().size(), 4u);
  for (const auto& line : log.lines()) EXPECT_NE(line.find("'bad'"), std::string::npos) << line;

  // Fewer vertices: the triangle that used vertex 3 goes, the other stays.
  m.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Of {0, 2, 1} and {2, 3, 1} only the second used vertex 3. Keeping it would leave an index past
  // the end of the positions.
  EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 2, 1}));
  EXPECT_EQ(log.Count("dropped"), 1);
  EXPECT_EQ(m.bounds().max(), glm::vec3(1, 1, 0)) << "bounds follow new positions";
}

TEST(Mesh, RecalculateNormalsMatchesTheGeneratorsOwn) {
  const auto sphere = MeshGen::Sphere(2.0f, 24, 12);
  // Recalculating on a copy leaves the generator's normals in place for comparison.
  Mesh copy(*sphere);
  EXPECT_NE(copy.id(), sphere->id());
  copy.RecalculateNormals();
  // Away from the seam and poles (where the copy's vertices are not shared) both agree closely.
  size_t compared = 0;
  for (size_t i = 0; i < copy.vertexCount(); ++i) {
    const glm::vec3 p = sphere->positions()[i];
    // With radius 2, a height above 1.8 is close to a pole, and z near 0 is where the seam lies.
    // Vertices there are doubled, so each copy averages only the faces on its own side.
    if (std::abs(p.y) > 1.8f || std::abs(p.z) < 1e-3f) continue;
    // 0.98 allows roughly 11 degrees between the two normals.
    EXPECT_GT(glm::dot(copy.normals()[i], sphere->normals()[i]), 0.98f) << i;
    ++compared;
  }
  // Guards the loop itself: if the filter skipped nearly everything, the test would pass without
  // comparing anything.
  EXPECT_GT(compared, 100u);
}

TEST(Mesh, RendererBoundsHoldTheDrawnMesh) {
  // The renderer culls by these bounds: a box that misses a vertex makes part of a body vanish at the screen edge.
  Engine e;
  Object* parent = CreateObject("image");
  // An uneven scale above a turned child shears the mesh. Bounds built from position, rotation and
  // scale taken separately would miss some vertices.
  parent->transform().SetLocalScale(glm::vec3(2.0f, 0.5f, 1.0f));
  parent->transform().SetEulerAngles({20, 0, 35});
  Object* o = CreateObject("layer", &parent->transform());
  o->transform().SetLocalPosition({3, 0, -1});
  o->transform().SetLocalEulerAngles({0, 60, 10});
  const auto mesh = MeshGen::RockPiece(1.0f, 11);
  o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  const Bounds b = r->worldBounds();
  const glm::mat4& m = o->transform().localToWorldMatrix();
  // Slightly widened, so that rounding doesn't push out a vertex lying exactly on the box.
  const Bounds loose{b.center, b.extents + glm::vec3(1e-4f)};
  for (const glm::vec3& p : mesh->positions()) {
    const glm::vec3 w(m * glm::vec4(p, 1.0f));
    EXPECT_TRUE(loose.Contains(w)) << w.x << " " << w.y << " " << w.z;
  }
  EXPECT_NE(std::find(MeshRenderer::All().begin(), MeshRenderer::All().end(), r), MeshRenderer::All().end());
  Destroy(o);
  e.Frame(1.0f / 60);
  // After the destroy, r is only compared as an address and never followed.
  EXPECT_EQ(std::find(MeshRenderer::All().begin(), MeshRenderer::All().end(), r), MeshRenderer::All().end())
      << "a destroyed renderer leaves the renderer's list";
}

// make is a function rather than a finished mesh, because the table is evaluated when the tests
// are registered. This way each shape is built inside its own test.
struct GenCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  glm::vec3 boundsMax; // expected max corner (within tolerance)
  float tolerance;
  float minCos; // how closely vertex normals follow faces
};

void PrintTo(const GenCase& c, std::ostream* os) { *os << c.name; }

class MeshGenerators : public ::testing::TestWithParam<GenCase> {};

TEST_P(MeshGenerators, FaceOutwardsWithValidData) {
  const GenCase& c = GetParam();
  const auto m = c.make();
  ASSERT_GT(m->triangleCount(), 0u);
  EXPECT_EQ(m->normals().size(), m->vertexCount());
  EXPECT_EQ(m->uvs().size(), m->vertexCount());
  // Must stop the test on failure: the facing check below uses these indices to reach into the
  // positions and normals.
  for (uint32_t i : m->indices()) ASSERT_LT(i, m->vertexCount());
  for (const glm::vec3& n : m->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  ExpectFacesAgreeWithNormals(*m, c.minCos);
  const glm::vec3 mx = m->bounds().max();
  EXPECT_NEAR(mx.x, c.boundsMax.x, c.tolerance);
  EXPECT_NEAR(mx.y, c.boundsMax.y, c.tolerance);
  EXPECT_NEAR(mx.z, c.boundsMax.z, c.tolerance);
}

// The tolerance depends on the shape. Flat-sided ones need normals that match their faces, while
// the sphere and the pebble share corners between faces. The coarse two-sided ring and the random
// rocks get more room for their bounds than the exact quad and cube.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshGenerators,
    ::testing::Values(
        GenCase{"sphere", [] { return MeshGen::Sphere(1.5f, 16, 8); }, {1.5f, 1.5f, 1.5f}, 0.01f, 0.8f},
        GenCase{"ring", [] { return MeshGen::Ring(1.0f, 2.0f, 32); }, {2, 0, 2}, 0.01f, 0.9999f},
        GenCase{"ring_two_sided", [] { return MeshGen::Ring(1.0f, 2.0f, 8, true); }, {2, 0, 2}, 0.1f, 0.9999f},
        GenCase{"quad", [] { return MeshGen::Quad(2.0f, 4.0f); }, {1, 2, 0}, 1e-6f, 0.9999f},
        GenCase{"cube", [] { return MeshGen::Cube(3.0f); }, {1.5f, 1.5f, 1.5f}, 1e-6f, 0.9999f},
        // Corners move by up to 30 % and axes stretch by up to 20 %: within 1.56 of radius 1.
        GenCase{"rock", [] { return MeshGen::RockPiece(1.0f, 42); }, {1.0f, 1.0f, 1.0f}, 0.56f, 0.9999f},
        GenCase{"rock_fine", [] { return MeshGen::RockPiece(1.0f, 3, 0.5f, 2); }, {1.0f, 1.0f, 1.0f}, 0.8f, 0.9999f},
        // Shared corners with normals away from the centre: they lean up to 55 degrees from a face's own.
        GenCase{"pebble", [] { return MeshGen::Pebble(1.0f, 42); }, {1.0f, 1.0f, 1.0f}, 0.56f, 0.3f}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(MeshGen, RingUVsRunAlongTheRadius) {
  const auto ring = MeshGen::Ring(0.5f, 3.0f, 12);
  for (size_t i = 0; i < ring->vertexCount(); ++i) {
    const float r = glm::length(ring->positions()[i]);
    // The ring is 3.0 - 0.5 = 2.5 wide, so the inner edge reads 0 and the outer edge 1, whatever
    // the angle.
    EXPECT_NEAR(ring->uvs()[i].x, (r - 0.5f) / 2.5f, 1e-4f);
    EXPECT_EQ(ring->positions()[i].y, 0.0f);
  }
}

// Eight faces have 24 corners, so six vertices mean that corners are shared. The same seed must
// give the same shape, and the next seed another one.
TEST(MeshGen, APebbleIsSixCornersAndEightFaces) {
  const auto a = MeshGen::Pebble(0.5f, 9);
  EXPECT_EQ(a->vertexCount(), 6u);
  EXPECT_EQ(a->triangleCount(), 8u);
  EXPECT_EQ(a->positions(), MeshGen::Pebble(0.5f, 9)->positions());
  EXPECT_NE(a->positions(), MeshGen::Pebble(0.5f, 10)->positions());
}

TEST(Mesh, CoarserStandInsAreDroppedWhenTheMeshChangesAndNotCopied) {
  const auto sphere = MeshGen::Sphere(0.5f, 32, 16);
  // Set on a mesh that is already finished, since changing the mesh afterwards drops the list
  // again, as the last lines show.
  sphere->SetDetailLevels({{MeshGen::Sphere(0.5f, 12, 6), 40.0f}});
  ASSERT_EQ(sphere->detailLevels().size(), 1u);
  EXPECT_TRUE(Mesh(*sphere).detailLevels().empty()) << "an own copy is edited: its stand-ins would not match";
  const uint64_t version = sphere->version();
  sphere->SetDetailLevels({{MeshGen::Sphere(0.5f, 12, 6), 40.0f}});
  EXPECT_EQ(sphere->version(), version) << "naming stand-ins changes nothing drawn at full size";
  // New normals count as a change even though no vertex moves, so the coarser meshes must go.
  sphere->RecalculateNormals();
  EXPECT_TRUE(sphere->detailLevels().empty());
}

TEST(MeshGen, RockPiecesRepeatBySeedAndLeaveTheGameRandomAlone) {
  Engine e;
  Random::InitState(99);
  // A separate generator with the same seed gives the first value the game's generator should
  // return. If a rock had drawn from the game's one, the value read at the end would be a later
  // one of the sequence.
  const float expected = RandomGenerator(99).value();

  const auto a = MeshGen::RockPiece(0.2f, 5);
  const auto b = MeshGen::RockPiece(0.2f, 5);
  const auto c = MeshGen::RockPiece(0.2f, 6);
  EXPECT_EQ(a->positions(), b->positions());
  EXPECT_NE(a->positions(), c->positions());
  EXPECT_EQ(Random::value(), expected) << "generating rocks must not draw from the game's generator";
}

} // namespace
} // namespace engine
