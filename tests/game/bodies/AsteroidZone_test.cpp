// Rotating asteroid zones: how many pieces are drawn into the one mesh, where they lie, redraws and turning.
#include "engine/render/MeshRenderer.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/support/ArcadeFixture.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game::testing {
namespace {

class AsteroidZoneTest : public ArcadeFixture {
protected:
  void SetUp() override {
    ArcadeFixture::SetUp();
    center = engine::CreateObject("Center");
  }

  static std::shared_ptr<GameDefine::AsteroidData> Record(int amount, int planeType = 0, float radius = 10.0f) {
    auto data = std::make_shared<GameDefine::AsteroidData>();
    data->amount = amount;
    data->planeType = planeType;
    data->radius = radius;
    data->speed = 30.0f;
    data->axis.SetAngle(20.0f, 0.0f, 10.0f);
    return data;
  }

  static size_t RockVertices(const AsteroidAreaRotate* zone) {
    return zone->referenceMesh->sharedMesh()->vertexCount();
  }
  static const engine::Mesh& Drawn(const AsteroidAreaRotate* zone) { return *zone->imageMesh->sharedMesh(); }

  // Centre of piece i of the drawn mesh, in the image's space (its vertices form one block).
  static glm::vec3 PieceCentre(const AsteroidAreaRotate* zone, int i) {
    const size_t n = RockVertices(zone);
    glm::vec3 sum(0.0f);
    for (size_t v = 0; v < n; ++v) sum += Drawn(zone).positions()[static_cast<size_t>(i) * n + v];
    return sum / static_cast<float>(n);
  }

  engine::Object* center = nullptr;
};

TEST_F(AsteroidZoneTest, DrawsOnePiecePerAsteroidUpTo400) {
  struct Case {
    int amount, count, drawn;
  };
  // A record of 0 or 1 asteroids is drawn with one piece; past 400 the count grows but nothing more is drawn.
  const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {399, 399, 399}, {400, 400, 400}, {500, 500, 400}};
  for (const Case& c : cases) {
    AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&center->transform(), Record(c.amount), true);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->count, c.count) << c.amount;
    EXPECT_EQ(zone->drawnPieces(), c.drawn) << c.amount;
    EXPECT_EQ(Drawn(zone).vertexCount(), static_cast<size_t>(c.drawn) * RockVertices(zone)) << c.amount;
    EXPECT_EQ(Drawn(zone).name(), "CombinedMess");
    EXPECT_EQ(zone->object().name(), "AsteroidZone");
    EXPECT_EQ(zone->transform().parent(), &center->transform());
  }
}

TEST_F(AsteroidZoneTest, AddingKeepsDrawnPiecesAndStopsAtTheCap) {
  AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&center->transform(), Record(390), true);
  const std::vector<glm::vec3> before = Drawn(zone).positions();
  creator->AddAsteroidAt(zone, 25);
  EXPECT_EQ(zone->count, 415);
  EXPECT_EQ(zone->drawnPieces(), 400);
  ASSERT_EQ(Drawn(zone).vertexCount(), 400 * RockVertices(zone));
  for (size_t v = 0; v < before.size(); ++v) ASSERT_EQ(Drawn(zone).positions()[v], before[v]) << v;

  const std::vector<glm::vec3> full = Drawn(zone).positions();
  creator->AddAsteroidAt(zone, 1000);
  EXPECT_EQ(zone->count, 1415);
  EXPECT_EQ(Drawn(zone).positions(), full);
  creator->AddAsteroidAt(zone, 0);
  EXPECT_EQ(zone->count, 1415);
}

TEST_F(AsteroidZoneTest, RedrawKeepsTheCountAndDrawsNewPlaces) {
  AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&center->transform(), Record(500), false);
  const std::vector<glm::vec3> before = Drawn(zone).positions();
  const engine::Mesh* mesh = &Drawn(zone);
  zone->radius = 12.0f;
  creator->ReDrawAsteroid(zone);
  EXPECT_EQ(zone->count, 500);
  EXPECT_EQ(zone->drawnPieces(), 400);
  EXPECT_EQ(Drawn(zone).vertexCount(), 400 * RockVertices(zone));
  EXPECT_NE(Drawn(zone).positions(), before);
  EXPECT_EQ(&Drawn(zone), mesh); // the zone's own mesh is refilled, not replaced
  for (int i = 0; i < 400; ++i) {
    const glm::vec3 c = PieceCentre(zone, i);
    EXPECT_NEAR(glm::length(glm::vec2(c.x, c.z)), 12.0f, 12.0f * 0.09f + 0.1f);
  }
}

TEST_F(AsteroidZoneTest, UnderAPixelABeltIsDrawnWithAQuarterOfItsPiecesTwiceAsLarge) {
  AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&center->transform(), Record(500), true);
  const engine::Transform& rock = zone->referenceMesh->transform();
  const float scale = rock.localScale().x;
  const engine::Mesh* mesh = &Drawn(zone);
  // The piece's widest extent across, in world units: at 1 / size pixels a unit it covers one pixel.
  const glm::vec3 e = zone->referenceMesh->sharedMesh()->bounds().extents;
  const float size = 2.0f * std::max({e.x, e.y, e.z}) * scale;

  creator->FitToScreen(zone, 0.5f / size);
  EXPECT_EQ(zone->count, 500);
  EXPECT_EQ(zone->drawnPieces(), 100);
  EXPECT_EQ(Drawn(zone).vertexCount(), 100 * RockVertices(zone));
  EXPECT_FLOAT_EQ(rock.localScale().x, 2.0f * scale);
  EXPECT_EQ(&Drawn(zone), mesh); // refilled in place
  // A view that keeps it under a pixel changes nothing: the same places, no redraw.
  const std::vector<glm::vec3> few = Drawn(zone).positions();
  creator->FitToScreen(zone, 0.9f / size);
  EXPECT_EQ(Drawn(zone).positions(), few);

  // Closer, every piece again at its own size; adding asteroids stops at the full cap.
  creator->FitToScreen(zone, 1.5f / size);
  EXPECT_EQ(zone->drawnPieces(), 400);
  EXPECT_EQ(Drawn(zone).vertexCount(), 400 * RockVertices(zone));
  EXPECT_FLOAT_EQ(rock.localScale().x, scale);
  creator->FitToScreen(zone, 0.5f / size);
  creator->AddAsteroidAt(zone, 50);
  EXPECT_EQ(zone->count, 550);
  EXPECT_EQ(zone->drawnPieces(), 100);
  EXPECT_EQ(Drawn(zone).vertexCount(), 100 * RockVertices(zone));
}

TEST_F(AsteroidZoneTest, PiecesLieInTheirBandByPlaneType) {
  struct Case {
    int planeType;
    float radius, minSpread, maxSpread, maxHeight;
  };
  const Case cases[] = {
      {0, 10.0f, 0.91f, 1.09f, 0.2f},      // along an orbit
      {1, 4.0f, 0.5f, 1.2f, 4.0f * 0.5f},  // around one central body: min(r, 6) x 0.5
      {2, 20.0f, 0.0f, 1.2f, 6.0f * 0.5f}, // around several
      {7, 20.0f, 0.0f, 1.2f, 6.0f * 0.5f}, // any other type is shaped as several
  };
  for (const Case& c : cases) {
    AsteroidAreaRotate* zone =
        creator->CreateAsteroidRotateArea(&center->transform(), Record(300, c.planeType, c.radius), true);
    // A piece's vertices average close to its place; allow for the rock's own extent.
    const float slack = 0.12f;
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < zone->drawnPieces(); ++i) {
      const glm::vec3 p = PieceCentre(zone, i);
      const float d = glm::length(glm::vec2(p.x, p.z));
      EXPECT_GE(d, c.radius * c.minSpread - slack) << c.planeType;
      EXPECT_LE(d, c.radius * c.maxSpread + slack) << c.planeType;
      EXPECT_LE(std::abs(p.y), c.maxHeight + slack) << c.planeType;
      lowest = std::min(lowest, d);
      highest = std::max(highest, d);
    }
    // The band is filled, not collapsed onto one radius.
    EXPECT_GT(highest - lowest, c.radius * (c.maxSpread - c.minSpread) * 0.5f) << c.planeType;
  }
}

TEST_F(AsteroidZoneTest, TiltIsAppliedOnceEvenUnderATiltedOwner) {
  // A body's zone hangs under the body, which hangs under a tilted orbit: the pieces still lie in the zone's own
  // plane, and the tilt comes from the image alone.
  center->transform().SetLocalEulerAngles(glm::vec3(35.0f, 0.0f, 0.0f));
  center->transform().SetLocalScale(2.0f);
  auto data = Record(200, 0, 3.0f);
  AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&center->transform(), data, false);
  EXPECT_NEAR(glm::distance(zone->image->transform().localEulerAngles(), data->axis.angle()), 0.0f, 1e-3f);
  EXPECT_EQ(zone->image->transform().localPosition(), glm::vec3(0.0f));
  for (int i = 0; i < zone->drawnPieces(); ++i) {
    const glm::vec3 p = PieceCentre(zone, i);
    ASSERT_LE(std::abs(p.y), 0.2f + 0.05f) << i;
    ASSERT_NEAR(glm::length(glm::vec2(p.x, p.z)), 3.0f, 3.0f * 0.09f + 0.05f) << i;
  }
  creator->AddAsteroidAt(zone, 50);
  for (int i = 0; i < zone->drawnPieces(); ++i) ASSERT_LE(std::abs(PieceCentre(zone, i).y), 0.25f) << i;
}

TEST_F(AsteroidZoneTest, ZoneTurnsAtItsSpeed) {
  AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&center->transform(), Record(10), true);
  const glm::quat start = zone->image->transform().localRotation();
  engine.RunFrames(60, 1.0f / 60.0f);
  // 1 s at 30 degrees per second about the image's own up axis.
  const glm::quat turn = glm::inverse(start) * zone->image->transform().localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 0.5f);
  const glm::vec3 axis = glm::axis(turn);
  EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-3f);
}

TEST_F(AsteroidZoneTest, MissingPartsAreRefusedWithALogLine) {
  engine::LogCapture log;
  EXPECT_EQ(creator->CreateAsteroidRotateArea(&center->transform(), nullptr, true), nullptr);
  EXPECT_EQ(creator->CreateAsteroidRotateArea(nullptr, Record(3), true), nullptr);
  EXPECT_EQ(log.Count("asteroid zone"), 2);
  auto damaged = Record(-40);
  AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&center->transform(), damaged, true);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->count, 1);
  EXPECT_EQ(log.Count("negative amount"), 1);
}

} // namespace
} // namespace game::testing
