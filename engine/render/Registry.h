#pragma once
// Live lists of render-data components (mesh renderers, sprites, lines, particle systems, lights, cameras), so the
// renderer walks exactly what can be drawn instead of searching every object of every scene each frame. A
// component joins its list when attached and leaves it just before it is deleted; removal is O(1) (the last entry
// takes the hole), so the order is not meaningful: sort by serial() when a stable order matters.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// Member of each registered component: its place in the list and its creation number.
struct RegistryHook {
  static constexpr size_t npos = static_cast<size_t>(-1);
  size_t index = npos;
  uint64_t serial = 0;
};

inline uint64_t NextRegistrySerial() {
  static uint64_t next = 0;
  return ++next;
}

// T has a member `detail::RegistryHook hook_` reachable from here (a friend declaration).
template <typename T> class Registry {
public:
  static const std::vector<T*>& all() { return items(); }
  static void Add(T* t) {
    if (t->hook_.index != RegistryHook::npos) return;
    t->hook_.index = items().size();
    t->hook_.serial = NextRegistrySerial();
    items().push_back(t);
  }
  static void Remove(T* t) {
    std::vector<T*>& v = items();
    const size_t i = t->hook_.index;
    if (i >= v.size() || v[i] != t) return;
    v[i] = v.back();
    v[i]->hook_.index = i;
    v.pop_back();
    t->hook_.index = RegistryHook::npos;
  }

private:
  static std::vector<T*>& items() {
    static std::vector<T*> v;
    return v;
  }
};

} // namespace engine::detail
