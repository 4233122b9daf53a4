#include "game/contact/TemplateControl.h"

#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/contact/BufferControl.h"
#include "game/contact/EffectControl.h"
#include "game/contact/EffectTemplates.h"

namespace game {

namespace {} // namespace

TemplateControl::TemplateControl()
    : LineTemplate(EffectTemplates::AbsorbLine()), ExplosionTemplate(EffectTemplates::Explosions()) {}

void TemplateControl::Awake() { Publish(); }

void TemplateControl::OnDestroy() { Withdraw(); }

engine::Object* TemplateControl::TakeFromPool(const engine::Prefab& objectTemplate, engine::Object* zone) {
  engine::Object* piece = nullptr;
  if (BufferControl* pool = BufferControl::share())
    piece = pool->GetBufferObject(objectTemplate);
  else
    piece = engine::Instantiate(objectTemplate);
  if (!piece) return nullptr;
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

engine::Object* TemplateControl::GetSolarPointer() {
  if (!SolarPointerTemplate) {
    engine::Log::Error("a radar pointer asked for, but no pointer template is set");
    return nullptr;
  }
  engine::Object* piece = TakeFromPool(SolarPointerTemplate, playerRadarZone.get());
  if (piece) piece->transform().SetLocalPosition(glm::vec3(0.0f));
  return piece;
}

} // namespace game
