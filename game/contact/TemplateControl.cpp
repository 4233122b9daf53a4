/*
 * Turns effect templates into active pieces in the scene. The getters go through TakeFromPool,
 * which reuses or builds a copy, parents it and activates it; they then look up the component the
 * caller needs, except for the radar pointer, which is returned as a plain object. A getter can
 * return nullptr, so callers check before use. Starting and placing an effect is left to the
 * caller.
 */
#include "game/contact/TemplateControl.h"

#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/contact/AbsorbEffect.h"
#include "game/contact/BufferControl.h"
#include "game/contact/EffectControl.h"
#include "game/contact/EffectTemplates.h"
#include "game/contact/PlanetImpactEffect.h"

namespace game {

namespace {} // namespace

// The radar pointer's template is not set here, so GetSolarPointer gives nullptr until one is
// assigned.
TemplateControl::TemplateControl()
    : LineTemplate(EffectTemplates::AbsorbLine()), ExplosionTemplate(EffectTemplates::Explosions()),
      PlanetImplactTemplate(EffectTemplates::PlanetImpact()), AbsorbEffectTemplate(EffectTemplates::AbsorbStream()) {}

void TemplateControl::Awake() { Publish(); }

void TemplateControl::OnDestroy() { Withdraw(); }

engine::Object* TemplateControl::TakeFromPool(const engine::Prefab& objectTemplate, engine::Object* zone,
                                              bool atZoneOrigin) {
  engine::Object* piece = nullptr;
  // A scene without a pool still gets its pieces, built anew each time; BufferControl::Release
  // makes the matching choice and destroys them.
  if (BufferControl* pool = BufferControl::share())
    piece = pool->GetBufferObject(objectTemplate);
  else
    piece = engine::Instantiate(objectTemplate);
  if (!piece) return nullptr;
  // The parent comes first because the local zero below is measured from it, and activation comes
  // last so that the piece is already in its zone when it becomes active.
  if (zone) piece->transform().SetParent(&zone->transform());
  if (atZoneOrigin) piece->transform().SetLocalPosition(glm::vec3(0.0f));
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
  // The range tests must stay in front: evaluation stops at the first true one, so a bad index
  // never reaches the vector.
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

// The shared path for pieces known by their behaviour type; the text in what serves only the log
// messages. The body can live here because its uses are in this file.
template <typename T> T* TemplateControl::TakePiece(const engine::Prefab& objectTemplate, const char* what) {
  if (!objectTemplate) {
    engine::Log::Error("{} asked for, but no template is set", what);
    return nullptr;
  }
  engine::Object* piece = TakeFromPool(objectTemplate, otherZone.get());
  if (!piece) return nullptr;
  auto* behaviour = piece->GetComponent<T>();
  if (!behaviour) engine::Log::Error("{} template '{}' lacks its behaviour", what, objectTemplate.name());
  return behaviour;
}

PlanetImpactEffect* TemplateControl::GetImpactEffect() {
  return TakePiece<PlanetImpactEffect>(PlanetImplactTemplate, "spark marker");
}

AbsorbEffect* TemplateControl::GetAbsorbEffect() { return TakePiece<AbsorbEffect>(AbsorbEffectTemplate, "stream"); }

engine::Object* TemplateControl::GetSolarPointer() {
  // A missing pointer template is an ordinary state, so nothing is logged.
  if (!SolarPointerTemplate) return nullptr;
  // Only the pointer asks for the zone's origin; the other pieces are left for their takers to
  // place.
  return TakeFromPool(SolarPointerTemplate, playerRadarZone.get(), true);
}

} // namespace game
