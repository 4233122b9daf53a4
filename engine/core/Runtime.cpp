#include "engine/core/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
// The runtime of the process, for code that runs while no host or test has made one. Never destroyed: state it
// holds may be reached from destructors of other statics at exit.
std::atomic<Runtime*> newest{nullptr};
} // namespace

Runtime::Runtime() : previous_(newest.load()) { newest.store(this); }

Runtime::Runtime(ProcessTag) : process_(true) {}

Runtime::~Runtime() {
  if (!process_ && newest.load() == this) newest.store(previous_);
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) it->second(it->first);
}

Runtime& Runtime::Current() {
  if (Runtime* r = newest.load(std::memory_order_acquire)) return *r;
  static Runtime* process = new Runtime(ProcessTag{});
  return *process;
}

size_t Runtime::NextSlot() {
  static std::atomic<size_t> next{0};
  const size_t slot = next.fetch_add(1);
  if (slot >= kSlots) {
    std::fprintf(stderr, "engine::Runtime: more than %zu kinds of state; raise kSlots\n", kSlots);
    std::abort();
  }
  return slot;
}

void* Runtime::Make(size_t slot, Maker make, Deleter destroy) {
  std::lock_guard lock(making_);
  if (void* p = slots_[slot].load(std::memory_order_acquire)) return p;
  void* p = make();
  made_.emplace_back(p, destroy);
  slots_[slot].store(p, std::memory_order_release);
  return p;
}

} // namespace engine
