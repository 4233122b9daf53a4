// The star field behind the arcade: the square of cells made at the start, each cell's stars inside it with their
// colours and scales, the camera following its target at a reduced rate, cells filled ahead and emptied behind one
// row or column per check, the rounding of the camera's cell, and the pool staying the same size on a long flight.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bodies/GalaxyBackground.h"
#include "game/contact/BufferControl.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCheckFrames = 30; // 0.5 s: one check of the loop

class GalaxyBackgroundTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Random::InitState(31337u);
    pool = engine::CreateObject("BufferControl")->AddComponent<BufferControl>();
  }

  // A background as the arcade has it: the camera (orthographic size 10) and the star area under one root, the star
  // area 10 units in front of the camera. Started by one frame.
  GalaxyBackground* Make(int maxNumber, engine::Object* target = nullptr, float moveRatio = 10.0f) {
    GalaxyBackground* g = nullptr;
    {
      engine::BuildBatch batch;
      engine::Object* root = engine::CreateObject("Galaxy");
      auto* cam = engine::CreateObject("GalaxyCam", &root->transform())->AddComponent<engine::Camera>();
      cam->SetOrthographic(true);
      cam->SetOrthographicSize(10.0f);
      engine::Object* area = engine::CreateObject("StarArea", &root->transform());
      area->transform().SetLocalPosition({0, 0, 10});
      g = root->AddComponent<GalaxyBackground>();
      g->starTemplate = GalaxyBackground::StarTemplate();
      g->starArea = area;
      g->cam = cam;
      g->followTarget = target;
      g->moveRatio = moveRatio;
      g->maxNumber = maxNumber;
      g->minSizeRange = 0.1f;
      g->maxSizeRange = 0.3f;
    }
    engine_.Frame(kFrame);
    return g;
  }

  void MoveCamera(GalaxyBackground& g, float cellsX, float cellsY) {
    g.cam->transform().SetLocalPosition({cellsX * g.grapDistance, cellsY * g.grapDistance, 0.0f});
  }
  void RunChecks(int checks) { engine_.RunFrames(checks * kCheckFrames, kFrame); }

  int IdleStars() { return pool->GetBufferPlace("GalaxyStar")->childCount(); }

  // The kept cells are exactly the (2 range + 1)^2 square around current, each holding live, active stars.
  static void ExpectSquareAroundCurrent(const GalaxyBackground& g) {
    EXPECT_EQ(g.stars.size(), 81u);
    for (const auto& [cell, list] : g.stars) {
      EXPECT_LE(std::abs(cell.x - g.current.x), g.range) << cell.x << "," << cell.y;
      EXPECT_LE(std::abs(cell.y - g.current.y), g.range) << cell.x << "," << cell.y;
      for (const auto& star : list) {
        ASSERT_TRUE(star);
        EXPECT_TRUE(star->activeSelf());
      }
    }
    EXPECT_EQ(g.broundary1, (Location{g.current.x + g.range, g.current.y + g.range}));
    EXPECT_EQ(g.broundary2, (Location{g.current.x - g.range, g.current.y - g.range}));
  }

  engine::Engine engine_;
  BufferControl* pool = nullptr;
};

TEST_F(GalaxyBackgroundTest, StartFillsTheSquareAroundTheCamera) {
  GalaxyBackground& g = *Make(6);
  EXPECT_EQ(g.range, 4);
  EXPECT_FLOAT_EQ(g.radius, 4.0f);       // 2 x 10 / 5
  EXPECT_FLOAT_EQ(g.grapDistance, 8.0f); // a cell is 8 units wide
  EXPECT_EQ(g.current, (Location{0, 0}));
  ExpectSquareAroundCurrent(g);
  const int galaxyLayer = engine::Layers::NameToLayer(GalaxyBackground::kLayerName);
  std::set<int> counts;
  for (const auto& [cell, list] : g.stars) {
    counts.insert(static_cast<int>(list.size()));
    EXPECT_GE(list.size(), 1u);
    EXPECT_LE(list.size(), 5u); // int [1, 6)
    for (const auto& star : list) {
      const engine::Transform& t = star->transform();
      EXPECT_EQ(t.parent(), &g.starArea->transform());
      EXPECT_EQ(star->layer(), galaxyLayer);
      // Within half a cell of the cell's centre (8x, 8y), on the plane.
      EXPECT_LE(std::abs(t.localPosition().x - 8.0f * static_cast<float>(cell.x)), 4.0f);
      EXPECT_LE(std::abs(t.localPosition().y - 8.0f * static_cast<float>(cell.y)), 4.0f);
      EXPECT_EQ(t.localPosition().z, 0.0f);
      const glm::vec3 s = t.localScale();
      EXPECT_EQ(s.x, s.y);
      EXPECT_EQ(s.x, s.z);
      EXPECT_GE(s.x, 0.1f);
      EXPECT_LE(s.x, 0.3f);
      const auto* sprite = star->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(sprite, nullptr);
      const glm::vec4 c = sprite->color();
      for (float channel : {c.r, c.g, c.b}) {
        EXPECT_GE(channel, 0.65f);
        EXPECT_LE(channel, 1.0f);
      }
      EXPECT_EQ(c.a, 1.0f);
    }
  }
  EXPECT_EQ(counts.size(), 5u) << "every count from 1 to 5 over 81 cells";

  // With maxNumber 1 every cell holds exactly one star.
  GalaxyBackground& single = *Make(1);
  ASSERT_EQ(single.stars.size(), 81u);
  for (const auto& [cell, list] : single.stars) EXPECT_EQ(list.size(), 1u);
}

TEST_F(GalaxyBackgroundTest, CameraFollowsTheTargetAtAReducedRate) {
  engine::Object* target = engine::CreateObject("Target");
  GalaxyBackground& g = *Make(2, target, 4.0f);
  target->transform().SetPosition({16.0f, 5.0f, -24.0f});
  engine_.Frame(kFrame);
  // World x and z become the background's x and y, divided by moveRatio; the height plays no part.
  EXPECT_EQ(g.targetTransaltePosition, glm::vec3(16.0f, -24.0f, 0.0f));
  EXPECT_EQ(g.cam->transform().localPosition(), glm::vec3(4.0f, -6.0f, 0.0f));

  // Without a target the camera stays where it is.
  g.followTarget.reset();
  g.cam->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  engine_.Frame(kFrame);
  EXPECT_EQ(g.cam->transform().localPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(GalaxyBackgroundTest, OneCellUpFillsTheRowAheadAndEmptiesTheRowBehind) {
  GalaxyBackground& g = *Make(4);
  std::vector<engine::Ref<engine::Object>> behind;
  for (int x = -4; x <= 4; ++x)
    for (const auto& star : g.stars.at({x, -4})) behind.push_back(star);
  MoveCamera(g, 0.0f, 1.0f);
  RunChecks(1);
  EXPECT_EQ(g.current, (Location{0, 1}));
  EXPECT_EQ(g.offset, (Location{0, 1}));
  ExpectSquareAroundCurrent(g);
  for (int x = -4; x <= 4; ++x) {
    EXPECT_FALSE(g.stars.contains({x, -4}));
    EXPECT_TRUE(g.stars.contains({x, 5}));
  }
  // The stars of the row behind went back to the pool, or were taken again for the row ahead.
  std::set<const void*> ahead;
  for (int x = -4; x <= 4; ++x)
    for (const auto& star : g.stars.at({x, 5})) ahead.insert(star.key());
  engine::Transform* place = pool->GetBufferPlace("GalaxyStar");
  for (const auto& star : behind) {
    ASSERT_TRUE(star);
    const bool reused = ahead.contains(star.key());
    const bool idle = !star->activeSelf() && star->transform().parent() == place;
    EXPECT_TRUE(reused || idle);
  }

  // Back down: the first square again, with the column of cells at y = -4 made anew.
  MoveCamera(g, 0.0f, 0.0f);
  RunChecks(1);
  EXPECT_EQ(g.current, (Location{0, 0}));
  ExpectSquareAroundCurrent(g);
}

TEST_F(GalaxyBackgroundTest, ColumnsMoveLeftAndRightAndTheRowGoesFirst) {
  GalaxyBackground& g = *Make(3);
  MoveCamera(g, -1.0f, 0.0f);
  RunChecks(1);
  EXPECT_EQ(g.current, (Location{-1, 0}));
  ExpectSquareAroundCurrent(g);
  EXPECT_TRUE(g.stars.contains({-5, 0}));
  EXPECT_FALSE(g.stars.contains({4, 0}));

  // Diagonally by one cell: the row at the next check, the column half a second later.
  MoveCamera(g, 0.0f, -1.0f);
  RunChecks(1);
  EXPECT_EQ(g.current, (Location{-1, -1}));
  ExpectSquareAroundCurrent(g);
  RunChecks(1);
  EXPECT_EQ(g.current, (Location{0, -1}));
  ExpectSquareAroundCurrent(g);
}

TEST_F(GalaxyBackgroundTest, TheCameraCellRoundsHalvesToEven) {
  GalaxyBackground& g = *Make(2);
  struct Case {
    float cells;
    int cell;
  };
  // One step per check, so eight checks reach any of these from the previous one.
  for (const Case c : {Case{1.5f, 2}, Case{2.5f, 2}, Case{0.49f, 0}, Case{-1.5f, -2}, Case{-2.5f, -2}, Case{3.5f, 4},
                       Case{0.51f, 1}}) {
    MoveCamera(g, c.cells, 0.0f);
    RunChecks(8);
    EXPECT_EQ(g.current.x, c.cell) << "camera at " << c.cells << " cells";
    EXPECT_EQ(g.offset.x, c.cell) << "camera at " << c.cells << " cells";
    ExpectSquareAroundCurrent(g);
  }
}

TEST_F(GalaxyBackgroundTest, AJumpIsCaughtUpOneStepPerCheck) {
  GalaxyBackground& g = *Make(2);
  MoveCamera(g, 3.0f, 2.0f);
  const Location expected[] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 2}};
  for (const Location& l : expected) {
    RunChecks(1);
    EXPECT_EQ(g.current, l);
  }
  ExpectSquareAroundCurrent(g);
}

TEST_F(GalaxyBackgroundTest, ALongFlightKeepsThePoolFlat) {
  // One star a cell: 81 in use; a move takes one from the pool before it gives one back, so at most one more.
  GalaxyBackground& one = *Make(1);
  // A few cells a side, each way and diagonally, several times round.
  const glm::vec2 path[] = {{6, 0}, {6, 6}, {-6, 6}, {-6, -6}, {0, -6}, {0, 0}};
  std::set<const void*> everUsed;
  for (int lap = 0; lap < 2; ++lap)
    for (const glm::vec2& p : path) {
      MoveCamera(one, p.x, p.y);
      for (int check = 0; check < 12; ++check) {
        RunChecks(1);
        for (const auto& [cell, list] : one.stars)
          for (const auto& star : list) everUsed.insert(star.key());
      }
      EXPECT_EQ(one.current, (Location{static_cast<int>(p.x), static_cast<int>(p.y)}));
      ExpectSquareAroundCurrent(one);
      EXPECT_EQ(one.starArea->transform().childCount(), 81) << "no star is left behind in the field";
      EXPECT_LE(IdleStars(), 1);
    }
  EXPECT_LE(everUsed.size(), 82u) << "stars are reused, not made anew";

  // Up to five stars a cell: the stars in use and idle together never pass the most 81 cells can hold plus one
  // cell's worth, whatever the distance flown.
  GalaxyBackground& many = *Make(6);
  for (const glm::vec2& p : path) {
    MoveCamera(many, p.x, p.y);
    RunChecks(12);
    ExpectSquareAroundCurrent(many);
    size_t inUse = 0;
    for (const auto& [cell, list] : many.stars) inUse += list.size();
    EXPECT_EQ(static_cast<size_t>(many.starArea->transform().childCount()), inUse);
    EXPECT_LE(inUse + static_cast<size_t>(IdleStars()), 81u * 5u + 5u + 1u);
  }
}

} // namespace
} // namespace game
