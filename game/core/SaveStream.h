#pragma once
// What the save files (SaveFormat) and the keyed store (SavedData) do alike around their NRBF streams: the full
// assembly name their classes are written under, and reading a stream within its bounds into a record.
#include "nrbf/Reader.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

namespace game {

inline std::string FullLibraryName(std::string_view shortName) {
  return fmt::format("{}, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", shortName);
}

// Reads `bytes` as an NRBF stream within `limits` and turns its graph into a T with Reader(graph).Run(why). Empty
// when either step fails, with the reason in `error` when given.
template <typename T, typename Reader>
std::optional<T> ReadStream(std::string_view bytes, const nrbf::Limits& limits, std::string* error) {
  // One graph and one reader per thread, kept between reads: freeing and growing them for every file costs more than
  // reading it. The room of an unusually large stream is given back.
  thread_local nrbf::Graph graph;
  thread_local nrbf::Reader reader;
  struct Release {
    nrbf::Graph& g;
    nrbf::Reader& r;
    ~Release() {
      if (g.values.capacity() > (std::size_t{1} << 17) || g.nodes.capacity() > (std::size_t{1} << 15)) g = {};
      if (r.Capacity() > (std::size_t{1} << 18)) r.Release();
    }
  } release{graph, reader};
  nrbf::Error failure;
  if (!reader.Read(bytes, limits, graph, failure)) {
    if (error) *error = failure.ToString();
    return std::nullopt;
  }
  std::string why;
  std::optional<T> data = Reader(graph).Run(why);
  if (!data && error) *error = why;
  return data;
}

} // namespace game
