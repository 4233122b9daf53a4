// Gestures over simulated frames: the mouse as one finger, pinch scale, taps and the subscriber events.
#include "engine/core/Engine.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace engine;

class GesturesTest : public ::testing::Test {
protected:
  void Frame() { e.Frame(1.0f / 60.0f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Engine e;
  Input& in = e.input();
};

TEST_F(GesturesTest, MouseIsOneFingerWithItsDeltaWhileAButtonIsHeld) {
  in.FeedMouseMove({100.0f, 100.0f});
  Frame();
  EXPECT_EQ(Gestures::fingerCount(), 0); // hovering is not touching

  in.FeedMouseButtonDown(0);
  Frame();
  ASSERT_EQ(Gestures::fingerCount(), 1);
  const Finger first = Gestures::fingers()[0];
  EXPECT_TRUE(first.isMouse());
  EXPECT_TRUE(first.down);
  EXPECT_EQ(first.screenDelta, glm::vec2(0.0f));
  ASSERT_EQ(Gestures::fingersDown().size(), 1u);

  in.FeedMouseMove({130.0f, 90.0f});
  Frame();
  ASSERT_EQ(Gestures::fingerCount(), 1);
  EXPECT_FALSE(Gestures::fingers()[0].down);
  EXPECT_EQ(Gestures::fingers()[0].screenDelta, glm::vec2(30.0f, -10.0f));
  EXPECT_EQ(Gestures::fingers()[0].startScreenPosition, glm::vec2(100.0f, 100.0f));
  EXPECT_EQ(Gestures::screenDelta(), glm::vec2(30.0f, -10.0f));
  EXPECT_FLOAT_EQ(Gestures::pinchScale(), 1.0f);

  // Swapping the left button for the right one keeps the same finger (the camera tilts with the right button).
  in.FeedMouseButtonDown(1);
  in.FeedMouseButtonUp(0);
  Frame();
  ASSERT_EQ(Gestures::fingerCount(), 1);
  EXPECT_FALSE(Gestures::fingers()[0].down);
  EXPECT_TRUE(Gestures::fingersUp().empty());

  in.FeedMouseButtonUp(1);
  Frame();
  EXPECT_EQ(Gestures::fingerCount(), 0);
  ASSERT_EQ(Gestures::fingersUp().size(), 1u);
  EXPECT_EQ(Gestures::fingersUp()[0].screenPosition, glm::vec2(130.0f, 90.0f));
  EXPECT_TRUE(Gestures::taps().empty()); // held far too long and dragged 31.6 px
}

TEST_F(GesturesTest, RealTouchesReplaceTheMouseFinger) {
  in.FeedMouseMove({10.0f, 10.0f});
  in.FeedMouseButtonDown(1);
  Frame();
  ASSERT_EQ(Gestures::fingerCount(), 1);
  in.FeedTouchBegan(7, {400.0f, 300.0f});
  Frame();
  ASSERT_EQ(Gestures::fingerCount(), 1);
  EXPECT_EQ(Gestures::fingers()[0].index, 7);
  EXPECT_EQ(Gestures::fingers()[0].screenPosition, glm::vec2(400.0f, 300.0f));
  EXPECT_TRUE(Gestures::fingersUp().empty()); // the mouse finger is dropped, not lifted: no tap from it
}

TEST_F(GesturesTest, PinchScaleIsTheFingerDistanceRatio) {
  struct Case {
    const char* name;
    glm::vec2 a, b; // where the two fingers move to from (100,100) and (200,100)
    float scale;
    glm::vec2 delta;
  };
  const Case cases[] = {
      {"spread to twice", {100.0f, 100.0f}, {300.0f, 100.0f}, 2.0f, {50.0f, 0.0f}}, // 100 -> 200
      {"pinch to half", {125.0f, 100.0f}, {175.0f, 100.0f}, 0.5f, {0.0f, 0.0f}},    // 100 -> 50
      {"drag together", {100.0f, 160.0f}, {200.0f, 160.0f}, 1.0f, {0.0f, 60.0f}},   // 100 -> 100
      {"turn about the centre", {150.0f, 50.0f}, {150.0f, 150.0f}, 1.0f, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    in.FeedTouchBegan(0, {100.0f, 100.0f});
    in.FeedTouchBegan(1, {200.0f, 100.0f});
    Frame();
    EXPECT_FLOAT_EQ(Gestures::pinchScale(), 1.0f); // nothing to compare with on the first frame
    in.FeedTouchMoved(0, c.a);
    in.FeedTouchMoved(1, c.b);
    Frame();
    ASSERT_EQ(Gestures::fingerCount(), 2);
    EXPECT_NEAR(Gestures::pinchScale(), c.scale, 1e-5f);
    EXPECT_NEAR(Gestures::screenDelta().x, c.delta.x, 1e-4f);
    EXPECT_NEAR(Gestures::screenDelta().y, c.delta.y, 1e-4f);
    in.FeedTouchEnded(0, c.a);
    in.FeedTouchEnded(1, c.b);
    Frames(2);
  }
  // One finger alone never pinches, and two fingers on one pixel do not divide by zero.
  in.FeedTouchBegan(0, {100.0f, 100.0f});
  Frame();
  in.FeedTouchMoved(0, {150.0f, 100.0f});
  Frame();
  EXPECT_FLOAT_EQ(Gestures::pinchScale(), 1.0f);
  in.FeedTouchBegan(1, {150.0f, 100.0f});
  Frame();
  in.FeedTouchMoved(1, {250.0f, 100.0f});
  Frame();
  EXPECT_FLOAT_EQ(Gestures::pinchScale(), 1.0f);
}

TEST_F(GesturesTest, TapIsAShortPressReleasedNearWhereItBegan) {
  // At the default 96 dpi a tap may stray 0.25 in = 24 px and last 0.25 s (15 frames of 1/60 s).
  struct Case {
    const char* name;
    int holdFrames;
    std::vector<glm::vec2> path; // positions while held, from the press at (200, 200)
    bool canceled;
    bool tap;
  };
  const Case cases[] = {
      {"press and release within one frame", 0, {}, false, true},
      {"0.2 s with a 20 px wobble", 12, {{210.0f, 200.0f}, {220.0f, 200.0f}}, false, true},
      {"long drag", 5, {{260.0f, 200.0f}, {330.0f, 200.0f}}, false, false},
      {"out and back", 5, {{260.0f, 200.0f}, {200.0f, 200.0f}}, false, false},
      {"held 0.27 s", 16, {}, false, false},
      {"cancelled", 2, {}, true, false},
  };
  for (bool touch : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (touch ? " (touch)" : " (mouse)"));
      if (c.canceled && !touch) continue; // a mouse press cannot be cancelled
      const glm::vec2 start(200.0f, 200.0f);
      glm::vec2 at = start;
      touch ? in.FeedTouchBegan(9, start) : (in.FeedMouseMove(start), in.FeedMouseButtonDown(0));
      if (c.holdFrames > 0) Frame();
      for (int f = 1; f < c.holdFrames; ++f) {
        if (static_cast<size_t>(f) <= c.path.size()) {
          at = c.path[static_cast<size_t>(f) - 1];
          touch ? in.FeedTouchMoved(9, at) : in.FeedMouseMove(at);
        }
        Frame();
        EXPECT_TRUE(Gestures::taps().empty());
      }
      if (c.canceled)
        in.FeedTouchCanceled(9, at);
      else
        touch ? in.FeedTouchEnded(9, at) : in.FeedMouseButtonUp(0);
      Frame();
      if (touch && c.holdFrames == 0) Frame(); // a touch shows its end on the frame after its begin
      ASSERT_EQ(Gestures::taps().size(), c.tap ? 1u : 0u);
      if (c.tap) {
        EXPECT_EQ(Gestures::taps()[0].screenPosition, at);
        EXPECT_EQ(Gestures::taps()[0].index, touch ? 9 : kMouseFingerId);
      }
      Frame();
      EXPECT_TRUE(Gestures::taps().empty()); // a tap is an event of one frame
    }
  }
}

TEST_F(GesturesTest, TapDistanceFollowsTheScreenDpi) {
  Screen::SetDpi(400.0f); // 0.25 in = 100 px
  in.FeedMouseMove({0.0f, 0.0f});
  in.FeedMouseButtonDown(0);
  Frame();
  in.FeedMouseMove({90.0f, 0.0f});
  in.FeedMouseButtonUp(0);
  Frame();
  EXPECT_EQ(Gestures::taps().size(), 1u);
}

// A camera-like behaviour that follows the gesture events while enabled.
struct GestureListener : Behaviour {
  std::vector<std::string>* journal = nullptr;
  Subscription gesture, tap, down, up;
  int updates = 0;
  void OnEnable() override {
    gesture = Gestures::OnGesture([this](const GestureEvent& g) {
      journal->push_back("gesture " + std::to_string(g.fingers.size()) + " " + std::to_string(updates));
    });
    tap = Gestures::OnTap(
        [this](const Finger& f) { journal->push_back("tap " + std::to_string(static_cast<int>(f.screenPosition.x))); });
    down = Gestures::OnFingerDown([this](const Finger& f) { journal->push_back("down " + std::to_string(f.index)); });
    up = Gestures::OnFingerUp([this](const Finger& f) { journal->push_back("up " + std::to_string(f.index)); });
  }
  void OnDisable() override {
    gesture.Reset();
    tap.Reset();
    down.Reset();
    up.Reset();
  }
  void Update() override { ++updates; }
};

TEST_F(GesturesTest, SubscribersHearEventsBeforeUpdateAndStopWhenDisabledOrDestroyed) {
  std::vector<std::string> journal;
  Object* o = CreateObject("camera");
  o->AddComponent<GestureListener>()->journal = &journal;
  Frame(); // one Update
  in.FeedMouseMove({42.0f, 10.0f});
  in.FeedMouseButtonDown(0);
  Frame();
  in.FeedMouseButtonUp(0);
  Frame();
  // The gesture of the press frame came before that frame's Update (1 Update so far).
  EXPECT_EQ(journal, (std::vector<std::string>{"down -1", "gesture 1 1", "up -1", "tap 42"}));

  journal.clear();
  o->SetActive(false);
  in.FeedMouseButtonDown(0);
  Frame();
  EXPECT_TRUE(journal.empty());
  o->SetActive(true);
  in.FeedMouseButtonUp(0);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"up -1", "tap 42"}));

  journal.clear();
  Destroy(o);
  Frame();
  in.FeedMouseButtonDown(0);
  Frame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(GesturesTest, SubscribingAndUnsubscribingInsideACallbackIsSafe) {
  struct State {
    int outer = 0;
    int inner = 0;
    std::vector<Subscription> added;
    Subscription self;
  } st;
  // A one-pointer capture lives inside the callback slot itself, so a slot moved by the new subscriptions would be
  // read after it is freed if the dispatch called it in place.
  st.self = Gestures::OnTap([s = &st](const Finger&) {
    for (int i = 0; i < 50; ++i) s->added.push_back(Gestures::OnTap([s](const Finger&) { ++s->inner; }));
    ++s->outer;
    s->self.Reset();
  });
  for (int round = 0; round < 2; ++round) {
    in.FeedMouseButtonDown(0);
    in.FeedMouseButtonUp(0);
    Frame();
  }
  EXPECT_EQ(st.outer, 1);  // removed itself on the first tap
  EXPECT_EQ(st.inner, 50); // the ones added during the first tap only hear the second
}

TEST(GesturesLifetime, SubscriptionOutlivingItsEngineIsHarmless) {
  Subscription s;
  {
    Engine e;
    s = Gestures::OnGesture([](const GestureEvent&) {});
    EXPECT_TRUE(s.subscribed());
  }
  s.Reset();
  EXPECT_FALSE(s.subscribed());
}

} // namespace
