#pragma once
// .NET's generic dictionary (System.Collections.Generic.Dictionary`2) as far as its serialized form shows it, and
// that form in a Graph. The container keeps what BinaryFormatter writes of a dictionary: its entries in .NET's
// enumeration order (a removed entry leaves a hole that the next insert fills, last freed first), its version (one
// more for every insert, replace and removal) and its bucket count (a prime of .NET's table, growing 3, 7, 17, 37 ...
// as entries are added). A dictionary built by the same inserts and removals as in .NET is therefore written with
// .NET's bytes, and one read from a stream is written back unchanged.
#include "nrbf/Graph.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nrbf {

// HashHelpers.GetPrime: the first prime of .NET's table not below min; beyond the table the next odd prime p with
// (p - 1) not a multiple of 101. min must not be negative.
std::int32_t HashPrime(std::int32_t min);
// HashHelpers.ExpandPrime: the bucket count after growing a table of oldSize entries.
std::int32_t ExpandPrime(std::int32_t oldSize);
// The largest bucket count .NET gives a dictionary.
constexpr std::int32_t kMaxHashSize = 0x7FEFFFFD;

template <typename K, typename V, typename Hash = std::hash<K>> class Dictionary {
public:
  struct Entry {
    K key;
    V value;
    bool operator==(const Entry&) const = default;
  };

  // Inserts or replaces (the indexer's set).
  void Set(const K& key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      slots_[static_cast<std::size_t>(it->second)]->value = std::move(value);
      ++version_;
      return;
    }
    Insert(key, std::move(value));
  }
  // Removes key; false (and no change) when it is absent.
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[static_cast<std::size_t>(it->second)].reset();
    free_.push_back(it->second);
    index_.erase(it);
    ++version_;
    return true;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[static_cast<std::size_t>(it->second)]->value;
  }
  V* Find(const K& key) { return const_cast<V*>(static_cast<const Dictionary&>(*this).Find(key)); }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }

  // The version BinaryFormatter writes (wrapping as .NET's int does).
  std::int32_t Version() const { return static_cast<std::int32_t>(version_); }
  // The bucket count BinaryFormatter writes: 0 until the first insert.
  std::int32_t HashSize() const { return hashSize_; }

  // The state .NET's deserialization gives a dictionary with this version, bucket count and pairs: buckets for
  // HashPrime(hashSize) (none when 0), the pairs added in order, then the version restored. False, leaving the
  // dictionary empty, when a key repeats, hashSize is out of range, or pairs come with no buckets.
  bool Restore(std::int32_t version, std::int32_t hashSize, std::vector<Entry> pairs) {
    *this = Dictionary();
    if (hashSize < 0 || hashSize > kMaxHashSize || (hashSize == 0 && !pairs.empty())) return false;
    if (hashSize != 0) hashSize_ = HashPrime(hashSize);
    index_.reserve(pairs.size());
    for (Entry& e : pairs) {
      if (Contains(e.key)) {
        *this = Dictionary();
        return false;
      }
      Insert(e.key, std::move(e.value));
    }
    version_ = static_cast<std::uint32_t>(version);
    return true;
  }

  // Entries in .NET's enumeration order.
  class const_iterator {
  public:
    const Entry& operator*() const { return **at_; }
    const Entry* operator->() const { return &**at_; }
    const_iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return at_ == o.at_; }

  private:
    friend class Dictionary;
    using Slot = typename std::vector<std::optional<Entry>>::const_iterator;
    const_iterator(Slot at, Slot end) : at_(at), end_(end) { Skip(); }
    void Skip() {
      while (at_ != end_ && !*at_) ++at_;
    }
    Slot at_, end_;
  };
  const_iterator begin() const { return {slots_.begin(), slots_.end()}; }
  const_iterator end() const { return {slots_.end(), slots_.end()}; }

  // Same entries in the same order, same version and bucket count: the same serialized form.
  bool operator==(const Dictionary& o) const {
    if (version_ != o.version_ || hashSize_ != o.hashSize_ || size() != o.size()) return false;
    for (auto a = begin(), b = o.begin(); a != end(); ++a, ++b)
      if (!(*a == *b)) return false;
    return true;
  }

private:
  void Insert(const K& key, V value) {
    if (hashSize_ == 0) hashSize_ = HashPrime(0);
    std::int32_t at = 0;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
      slots_[static_cast<std::size_t>(at)].emplace(Entry{key, std::move(value)});
    } else {
      if (slots_.size() == static_cast<std::size_t>(hashSize_))
        hashSize_ = ExpandPrime(static_cast<std::int32_t>(slots_.size()));
      at = static_cast<std::int32_t>(slots_.size());
      slots_.emplace_back(Entry{key, std::move(value)});
    }
    index_.emplace(key, at);
    ++version_;
  }

  std::vector<std::optional<Entry>> slots_; // .NET's entries array up to its count; empty where removed
  std::vector<std::int32_t> free_;          // removed slots, the last freed at the back
  std::unordered_map<K, std::int32_t, Hash> index_;
  std::int32_t hashSize_ = 0;
  std::uint32_t version_ = 0;
};

// A type argument of a generic .NET type: how it is named inside the generic type's name and the member type it has
// in a KeyValuePair.
struct TypeArgument {
  std::string qualifiedName; // "System.String, mscorlib, Version=4.0.0.0, ..."
  TypeSpec member;

  static TypeArgument String();
  static TypeArgument Int32();
  // A class of a user library (library: its full name).
  static TypeArgument Class(const std::string& name, const std::string& library);
};

// The class layouts of a Dictionary<K, V> in a stream. A dictionary that never held an entry is written without its
// KeyValuePairs member. The comparer is the key type's default equality comparer (one object that every dictionary
// of that key type in the stream shares).
struct DictionaryLayout {
  DictionaryLayout(const TypeArgument& key, const TypeArgument& value);

  ClassInfo withoutPairs; // Version, Comparer, HashSize
  ClassInfo withPairs;    // Version, Comparer, HashSize, KeyValuePairs
  ClassInfo comparer;     // GenericEqualityComparer`1[K], no members
  ClassInfo pair;         // KeyValuePair`2[K, V]: key, value (a value type)
  TypeSpec pairElement;   // the element type of KeyValuePairs
  TypeSpec member;        // the type of a member holding such a dictionary
};

// The parts of a dictionary node, checked against its layout.
struct DictionaryNode {
  std::int32_t version = 0;
  std::int32_t hashSize = 0;
  std::uint32_t comparer = 0;       // its comparer node
  std::uint32_t array = 0;          // its KeyValuePairs array node (with pairs only)
  std::vector<std::uint32_t> pairs; // the KeyValuePair nodes in order: member 0 the key, member 1 the value
};

// Adds a dictionary node for version, bucket count and count pairs (no KeyValuePairs when hashSize is 0) with the
// shared comparer node; the pair nodes, their members still null, are appended to pairs.
std::uint32_t AddDictionary(Graph& graph, const DictionaryLayout& layout, std::uint32_t comparer, std::int32_t version,
                            std::int32_t hashSize, std::uint32_t count, std::vector<std::uint32_t>& pairs);

// Whether node is a dictionary of layout as BinaryFormatter writes one: its class and members exactly, a comparer of
// the layout, a bucket count in range that is 0 exactly when KeyValuePairs is missing, and every pair an inline
// KeyValuePair. Member values of the pairs are the caller's to check. On failure returns false with the reason.
bool ReadDictionary(const Graph& graph, std::uint32_t node, const DictionaryLayout& layout, DictionaryNode& out,
                    std::string& error);

// The same layout: name, library, member names and types.
bool SameLayout(const ClassInfo& a, const ClassInfo& b);

} // namespace nrbf
