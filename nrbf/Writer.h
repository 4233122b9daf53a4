#pragma once
// Writes a Graph as a .NET binary serialization stream, byte for byte as .NET's BinaryFormatter writes the same
// objects: objects in the order of its breadth-first queue, object ids from its one counter (libraries and inline
// value types take numbers from it too), a class layout written once and referred to afterwards, inline value types
// with negative ids, and runs of nulls in arrays folded into one record.
#include "nrbf/Graph.h"

#include <cstddef>
#include <memory>
#include <string>

namespace nrbf {

// Appends the stream for graph (rooted at graph.root) to out. The graph must be well formed: every member value
// matches its declared type (a primitive of that kind for primitive members, a node or null otherwise) and every node
// index is in range. Cost: linear in the graph.
void Write(const Graph& graph, std::string& out);

inline std::string Write(const Graph& graph) {
  std::string out;
  Write(graph, out);
  return out;
}

// The same with tables kept between streams: a caller writing stream after stream (the game's saves) keeps one
// Writer and allocates nothing once its tables have grown to the largest graph. Not for two threads at once.
class Writer {
public:
  Writer();
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Write(const Graph& graph, std::string& out);
  // Gives back the room of the tables (after an unusually large graph).
  void Release();
  // Bytes the tables hold between streams.
  std::size_t Capacity() const;

  struct Tables;

private:
  std::unique_ptr<Tables> tables_;
};

} // namespace nrbf
