#pragma once
// A map from object addresses to small values, for the lookups a stream writer makes once per object: which layout a
// class was written with, which node a shared record became. Open addressing in one power-of-two table, so a lookup
// costs a multiply and a probe or two, and Clear() keeps the table: a writer that keeps its map between streams
// allocates nothing once it has held the largest one. Null is not a key.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace nrbf {

template <typename V> class AddressMap {
public:
  // Empties the map and makes room for about `expected` keys without growing.
  void Clear(std::size_t expected = 0) {
    std::size_t size = 16;
    while (size < expected * 2) size *= 2;
    if (slots_.size() < size) Resize(size);
    // A table far larger than needed is cleared only where it was used.
    for (const std::size_t i : used_) slots_[i].key = nullptr;
    used_.clear();
    used_.reserve(expected);
  }

  // The value of key, inserting `value` first when key is new; the flag tells whether it was inserted. The reference
  // stays valid until the next insertion.
  std::pair<V*, bool> TryEmplace(const void* key, V value) {
    if ((used_.size() + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Slot(key);
    while (slots_[i].key != nullptr) {
      if (slots_[i].key == key) return {&slots_[i].value, false};
      i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = {key, value};
    used_.push_back(i);
    return {&slots_[i].value, true};
  }

  // The value of key, or nullptr.
  V* Find(const void* key) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Slot(key); slots_[i].key != nullptr; i = (i + 1) & (slots_.size() - 1))
      if (slots_[i].key == key) return &slots_[i].value;
    return nullptr;
  }

  void Erase(const void* key) {
    // Rare (a record that turned out not to be saved): rebuild the table without the key.
    std::vector<std::pair<const void*, V>> kept;
    kept.reserve(used_.size());
    for (const std::size_t i : used_)
      if (slots_[i].key != key) kept.emplace_back(slots_[i].key, slots_[i].value);
    Clear(kept.size());
    for (const auto& [k, v] : kept) TryEmplace(k, v);
  }

  std::size_t size() const { return used_.size(); }
  // Bytes the map holds.
  std::size_t Capacity() const { return slots_.capacity() * sizeof(Entry) + used_.capacity() * sizeof(std::size_t); }

private:
  struct Entry {
    const void* key = nullptr;
    V value{};
  };

  std::size_t Slot(const void* key) const {
    // Fibonacci hashing: the multiply spreads the address's middle bits into the top ones.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) * 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>(bits >> shift_);
  }

  void Resize(std::size_t size) {
    slots_.resize(size);
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
  }

  void Grow() {
    std::vector<std::pair<const void*, V>> kept;
    kept.reserve(used_.size());
    for (const std::size_t i : used_) kept.emplace_back(slots_[i].key, slots_[i].value);
    const std::size_t size = slots_.empty() ? 16 : slots_.size() * 2;
    slots_.clear();
    Resize(size);
    used_.clear();
    for (const auto& [k, v] : kept) TryEmplace(k, v);
  }

  std::vector<Entry> slots_;
  std::vector<std::size_t> used_; // the slots in use, in insertion order
  int shift_ = 64;                // 64 - log2 of the table's size
};

} // namespace nrbf
