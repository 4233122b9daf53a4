/*
 * Queues requests for screen pixels and settles them as a frame is drawn. Request puts an entry in
 * the engine's ReadbackQueue, Answer passes each waiting rect to the host's reader and moves the
 * entry to the answered list, and FinishRenderPhase runs the callbacks. Answer has to come before
 * FinishRenderPhase in a frame, otherwise the waiting requests fail as not drawn. Callbacks run
 * from FinishRenderPhase alone, so requests still queued when the queue is destroyed get none.
 */
#include "engine/platform/ScreenReadback.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The rect in whole pixels, clipped to the screen; false when nothing is left of it.
bool ToPixels(ScreenRect rect, int screenWidth, int screenHeight, int& x, int& y, int& w, int& h) {
  if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
    return false;
  // Position and size are rounded separately, so the pixel width does not depend on where the rect
  // lies: x = 10.4 with width 20.4 covers 10 to 30, while rounding its far edge, 30.8, would give
  // 31.
  const double x0 = std::round(static_cast<double>(rect.x)), y0 = std::round(static_cast<double>(rect.y));
  const double x1 = x0 + std::round(static_cast<double>(rect.width));
  const double y1 = y0 + std::round(static_cast<double>(rect.height));
  const double cx0 = std::clamp(x0, 0.0, static_cast<double>(screenWidth));
  const double cy0 = std::clamp(y0, 0.0, static_cast<double>(screenHeight));
  const double cx1 = std::clamp(x1, cx0, static_cast<double>(screenWidth));
  const double cy1 = std::clamp(y1, cy0, static_cast<double>(screenHeight));
  x = static_cast<int>(cx0);
  y = static_cast<int>(cy0);
  w = static_cast<int>(cx1 - cx0);
  h = static_cast<int>(cy1 - cy0);
  // Catches a rect off the screen, a negative size and one that rounds to nothing, such as a width
  // of 0.4.
  if (w <= 0 || h <= 0) return false;
  if (cx0 != x0 || cy0 != y0 || cx1 != x1 || cy1 != y1)
    Log::Warning(
        "screen read-back: the rect {}x{} at ({}, {}) reaches past the {}x{} screen; reading {}x{} at ({}, {})",
        rect.width, rect.height, rect.x, rect.y, screenWidth, screenHeight, w, h, x, y);
  return true;
}

std::string Describe(const ScreenReadbackRequest& r) {
  return fmt::format("{}x{} at ({}, {})", r.width(), r.height(), r.x(), r.y());
}

} // namespace

ScreenReadbackTicket ScreenReadback::Request(ScreenRect rect, Callback done) {
  Engine* e = Engine::TryGet();
  if (!e) {
    Log::Error("screen read-back: asked for while no engine runs; nothing will be drawn");
    // A short-lived queue sends the request down the normal failure path: no Answer came, so
    // FinishRenderPhase fails it and runs the callback before Request returns.
    ReadbackQueue lone;
    auto ticket = lone.Add(rect, std::move(done));
    lone.FinishRenderPhase(0);
    return ticket;
  }
  return e->readback().Add(rect, std::move(done));
}

ScreenRect ScreenReadback::CentredSquare() {
  const int w = Screen::width(), h = Screen::height();
  const int side = std::min(w, h);
  // Integer halving keeps the corner on a whole pixel: 1281x720 gives a side of 720 at x = 280,
  // with the odd pixel left over on the right.
  return {static_cast<float>((w - side) / 2), static_cast<float>((h - side) / 2), static_cast<float>(side),
          static_cast<float>(side)};
}

void ScreenReadback::Answer(const Reader& reader) {
  if (Engine* e = Engine::TryGet()) e->readback().Answer(reader, e->time().frameCount);
}

size_t ScreenReadback::waiting() {
  Engine* e = Engine::TryGet();
  return e ? e->readback().waiting() : 0;
}

ReadbackQueue::~ReadbackQueue() { DropAll("the engine shut down"); }

ScreenReadbackTicket ReadbackQueue::Add(ScreenRect rect, ScreenReadback::Callback done) {
  auto r = std::make_shared<ScreenReadbackRequest>();
  const ScreenState& screen = Screen::state();
  if (!ToPixels(rect, screen.width, screen.height, r->x_, r->y_, r->width_, r->height_)) {
    // Kept as asked so the failure can name it; it fails when the frame ends, like any other answer.
    r->x_ = static_cast<int>(rect.x);
    r->y_ = static_cast<int>(rect.y);
    r->width_ = static_cast<int>(rect.width);
    r->height_ = static_cast<int>(rect.height);
    r->error_ = fmt::format("the rect {}x{} at ({}, {}) has no pixels on the {}x{} screen", rect.width, rect.height,
                            rect.x, rect.y, screen.width, screen.height);
  }
  // The queue and the caller share one request object, so the returned ticket shows the result
  // once it is set.
  waiting_.push_back({r, std::move(done)});
  return r;
}

// The reason arrives as a copy, so callers can pass r.error_ itself.
void ReadbackQueue::Fail(ScreenReadbackRequest& r, std::string why, uint64_t frame) {
  r.done_ = true;
  r.ok_ = false;
  r.image_ = {};
  r.error_ = std::move(why);
  r.answeredFrame_ = frame;
  Log::Warning("screen read-back of {} failed: {}", Describe(r), r.error_);
}

void ReadbackQueue::Answer(const ScreenReadback::Reader& reader, uint64_t frame) {
  // Set even when nothing waits. A request added after this point in the frame is then not failed
  // by FinishRenderPhase but stays for the next frame.
  answeredThisFrame_ = true;
  std::vector<Entry> list;
  // Emptying waiting_ first means a request added while the reader runs lands in the fresh list
  // and does not disturb this loop.
  list.swap(waiting_);
  for (Entry& entry : list) {
    ScreenReadbackRequest& r = *entry.request;
    if (!r.error_.empty()) {
      Fail(r, r.error_, frame);
    } else if (!reader) {
      Fail(r, "the host has no way to read the screen", frame);
    } else {
      Image image;
      std::string error;
      if (!reader(r.x_, r.y_, r.width_, r.height_, image, error)) {
        // A reader that reports success must still deliver the exact size at four bytes a pixel:
        // 100x50 needs 20000 bytes. The product is taken in size_t so that it does not overflow
        // int.
        Fail(r, error.empty() ? "the screen could not be read" : error, frame);
      } else if (image.width != r.width_ || image.height != r.height_ ||
                 image.rgba.size() != static_cast<size_t>(r.width_) * static_cast<size_t>(r.height_) * 4u) {
        Fail(r, fmt::format("the screen gave {}x{} pixels", image.width, image.height), frame);
      } else {
        r.done_ = true;
        r.ok_ = true;
        r.image_ = std::move(image);
        r.answeredFrame_ = frame;
      }
    }
    answered_.push_back(std::move(entry));
  }
}

void ReadbackQueue::FinishRenderPhase(uint64_t frame) {
  if (!answeredThisFrame_) {
    for (Entry& entry : waiting_) {
      ScreenReadbackRequest& r = *entry.request;
      Fail(r, r.error_.empty() ? fmt::format("nothing was drawn in frame {} (no renderer)", frame) : r.error_, frame);
      answered_.push_back(std::move(entry));
    }
    waiting_.clear();
  }
  answeredThisFrame_ = false;
  std::vector<Entry> list;
  // The list is swapped out and the flag reset before any callback runs, so a callback may ask for
  // another read-back; that one waits for the next frame.
  list.swap(answered_);
  for (Entry& entry : list)
    if (entry.done) entry.done(*entry.request);
}

// Settles open requests so that a ticket held after the queue is gone reads as done and failed.
// Requests already answered keep their result, but their callbacks are dropped too.
void ReadbackQueue::DropAll(std::string_view why) {
  for (auto* list : {&waiting_, &answered_})
    for (Entry& entry : *list)
      if (!entry.request->done_) Fail(*entry.request, std::string(why), 0);
  waiting_.clear();
  answered_.clear();
}

} // namespace engine
