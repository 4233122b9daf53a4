/*
 * Turns a rock planet's record into material parameters and an image transform, then keeps size
 * and age in step as the body grows. CreatePlanet writes the whole look; a later PlanetUpgrade
 * message touches only the image scale and "_Age". Both get the age from AgeOf, which works the
 * level back out of the size, so no caller has to pass a level.
 */
#include "game/bodies/RockPlanetControl.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "game/bodies/BodyLook.h"
#include "game/model/KindRules.h"

#include <algorithm>
#include <cmath>

namespace game {

RockPlanetControl::RockPlanetControl() {
  RegisterHandler("PlanetUpgrade", [this](float scale) { PlanetUpgrade(scale); });
}

void RockPlanetControl::CreatePlanet(const std::shared_ptr<GameDefine::RockPlanetDetail>& detail,
                                     const std::shared_ptr<engine::Texture>& AlphaTexture,
                                     const std::shared_ptr<engine::Texture>& texture) {
  if (!detail) {
    engine::Log::Error("RockPlanetControl: no record given; the planet keeps the template's look");
    return;
  }
  if (engine::Material* m = OwnMaterial(image)) {
    m->SetTexture("_TopMask", AlphaTexture);
    m->SetFloat("_MainSize", detail->mainBodysize);
    m->SetColor("_Color", detail->mainColor.color());
    m->SetColor("_GroundColor", detail->groundColor.color());
    m->SetFloat("_ColorShift", detail->mainColorShift);
    m->SetTexture("_MainTex", texture);
    m->SetColor("_Emission", detail->emissionColor.color());
    m->SetColor("_EmissionDeep", detail->emissionDeepColor.color());
    m->SetFloat("_EmissionLevel", detail->emissionLevel);
    m->SetFloat("_Age", AgeOf(detail->size));
  }
  if (image) {
    image->transform().SetLocalScale(detail->size);
    image->transform().SetLocalEulerAngles(detail->axis.angle());
  }
}

void RockPlanetControl::PlanetUpgrade(float scale) {
  if (image) image->transform().SetLocalScale(scale);
  if (engine::Material* m = OwnMaterial(image)) m->SetFloat("_Age", AgeOf(scale));
}

float RockPlanetControl::AgeOf(float size) {
  // The level back from the size rule (sizes between levels round to the nearer one).
  const SizeRule& rule = KindRules::Of(PlanetType::rock).size;
  // Counts growth steps above the start size: the start size gives 0, and anything smaller is held
  // at 0 so the age cannot go negative. Three steps give 1 - exp(-3/9), about 0.28, and nine give
  // about 0.63.
  const float level = std::max(0.0f, std::round((size - rule.start) / rule.increment));
  // Quick at first, so the first levels already show, and nearly complete by level 40.
  return 1.0f - std::exp(-level / 9.0f);
}

} // namespace game
