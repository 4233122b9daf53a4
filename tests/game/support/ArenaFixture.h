#pragma once
// A small arcade for tests of contact and flight: the body and system builders, the pool, the effect supplier, the
// asteroid creator and a running arcade controller, with real bodies from the body templates (collision spheres,
// gravity and draining fields). Systems get one orbit of radius 0, so their bodies stay exactly where a test puts
// them.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameControl.h"
#include "game/bodies/AsteroidControl.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/PlanetCreator.h"
#include "game/contact/BufferControl.h"
#include "game/contact/PlanetBody.h"
#include "game/contact/TemplateControl.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/support/ArcadeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

class ArenaFixture : public ArcadeFixture {
protected:
  void SetUp() override {
    engine::Random::InitState(20260115u);
    scene = CreateModelScene();
    CreateArcadePieces();
  }

  // The arcade camera on an 800 x 600 screen: orthographic, 50 units up, looking straight down (z up the screen),
  // configured as the arcade configures it (no target, size 10, zoom limits 2 and 5).
  GameCamControl* ArcadeCamera() {
    engine::Object* camObject = engine::CreateObject("GameCam");
    camObject->transform().SetPosition(glm::vec3(0, 50, 0));
    camObject->transform().SetLocalEulerAngles(glm::vec3(90, 0, 0));
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetTargetSize(800, 600);
    auto* camControl = camObject->AddComponent<GameCamControl>();
    camControl->ConfigCam(nullptr, 10.0f, 2.0f, 5.0f);
    return camControl;
  }

  // An empty system at position with its orbit 0.
  SolarSystem* System(const glm::vec3& position = glm::vec3(0.0f)) {
    SolarSystem* s = scene.solar->CreateEmptySolarSystem();
    s->transform().SetPosition(position);
    s->CreateNewOrbit();
    return s;
  }

  // A body of kind type on an orbit of s (0 unless told), at a world position, with a record size and mass = HP =
  // mass; a forming body forms a planet unless target says otherwise.
  PlanetSystem* Body(SolarSystem* s, PlanetType type, const glm::vec3& where, float size, int mass, int orbit = 0,
                     int target = 1) {
    PlanetSystem* p = nullptr;
    switch (type) {
    case PlanetType::sun:
      p = s->AddSun(PlanetCreator::CreateSunDetail(size), orbit);
      break;
    case PlanetType::gas:
      p = s->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(size), orbit);
      break;
    case PlanetType::formingPlanet: {
      auto d = PlanetCreator::CreateFormingPlanetDetail(target);
      d->size = size;
      p = s->AddFormingPlanet(d, orbit);
      break;
    }
    case PlanetType::neutron: {
      auto d = PlanetCreator::CreateNeutronDetail();
      d->size = size;
      p = s->AddNeutronPlanet(d, orbit);
      break;
    }
    case PlanetType::blackhole: {
      auto d = PlanetCreator::CreateBlackHoleDetail();
      d->size = size;
      p = s->AddBlackHole(d, orbit);
      break;
    }
    default:
      p = s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(size), orbit);
      break;
    }
    p->transform().SetPosition(where);
    p->parameter().mass = mass;
    p->parameter().HP = mass;
    return p;
  }

  // A still loose asteroid of the given mass at a world position.
  AsteroidControl* Asteroid(const glm::vec3& where, int mass) {
    engine::Object* o = creator->GetAsteroid();
    o->transform().SetParent(&asteroids->transform());
    o->transform().SetPosition(where);
    auto* a = o->GetComponent<AsteroidControl>();
    a->Config(0.0f, mass, glm::vec3(0.0f));
    return a;
  }

  // Active effects of a template name handed out under the supplier's zone.
  int ActiveEffects(const std::string& name) const {
    int n = 0;
    for (engine::Transform* child : supplier->otherZone->transform().children())
      if (child->object().name() == name && child->object().activeSelf()) ++n;
    return n;
  }

  // Sets a body's collision sphere to its record size: the spheres of the tests meet where the sizes say.
  static void SphereOfSize(PlanetSystem* p) { p->planetBody->sphere->SetRadius(p->info->size); }

  ModelScene scene;
};

} // namespace game::testing
