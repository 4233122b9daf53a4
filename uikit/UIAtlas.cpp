/*
 * Keeps the sprites in one shared vector whose first entry is always "white", which Get relies on
 * for its fallback. Lookup is a linear search by name.
 */
#include "uikit/UIAtlas.h"

#include "engine/platform/Log.h"

#include <set>

namespace uikit {
namespace {

constexpr std::string_view kWhite = "white";

// Built on first use, so Get has its fallback even before SetTable is called.
std::vector<UISpriteData>& Sprites() {
  static std::vector<UISpriteData> sprites = {{std::string(kWhite), 8, 8, {0, 0, 0, 0}}};
  return sprites;
}

} // namespace

void UIAtlas::SetTable(std::vector<UISpriteData> table) {
  std::vector<UISpriteData> sprites = {{std::string(kWhite), 8, 8, {0, 0, 0, 0}}};
  std::set<std::string, std::less<>> names;
  for (UISpriteData& s : table) {
    if (!names.insert(s.name).second) {
      engine::Log::Warning("ui: sprite \"{}\" registered twice; the first one stays", s.name);
      continue;
    }
    // A table's own "white" goes into the first slot, and so also becomes what unknown names show.
    if (s.name == kWhite)
      sprites.front() = std::move(s);
    else
      sprites.push_back(std::move(s));
  }
  Sprites() = std::move(sprites);
}

const std::vector<UISpriteData>& UIAtlas::All() { return Sprites(); }

const UISpriteData& UIAtlas::Get(std::string_view name) {
  const std::vector<UISpriteData>& sprites = Sprites();
  for (const auto& s : sprites)
    if (s.name == name) return s;
  // Kept across SetTable calls, so a name is not logged again after a new table.
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second) engine::Log::Warning("ui: no sprite named \"{}\"", name);
  return sprites.front();
}

} // namespace uikit
