/*
 * Applies a ring's record to its material and ties the ring to its parent body, from which it
 * takes the sun position for its light and through which it is removed.
 */
#include "game/model/RingControl.h"

#include "engine/render/MeshRenderer.h"
#include "game/bodies/SunLight.h"
#include "game/model/PlanetSystem.h"

namespace game {

void RingControl::CreateRing(std::shared_ptr<GameDefine::RingDetail> detail) {
  info = std::move(detail);
  // The record is stored before the renderer is looked for, so info stays set even when no
  // renderer is found and no colour is applied.
  if (!info) return;
  auto* renderer = object().GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = object().GetComponentInChildren<engine::MeshRenderer>(true);
  if (!renderer) return;
  const auto& material = renderer->material();
  material->SetColor("_Color", info->mainColor.color());
  material->SetColor("_GroundColor", info->groundColor.color());
  material->SetFloat("_MainColorScale", info->mainColorScale);
  material->SetFloat("_Brightness", info->brightness);
}

void RingControl::SetParentPlanet(PlanetSystem* parent) {
  parentPlanet = parent;
  UpdateSunPosition();
}

void RingControl::UpdateSunPosition() {
  if (!parentPlanet) return;
  if (auto* light = object().GetComponent<SunLight>()) light->ConfigSunPosition(parentPlanet->sunPosition.get());
}

void RingControl::DestroyRing() {
  // A ring without a parent has no owner to remove it, so it destroys its own object.
  if (parentPlanet)
    parentPlanet->DestroyRing(this);
  else
    engine::Destroy(&object());
}

} // namespace game
