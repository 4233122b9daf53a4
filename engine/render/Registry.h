#pragma once
// Live lists of render-data components (mesh renderers, sprites, lines, particle systems, lights, cameras), so the
// renderer walks exactly what can be drawn instead of searching every object of every scene each frame. A
// component joins its list when attached and leaves it just before it is deleted; removal is O(1) (the last entry
// takes the hole), so the order is not meaningful: sort by serial() when a stable order matters. The lists belong to
// the current Runtime; a component leaves the list it joined, whichever runtime is current then.
#include "engine/core/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// Member of each registered component: its place in the list and its creation number.
struct RegistryHook {
  static constexpr size_t npos = static_cast<size_t>(-1);
  size_t index = npos;
  uint64_t serial = 0;
  void* list = nullptr; // the list joined
};

// The creation numbers of the run's render components.
struct RegistrySerials {
  uint64_t next = 0;
};
inline uint64_t NextRegistrySerial() { return ++Runtime::Current().State<RegistrySerials>().next; }

// T has a member `detail::RegistryHook hook_` reachable from here (a friend declaration).
template <typename T> class Registry {
public:
  static const std::vector<T*>& all() { return items(); }
  static void Add(T* t) {
    if (t->hook_.index != RegistryHook::npos) return;
    std::vector<T*>& v = items();
    t->hook_.index = v.size();
    t->hook_.serial = NextRegistrySerial();
    t->hook_.list = &v;
    v.push_back(t);
  }
  static void Remove(T* t) {
    if (!t->hook_.list) return;
    std::vector<T*>& v = *static_cast<std::vector<T*>*>(t->hook_.list);
    const size_t i = t->hook_.index;
    if (i >= v.size() || v[i] != t) return;
    v[i] = v.back();
    v[i]->hook_.index = i;
    v.pop_back();
    t->hook_.index = RegistryHook::npos;
    t->hook_.list = nullptr;
  }

private:
  // A runtime that ends before its components (a test's engine kept past it) lets them go: their later Remove is a
  // no-op instead of a write into the ended runtime.
  struct List {
    std::vector<T*> items;
    ~List() { Release(items); }
  };
  static void Release(std::vector<T*>& v) {
    for (T* t : v) {
      t->hook_.index = RegistryHook::npos;
      t->hook_.list = nullptr;
    }
  }
  static std::vector<T*>& items() { return Runtime::Current().State<List>().items; }
};

} // namespace engine::detail
