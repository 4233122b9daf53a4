// The per-frame input snapshot: keys, mouse, wheel and touches over simulated frames.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {
using namespace engine;

// Each test gets a fresh engine. Fed events wait in the input until Frame() commits them, so a
// query made before the next Frame() still answers from the last one.
class InputTest : public ::testing::Test {
protected:
  void Frame() { e.Frame(1.0f / 60.0f); }
  Engine e;
  // Refers into e, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  Input& in = e.input();
};

// down and up are edges seen for one frame, held is the level at the end of the events. They are
// not exclusive: a key released and pressed again between two frames has all three set.
struct KeyState {
  bool down, held, up;
  bool operator==(const KeyState&) const = default;
};

KeyState SpaceState() {
  return {Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space), Input::GetKeyUp(KeyCode::Space)};
}

// Records what a behaviour sees during Update, so the snapshot is checked where game code reads it.
struct SpaceWatcher : Behaviour {
  std::vector<KeyState> seen;
  void Update() override { seen.push_back(SpaceState()); }
};

TEST_F(InputTest, KeyIsDownOnlyOnThePressFrameThenHeldThenUp) {
  auto* w = CreateObject("watcher")->AddComponent<SpaceWatcher>();
  Frame(); // Start
  in.FeedKeyDown(KeyCode::Space);
  Frame();
  Frame();
  in.FeedKeyDown(KeyCode::Space); // key repeat from the host while held: not a second press
  Frame();
  in.FeedKeyUp(KeyCode::Space);
  Frame();
  Frame();
  // One entry for each of the six frames: idle, press, hold, the ignored repeat, release, idle.
  const std::vector<KeyState> expected{
      {false, false, false}, {true, true, false},  {false, true, false},
      {false, true, false},  {false, false, true}, {false, false, false},
  };
  EXPECT_EQ(w->seen, expected);
}

TEST_F(InputTest, PressAndReleaseBetweenFramesBothRegister) {
  struct Case {
    const char* name;
    std::vector<bool> presses; // fed in order before one frame: true down, false up
    bool heldBefore;
    KeyState expected;
  };
  // The edges collect over all events fed before the frame, while held follows the last one. Down
  // then up therefore gives both edges with held false, and a quick press is not lost to a slow
  // frame.
  const Case cases[] = {
      {"down then up", {true, false}, false, {true, false, true}},
      {"up then down while held", {false, true}, true, {true, true, true}},
      {"down up down", {true, false, true}, false, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may leave the key down; letting go and running a frame keeps its state and
    // its edges out of this one.
    in.ReleaseAll();
    Frame();
    if (c.heldBefore) {
      in.FeedKeyDown(KeyCode::Space);
      // This frame uses up the first press, so the down edge expected below can come only from the
      // second.
      Frame();
    }
    for (bool p : c.presses) p ? in.FeedKeyDown(KeyCode::Space) : in.FeedKeyUp(KeyCode::Space);
    Frame();
    EXPECT_EQ(SpaceState(), c.expected);
  }
  // Two frames are needed: the first still reports the up edge of this release, the second is at
  // rest.
  in.ReleaseAll();
  Frame();
  Frame();
  EXPECT_EQ(SpaceState(), (KeyState{false, false, false}));
}

TEST_F(InputTest, MouseButtonsAreKeysAndCountForAnyKeyDown) {
  in.FeedMouseMove({10.0f, 20.0f});
  in.FeedMouseButtonDown(1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // A mouse button and its key code read the same state, which is why the button counts for anyKey
  // and anyKeyDown too.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10.0f, 20.0f));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_TRUE(Input::anyKey());
  in.FeedMouseButtonUp(1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  // anyKey follows the held level, so it is already false on the frame that reports the release.
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, WheelSumsOverTheFrameAndClearsOnTheNext) {
  in.FeedWheel({0.0f, 1.0f});
  in.FeedWheel({0.0f, 2.5f});
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 3.5f));
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
}

TEST_F(InputTest, GamepadCommitsPerFrameClampsItsAxesAndRestsOnRelease) {
  // NaN fails every ordered comparison, so a plain clamp could let it through; it needs its own
  // check. The other values give 2.0 to 1, -0.5 to 0, and 0.7 unchanged.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  in.FeedGamepad(
      {.connected = true, .leftStick = {2.0f, nan}, .leftTrigger = -0.5f, .rightTrigger = 0.7f, .start = true});
  EXPECT_FALSE(Input::gamepad().connected) << "waits for the next frame";
  Frame();
  GamepadState now = Input::gamepad();
  EXPECT_TRUE(now.connected);
  EXPECT_EQ(now.leftStick, glm::vec2(1.0f, 0.0f)); // clamped; not finite taken as at rest
  EXPECT_EQ(now.leftTrigger, 0.0f);
  EXPECT_EQ(now.rightTrigger, 0.7f);
  EXPECT_TRUE(now.start);
  EXPECT_FALSE(Input::previousGamepad().start);
  Frame(); // nothing new fed: the state stands, and the previous frame now matches it
  EXPECT_TRUE(Input::gamepad().start);
  EXPECT_TRUE(Input::previousGamepad().start);
  // Letting go rests the buttons and axes but does not unplug the pad: connected stays true.
  in.ReleaseAll();
  Frame();
  now = Input::gamepad();
  EXPECT_TRUE(now.connected);
  EXPECT_FALSE(now.start);
  EXPECT_EQ(now.rightTrigger, 0.0f);
}

TEST_F(InputTest, BackKeyIsEscape) {
  const std::optional<KeyCode> back = KeyCodeFromName("back");
  ASSERT_TRUE(back.has_value());
  in.FeedKeyDown(*back);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(KeyCodeNames, ScriptNamesMapToKeys) {
  struct Case {
    const char* name;
    std::optional<KeyCode> key;
  };
  // Letter case does not matter, a bare digit means the key of the number row, and the whole name
  // has to match: "Escapee" finds nothing although it begins with a valid name.
  const Case cases[] = {
      {"Escape", KeyCode::Escape}, {"a", KeyCode::A},     {"Z", KeyCode::Z},           {"7", KeyCode::Alpha7},
      {"alpha0", KeyCode::Alpha0}, {"f11", KeyCode::F11}, {"Mouse1", KeyCode::Mouse1}, {"UpArrow", KeyCode::UpArrow},
      {"Return", KeyCode::Return}, {"", std::nullopt},    {"Escapee", std::nullopt},   {"?", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
  // Names written by KeyCodeName have to be readable by KeyCodeFromName, checked over a sample of
  // different kinds of key.
  for (KeyCode k : {KeyCode::Space, KeyCode::Alpha9, KeyCode::Q, KeyCode::F15, KeyCode::Mouse6, KeyCode::LeftArrow})
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
  EXPECT_EQ(MouseButtonKey(2), KeyCode::Mouse2);
  EXPECT_EQ(MouseButtonKey(7), KeyCode::None);
}

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
  in.FeedTouchBegan(3, {100.0f, 100.0f});
  Frame();
  // Fatal, so that the indexed reads below do not run on a missing touch.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

  // The delta is measured from the position of the last frame, not the last event: (120, 95) -
  // (100, 100) = (20, -5).
  in.FeedTouchMoved(3, {110.0f, 90.0f});
  in.FeedTouchMoved(3, {120.0f, 95.0f});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(120.0f, 95.0f));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20.0f, -5.0f)); // both moves of the frame together

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

  // An ended touch stays in the list for one more frame, with its last movement: 125 - 120 = 5.
  in.FeedTouchEnded(3, {125.0f, 95.0f});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5.0f, 0.0f));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTouchesBetweenFramesAreNotLost) {
  // Finger 1 begins and ends before one frame; finger 2 ends and the same id begins again.
  in.FeedTouchBegan(2, {50.0f, 50.0f});
  Frame();
  // A touch shows one phase per frame, so finger 1 cannot begin and end in the same one: its end
  // is held back to the next frame. In the same way the new touch with id 2 waits until the old
  // one has shown its end.
  in.FeedTouchBegan(1, {10.0f, 10.0f});
  in.FeedTouchEnded(1, {12.0f, 10.0f});
  in.FeedTouchEnded(2, {50.0f, 50.0f});
  in.FeedTouchBegan(2, {300.0f, 300.0f});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(12.0f, 10.0f));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(300.0f, 300.0f));
  Frame();
  // Both delayed events are now used up: finger 1 is gone and the second touch of finger 2 rests.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, FirstFingerDrivesTheMouseWhileSimulating) {
  in.FeedTouchBegan(0, {40.0f, 60.0f});
  in.FeedTouchBegan(1, {500.0f, 500.0f});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(40.0f, 60.0f));
  in.FeedTouchMoved(1, {510.0f, 500.0f}); // the second finger does not move the mouse
  in.FeedTouchMoved(0, {45.0f, 60.0f});
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(45.0f, 60.0f));
  in.FeedTouchEnded(0, {45.0f, 61.0f});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // Switched off while a finger holds the button, the button is let go instead of staying down for ever.
  Input::SetSimulateMouseWithTouches(true);
  in.FeedTouchBegan(5, {1.0f, 1.0f});
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The switch takes effect with the next frame, which reports an ordinary release of the button.
  Input::SetSimulateMouseWithTouches(false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The button was already let go, so the real end of the finger must not cause a second up edge.
  in.FeedTouchEnded(5, {1.0f, 1.0f});
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerIsReported) {
  Input::SetMultiTouchEnabled(false);
  in.FeedTouchBegan(4, {10.0f, 10.0f});
  in.FeedTouchBegan(6, {20.0f, 20.0f});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  in.FeedTouchEnded(4, {10.0f, 10.0f});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // Finger 6 was hidden, not forgotten: still down, it shows up without a new begin event.
  Input::SetMultiTouchEnabled(true);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 6);
}

TEST_F(InputTest, ReleaseAllLetsGoOfKeysButtonsAndTouches) {
  in.FeedKeyDown(KeyCode::A);
  in.FeedTouchBegan(1, {5.0f, 5.0f});
  Frame();
  in.FeedMouseButtonDown(2); // still waiting when focus is lost
  // Covers both kinds of input: the key and touch already committed, and the button press still
  // queued, which must not come through as held on the next frame.
  in.ReleaseAll();
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetMouseButton(2));
  // Finger 1 was driving the left button, so cancelling the touch has to release that as well.
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  // Canceled, not Ended, so that an interrupted touch does not count as a tap in the gestures.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, StrangeEventsAreLoggedAndDropped) {
  LogCapture log;
  // A good position first, so the check below shows that the NaN move left it alone.
  in.FeedMouseMove({1.0f, 1.0f});
  in.FeedMouseMove({std::numeric_limits<float>::quiet_NaN(), 3.0f});
  in.FeedTouchBegan(1, {std::numeric_limits<float>::infinity(), 0.0f});
  in.FeedMouseButtonDown(9);
  // Sent through the raw Feed with a cast, since 4000 is no named key; it must be rejected before
  // it is used as a key.
  in.Feed({InputEvent::Type::KeyDown, static_cast<KeyCode>(4000), 0, {}});
  Frame();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(1.0f, 1.0f));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::anyKey());
  // One for the NaN mouse move and one for the infinite touch position.
  EXPECT_EQ(log.Count("not finite"), 2);
  EXPECT_EQ(log.Count("mouse button 9"), 1);
  EXPECT_EQ(log.Count("key code 4000"), 1);

  // An index past the end gives a neutral touch with id -1 and a log entry.
  const Touch none = Input::GetTouch(0);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_EQ(none.phase, TouchPhase::Canceled);
  EXPECT_EQ(log.Count("GetTouch(0)"), 1);
}

// A plain TEST, because the fixture would create an engine.
TEST(InputWithoutEngine, QueriesAreNeutral) {
  // Fatal, since with an engine still alive the neutral answers below would prove nothing.
  ASSERT_EQ(Engine::TryGet(), nullptr);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(0.0f));
}

} // namespace
