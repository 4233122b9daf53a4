#pragma once
// Weak handles to things that can be destroyed (objects, components). A Ref tests false once its target is gone,
// which happens at the end of the frame in which it was destroyed ("if the body still exists"). Game code never
// keeps a raw pointer to a destroyable thing; it keeps a Ref.
#include <memory>

namespace engine {

namespace detail {
// Dereferencing a Ref whose target is gone is a programming error: it stops the game with a message rather than
// touching freed memory.
[[noreturn]] void DeadRef();

// Shared between a destroyable thing and every Ref to it; cleared when the thing is deleted.
struct Life {
  bool alive = true;
};
} // namespace detail

// Base of everything a Ref can point to.
class Trackable {
public:
  Trackable() : life_(std::make_shared<detail::Life>()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { life_->alive = false; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }

private:
  std::shared_ptr<detail::Life> life_;
};

template <typename T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
  template <typename U>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->life() : nullptr) {}

  // The target, or nullptr once it has been destroyed.
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) detail::DeadRef();
    return p;
  }
  T& operator*() const { return *operator->(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  // Identity comparison: two Refs to the same target are equal, even after it is gone.
  bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && (ptr_ == nullptr || life_ == o.life_); }
  bool operator==(const T* p) const { return get() == p; }
  // The raw address for identity only (maps, sets); never dereferenced.
  const void* key() const { return ptr_; }

private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

template <typename T> bool Alive(const Ref<T>& r) { return static_cast<bool>(r); }

} // namespace engine
