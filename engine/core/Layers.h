#pragma once
// The game's named layers: 32 of them (0..31), shared by an object's layer, the cameras' culling masks and the
// physics layer-collision matrix. "Default" is layer 0 and "UI" layer 5; any other name is given a layer the first
// time it is asked for (user layers 8..31 first, then the free ones below 8), so scene builders can simply write
// Layers::NameToLayer("Bodies"). The names are a setting of the whole game, not of one engine or scene.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  // A mask with every layer set (what casts and cameras use by default).
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  // The layer of a name, registering the name on a free layer when it is new. -1 for an empty name, or (with a log
  // line) when all 32 layers are named already.
  static int NameToLayer(std::string_view name);
  // The name of a layer; empty for a layer without a name or outside 0..31.
  static std::string LayerToName(int layer);
  // The bit of one layer; 0 for a layer outside 0..31.
  static constexpr uint32_t Bit(int layer) {
    return layer >= 0 && layer < kCount ? (1u << static_cast<unsigned>(layer)) : 0u;
  }
  // The mask of the named layers (new names are registered; names that get no layer add nothing).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
