#pragma once
// The registry of UI sprites: each name is one texture ("ui/" + name) with its size in pixels and the border that
// a sliced sprite keeps unstretched. The kit lays widgets out by these sizes; the pixels are someone else's (the
// game paints them into the texture library). The kit has one sprite of its own, "white" (8 x 8, no border), which
// is also what an unknown name gives; the game registers its table at start-up with SetTable.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace uikit {

struct UISpriteData {
  std::string name;
  int width = 64, height = 64;
  glm::vec4 border{0.0f}; // left, bottom, right, top in pixels
};

class UIAtlas {
public:
  // Replaces the registered sprites with `table`, after the kit's "white" (an entry named "white" takes its place).
  // A name given twice keeps its first entry, with a log line. Call before building UI: it invalidates what Get and
  // All returned.
  static void SetTable(std::vector<UISpriteData> table);
  // The sprite by name; an unknown name gives the plain "white" sprite (and one log line per name).
  static const UISpriteData& Get(std::string_view name);
  // Every sprite: "white" first, then the registered table in its order.
  static const std::vector<UISpriteData>& All();
  static std::string TextureName(std::string_view sprite) { return "ui/" + std::string(sprite); }
};

} // namespace uikit
