#pragma once
// The UI's sprites: each name is one generated texture ("ui/" + name) with its size in pixels and the border that
// a sliced sprite keeps unstretched. The renderer generates the pixels at start-up; the kit only needs the sizes.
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
  // The sprite by name; an unknown name gives the plain "white" sprite (and one log line per name).
  static const UISpriteData& Get(std::string_view name);
  static const std::vector<UISpriteData>& All();
  static std::string TextureName(std::string_view sprite) { return "ui/" + std::string(sprite); }
};

} // namespace uikit
