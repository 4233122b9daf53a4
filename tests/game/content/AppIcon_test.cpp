// The installed icon, painted at each size for that size: a rounded tile (transparent corners, opaque inside), the
// star bright and warm, the planet cooler and darker than the star, at the smallest size as at the largest.
#include "game/content/AppIcon.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace game {
namespace {

glm::vec4 At(const engine::Image& image, float u, float v) {
  const int x = static_cast<int>(u * static_cast<float>(image.width));
  const int y = static_cast<int>(v * static_cast<float>(image.height));
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4u;
  return glm::vec4(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
}

TEST(AppIcon, EverySizeShowsTheTileTheStarAndThePlanet) {
  for (int size : {16, 22, 48, 128}) {
    SCOPED_TRACE(size);
    const engine::Image icon = PaintAppIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size * size * 4));
    // The corner pixels lie outside the rounded tile (a trace of its smoothed edge at the smallest sizes).
    EXPECT_LT(At(icon, 0.0f, 0.0f).a, 0.1f);
    EXPECT_LT(At(icon, 0.99f, 0.99f).a, 0.1f);
    EXPECT_EQ(At(icon, 0.5f, 0.1f).a, 1.0f) << "the tile is opaque inside";
    const glm::vec4 star = At(icon, 0.37f, 0.63f), planet = At(icon, 0.62f, 0.36f), space = At(icon, 0.15f, 0.15f);
    EXPECT_GT(star.r, 0.9f);
    EXPECT_GT(star.r, star.b) << "the star is warm";
    EXPECT_GT(planet.b, planet.r) << "the planet is cool";
    EXPECT_LT(planet.r + planet.g + planet.b, star.r + star.g + star.b);
    EXPECT_LT(space.r + space.g + space.b, planet.r + planet.g + planet.b) << "space is darker than the planet";
  }
}

TEST(AppIcon, SizesOutsideTheInstallableRangeAreRefused) {
  for (int size : {0, 7, 1025}) EXPECT_TRUE(PaintAppIcon(size).empty()) << size;
  EXPECT_EQ(PaintAppIcon(32).rgba, PaintAppIcon(32).rgba) << "the same size paints the same bytes";
}

} // namespace
} // namespace game
