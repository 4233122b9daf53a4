#pragma once
// A small arcade scene for tests: the pool, the supplier, the asteroid creator and (optionally) the arcade
// controller, plus hand-built solar systems with rock bodies on one orbit, without the body generator.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/arcade/GameControl.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/contact/BufferControl.h"
#include "game/contact/TemplateControl.h"
#include "game/core/GameDefine.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::testing {

class ArcadeFixture : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Random::InitState(20261229u);
    CreateArcadePieces();
  }

  // The pool, the effect supplier and the asteroid creator with its asteroids' parent.
  void CreateArcadePieces() {
    pool = engine::CreateObject("Pool")->AddComponent<BufferControl>();
    supplier = engine::CreateObject("Templates")->AddComponent<TemplateControl>();
    supplier->otherZone = engine::CreateObject("OtherZone");
    creator = engine::CreateObject("AsteroidCreator")->AddComponent<AsteroidCreator>();
    asteroids = engine::CreateObject("Asteroids");
    creator->ConfigAsteroidLocation(&asteroids->transform());
  }

  GameControl* StartArcade(SolarSystem* player) {
    control = engine::CreateObject("GameControl")->AddComponent<GameControl>();
    control->mySolar = player;
    return control;
  }

  // A system at position with one orbit holding rock bodies at the given offsets (mass 1000, HP 1000 each).
  SolarSystem* MakeSolar(const std::string& name, const glm::vec3& position, std::initializer_list<glm::vec3> bodies) {
    engine::Object* root = engine::CreateObject(name);
    root->transform().SetPosition(position);
    auto* solar = root->AddComponent<SolarSystem>();
    auto* orbit = engine::CreateObject("Orbit", &root->transform())->AddComponent<PlanetOrbit>();
    orbit->mySolar = solar;
    solar->Orbits.push_back(orbit);
    for (const glm::vec3& offset : bodies) {
      engine::Object* object = engine::CreateObject("Rock", &orbit->transform());
      object->transform().SetLocalPosition(offset);
      auto* planet = object->AddComponent<PlanetSystem>();
      auto record = std::make_shared<GameDefine::RockPlanetDetail>();
      record->type = PlanetType::rock;
      record->size = 1.0f;
      record->parameter->mass = 1000;
      record->parameter->HP = 1000;
      planet->info = record;
      planet->detail.push_back(record);
      planet->orbit = orbit;
      orbit->planetsDetail.push_back(planet);
    }
    return solar;
  }

  static PlanetSystem* Body(SolarSystem* solar, int i) { return solar->Orbits[0]->planetsDetail[i].get(); }

  engine::Engine engine;
  BufferControl* pool = nullptr;
  TemplateControl* supplier = nullptr;
  AsteroidCreator* creator = nullptr;
  GameControl* control = nullptr;
  engine::Object* asteroids = nullptr;
};

} // namespace game::testing
