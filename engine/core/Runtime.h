#pragma once
// What one run of the game holds outside its scenes: the data folders, the preference store, the settings, the
// screen, the render lists, and above the engine the game state, the device services, the promotion's tables and the
// slot a failed save holds. Each host makes one Runtime before anything else and each test gets a fresh one, so a
// walk from --data-dir to a file write goes through one object, and a test starts from a new install without
// resetting values by hand (as Box2D's world owns every body, a run owns its state).
//
// Every owner keeps its state in a struct of its own, reached as Runtime::Current().State<T>(): made (default
// constructed) on its first use in this runtime, destroyed with it in the reverse order of making. The owners keep
// their own API (share(), SetRoot, Prefs::...), so their callers never see the runtime. One Runtime is current at a
// time: the newest one alive; when none is, a process runtime made on first use serves (tools, and tests that
// run before a fixture made theirs). State<T>() may be called from any thread; making a state is serialised, reading
// one is a load.
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class Runtime {
public:
  // Becomes the current runtime until it is destroyed (the one before comes back then).
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The newest runtime alive, or the process runtime.
  static Runtime& Current();

  // This runtime's state of kind T, made on first use.
  template <typename T> T& State() {
    static const size_t slot = NextSlot();
    if (void* p = slots_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(p);
    return *static_cast<T*>(Make(
        slot, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); }));
  }

private:
  // As many kinds of state as the layers keep (each owner one); raise it when NextSlot says so.
  static constexpr size_t kSlots = 128;
  using Maker = void* (*)();
  using Deleter = void (*)(void*);
  static size_t NextSlot();
  void* Make(size_t slot, Maker make, Deleter destroy);

  std::array<std::atomic<void*>, kSlots> slots_{};
  std::mutex making_;
  std::vector<std::pair<void*, Deleter>> made_; // in the order of making
  Runtime* previous_ = nullptr;
  bool process_ = false;
  struct ProcessTag {};
  explicit Runtime(ProcessTag);
};

} // namespace engine
