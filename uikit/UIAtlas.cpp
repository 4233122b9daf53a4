#include "uikit/UIAtlas.h"

#include "engine/platform/Log.h"

#include <set>

namespace uikit {
namespace {
const std::vector<UISpriteData>& Table() {
  static const std::vector<UISpriteData> table = {
      {"white", 8, 8, {0, 0, 0, 0}},        {"panel", 64, 64, {20, 20, 20, 20}}, // rounded, soft-edged window
      {"button", 64, 64, {22, 22, 22, 22}},                                      // rounded button with a light rim
      {"frame", 64, 64, {18, 18, 18, 18}},                                       // thin rounded outline
      {"bar", 32, 32, {12, 12, 12, 12}},                                         // pill for progress bars
      {"circle", 128, 128, {0, 0, 0, 0}},                                        // filled disc
      {"ring", 256, 256, {0, 0, 0, 0}},                                          // thin circle outline (orbit target)
      {"glow", 128, 128, {0, 0, 0, 0}},                                          // radial soft glow
      {"arrow", 64, 64, {0, 0, 0, 0}},                                           // pointer triangle
      {"gp", 64, 64, {0, 0, 0, 0}},                                              // the GP coin
      {"title", 1024, 256, {0, 0, 0, 0}},                                        // the game's title lettering
      {"gradient", 8, 128, {0, 0, 0, 0}},                                        // vertical fade
  };
  return table;
}
} // namespace

const std::vector<UISpriteData>& UIAtlas::All() { return Table(); }

const UISpriteData& UIAtlas::Get(std::string_view name) {
  for (const auto& s : Table())
    if (s.name == name) return s;
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second) engine::Log::Warning("ui: no sprite named \"{}\"", name);
  return Table().front();
}

} // namespace uikit
