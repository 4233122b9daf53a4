/*
 * Keeps one process-wide table from layer number to name, which lookups fill in as new names are
 * asked for.
 */
#include "engine/core/Layers.h"

#include "engine/platform/Log.h"

#include <array>

namespace engine {
namespace {
constexpr int kFirstUserLayer = 8;

std::array<std::string, Layers::kCount>& Names() {
  // Built on first use, so it is ready even for calls made during static initialisation.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[Layers::kDefault] = "Default";
    n[Layers::kUI] = "UI";
    return n;
  }();
  return names;
}

int FreeLayer() {
  auto& names = Names();
  for (int i = kFirstUserLayer; i < Layers::kCount; ++i)
    if (names[static_cast<size_t>(i)].empty()) return i;
  // Starts at 1 because layer 0 is already named.
  for (int i = 1; i < kFirstUserLayer; ++i)
    if (names[static_cast<size_t>(i)].empty()) return i;
  return -1;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  // The first new name gets 8, the next 9; asking again finds the stored one.
  const int layer = FreeLayer();
  if (layer < 0) {
    Log::Error("layers: no free layer for \"{}\": all {} layers are named", name, kCount);
    return -1;
  }
  names[static_cast<size_t>(layer)] = std::string(name);
  return layer;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // Bit(-1) is 0, so a refused name adds nothing. Default and UI together give 1 | 32 = 33.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

} // namespace engine
