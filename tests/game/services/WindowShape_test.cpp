// The desktop window kept at 16:9: the corrected size on a few monitors, the routine asking the host for it once,
// and nothing at all without a window.
#include "engine/platform/Screen.h"
#include "game/services/ServicesTestEnvironment.h"

namespace {
using engine::Prefs;
using engine::Screen;
using game::DeviceCallManager;
using WindowShapeTest = game::testing::ServicesTest;

struct SizeCase {
  int windowHeight;
  float dpi;
  int monitorWidth;
  int monitorHeight;
  bool firstTime;
  int width;
  int height;
  const char* why;
};

TEST(WindowShapeSizeTest, CorrectedSizesFollowDpiMonitorAndFirstStart) {
  const SizeCase cases[] = {
      // limit = min(950, 1440 - 200); 950 / 9 = 105, 105 * 16 = 1680
      {1200, 96.0f, 2560, 1440, false, 1680, 950, "too high for 96 dpi"},
      // at least 400: 400 / 9 = 44, 44 * 16 = 704
      {300, 96.0f, 2560, 1440, false, 704, 400, "too low"},
      {720, 96.0f, 1920, 1080, false, 1280, 720, "fits: width from height"},
      // s = 0 at 96 dpi: the first start does not double
      {720, 96.0f, 1920, 1080, true, 1280, 720, "first start at 96 dpi"},
      // s = 1: 600 doubled is 1200; limit = min(1900, 2160 - 400) = 1760; 1200 / 9 = 133, 133 * 16 = 2128
      {600, 144.0f, 3840, 2160, true, 2128, 1200, "first start at high dpi doubles"},
      // s = 1 without doubling: at least 800; 800 / 9 = 88, 88 * 16 = 1408
      {600, 144.0f, 3840, 2160, false, 1408, 800, "high dpi later"},
      // limit = min(950, 900 - 200) = 700; 700 / 9 = 77, 77 * 16 = 1232
      {1000, 96.0f, 1600, 900, false, 1232, 700, "small monitor"},
      // Portrait 1080 x 1920: the height alone allows 950 (a 1680-wide window); across, (1080 - 100) * 9 / 16 = 551;
      // 551 / 9 = 61, 61 * 16 = 976, inside the 1080 pixels
      {1280, 96.0f, 1080, 1920, false, 976, 551, "portrait monitor: bounded by its width"},
      {400, 96.0f, 1080, 1920, false, 704, 400, "portrait monitor: a window that fits keeps its height"},
      // s = 1 on a portrait 2160 x 3840: (2160 - 200) * 9 / 16 = 1102; 1102 / 9 = 122, 122 * 16 = 1952
      {1500, 144.0f, 2160, 3840, true, 1952, 1102, "portrait at high dpi"},
      // A tiny 800 x 500 monitor: the floor of 400 would not fit in 500 - 200 = 300; 300 / 9 = 33, 33 * 16 = 528
      {200, 96.0f, 800, 500, false, 528, 300, "the whole window stays on a tiny monitor"},
      // Ultra-wide 3440 x 1440: the width leaves plenty of room, the height rules as before
      {1200, 96.0f, 3440, 1440, false, 1680, 950, "ultra-wide monitor"},
  };
  for (const auto& c : cases) {
    const auto size =
        DeviceCallManager::CorrectedWindowSize(c.windowHeight, c.dpi, c.monitorWidth, c.monitorHeight, c.firstTime);
    EXPECT_EQ(size.width, c.width) << c.why;
    EXPECT_EQ(size.height, c.height) << c.why;
  }
  EXPECT_FALSE(DeviceCallManager::IsResolutionUnsupported(1280.0f / 720.0f, false));
  EXPECT_TRUE(DeviceCallManager::IsResolutionUnsupported(1.0f, false));
  EXPECT_TRUE(DeviceCallManager::IsResolutionUnsupported(2.0f, false));
  EXPECT_FALSE(DeviceCallManager::IsResolutionUnsupported(2.0f, true)) << "full screen keeps the monitor's shape";
}

TEST_F(WindowShapeTest, AWindowOfTheWrongShapeIsCorrectedAfterTheFirstFrameAndOnlyOnce) {
  Screen::SetHostAppliesResolution(true);
  Screen::SetMonitorSize(2560, 1440);
  Screen::SetDpi(96.0f);
  Screen::SetSize(1200, 1200);
  DeviceCallManager::share();
  engine->RunFrames(1);
  const auto request = Screen::TakeResolutionRequest();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(*request, (engine::ResolutionRequest{1680, 950, false}));
  EXPECT_EQ(Prefs::GetInt(DeviceCallManager::kInitialResetResolution), 1);

  // The host applies it. 1680 x 950 is still a hair under 1.77, but asking again for the same size changes nothing.
  Screen::SetSize(1680, 950);
  engine->RunFrames(6 * 60);
  EXPECT_FALSE(Screen::TakeResolutionRequest().has_value());

  // The player drags the window square again: corrected within the routine's next rounds, keeping its height.
  Screen::SetSize(900, 900);
  engine->RunFrames(5 * 60);
  const auto again = Screen::TakeResolutionRequest();
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, (engine::ResolutionRequest{1600, 900, false}));
}

TEST_F(WindowShapeTest, OnAPortraitMonitorTheCorrectedWindowFitsAcross) {
  Screen::SetHostAppliesResolution(true);
  Screen::SetMonitorSize(1080, 1920);
  Screen::SetDpi(96.0f);
  Screen::SetSize(720, 1280);
  Prefs::SetInt(DeviceCallManager::kInitialResetResolution, 1);
  DeviceCallManager::share();
  engine->RunFrames(1);
  const auto request = Screen::TakeResolutionRequest();
  ASSERT_TRUE(request.has_value());
  // Regression: 1680 x 950 before, 600 pixels wider than the monitor.
  EXPECT_EQ(*request, (engine::ResolutionRequest{976, 551, false}));
  EXPECT_LE(request->width, Screen::monitorWidth());
  EXPECT_LE(request->height, Screen::monitorHeight());
}

TEST_F(WindowShapeTest, HeadlessRunsAndFullScreenWindowsAreLeftAlone) {
  Screen::SetSize(1000, 1000);
  DeviceCallManager::share();
  engine->RunFrames(3 * 60);
  EXPECT_FALSE(Screen::TakeResolutionRequest().has_value());
  EXPECT_EQ(Screen::width(), 1000);
  EXPECT_FALSE(Prefs::HasKey(DeviceCallManager::kInitialResetResolution));

  Screen::SetHostAppliesResolution(true);
  Screen::SetFullScreen(true);
  engine->RunFrames(3 * 60);
  EXPECT_FALSE(Screen::TakeResolutionRequest().has_value());
}

} // namespace
