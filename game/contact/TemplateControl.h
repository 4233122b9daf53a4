#pragma once
// The scene's supplier of pooled arcade pieces: absorption lines, explosion and spark effects, impact markers,
// draining streams and radar pointers. Each getter takes a copy from the pool (BufferControl), parents it under its
// zone, activates it and returns its behaviour. One per scene, reached through share(). Every piece goes back to
// the pool by itself once it has done its work.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneSingleton.h"

#include <vector>

namespace engine {
class LineRenderer;
}

namespace game {

class AbsorbEffect;
class EffectControl;
class PlanetImpactEffect;

class TemplateControl : public engine::Behaviour, public engine::SceneSingleton<TemplateControl> {
public:
  // Explosion effects by use: 0 asteroid strikes a body, 1 beam strikes an asteroid, 2 beam strikes a body,
  // 3 spark between bodies, 4 ring spark of overlapping bodies, 5 destroyed planet, 6 destroyed star.
  static constexpr int kExplosionCount = 7;

  engine::Ref<engine::Object> asteroidZone;    // not used by the code
  engine::Ref<engine::Object> otherZone;       // parent of every effect and line handed out
  engine::Ref<engine::Object> playerRadarZone; // parent of radar pointers
  engine::Prefab LineTemplate;
  std::vector<engine::Prefab> ExplosionTemplate;
  engine::Prefab PlanetImplactTemplate;
  engine::Prefab AbsorbEffectTemplate;
  engine::Prefab SolarPointerTemplate;

  // Fills the templates with the game's own line, effect, spark-marker and stream templates; the radar pointer's
  // template is the arcade's and is set by the scene.
  TemplateControl();

  // A pooled absorption line, active under otherZone.
  engine::LineRenderer* AddLine();
  // A pooled effect of the given use, active under otherZone; nullptr (logged) for an index with no template.
  EffectControl* GetExplosion(int index);
  // A pooled spark marker, active under otherZone; nullptr (logged) when the template has none.
  PlanetImpactEffect* GetImpactEffect();
  // A pooled draining stream, active under otherZone; nullptr (logged) when the template has none.
  AbsorbEffect* GetAbsorbEffect();
  // A pooled radar pointer's object, active under playerRadarZone at local position zero (the arcade takes its
  // pointer behaviour from it); nullptr when no pointer template is set.
  engine::Object* GetSolarPointer();

  void Awake() override;
  void OnDestroy() override;

private:
  engine::Object* TakeFromPool(const engine::Prefab& objectTemplate, engine::Object* zone, bool atZoneOrigin = false);
  template <typename T> T* TakePiece(const engine::Prefab& objectTemplate, const char* what);
};

} // namespace game
