#pragma once
// Decodes the gallery's photo files away from the frame that shows them. The gallery queues the files of a page and
// takes back finished pictures once a frame; a page opens at once and its thumbnails appear as they are decoded.
// On the desktop one worker thread drains the queue; in the browser, which has no threads, Take decodes one queued
// photo each frame instead. A photo file is outside data (anyone can put one there): it is read within a size cap
// and decoded within Limits(), so a hostile header is refused before any pixel buffer exists, and such a file
// shows as damaged.
#include "engine/platform/ImageCodec.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game {

class PhotoDecoder {
public:
  struct Result {
    uint64_t ticket = 0;
    std::string file;
    engine::Image image; // empty when the file could not be read or decoded
    std::string error;   // why, for the developer log
  };

  // The largest photo file read (bytes): far above a photo of an 8K screen.
  static constexpr size_t kMaxFileBytes = 64u << 20;
  // Photos of up to 8192 pixels a side are shown (an 8K screen takes 4320); ones above 4096 are decoded at half size.
  static constexpr int kMaxSide = 8192;
  static constexpr int kFitSide = 4096;
  static engine::DecodeLimits Limits();

  PhotoDecoder() = default;
  // Cancels a decode that is running (it stops at its next row) and waits only for that.
  ~PhotoDecoder();
  PhotoDecoder(const PhotoDecoder&) = delete;
  PhotoDecoder& operator=(const PhotoDecoder&) = delete;

  // Queues the decode of a file; the ticket names its result.
  uint64_t Queue(std::string file);
  // The decodes finished since the last call (in the browser, after decoding one queued photo first).
  std::vector<Result> Take();
  // Forgets every queued decode and every result not taken (a new page); a decode running finishes unseen.
  void Drop();
  // Waits until nothing is queued or running (tests; benchmarks). In the browser it decodes what is queued.
  void Drain();

  // Reads and decodes one photo file now, on the calling thread.
  static Result Decode(uint64_t ticket, const std::string& file, const std::atomic<bool>* cancel = nullptr);

private:
  struct Job {
    uint64_t ticket = 0;
    std::string file;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::vector<Result> done_;
  uint64_t nextTicket_ = 0;
  uint64_t dropBefore_ = 0; // results of tickets below this are dropped
  bool busy_ = false;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

} // namespace game
