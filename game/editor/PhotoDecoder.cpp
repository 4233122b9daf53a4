/*
 * Moves photo files from a queue of jobs to a list of finished results, both guarded by mutex_.
 * Queue numbers each job and wakes the worker, Run decodes outside the lock, and Take hands over
 * what is done. Drop raises a ticket threshold so that a decode already under way is discarded
 * when it ends. In the browser build Take and Drain do the decoding themselves.
 */
#include "game/editor/PhotoDecoder.h"

#include "engine/platform/Paths.h"

#include <utility>

namespace game {

engine::DecodeLimits PhotoDecoder::Limits() {
  engine::DecodeLimits limits;
  limits.maxSide = kMaxSide;
  limits.fitSide = kFitSide;
  return limits;
}

PhotoDecoder::~PhotoDecoder() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and falling
    // asleep; a running Decode sees the same flag as its cancel signal.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint64_t PhotoDecoder::Queue(std::string file) {
  std::lock_guard lock(mutex_);
  // Tickets start at 1, which leaves 0 free to mean no job.
  const uint64_t ticket = ++nextTicket_;
  jobs_.push_back({ticket, std::move(file)});
#ifndef __EMSCRIPTEN__
  // The worker starts with the first file queued and stays joinable until the destructor, so there
  // is only one.
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_all();
#endif
  return ticket;
}

std::vector<PhotoDecoder::Result> PhotoDecoder::Take() {
#ifdef __EMSCRIPTEN__
  // No threads: one photo a frame, so a page of four costs four frames one decode each.
  Job job;
  {
    std::lock_guard lock(mutex_);
    if (!jobs_.empty()) {
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
  }
  if (job.ticket) {
    Result result = Decode(job.ticket, job.file);
    std::lock_guard lock(mutex_);
    if (result.ticket >= dropBefore_) done_.push_back(std::move(result));
  }
#endif
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

void PhotoDecoder::Drop() {
  std::lock_guard lock(mutex_);
  jobs_.clear();
  done_.clear();
  // With tickets 1 to 4 issued and 2 being decoded, the threshold becomes 5: result 2 is discarded
  // and the next file queued, ticket 5, is kept.
  dropBefore_ = nextTicket_ + 1;
}

void PhotoDecoder::Drain() {
#ifdef __EMSCRIPTEN__
  while (true) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Result result = Decode(job.ticket, job.file);
    std::lock_guard lock(mutex_);
    if (result.ticket >= dropBefore_) done_.push_back(std::move(result));
  }
#else
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, because the worker removes a job before decoding it.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
#endif
}

PhotoDecoder::Result PhotoDecoder::Decode(uint64_t ticket, const std::string& file, const std::atomic<bool>* cancel) {
  Result result{ticket, file, {}, {}};
  std::string bytes;
  engine::DecodeLimits limits = Limits();
  limits.cancel = cancel;
  engine::ImageHeader header;
  // An unreadable header falls through to the full decode, which then reports the failure; a
  // readable one of another kind is refused before any pixels are decoded.
  if (!engine::Paths::ReadFile(file, bytes, kMaxFileBytes, &result.error)) {
    if (result.error.empty()) result.error = "it cannot be read";
  } else if (engine::ImageCodec::ReadHeader(bytes, header, result.error) &&
             header.kind != engine::ImageHeader::Kind::Jpeg) {
    result.error = "it is not a JPEG photo"; // the gallery writes JPEG only
  } else if (!engine::ImageCodec::Decode(bytes, result.image, result.error, "", limits)) {
    result.image = {};
    // The codec names its source first; the gallery names the file itself.
    if (result.error.starts_with(": ")) result.error.erase(0, 2);
  }
  return result;
}

void PhotoDecoder::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set under the same lock as the pop, so Drain cannot see an empty queue and an idle worker in
    // between.
    busy_ = true;
    // Decoding unlocked lets Queue, Take and Drop go on without waiting for a whole photo.
    lock.unlock();
    Result result = Decode(job.ticket, job.file, &stopping_);
    lock.lock();
    busy_ = false;
    if (!stopping_ && result.ticket >= dropBefore_) done_.push_back(std::move(result));
    idle_.notify_all();
  }
}

} // namespace game
