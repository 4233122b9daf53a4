// The arcade's star field as the background camera draws it: small lit stars on a dark sky, and when the followed
// target flies one cell's worth, the same stars slide the other way across the picture by that distance on the
// background (a tenth of the target's, the parallax).
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "game/bodies/GalaxyBackground.h"
#include "game/contact/BufferControl.h"
#include "game/scenes/SceneKit.h"
#include "render/support/RenderFixture.h"

#include <cmath>

namespace rendertest {
namespace {

using GalaxyTest = RenderTest;

constexpr int kWidth = 960, kHeight = 540;

float LumaAt(const engine::Image& image, int x, int y) { return Luma(Pixel(image, x, y)); }
bool Lit(const engine::Image& image, int x, int y) { return LumaAt(image, x, y) > 0.3f; }

// Of the lit pixels of b, the share that has a lit pixel of a within two pixels of dx pixels further right (only
// where a shows that place).
double LitMatched(const engine::Image& a, const engine::Image& b, int dx) {
  int lit = 0, matched = 0;
  for (int y = 2; y < kHeight - 2; ++y)
    for (int x = 2; x + dx < kWidth - 2; ++x) {
      if (!Lit(b, x, y)) continue;
      ++lit;
      bool found = false;
      for (int v = -2; v <= 2 && !found; ++v)
        for (int u = -2; u <= 2 && !found; ++u) found = Lit(a, x + dx + u, y + v);
      matched += found;
    }
  return lit ? static_cast<double>(matched) / lit : 0.0;
}

TEST_F(GalaxyTest, StarsShowAndSlideWhenTheTargetMoves) {
  engine::Random::InitState(4242u);
  engine::Object* target = nullptr;
  game::GalaxyBackground* galaxy = nullptr;
  {
    engine::BuildBatch batch;
    engine::CreateObject("BufferControl")->AddComponent<game::BufferControl>();
    target = engine::CreateObject("ArcadeCam");
    galaxy = game::CreateGalaxyBackground(target);
  }
  const engine::Image before = Draw(kWidth, kHeight);
  Keep(before, "galaxy");
  ASSERT_EQ(galaxy->stars.size(), 81u);

  int lit = 0, dark = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float l = LumaAt(before, x, y);
      lit += l > 0.3f;
      dark += l < 0.05f;
    }
  // A sky of small stars: about a thousand lit pixels, nearly everything else dark.
  EXPECT_GT(lit, 400) << "the stars show";
  EXPECT_GT(dark, kWidth * kHeight * 9 / 10) << "the sky stays dark between them";

  // The target flies 80 units along world x: the background camera moves 8 units, one cell, which is
  // 8 x 540 / 20 = 216 pixels on a view 20 units high; the stars slide left by as much.
  target->transform().SetPosition({80.0f, 0.0f, 0.0f});
  const engine::Image after = Draw(kWidth, kHeight);
  Keep(after, "galaxy-moved");
  EXPECT_LT(LitMatched(before, after, 0), 0.3) << "the picture changes";
  EXPECT_GT(LitMatched(before, after, 216), 0.85) << "by sliding the same stars across";
}

} // namespace
} // namespace rendertest
