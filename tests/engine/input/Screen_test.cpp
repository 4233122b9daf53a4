// The screen service: defaults, resizes, safe area, resolution requests and strange host values.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using namespace engine;

// Drives the static Screen functions as a host and a game would, then reads the outcome back
// through the getters and the captured log. Each test constructs an Engine before its first Screen
// call, which gives it the default state, and later expectations in a test build on the calls made
// before them.
TEST(Screen, EachEngineStartsFromTheDefaults) {
  {
    Engine e;
    Screen::SetSize(800, 600);
    Screen::SetDpi(220.0f);
  }
  // The inner scope has already destroyed the first engine, so 800 x 600 and 220 dpi must not
  // carry over into this one.
  Engine e;
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
  EXPECT_EQ(Screen::safeArea(), (ScreenRect{0.0f, 0.0f, 1280.0f, 720.0f}));
  EXPECT_NEAR(Screen::aspect(), 16.0f / 9.0f, 1e-6f);
}

TEST(Screen, SafeAreaFollowsOrIsClippedByResizes) {
  Engine e;
  Screen::SetSize(2400, 1080);
  EXPECT_EQ(Screen::safeArea(), (ScreenRect{0.0f, 0.0f, 2400.0f, 1080.0f})); // whole screen follows the size

  Screen::SetSafeArea({80.0f, 0.0f, 2240.0f, 1080.0f}); // a notch on the left
  Screen::SetSize(2000, 900);
  EXPECT_EQ(Screen::safeArea(), (ScreenRect{80.0f, 0.0f, 1920.0f, 900.0f})); // clipped to 2000 x 900

  LogCapture log;
  Screen::SetSafeArea({-10.0f, 0.0f, 500.0f, 100.0f});
  // The left edge moves to 0 while the right edge stays at -10 + 500 = 490, so the area shrinks
  // instead of shifting.
  EXPECT_EQ(Screen::safeArea(), (ScreenRect{0.0f, 0.0f, 490.0f, 100.0f}));
  EXPECT_EQ(log.Count("outside the 2000x900 screen"), 1);
  Screen::SetSafeArea({std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 1.0f});
  // One NaN component rejects the whole rectangle, and the previous area stays in force.
  EXPECT_EQ(Screen::safeArea(), (ScreenRect{0.0f, 0.0f, 490.0f, 100.0f}));
  EXPECT_EQ(log.Count("not finite"), 1);
}

TEST(Screen, UnusableHostValuesAreLoggedAndNeverZero) {
  Engine e;
  LogCapture log;
  Screen::SetSize(0, -5); // a minimised window
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  EXPECT_EQ(log.Count("0x-5"), 1);
  Screen::SetDpi(0.0f);
  Screen::SetDpi(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);
  EXPECT_EQ(log.Count("dpi"), 2);
  Screen::SetResolution(0, 400, false);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(log.Count("resolution 0x400"), 1);
}

TEST(Screen, ResolutionRequestsWaitForAHostOrApplyHeadless) {
  Engine e;
  Screen::SetResolution(1680, 950, false);
  EXPECT_EQ(Screen::width(), 1680);
  EXPECT_EQ(Screen::height(), 950);
  EXPECT_FALSE(Screen::TakeResolutionRequest().has_value());

  // From here a request is only held for the host: width() stays 1680 until the host reports a new
  // size.
  Screen::SetHostAppliesResolution(true);
  Screen::SetResolution(704, 400, true);
  Screen::SetResolution(1280, 720, false); // the latest request wins
  EXPECT_EQ(Screen::width(), 1680);
  EXPECT_EQ(Screen::TakeResolutionRequest(), (ResolutionRequest{1280, 720, false}));
  EXPECT_FALSE(Screen::TakeResolutionRequest().has_value());
}

TEST(Screen, WindowPointsTurnIntoBottomLeftPixels) {
  Engine e;
  Screen::SetSize(800, 600);
  // Only y flips, measured from the height: 600 - 0 = 600 here, and 600 - 600 = 0 below.
  EXPECT_EQ(Screen::FromTopLeft({0.0f, 0.0f}), glm::vec2(0.0f, 600.0f));
  EXPECT_EQ(Screen::FromTopLeft({100.0f, 600.0f}), glm::vec2(100.0f, 0.0f));
}

} // namespace
