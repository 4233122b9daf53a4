// Screen read-back requests over simulated frames: when they are answered relative to the render callback and the
// end-of-frame routines, the rect the host is asked to read, failures (headless, a refusing host, a bad rect, a
// shutdown) answered once with a reason and a log line, and the centred square of the editor's photos.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScreenReadback.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {
using namespace engine;

// A host that "draws" a picture whose pixel (px, py) is (px % 256, py % 256, 7): answers can be checked for their
// place and row order.
struct FakeHost {
  // Each call is stored before the refusal check, so a refused read is counted too. The entries
  // are {x, y, width, height} as the host was asked for them.
  std::vector<std::array<int, 4>> reads;
  bool refuse = false;
  bool shortRead = false;
  // Answer runs only inside this render callback. An engine without the callback never reaches it,
  // which is how the headless case further down is made.
  void Install(Engine& e) {
    e.onRender = [this] {
      ScreenReadback::Answer([this](int x, int y, int w, int h, Image& out, std::string& error) {
        reads.push_back({x, y, w, h});
        if (refuse) {
          error = "the window is minimised";
          return false;
        }
        out.width = w;
        // The short read drops one row from both the height and the pixels. The image agrees with
        // itself and differs only from the request: 16x16 asked gives 16x15.
        out.height = shortRead ? h - 1 : h;
        out.rgba.clear();
        // Rows go out from y upwards, so the first pixel of the answer is the bottom-left one of
        // the rect.
        for (int j = 0; j < out.height; ++j)
          for (int i = 0; i < w; ++i)
            out.rgba.insert(out.rgba.end(),
                            {static_cast<uint8_t>((x + i) % 256), static_cast<uint8_t>((y + j) % 256), 7, 255});
        return true;
      });
    };
  }
};

// A component is needed to carry the routine. It records whether the ticket was done at the moment
// the end-of-frame routines ran, which can't be seen from outside once Frame() has returned.
struct Watcher : Behaviour {
  ScreenReadbackTicket ticket;
  bool doneAtEndOfFrame = false;
  Routine AtEndOfFrame() {
    co_await EndOfFrame{};
    doneAtEndOfFrame = ticket && ticket->done();
  }
};

class ScreenReadbackTest : public ::testing::Test {
protected:
  void SetUp() override { Screen::SetSize(320, 180); }
  void Frame() { engine.Frame(1.0f / 60); }
  // Members are built in this order, so the engine exists before the log capture starts, and lines
  // from its construction are not counted.
  Engine engine;
  FakeHost host;
  LogCapture log;
};

TEST_F(ScreenReadbackTest, AnsweredAfterDrawingBeforeEndOfFrameRoutinesAndOnceOnly) {
  host.Install(engine);
  auto* w = CreateObject("watcher")->AddComponent<Watcher>();
  // A frame with nothing waiting. The single read expected after frame 2 therefore also proves
  // that this one read nothing.
  Frame();
  int calls = 0;
  w->ticket = ScreenReadback::Request({10, 20, 30, 40}, [&](const ScreenReadbackRequest& r) {
    ++calls;
    EXPECT_TRUE(r.ok());
  });
  // The routine runs up to its co_await and resumes at the end of the next frame, so it must be
  // started before that Frame() call.
  w->StartRoutine(w->AtEndOfFrame());
  EXPECT_FALSE(w->ticket->done());
  EXPECT_EQ(ScreenReadback::waiting(), 1u);
  Frame(); // frame 2
  EXPECT_TRUE(w->doneAtEndOfFrame) << "the end-of-frame routine of the same frame sees the answer";
  ASSERT_TRUE(w->ticket->ok()) << w->ticket->error();
  EXPECT_EQ(w->ticket->answeredFrame(), 2u);
  ASSERT_EQ(host.reads.size(), 1u);
  EXPECT_EQ(host.reads[0], (std::array<int, 4>{10, 20, 30, 40}));
  const Image& image = w->ticket->image();
  ASSERT_EQ(image.width, 30);
  ASSERT_EQ(image.height, 40);
  EXPECT_EQ(image.rgba[0], 10); // bottom-left pixel is screen (10, 20)
  EXPECT_EQ(image.rgba[1], 20);
  // The last pixel: row 39, column 29 of a 30-wide image is pixel 39 * 30 + 29 = 1199 of 1200,
  // times four bytes.
  EXPECT_EQ(image.rgba[(39u * 30u + 29u) * 4u + 0u], 10 + 29); // top-right is (39, 59)
  EXPECT_EQ(image.rgba[(39u * 30u + 29u) * 4u + 1u], 20 + 39);
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(host.reads.size(), 1u) << "nothing waits any more, so nothing is read";
  EXPECT_EQ(ScreenReadback::waiting(), 0u);
}

// The ticket is written through the reference when the routine resumes, so the caller's variable
// must still exist at the end of the frame.
Routine AskAtEndOfFrame(ScreenReadbackTicket& out) {
  co_await EndOfFrame{};
  out = ScreenReadback::Request({0, 0, 8, 8});
}

TEST_F(ScreenReadbackTest, AskedAfterDrawingWaitsForTheNextDrawnFrame) {
  host.Install(engine);
  auto* w = CreateObject("watcher")->AddComponent<Watcher>();
  ScreenReadbackTicket late, fromCallback;
  w->StartRoutine(AskAtEndOfFrame(late));
  // A request made inside a callback waits for the next frame too.
  ScreenReadbackTicket first = ScreenReadback::Request({0, 0, 4, 4}, [&](const ScreenReadbackRequest&) {
    // This runs while answers are being given out. The new request must not join that same pass,
    // or a callback that always asks again would never let the frame end.
    fromCallback = ScreenReadback::Request({0, 0, 2, 2});
  });
  Frame(); // frame 1: first answered, late and fromCallback asked
  ASSERT_TRUE(late && fromCallback);
  EXPECT_TRUE(first->ok());
  EXPECT_FALSE(late->done());
  EXPECT_FALSE(fromCallback->done());
  Frame();
  EXPECT_TRUE(late->ok());
  EXPECT_TRUE(fromCallback->ok());
  EXPECT_EQ(late->answeredFrame(), 2u);
}

// Position and size are rounded separately: 10.4 and 50.2 give 10 and 50, while rounding the right
// edge (60.6 to 61) would give a width of 51. Clipping comes after: at x 300 a width of 40 keeps
// 320 - 300 = 20, and -5 with a width of 10 keeps 0 to 5.
TEST_F(ScreenReadbackTest, RectsAreRoundedAndClippedToTheScreen) {
  host.Install(engine);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    ScreenRect rect;
    bool ok;
    std::array<int, 4> read;
    int warnings; // "reaches past" lines
  } cases[] = {
      {{0, 0, 320, 180}, true, {0, 0, 320, 180}, 0},
      {{10.4f, 19.6f, 50.2f, 9.7f}, true, {10, 20, 50, 10}, 0},
      {{300, 170, 40, 40}, true, {300, 170, 20, 10}, 1},
      {{-5, -5, 10, 10}, true, {0, 0, 5, 5}, 1},
      {{400, 0, 10, 10}, false, {}, 0},
      {{10, 10, 0, 10}, false, {}, 0},
      {{10, 10, -20, 10}, false, {}, 0},
      {{nan, 0, 10, 10}, false, {}, 0},
  };
  for (const Case& c : cases) {
    host.reads.clear();
    // The capture lives for the whole test, so each case compares the count with the one before
    // it.
    const int before = log.Count("reaches past");
    auto t = ScreenReadback::Request(c.rect);
    Frame();
    SCOPED_TRACE(::testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height);
    ASSERT_TRUE(t->done());
    EXPECT_EQ(t->ok(), c.ok) << t->error();
    EXPECT_EQ(log.Count("reaches past") - before, c.warnings);
    if (c.ok) {
      ASSERT_EQ(host.reads.size(), 1u);
      EXPECT_EQ(host.reads[0], c.read);
      EXPECT_EQ(t->image().width, c.read[2]);
    } else {
      EXPECT_TRUE(host.reads.empty()) << "a rect without pixels is never read";
      EXPECT_NE(t->error().find("no pixels"), std::string::npos) << t->error();
    }
  }
}

TEST_F(ScreenReadbackTest, FailuresAreAnsweredOnceWithAReasonAndALogLine) {
  struct Case {
    const char* name;
    bool installHost, refuse, shortRead;
    const char* reason;
  } cases[] = {
      {"headless", false, false, false, "nothing was drawn"},
      {"host refuses", true, true, false, "the window is minimised"},
      {"host reads too little", true, false, true, "the screen gave 16x15 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The callback is cleared first, so that a case without a host really has none, whatever the
    // order of the table.
    engine.onRender = nullptr;
    host.refuse = c.refuse;
    host.shortRead = c.shortRead;
    if (c.installHost) host.Install(engine);
    int calls = 0;
    std::string error;
    const int before = log.Count("screen read-back of 16x16 at (1, 2) failed");
    auto t = ScreenReadback::Request({1, 2, 16, 16}, [&](const ScreenReadbackRequest& r) {
      ++calls;
      error = r.error();
    });
    Frame();
    ASSERT_TRUE(t->done()) << "answered in the frame it was asked in, never left waiting";
    EXPECT_FALSE(t->ok());
    EXPECT_TRUE(t->image().empty());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(log.Count("screen read-back of 16x16 at (1, 2) failed") - before, 1);
    // A second frame shows that the failed request has left the queue: it would otherwise call
    // back again.
    Frame();
    EXPECT_EQ(calls, 1);
  }
}

// No frame runs between the request and the shutdown, so the request is still waiting. The ticket
// must stay readable after the engine has shut down.
TEST_F(ScreenReadbackTest, ShutdownFailsWaitingRequestsWithoutCallingBack) {
  bool called = false;
  auto t = ScreenReadback::Request({0, 0, 4, 4}, [&](const ScreenReadbackRequest&) { called = true; });
  engine.Shutdown();
  EXPECT_TRUE(t->done());
  EXPECT_FALSE(t->ok());
  EXPECT_NE(t->error().find("shut down"), std::string::npos);
  EXPECT_FALSE(called);
}

// A plain TEST, so there is no engine. The callback runs inside Request, before t is assigned, and
// can only use the request it is handed. A shutdown, by contrast, does not call back.
TEST(ScreenReadbackNoEngine, FailsAtOnce) {
  LogCapture log;
  bool called = false;
  auto t = ScreenReadback::Request({0, 0, 4, 4}, [&](const ScreenReadbackRequest& r) { called = !r.ok(); });
  EXPECT_TRUE(t->done());
  EXPECT_TRUE(called);
  EXPECT_EQ(log.Count("no engine runs"), 1);
}

TEST(ScreenReadbackSquare, CentredOnTheShorterSide) {
  struct Case {
    int w, h;
    ScreenRect square;
  } cases[] = {
      {1280, 720, {280, 0, 720, 720}}, // (1280 - 720) / 2
      {1001, 600, {200, 0, 600, 600}}, // 401 / 2 rounds down
      {720, 1280, {0, 280, 720, 720}}, // taller than wide: the width, centred
      {500, 500, {0, 0, 500, 500}},
  };
  // No frame is run: the square comes from the screen size alone.
  Engine e;
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_EQ(ScreenReadback::CentredSquare(), c.square) << c.w << "x" << c.h;
  }
}

} // namespace
