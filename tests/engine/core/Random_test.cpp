// The engine's random generator: range forms and repeatability.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <set>

namespace {
using namespace engine;

TEST(Random, IntRangeNeverDrawsTheUpperBound) {
  RandomGenerator g(42);
  std::set<int> seen;
  // With three possible values, 10,000 draws would miss one only if the generator were badly
  // skewed.
  for (int i = 0; i < 10000; ++i) seen.insert(g.Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // Equal bounds are the exception to the excluded upper end: the bound itself comes back.
  EXPECT_EQ(g.Range(5, 5), 5);
  EXPECT_EQ(g.Range(-3, -2), -3);
}

TEST(Random, FloatRangeReachesBothEnds) {
  RandomGenerator g(7);
  bool low = false, high = false;
  // Stops once both ends have been drawn; the limit ends the search if one never comes. The fixed
  // seed makes every run draw the same values.
  for (int i = 0; i < 60'000'000 && !(low && high); ++i) {
    const float v = g.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low |= v == 0.0f;
    high |= v == 1.0f;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

TEST(Random, SameSeedSameSequenceThroughTheEngine) {
  Engine e;
  Random::InitState(1234);
  std::vector<float> a;
  // Mixes float and int draws, so both forms must repeat after reseeding.
  for (int i = 0; i < 8; ++i) a.push_back(Random::Range(-5.0f, 5.0f) + static_cast<float>(Random::Range(0, 100)));
  Random::InitState(1234);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(a[static_cast<size_t>(i)], Random::Range(-5.0f, 5.0f) + static_cast<float>(Random::Range(0, 100)));
}

} // namespace
