#pragma once
// Small live systems for the model's tests, built without the body templates: a system object with a plain orbit
// template, and bodies that are an object with a PlanetSystem (and an "Image" child) configured from a record.
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::test {

inline engine::Prefab PlainOrbitTemplate() {
  return engine::Prefab("Orbit", [](engine::Object& root) { root.AddComponent<PlanetOrbit>(); });
}

inline SolarSystem* MakeSystem(int orbits = 0) {
  engine::Object* o = engine::CreateObject("Solar");
  auto* s = o->AddComponent<SolarSystem>();
  s->orbitTemplate = PlainOrbitTemplate();
  for (int i = 0; i < orbits; ++i) s->CreateNewOrbit();
  return s;
}

template <typename Record> std::shared_ptr<Record> MakeRecord(PlanetType type, float size, int mass) {
  auto r = std::make_shared<Record>();
  r->type = type;
  r->size = size;
  r->parameter->mass = mass;
  r->parameter->HP = mass;
  return r;
}

// A bare body of the record's kind placed on orbit orbitNumber of s.
template <typename Record> PlanetSystem* AddBody(SolarSystem& s, int orbitNumber, std::shared_ptr<Record> record) {
  engine::Object* o = engine::CreateObject("Body");
  engine::CreateObject("Image", &o->transform());
  auto* p = o->AddComponent<PlanetSystem>();
  p->ConfigDetail(std::move(record));
  return s.SendToOrbit(orbitNumber, o);
}

inline PlanetSystem* AddSun(SolarSystem& s, int orbitNumber, float size = 1, int mass = 10000) {
  return AddBody(s, orbitNumber, MakeRecord<GameDefine::SunDetail>(PlanetType::sun, size, mass));
}
inline PlanetSystem* AddRock(SolarSystem& s, int orbitNumber, float size = 1, int mass = 1000) {
  return AddBody(s, orbitNumber, MakeRecord<GameDefine::RockPlanetDetail>(PlanetType::rock, size, mass));
}

class ModelTest : public ::testing::Test {
protected:
  engine::Engine engine_;
};

} // namespace game::test
