#pragma once
// Writes a Graph as a .NET binary serialization stream, byte for byte as .NET's BinaryFormatter writes the same
// objects: objects in the order of its breadth-first queue, object ids from its one counter (libraries and inline
// value types take numbers from it too), a class layout written once and referred to afterwards, inline value types
// with negative ids, and runs of nulls in arrays folded into one record.
#include "nrbf/Graph.h"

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

} // namespace nrbf
