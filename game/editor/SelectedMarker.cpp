/*
 * Moves one light onto the selected body and recolours it from a coroutine. Selecting and
 * deselecting change the flag, the range, the parent and the enabled state, while the coroutine
 * started in Start polls the flag and so needs no restart.
 */
#include "game/editor/SelectedMarker.h"

#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "game/editor/ColorHue.h"
#include "game/model/PlanetSystem.h"

namespace game {
namespace {
glm::vec4 RandomBrightColor() { return {ColorHue::HSVToRGB(engine::Random::Range(0.0f, 1.0f), 1.0f, 1.0f), 1.0f}; }
} // namespace

void SelectedMarker::Awake() {
  marker = object().GetComponent<engine::Light>();
  if (!marker) marker = object().AddComponent<engine::Light>();
}

void SelectedMarker::Start() { StartRoutine(ColorSequence()); }

float SelectedMarker::RangeFor(PlanetType type, float size) {
  if (type != PlanetType::sun) return 2.0f * size + 1.5f;
  // A star of size 2 gets 4 + 2.5 = 6.5 and one of size 3 gets 6 + 3 = 9; size 2.5 itself still
  // takes the smaller margin.
  return 2.0f * size + (size > 2.5f ? 3.0f : 2.5f);
}

void SelectedMarker::Selected(PlanetSystem* planet) {
  if (!planet || !planet->info) return;
  isSelect = true;
  if (engine::Light* l = marker.get()) {
    l->SetRange(RangeFor(planet->type(), planet->info->size));
    l->SetEnabled(true);
  }
  transform().SetParent(&planet->transform(), false);
  transform().SetLocalPosition(glm::vec3(0.0f));
}

void SelectedMarker::UnSelected() {
  isSelect = false;
  transform().SetParent(nullptr, true);
  if (engine::Light* l = marker.get()) {
    l->SetEnabled(false);
    l->SetRange(0.0f);
  }
}

engine::Routine SelectedMarker::ColorSequence() {
  glm::vec4 current = RandomBrightColor();
  if (engine::Light* l = marker.get()) l->SetColor(current);
  co_await engine::NextFrame{};
  for (;;) {
    if (!isSelect) {
      co_await engine::Seconds{0.1f};
      continue;
    }
    const glm::vec4 next = RandomBrightColor();
    // Both ends are included, so the last step lands exactly on next and the following blend
    // starts without a jump. A blend under way runs to its end after deselection, because the flag
    // is read only between blends.
    for (int i = 0; i <= 100; ++i) {
      if (engine::Light* l = marker.get()) l->SetColor(glm::mix(current, next, static_cast<float>(i) / 100.0f));
      co_await engine::NextFrame{};
    }
    current = next;
    co_await engine::Seconds{0.1f};
  }
}

} // namespace game
