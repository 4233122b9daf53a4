#pragma once
// The arcade's pooled effect templates, built in code: the line that pulls a captured asteroid into its body and
// the explosion effects handed out by TemplateControl (by use: asteroid strike, beam on an asteroid, beam on a
// body, spark, ring spark, destroyed planet, destroyed star), the spark marker and the draining stream.
#include "engine/core/Prefab.h"

#include <vector>

namespace game::EffectTemplates {

// "AbsorbLine": a two-point line renderer.
const engine::Prefab& AbsorbLine();
// "Explosion0" .. "Explosion6": each a particle burst with an EffectControl.
const std::vector<engine::Prefab>& Explosions();
// "PlanetImpactEffect": an empty marker with a PlanetImpactEffect.
const engine::Prefab& PlanetImpact();
// "AbsorbEffect": a looping particle stream in world space with an AbsorbEffect; StartAbsorb sets its cycle,
// radius, trigger collider and steering.
const engine::Prefab& AbsorbStream();

} // namespace game::EffectTemplates
