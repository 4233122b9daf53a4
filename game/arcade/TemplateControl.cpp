/*
 * Hands out ready pieces made from templates. TakeFromPool gets a piece from the pool, or
 * instantiates one when there is no pool, puts it under a zone and activates it; AddLine and
 * GetExplosion then look up the component their caller needs. Either can return null, so callers
 * have to test the result. The shared instance is the one that woke last.
 */
#include "game/arcade/TemplateControl.h"

#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/arcade/ArcadeTemplates.h"
#include "game/arcade/BufferControl.h"
#include "game/arcade/EffectControl.h"

namespace game {

namespace {
engine::Ref<TemplateControl> g_share;
} // namespace

TemplateControl* TemplateControl::share() { return g_share.get(); }

TemplateControl::TemplateControl()
    : LineTemplate(ArcadeTemplates::AbsorbLine()), ExplosionTemplate(ArcadeTemplates::Explosions()) {}

void TemplateControl::Awake() { g_share = this; }

void TemplateControl::OnDestroy() {
  // Only the published instance withdraws itself, so an old one destroyed after a new one has
  // woken leaves the new one in place.
  if (g_share.get() == this) g_share.reset();
}

engine::Object* TemplateControl::TakeFromPool(const engine::Prefab& objectTemplate, engine::Object* zone) {
  engine::Object* piece = nullptr;
  if (BufferControl* pool = BufferControl::share())
    piece = pool->GetBufferObject(objectTemplate);
  else
    piece = engine::Instantiate(objectTemplate);
  if (!piece) return nullptr;
  // Without a zone the piece stays under whatever parent it came with.
  if (zone) piece->transform().SetParent(&zone->transform());
  piece->SetActive(true);
  return piece;
}

engine::LineRenderer* TemplateControl::AddLine() {
  engine::Object* piece = TakeFromPool(LineTemplate, otherZone.get());
  if (!piece) return nullptr;
  auto* line = piece->GetComponent<engine::LineRenderer>();
  if (!line) engine::Log::Error("line template '{}' has no line renderer", LineTemplate.name());
  return line;
}

EffectControl* TemplateControl::GetExplosion(int index) {
  // The range is tested before the element is read: with three templates 0 to 2 are valid, and an
  // unset template among them is reported like a missing one.
  if (index < 0 || index >= static_cast<int>(ExplosionTemplate.size()) ||
      !ExplosionTemplate[static_cast<size_t>(index)]) {
    engine::Log::Error("explosion {} asked for, but {} explosion templates are set", index, ExplosionTemplate.size());
    return nullptr;
  }
  const engine::Prefab& effectTemplate = ExplosionTemplate[static_cast<size_t>(index)];
  engine::Object* piece = TakeFromPool(effectTemplate, otherZone.get());
  if (!piece) return nullptr;
  auto* effect = piece->GetComponent<EffectControl>();
  if (!effect) engine::Log::Error("explosion template '{}' has no EffectControl", effectTemplate.name());
  return effect;
}

} // namespace game
