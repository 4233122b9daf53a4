// Ray casts, sphere casts, overlap tests and closest points: every hit, nearest first, with layer masks and the
// trigger flag; colliders found where their transforms are now.
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace engine;
using namespace physics_test;

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider ? h.collider->object().name() : "<gone>");
  return out;
}

void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// Three spheres of radius 0.5 on the x axis at 2, 5 and 9, and one off the line at (5, 3, 0).
class CastTest : public ::testing::Test {
protected:
  void SetUp() override {
    Sphere("near", {2, 0, 0}, 0.5f, false);
    Sphere("middle", {5, 0, 0}, 0.5f, true);
    Sphere("far", {9, 0, 0}, 0.5f, false);
    Sphere("aside", {5, 3, 0}, 0.5f, false);
  }
  Engine engine;
};

TEST_F(CastTest, RaycastAllReturnsEveryHitNearestFirst) {
  const auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
  const float distances[] = {1.5f, 4.5f, 8.5f}; // centre - radius
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, distances[i], 1e-5f);
    ExpectVec(hits[i].point, {distances[i], 0, 0});
    ExpectVec(hits[i].normal, {-1, 0, 0});
  }
}

TEST_F(CastTest, RaycastLimitsMasksAndTriggers) {
  const int bodies = Layers::NameToLayer("CastBodies");
  engine.activeScene().Find("far")->SetLayer(bodies);
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"length 6 stops before far (8.5)",
       {0, 0, 0},
       {1, 0, 0},
       6.0f,
       Layers::kAllLayers,
       QueryTriggers::Collide,
       {"near", "middle"}},
      {"direction need not be unit",
       {0, 0, 0},
       {7, 0, 0},
       6.0f,
       Layers::kAllLayers,
       QueryTriggers::Collide,
       {"near", "middle"}},
      {"triggers left out",
       {0, 0, 0},
       {1, 0, 0},
       Physics::kInfinity,
       Layers::kAllLayers,
       QueryTriggers::Ignore,
       {"near", "far"}},
      {"only the bodies layer",
       {0, 0, 0},
       {1, 0, 0},
       Physics::kInfinity,
       Layers::Bit(bodies),
       QueryTriggers::Collide,
       {"far"}},
      {"every layer but bodies",
       {0, 0, 0},
       {1, 0, 0},
       Physics::kInfinity,
       ~Layers::Bit(bodies),
       QueryTriggers::Collide,
       {"near", "middle"}},
      {"a ray starting inside near does not hit it",
       {2, 0, 0},
       {1, 0, 0},
       Physics::kInfinity,
       Layers::kAllLayers,
       QueryTriggers::Collide,
       {"middle", "far"}},
      {"backwards from the far side",
       {20, 0, 0},
       {-1, 0, 0},
       Physics::kInfinity,
       Layers::kAllLayers,
       QueryTriggers::Collide,
       {"far", "middle", "near"}},
      {"straight up through aside",
       {5, -10, 0},
       {0, 1, 0},
       Physics::kInfinity,
       Layers::kAllLayers,
       QueryTriggers::Collide,
       {"middle", "aside"}},
      {"zero direction finds nothing",
       {0, 0, 0},
       {0, 0, 0},
       Physics::kInfinity,
       Layers::kAllLayers,
       QueryTriggers::Collide,
       {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(Physics::RaycastAll(c.origin, c.direction, c.maxDistance, c.mask, c.triggers)), c.want) << c.what;

  LogCapture capture;
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {NAN, 0, 0}).empty());
  EXPECT_TRUE(Physics::SphereCastAll({INFINITY, 0, 0}, 0.5f, {1, 0, 0}).empty());
  EXPECT_EQ(capture.Count("is not finite; it finds nothing"), 2);

  const auto nearest = Physics::Raycast(Ray({0, 0, 0}, {1, 0, 0}));
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->collider->object().name(), "near");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(CastTest, SphereCastAllFindsEveryColliderTouchedIncludingAtTheStart) {
  // A sphere of radius 0.5 swept from the origin along +x. It overlaps "start" at once; it reaches each sphere on
  // the line when the centres are 0.5 + 0.5 = 1 apart; "grazed" sits 0.9 off the line, so it is touched when
  // (t - 5)^2 + 0.9^2 = 1, t = 5 - sqrt(0.19) = 4.5641; "aside" is 3 off the line and never touched.
  Sphere("start", {0, 0.6f, 0}, 0.5f, false);
  Sphere("grazed", {5, 0.9f, 0}, 0.5f, false);
  const auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0});
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"start", "near", "middle", "grazed", "far"}));
  const float distances[] = {0.0f, 1.0f, 4.0f, 5.0f - std::sqrt(0.19f), 8.0f};
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f) << Names(hits)[i];
  // At the start: the normal opposes the sweep and the point is the collider's point nearest the start.
  ExpectVec(hits[0].normal, {-1, 0, 0});
  ExpectVec(hits[0].point, {0, 0.1f, 0});
  // On the line: contact on the near side of the sphere.
  ExpectVec(hits[1].point, {1.5f, 0, 0});
  ExpectVec(hits[1].normal, {-1, 0, 0});

  EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 3.0f)),
            (std::vector<std::string>{"start", "near"}));
  EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, Physics::kInfinity, Layers::kAllLayers,
                                         QueryTriggers::Ignore)),
            (std::vector<std::string>{"start", "near", "grazed", "far"}));
}

TEST(CastBoxTest, RayAndSphereCastAgainstBoxes) {
  Engine engine;
  // A box of size 2 at z = 10 (faces at z = 9 and 11, x and y within +-1).
  Box("box", {0, 0, 10}, glm::vec3(2.0f), {0, 0, 0}, false);
  struct Case {
    const char* what;
    glm::vec3 origin;
    float radius; // < 0: a ray
    float distance;
    glm::vec3 point, normal;
  };
  const Case cases[] = {
      {"ray onto the face", {0.5f, 0, 0}, -1.0f, 9.0f, {0.5f, 0, 9}, {0, 0, -1}},
      {"sphere onto the face: 9 - 0.5", {0, 0, 0}, 0.5f, 8.5f, {0, 0, 9}, {0, 0, -1}},
      // Centre path at x = 1.3 passes 0.3 outside the x face, so it meets the edge (x = 1, z = 9) when
      // 0.3^2 + (9 - z)^2 = 0.5^2: z = 9 - 0.4 = 8.6.
      {"sphere onto the edge", {1.3f, 0, 0}, 0.5f, 8.6f, {1, 0, 9}, {0.6f, 0, -0.8f}},
      // Off the edge by 0.3 in x and y: the corner (1, 1, 9) is met when 0.09 + 0.09 + (9 - z)^2 = 0.25.
      {"sphere onto the corner",
       {1.3f, 1.3f, 0},
       0.5f,
       9.0f - std::sqrt(0.07f),
       {1, 1, 9},
       glm::normalize(glm::vec3(0.3f, 0.3f, -std::sqrt(0.07f)))},
  };
  for (const Case& c : cases) {
    const auto hits =
        c.radius < 0 ? Physics::RaycastAll(c.origin, {0, 0, 1}) : Physics::SphereCastAll(c.origin, c.radius, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u) << c.what;
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f) << c.what;
    ExpectVec(hits[0].point, c.point, 1e-3f);
    ExpectVec(hits[0].normal, c.normal, 1e-3f);
  }
  // Near misses: the swept sphere passes 0.51 from the x face, the ray 0.01 beside it.
  EXPECT_TRUE(Physics::SphereCastAll({1.51f, 0, 0}, 0.5f, {0, 0, 1}).empty());
  EXPECT_TRUE(Physics::RaycastAll({1.01f, 0, 0}, {0, 0, 1}).empty());
  // Starting inside the swept reach of the box: distance 0.
  const auto inside = Physics::SphereCastAll({0, 0, 8.7f}, 0.5f, {0, 0, 1});
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].distance, 0.0f);
}

TEST(CastBoxTest, CastsMeetATurnedBoxAtItsCorner) {
  Engine engine;
  // Size 2 turned 45 degrees about y: its corner points back along -z, sqrt(2) in front of its centre at z = 10.
  Box("diamond", {0, 0, 10}, glm::vec3(2.0f), {0, 45, 0}, false);
  const float corner = 10.0f - std::sqrt(2.0f);
  const auto ray = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(ray.size(), 1u);
  EXPECT_NEAR(ray[0].distance, corner, 1e-4f);
  const auto swept = Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_EQ(swept.size(), 1u);
  EXPECT_NEAR(swept[0].distance, corner - 0.5f, 1e-4f); // the sphere's front touches the corner first
  ExpectVec(swept[0].point, {0, 0, corner}, 1e-3f);
}

TEST(CastFollowTest, QueriesSeeCollidersWhereTheirTransformsAreNow) {
  Engine engine;
  // A child box under a parent that is moved and scaled after the last step: no step runs before the cast.
  Object* parent = CreateObject("parent");
  Object* child = CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 2});
  child->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.0f));
  engine.Frame(0.02f);
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale(2.0f); // child at (10, 0, 4), box size 2
  const auto hits = Physics::RaycastAll({10, 0, -5}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 8.0f, 1e-4f); // face at 4 - 1 = 3, from -5
  // Gone from queries while inactive.
  child->SetActive(false);
  EXPECT_TRUE(Physics::RaycastAll({10, 0, -5}, {0, 0, 1}).empty());
}

TEST(OverlapTest, OverlapSphereFindsWhatItOverlaps) {
  Engine engine;
  Sphere("a", {2, 0, 0}, 0.5f, false);                      // 2 - 0.5 = 1.5 < 2
  Sphere("b", {3, 0, 0}, 0.5f, true);                       // 2.5 > 2
  Box("c", {0, 2.4f, 0}, glm::vec3(1.0f), {0, 0, 0}, true); // face at 1.9 < 2
  auto names = [](const std::vector<Ref<Collider>>& cs) {
    std::vector<std::string> out;
    for (const auto& c : cs) out.push_back(c->object().name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, Layers::kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{"a"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3.0f)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ClosestPointTest, NearestPointOnEachShape) {
  Engine engine;
  auto* sphere = Sphere("s", {2, 0, 0}, 0.5f)->GetComponent<SphereCollider>();
  auto* tall = Sphere("tall", {0, 0, 0}, 0.5f)->GetComponent<SphereCollider>();
  tall->transform().SetLocalScale({1, 3, 1}); // radius 0.5 * 3 = 1.5
  auto* diamond = Box("d", {0, 0, 0}, glm::vec3(2.0f), {0, 45, 0})->GetComponent<BoxCollider>();
  const float r2 = std::sqrt(2.0f);
  struct Case {
    const char* what;
    Collider* collider;
    glm::vec3 query, want;
  };
  const Case cases[] = {
      {"sphere, from outside", sphere, {0, 0, 0}, {1.5f, 0, 0}},
      {"sphere, inside gives the point itself", sphere, {2.1f, 0.1f, 0}, {2.1f, 0.1f, 0}},
      {"scaled sphere", tall, {0, 10, 0}, {0, 1.5f, 0}},
      {"turned box, towards its corner", diamond, {3, 0, 0}, {r2, 0, 0}},
      {"turned box, above its top face", diamond, {0, 5, 0}, {0, 1, 0}},
      {"turned box, towards a face", diamond, {2, 0, 2}, {r2 / 2, 0, r2 / 2}},
      {"turned box, inside", diamond, {0.2f, 0.3f, 0.1f}, {0.2f, 0.3f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectVec(c.collider->ClosestPoint(c.query), c.want);
  }
}

} // namespace
