/*
 * Builds the arcade's line and explosion prefabs in code, each on first use, and hands out the
 * same ones by reference afterwards.
 */
#include "game/arcade/ArcadeTemplates.h"

#include "engine/render/LineRenderer.h"
#include "game/arcade/EffectControl.h"

#include <string>

namespace game::ArcadeTemplates {

const engine::Prefab& AbsorbLine() {
  static const engine::Prefab prefab("AbsorbLine", [](engine::Object& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    // Both points are world positions, so moving the line's object does not shift them.
    line->SetUseWorldSpace(true);
    line->SetWidth(0.06f, 0.02f);
    line->SetColors(glm::vec4(1.0f, 0.35f, 0.2f, 0.9f), glm::vec4(1.0f, 0.8f, 0.4f, 0.3f));
  });
  return prefab;
}

const std::vector<engine::Prefab>& Explosions() {
  static const std::vector<engine::Prefab> prefabs = [] {
    std::vector<engine::Prefab> list;
    for (int i = 0; i < 7; ++i) {
      // The index is captured by value, so each builder keeps its own: "Explosion3" carries index
      // 3.
      list.emplace_back("Explosion" + std::to_string(i),
                        [i](engine::Object& root) { root.AddComponent<EffectControl>()->index = i; });
    }
    return list;
  }();
  return prefabs;
}

} // namespace game::ArcadeTemplates
