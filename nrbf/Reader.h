#pragma once
// Reads a .NET binary serialization stream into a Graph. A save file is untrusted input: the reader bounds every
// count and length, rejects record kinds it does not know, references to objects that never appear, class layouts
// used before they are defined, truncated input and trailing bytes, and it never recurses or allocates beyond its
// limits. A failure carries the byte offset where reading stopped.
#include "nrbf/Graph.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nrbf {

// Bounds on what one stream may hold.
struct Limits {
  std::uint32_t maxArrayLength = 1u << 20; // elements of one array
  std::uint32_t maxValues = 1u << 22;      // member values and array elements of the whole stream together
  std::uint32_t maxMembers = 1024;         // members of one class
  std::uint32_t maxStringBytes = 1u << 20; // bytes of one string
  std::uint32_t maxDepth = 64;             // records nested inline in one another
};

struct Error {
  std::size_t offset = 0;
  std::string message;
  // "offset N: message".
  std::string ToString() const;
};

struct ReadResult {
  std::optional<Graph> graph; // set on success
  Error error;                // set on failure
};

ReadResult Read(std::string_view bytes, const Limits& limits = {});

// The same into graph, whose vectors keep the room they have: a caller reading stream after stream reuses one graph.
// Returns false with error set on failure, graph then holding nothing of use.
bool Read(std::string_view bytes, const Limits& limits, Graph& graph, Error& error);

// The same with the reader's own tables (object ids, pending references, libraries) kept between streams, and the
// graph's class layouts reused in place: a caller reading stream after stream (the game's saves) keeps one Reader and
// one Graph and allocates little once both have held the largest stream. Not for two threads at once.
class Reader {
public:
  Reader();
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  bool Read(std::string_view bytes, const Limits& limits, Graph& graph, Error& error);
  // Gives back the room of the tables (after an unusually large stream).
  void Release();
  // Bytes the tables hold between streams.
  std::size_t Capacity() const;

  struct Tables;

private:
  std::unique_ptr<Tables> tables_;
};

} // namespace nrbf
