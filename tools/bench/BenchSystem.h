#pragma once
// The large system the model benchmarks play with: five stars at the centre, each with a moon, and orbits - 1 outer
// orbits of five planets (rock and gas in turn), every planet with a ring and a moon; orbits laid out and the
// bodies' starting mass set. Callers add belts or full hit points as their benchmark needs.
#include "game/bodies/PlanetCreator.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace bench {

inline game::SolarSystem* BuildStarredSystem(game::SolarCreator& builder, int orbits) {
  using game::PlanetCreator;
  game::SolarSystem* s = builder.CreateEmptySolarSystem();
  for (int i = 0; i < orbits; ++i) s->CreateNewOrbit();
  for (int j = 0; j < 5; ++j) {
    game::PlanetSystem* star = s->AddSun(PlanetCreator::CreateSunDetail(1.5f), 0);
    s->AddSubPlanet(PlanetCreator::CreateSubPlanetDetail(0.4f), star);
  }
  for (int i = 1; i < orbits; ++i)
    for (int j = 0; j < 5; ++j) {
      game::PlanetSystem* p = (j % 2) ? s->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1.3f), i)
                                      : s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1.1f), i);
      s->AddRing(PlanetCreator::CreateRingDetail(), p);
      s->AddSubPlanet(PlanetCreator::CreateSubPlanetDetail(0.4f), p);
    }
  s->ReconfigOrbitPlant();
  s->ConfigPlanetInitialMass();
  return s;
}

} // namespace bench
