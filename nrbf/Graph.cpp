/*
 * Gives the stream sizes of primitive values and adds string nodes to a Graph.
 */
#include "nrbf/Graph.h"

namespace nrbf {

bool IsFixedSizePrimitive(PrimitiveType type) { return PrimitiveSize(type) > 0; }

int PrimitiveSize(PrimitiveType type) {
  switch (type) {
  case PrimitiveType::Boolean:
  case PrimitiveType::Byte:
  case PrimitiveType::SByte:
    return 1;
  case PrimitiveType::Char: // one UTF-16 unit; .NET writes it as UTF-8, which this library does not take
    return 0;
  case PrimitiveType::Int16:
  case PrimitiveType::UInt16:
    return 2;
  case PrimitiveType::Int32:
  case PrimitiveType::UInt32:
  case PrimitiveType::Single:
    return 4;
  case PrimitiveType::Int64:
  case PrimitiveType::UInt64:
  case PrimitiveType::Double:
  case PrimitiveType::TimeSpan:
  case PrimitiveType::DateTime:
    return 8;
  // Zero marks a kind as unsupported, so giving a kind a size here also makes IsFixedSizePrimitive
  // accept it.
  default:
    return 0;
  }
}

std::uint32_t Graph::AddString(std::string text) {
  Node n;
  n.kind = Node::Kind::String;
  // first indexes strings here, not values, so it is taken before push_back; equal texts are not
  // merged.
  n.first = static_cast<std::uint32_t>(strings.size());
  strings.push_back(std::move(text));
  nodes.push_back(n);
  return static_cast<std::uint32_t>(nodes.size() - 1);
}

} // namespace nrbf
