#pragma once
// Reading the drawn screen back into pixels: how the game takes a photo of its solar system. Game code asks for a
// rect of the next frame drawn; the host, which owns the renderer, reads it right after drawing that frame (while
// the picture is still in the back buffer), and the answer, pixels or a failure with its reason, arrives in that
// same frame after the render callback and before the end-of-frame routines: through the request's callback and on
// the request itself, which a routine can poll. A frame in which nothing answers (a headless run, a test without a
// renderer) fails every waiting request with a log line, so no routine ever waits for a picture forever.
//
// Each Engine keeps its own queue. Requests still waiting when the engine shuts down fail without calling back.
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One rect of the screen asked for; filled in when it is answered.
class ScreenReadbackRequest {
public:
  // The pixels asked for (origin bottom-left), in whole pixels and clipped to the screen when asked.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Answered (ok or failed); stays false until the next frame is drawn or found undrawn.
  bool done() const { return done_; }
  bool ok() const { return ok_; }
  // width() x height() RGBA8 pixels, bottom row first, opaque; empty unless ok().
  const Image& image() const { return image_; }
  // Why it failed; empty when ok.
  const std::string& error() const { return error_; }
  // The engine frame it was answered in (0 before).
  uint64_t answeredFrame() const { return answeredFrame_; }

private:
  friend class ReadbackQueue;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  bool done_ = false, ok_ = false;
  Image image_;
  std::string error_;
  uint64_t answeredFrame_ = 0;
};

using ScreenReadbackTicket = std::shared_ptr<const ScreenReadbackRequest>;

class ScreenReadback {
public:
  // Called once with the answered request. Runs inside the engine's frame, after the render callback and before
  // the end-of-frame routines; it must guard anything destroyable it touches with a Ref.
  using Callback = std::function<void(const ScreenReadbackRequest&)>;
  // Reads width x height pixels at (x, y) (origin bottom-left, inside the screen) of the frame just drawn into out;
  // false with error set when it cannot.
  using Reader = std::function<bool(int x, int y, int width, int height, Image& out, std::string& error)>;

  // Game side. Asks for a rect (screen pixels, origin bottom-left) of the next frame drawn. The rect is rounded to
  // whole pixels and clipped to the screen (a warning names a rect that reaches past it); a rect with nothing left
  // fails when the frame ends. Asked before the render callback, it is answered this frame; asked later (from an
  // end-of-frame routine), in the next. Without a running engine it fails at once, calling back before returning.
  static ScreenReadbackTicket Request(ScreenRect rect, Callback done = {});
  // The square of the editor's photos: side = the screen's shorter side; x = (width - side) / 2 and
  // y = (height - side) / 2 in integer pixels (on a landscape screen y is 0, x = (width - height) / 2).
  static ScreenRect CentredSquare();

  // Host side, inside the render callback right after drawing: answers every waiting request with reader.
  static void Answer(const Reader& reader);
  // Requests that wait for the next frame drawn.
  static size_t waiting();
};

// The queue behind ScreenReadback, one per Engine; the engine's frame calls FinishRenderPhase after the render
// callback.
class ReadbackQueue {
public:
  ReadbackQueue() = default;
  ~ReadbackQueue();
  ReadbackQueue(const ReadbackQueue&) = delete;
  ReadbackQueue& operator=(const ReadbackQueue&) = delete;

  ScreenReadbackTicket Add(ScreenRect rect, ScreenReadback::Callback done);
  void Answer(const ScreenReadback::Reader& reader, uint64_t frame);
  // Fails what nobody answered this frame (nothing was drawn), then calls back for every request answered this
  // frame, in the order they were asked. Requests made by those callbacks wait for the next frame.
  void FinishRenderPhase(uint64_t frame);
  // Fails every waiting request without calling back (engine shutdown).
  void DropAll(std::string_view why);
  size_t waiting() const { return waiting_.size(); }

private:
  struct Entry {
    std::shared_ptr<ScreenReadbackRequest> request;
    ScreenReadback::Callback done;
  };
  static void Fail(ScreenReadbackRequest& r, std::string why, uint64_t frame);
  std::vector<Entry> waiting_;
  std::vector<Entry> answered_;
  bool answeredThisFrame_ = false;
};

} // namespace engine
