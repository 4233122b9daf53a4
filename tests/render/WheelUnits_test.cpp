// The desktop wheel in game units: 12 a notch, and a touchpad's slow movement carried until the game would see it.
#include "app/WheelUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(WheelUnits, NotchesBecomeTwelveUnitsAndSlowTouchpadMovementAddsUp) {
  app::WheelUnits wheel;
  // A mouse notch each way, and two events in one poll summed: 12, -12, 12 x 1.5.
  struct Case {
    std::vector<float> events; // notches in one poll
    float fed;
  };
  for (const Case& c : {Case{{1.0f}, 12.0f}, Case{{-1.0f}, -12.0f}, Case{{1.0f, 0.5f}, 18.0f}}) {
    for (float n : c.events) wheel.Add({0.0f, n});
    EXPECT_FLOAT_EQ(wheel.Take().y, c.fed);
  }
  // A touchpad at 0.05 notch a poll (0.6 units, below the game's threshold of 1): nothing on the first poll, the
  // carried 1.2 units on the second.
  wheel.Add({0.0f, 0.05f});
  EXPECT_EQ(wheel.Take(), glm::vec2(0.0f));
  wheel.Add({0.0f, 0.05f});
  EXPECT_FLOAT_EQ(wheel.Take().y, 1.2f);
  EXPECT_EQ(wheel.Take(), glm::vec2(0.0f)) << "fed once";
  // Sideways movement is carried on its own axis.
  wheel.Add({0.1f, 0.0f});
  EXPECT_FLOAT_EQ(wheel.Take().x, 1.2f);
}

TEST(WheelUnits, AnOldRemainderIsForgottenAfterAQuarterOfASecond) {
  app::WheelUnits wheel;
  wheel.Add({0.0f, 0.06f}); // 0.72 units carried
  EXPECT_EQ(wheel.Take(), glm::vec2(0.0f));
  for (int i = 0; i < app::WheelUnits::kForgetAfterPolls; ++i) EXPECT_EQ(wheel.Take(), glm::vec2(0.0f));
  wheel.Add({0.0f, 0.06f}); // 0.72 again, not 1.44
  EXPECT_EQ(wheel.Take(), glm::vec2(0.0f)) << "the old remainder was dropped";
  wheel.Add({0.0f, -0.06f}); // and the other way they cancel out
  EXPECT_EQ(wheel.Take(), glm::vec2(0.0f));
}

} // namespace
