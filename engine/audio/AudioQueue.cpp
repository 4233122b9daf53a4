/*
 * Keeps one process-wide list of sound requests behind static calls: a push appends at the end,
 * and a drain hands over the whole list and leaves an empty one behind.
 */
#include "engine/audio/AudioQueue.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {

struct QueueState {
  std::vector<AudioRequest> pending;
  size_t dropped = 0;
};

QueueState& State() {
  static QueueState s;
  return s;
}

} // namespace

void AudioQueue::Push(AudioRequest request) {
  QueueState& s = State();
  if (s.pending.size() >= kCapacity) {
    // Without a host draining, a long headless run would otherwise grow this list for ever.
    const size_t half = kCapacity / 2;
    // With 4096 requests waiting, the oldest 2048 go in one step, so shifting the rest down is
    // paid once in 2048 pushes.
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(half));
    if (s.dropped == 0) Log::Info("AudioQueue: nobody drains the sound requests; the oldest are dropped");
    s.dropped += half;
  }
  s.pending.push_back(std::move(request));
}

std::vector<AudioRequest> AudioQueue::Drain() {
  std::vector<AudioRequest> out;
  out.swap(State().pending);
  return out;
}

const std::vector<AudioRequest>& AudioQueue::pending() { return State().pending; }

size_t AudioQueue::dropped() { return State().dropped; }

} // namespace engine
