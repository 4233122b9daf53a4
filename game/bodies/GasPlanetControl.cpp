/*
 * Turns a gas planet record into material parameters, scale and tilt on the image object.
 * CreatePlanet sets the whole look, while the handler registered in the constructor later changes
 * the scale alone.
 */
#include "game/bodies/GasPlanetControl.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "game/bodies/BodyLook.h"

namespace game {

GasPlanetControl::GasPlanetControl() {
  RegisterHandler("PlanetUpgrade", [this](float scale) { PlanetUpgrade(scale); });
}

void GasPlanetControl::CreatePlanet(const std::shared_ptr<GameDefine::GasPlanetDetail>& detail,
                                    const std::shared_ptr<engine::Texture>& texture) {
  if (!detail) {
    engine::Log::Error("GasPlanetControl: no record given; the planet keeps the template's look");
    return;
  }
  // The material and the transform are handled separately, so a missing material still leaves the
  // planet with its size and tilt. The texture is passed on as given, even when it is null.
  if (engine::Material* m = OwnMaterial(image)) {
    m->SetTexture("_MainTex", texture);
    m->SetColor("_Color", detail->mainColor.color());
    m->SetColor("_GroundColor", detail->groundColor.color());
    m->SetFloat("_MainColorScale", detail->mainColorScale);
    m->SetFloat("_Brightness", detail->brightness);
    m->SetColor("_Emission", detail->emissionColor.color());
    m->SetFloat("_EmissionLevel", detail->emissionLevel);
  }
  if (image) {
    image->transform().SetLocalScale(detail->size);
    image->transform().SetLocalEulerAngles(detail->axis.angle());
  }
}

// Only the image's scale changes here; the record is not kept, so its size stays as it was.
void GasPlanetControl::PlanetUpgrade(float scale) {
  if (image) image->transform().SetLocalScale(scale);
}

} // namespace game
