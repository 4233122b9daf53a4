// Screen-shape and safe-area helpers, and the delayed call.
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "game/ui/UILayout.h"
#include "uikit/UIAnchor.h"

#include <gtest/gtest.h>

namespace {
using namespace game;

TEST(UILayout, NotchOnTheLeftSetsShiftForGood) {
  engine::Engine e;
  // The flag is reached through a static accessor and outlives the engine, so the test clears it
  // before its first check and again at the end; otherwise a shift set here would carry into later
  // tests.
  UIShift::isShift() = false;
  engine::Screen::SetSize(2400, 1080);
  EXPECT_FALSE(UIShift::Detect(false));
  engine::Screen::SetSafeArea({80, 0, 2240, 1080});
  EXPECT_TRUE(UIShift::Detect(false)) << "a notch shifts even on a wide screen";
  engine::Screen::SetSafeArea({0, 0, 2400, 1080});
  EXPECT_TRUE(UIShift::Detect(false)) << "once set it stays set";

  engine::Object* o = engine::CreateObject("button");
  auto* anchor = o->AddComponent<uikit::UIAnchor>();
  auto* shift = o->AddComponent<UIShift>();
  // The flag is still set although the safe area is full again, so one frame is enough to copy
  // this shift into the anchor's offset.
  shift->shift = {40, -10};
  e.Frame(1.0f / 60);
  EXPECT_EQ(anchor->pixelOffset, glm::vec2(40, -10));
  UIShift::isShift() = false;
}

TEST(UILayout, SafeAreaInsetInPixelsAndUiUnits) {
  engine::Engine e;
  engine::Screen::SetSize(2400, 1080);
  engine::Screen::SetSafeArea({80, 0, 2240, 1080}); // 80 px on both sides
  UIScreenSize::Calculate(1920, 864);
  EXPECT_FLOAT_EQ(UIScreenSize::pixelOffset(), 80.0f);
  EXPECT_FLOAT_EQ(UIScreenSize::uiOffset(), 64.0f); // 80 / 2400 * 1920
  EXPECT_EQ(UIScreenSize::GetData(), "UI : (1920 x 864) --> Offset : 64.00");
  UIScreenSize::CalculateWithHeight(16.0f / 9.0f, 800);
  EXPECT_FLOAT_EQ(UIScreenSize::uiSize().x, 1422.0f); // 800 * 1.777.. truncated
  engine::Screen::SetSize(1080, 2400);              // portrait: top and bottom insets
  // The insets now lie on the y axis: 50 + 2300 = 2350 leaves 50 of the 2400 pixels on the far
  // side too.
  engine::Screen::SetSafeArea({0, 50, 1080, 2300});
  UIScreenSize::Calculate(864, 1920);
  EXPECT_FLOAT_EQ(UIScreenSize::pixelOffset(), 50.0f);
  UIScreenSize::pixelOffset() = 0;
  UIScreenSize::uiOffset() = 0;
}

TEST(UILayout, SafeAreaAdjustPushesInward) {
  engine::Engine e;
  // Written directly instead of through Calculate, so the expected offsets do not depend on a
  // screen size or safe area.
  UIScreenSize::pixelOffset() = 12;
  struct Case {
    UISafeAreaAdjust::Side side;
    glm::vec2 offset;
  };
  // Positive x points right and positive y up, so each side's offset has the sign that leads away
  // from that edge: TOP gives -12 in y.
  for (const Case c : {Case{UISafeAreaAdjust::TOP, {0, -12}}, Case{UISafeAreaAdjust::BOTTOM, {0, 12}},
                       Case{UISafeAreaAdjust::RIGHT, {-12, 0}}, Case{UISafeAreaAdjust::LEFT, {12, 0}}}) {
    engine::Object* o = engine::CreateObject("el");
    auto* anchor = o->AddComponent<uikit::UIAnchor>();
    o->AddComponent<UISafeAreaAdjust>()->adjust = c.side;
    e.Frame(1.0f / 60);
    EXPECT_EQ(anchor->pixelOffset, c.offset);
  }
  UIScreenSize::pixelOffset() = 0;
}

TEST(UILayout, DelayedCallRunsLaterOrNeverWhenDeactivated) {
  engine::Engine e;
  auto* mb = engine::CreateObject("owner")->AddComponent<engine::Behaviour>();
  int now = 0, later = 0, cancelled = 0;
  SystemTools::Invoke(
      *mb, [&] { ++now; }, 0.0f);
  // No frame has run yet: a zero delay calls the function inside Invoke itself.
  EXPECT_EQ(now, 1);
  SystemTools::Invoke(
      *mb, [&] { ++later; }, 0.5f);
  // At 60 frames a second, 29 frames are about 0.483 s and 31 about 0.517 s, which brackets the
  // 0.5 s delay without relying on rounding at exactly frame 30.
  e.RunFrames(29);
  EXPECT_EQ(later, 0);
  e.RunFrames(2);
  EXPECT_EQ(later, 1);
  SystemTools::Invoke(
      *mb, [&] { ++cancelled; }, 0.5f);
  // Switching off and on again with no frame between shows that deactivation drops the pending
  // call for good rather than pausing it; the 60 frames after it run well past the delay.
  mb->object().SetActive(false);
  mb->object().SetActive(true);
  e.RunFrames(60);
  EXPECT_EQ(cancelled, 0);
}

} // namespace
