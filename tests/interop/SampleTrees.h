#pragma once
// The sample record trees of the save-format peer (tests/interop/SavePeer.cs), built the same way in the same order,
// so that a tree here and the tree .NET builds under the same name are equal field for field. A value changed here
// must change there.
#include "game/core/SolarData.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

namespace sample {

using namespace game;
using namespace game::GameDefine;

class TreeBuilder {
public:
  SolarData Build(const std::string& name) {
    counter = 0;
    if (name == "starter") {
      SolarData s(1);
      auto o = std::make_shared<OrbitDetail>();
      o->numberOfSlot = 1;
      o->radius = 3.5f;
      s.orbits[0] = o;
      auto f = std::make_shared<FormingPlanetDetail>();
      f->type = PlanetType::formingPlanet;
      f->size = 0.3f;
      f->formingMass = 10000;
      f->parameter->mass = 10;
      s.orbitPlanets[0].push_back(f);
      return s;
    }
    if (name == "empty") return SolarData(0);
    if (name == "kinds") {
      SolarData s(6);
      for (int i = 0; i < 6; i++) s.orbits[static_cast<std::size_t>(i)] = Orbit(i == 2 ? -1 : 0);
      s.orbitPlanets[0].push_back(Body(0, 2, 1, 1));
      s.orbitPlanets[1].push_back(Body(1, 1, 5, 0));
      s.orbitPlanets[1].push_back(Body(2, 0, 2, -1));
      s.orbitPlanets[2].push_back(Body(3, -1, -1, 2));
      s.orbitPlanets[3].push_back(Body(4, -1, -1, -1));
      s.orbitPlanets[4].push_back(Body(5, -1, -1, 1));
      auto rock = std::static_pointer_cast<RockPlanetDetail>(Body(2, 4, 17, 3)); // kind 2 is a rock
      rock->mainBodysize = -0.0f;
      rock->emissionLevel = 1e-40f;
      rock->mainColorShift = FLT_MAX;
      rock->size = std::bit_cast<float>(0x7fc00001u);
      rock->selfRotateSpeed = -INFINITY;
      s.orbitPlanets[5].push_back(rock);
      s.asteroids = Many<AsteroidData>(3, [&] { return Zone(); });
      return s;
    }
    if (name == "shared") {
      SolarData s(3);
      for (auto& o : s.orbits) o = Orbit(0);
      auto star = Body(0, 1, 1, -1);
      auto gas = Body(1, 0, 0, -1);
      gas->rings->push_back((*star->rings)[0]);
      s.orbitPlanets[0].push_back(star);
      s.orbitPlanets[1].push_back(gas);
      s.orbitPlanets[2].push_back(star);
      s.orbitPlanets[2].push_back(Body(0, 0, 0, -1));
      return s;
    }
    if (name == "nulls") {
      SolarData s(2);
      for (auto& o : s.orbits) o = Orbit(0);
      s.orbitPlanets[0].push_back(Body(0, -1, 0, 0));
      s.orbitPlanets[0].push_back(Body(1, 0, -1, -1));
      s.orbitPlanets[1].push_back(Body(2, 0, 0, 0));
      s.asteroids.emplace();
      return s;
    }
    if (name == "emptyorbit") {
      SolarData s(3);
      for (auto& o : s.orbits) o = Orbit(1);
      s.orbitPlanets[0].push_back(Body(0, 1, 1, -1));
      s.orbitPlanets[2].push_back(Body(1, 1, 0, -1));
      s.orbitPlanets[2].push_back(Body(2, 0, 1, 1));
      return s;
    }
    if (name == "badtype") {
      SolarData s(1);
      s.orbits[0] = Orbit(0);
      auto a = Body(0, 0, 0, -1);
      a->type = static_cast<PlanetType>(9);
      auto b = Body(1, 0, 0, -1);
      b->type = static_cast<PlanetType>(-1);
      s.orbitPlanets[0].push_back(a);
      s.orbitPlanets[0].push_back(b);
      s.orbitPlanets[0].push_back(Body(2, 0, 0, -1));
      return s;
    }
    if (name == "big60") {
      // The editor's large system: five stars with a moon each at the centre, eleven orbits of five gas and rock
      // planets with a ring and a moon each, a belt on every orbit.
      SolarData s(12);
      for (int i = 0; i < 12; i++) {
        s.orbits[static_cast<std::size_t>(i)] = Orbit(0);
        for (int j = 0; j < 5; j++)
          s.orbitPlanets[static_cast<std::size_t>(i)].push_back(i == 0 ? Body(0, 0, 1, 0) : Body(1 + j % 2, 1, 1, 0));
      }
      s.asteroids = Many<AsteroidData>(12, [&] { return Zone(); });
      return s;
    }
    if (name == "belts") {
      // A system of ten planets and a thousand belts.
      SolarData s(10);
      for (int i = 0; i < 10; i++) {
        s.orbits[static_cast<std::size_t>(i)] = Orbit(0);
        s.orbitPlanets[static_cast<std::size_t>(i)].push_back(Body(i % 3, 1, 1, 0));
      }
      s.asteroids = Many<AsteroidData>(1000, [&] { return Zone(); });
      return s;
    }
    // "large": 12 orbits of 6 bodies; stars, gas and rock planets with rings, moons and zones.
    SolarData s(12);
    for (int i = 0; i < 12; i++) {
      s.orbits[static_cast<std::size_t>(i)] = Orbit(0);
      for (int j = 0; j < 6; j++) {
        const int kind = (i + j) % 6;
        s.orbitPlanets[static_cast<std::size_t>(i)].push_back(kind < 3 ? Body(kind, 2, 3, 2) : Body(kind, -1, -1, 1));
      }
    }
    s.asteroids = Many<AsteroidData>(12, [&] { return Zone(); });
    return s;
  }

private:
  int counter = 0;
  int I() {
    ++counter;
    return counter * 7 - 50;
  }
  float F() {
    ++counter;
    return static_cast<float>(counter) * 0.125f - 4.0f;
  }
  Axis Ax() {
    Axis a;
    a.x = F();
    a.y = F();
    a.z = F();
    return a;
  }
  PlanetColor Col() {
    PlanetColor c;
    c.r = F();
    c.g = F();
    c.b = F();
    c.a = F();
    return c;
  }
  std::shared_ptr<OrbitDetail> Orbit(int direction) {
    auto o = std::make_shared<OrbitDetail>();
    o->numberOfSlot = 1 + (++counter % 3);
    o->direction = direction;
    o->radius = F();
    o->axis = Ax();
    return o;
  }
  void Base(PlanetDetail& p, PlanetType t) {
    p.type = t;
    p.size = F();
    p.axis = Ax();
    p.selfRotateSpeed = F();
    p.parameter->mass = I();
    p.parameter->HP = I();
    p.parameter->AbsorbIndex = I();
    p.parameter->FormingType = I();
  }
  std::shared_ptr<RingDetail> Ring() {
    auto r = std::make_shared<RingDetail>();
    r->axis = Ax();
    r->mainColor = Col();
    r->groundColor = Col();
    r->mainColorScale = F();
    r->brightness = F();
    return r;
  }
  std::shared_ptr<SubPlanetDetail> Moon() {
    auto m = std::make_shared<SubPlanetDetail>();
    m->type = PlanetType::subPlanet;
    m->mass = I();
    m->size = F();
    m->axis = Ax();
    m->selfRotateSpeed = F();
    m->mainColor = Col();
    m->revolutionSpeed = F();
    m->orbitAxis = Ax();
    return m;
  }
  std::shared_ptr<AsteroidData> Zone() {
    auto z = std::make_shared<AsteroidData>();
    z->axis = Ax();
    z->index = I();
    z->planeType = I();
    z->radius = F();
    z->speed = F();
    z->amount = I();
    z->mass = I();
    z->targetMass = I();
    z->growing = counter % 2;
    return z;
  }
  // n < 0: the list stays absent.
  template <typename T> std::optional<List<T>> Many(int n, const std::function<std::shared_ptr<T>()>& make) {
    if (n < 0) return std::nullopt;
    List<T> list;
    for (int i = 0; i < n; i++) list.push_back(make());
    return list;
  }
  void Lists(MainPlanetDetail& p, int rings, int moons, int zones) {
    p.rings = Many<RingDetail>(rings, [&] { return Ring(); });
    p.subPlanets = Many<SubPlanetDetail>(moons, [&] { return Moon(); });
    p.asteroids = Many<AsteroidData>(zones, [&] { return Zone(); });
  }
  std::shared_ptr<MainPlanetDetail> Body(int kind, int rings, int moons, int zones) {
    switch (kind) {
    case 0: {
      auto s = std::make_shared<SunDetail>();
      Base(*s, PlanetType::sun);
      s->color = I();
      Lists(*s, rings, moons, zones);
      return s;
    }
    case 1: {
      auto g = std::make_shared<GasPlanetDetail>();
      Base(*g, PlanetType::gas);
      g->textureNumber = I();
      g->mainColor = Col();
      g->groundColor = Col();
      g->mainColorScale = F();
      g->brightness = F();
      g->emissionColor = Col();
      g->emissionLevel = F();
      Lists(*g, rings, moons, zones);
      return g;
    }
    case 2: {
      auto r = std::make_shared<RockPlanetDetail>();
      Base(*r, PlanetType::rock);
      r->aplhaMaskNumber = I();
      r->mainBodysize = F();
      r->mainColor = Col();
      r->groundColor = Col();
      r->mainColorShift = F();
      r->textureNumber = I();
      r->emissionColor = Col();
      r->emissionDeepColor = Col();
      r->emissionLevel = F();
      Lists(*r, rings, moons, zones);
      return r;
    }
    case 3: {
      auto f = std::make_shared<FormingPlanetDetail>();
      Base(*f, PlanetType::formingPlanet);
      f->formingMass = I();
      f->targetPlanet = counter % 4;
      Lists(*f, rings, moons, zones);
      return f;
    }
    case 4: {
      auto n = std::make_shared<NeutronDetail>();
      Base(*n, PlanetType::neutron);
      n->beamPower = I();
      n->beamRate = F();
      n->beamLength = F();
      n->beamColor = Col();
      Lists(*n, rings, moons, zones);
      return n;
    }
    default: {
      auto b = std::make_shared<BlackHoleDetail>();
      Base(*b, PlanetType::blackhole);
      b->imageSize = F();
      Lists(*b, rings, moons, zones);
      return b;
    }
    }
  }
};

inline SolarData Tree(const std::string& name) { return TreeBuilder().Build(name); }

inline const char* const kTreeNames[] = {"starter", "empty", "kinds", "shared", "nulls", "emptyorbit", "badtype"};

} // namespace sample
