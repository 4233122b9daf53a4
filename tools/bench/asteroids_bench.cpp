// Cost of the asteroid work of one frame: 100, 300 and 1,000 loose asteroids sitting in gravity fields (the physics
// step with their trigger stays, the capture countdown, the light and the drift), and redrawing a zone of 400 pieces
// into its one mesh. Frame costs are also reported as a fraction of the 16.7 ms frame budget; the asteroid runs
// also give the time per asteroid, which stays flat while the cost grows in step with the asteroids.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/arcade/GameControl.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidControl.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/contact/BufferControl.h"
#include "game/contact/GravityField.h"
#include "game/contact/TemplateControl.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

struct ArcadeScene {
  engine::Engine engine;
  game::AsteroidCreator* creator = nullptr;
  engine::Object* asteroids = nullptr;

  ArcadeScene() {
    engine::Random::InitState(4u);
    engine::CreateObject("Pool")->AddComponent<game::BufferControl>();
    engine::CreateObject("Templates")->AddComponent<game::TemplateControl>()->otherZone = engine::CreateObject("Zone");
    creator = engine::CreateObject("AsteroidCreator")->AddComponent<game::AsteroidCreator>();
    asteroids = engine::CreateObject("Asteroids");
    creator->ConfigAsteroidLocation(&asteroids->transform());
  }
};

// The player's system with five rock bodies on one orbit, each in a gravity field, and the given number of still
// asteroids spread over the fields (a fifth in each, packed so that they overlap one another). The fields' power is
// tiny so that nobody is captured while the frames are measured.
void BM_LooseAsteroidsInGravityFields(benchmark::State& state) {
  ArcadeScene scene;
  engine::Object* root = engine::CreateObject("Player");
  auto* solar = root->AddComponent<game::SolarSystem>();
  auto* orbit = engine::CreateObject("Orbit", &root->transform())->AddComponent<game::PlanetOrbit>();
  orbit->mySolar = solar;
  solar->Orbits.push_back(orbit);
  engine::CreateObject("GameControl")->AddComponent<game::GameControl>()->mySolar = solar;
  for (int b = 0; b < 5; ++b) {
    engine::Object* object = engine::CreateObject("Rock", &orbit->transform());
    const float angle = static_cast<float>(b) * 1.2566f;
    object->transform().SetLocalPosition(glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * 12.0f);
    auto* planet = object->AddComponent<game::PlanetSystem>();
    auto record = std::make_shared<game::GameDefine::RockPlanetDetail>();
    record->type = game::PlanetType::rock;
    record->size = 1.0f;
    planet->info = record;
    planet->detail.push_back(record);
    planet->orbit = orbit;
    orbit->planetsDetail.push_back(planet);

    engine::Object* fieldObject = engine::CreateObject("GravityField(Clone)", &object->transform());
    fieldObject->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    auto* field = fieldObject->AddComponent<game::GravityField>();
    field->ConfigSize(5.0f);
    field->power = 1e-6f;
    field->SetMyPlanet(planet);

    scene.creator->ConfigAsteroidArea(object->transform().position(), 1.0f, glm::vec3(1.0f, 0.0f, 0.0f));
    scene.creator->CreateAsteroidArea(static_cast<int>(state.range(0)) / 5, 6000, 3.0f);
  }
  for (engine::Transform* child : scene.asteroids->transform().children())
    if (auto* asteroid = child->object().GetComponent<game::AsteroidControl>()) asteroid->speed = 0.0f;
  scene.engine.RunFrames(10);

  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.engine.Frame(1.0f / 60.0f);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perFrame = seconds / static_cast<double>(state.iterations());
  const auto count = static_cast<double>(scene.asteroids->transform().childCount());
  state.counters["asteroids"] = count;
  state.counters["us_per_asteroid"] = perFrame * 1e6 / count;
  state.counters["frame_budget_fraction"] = perFrame / kFrameBudgetSeconds;
}
BENCHMARK(BM_LooseAsteroidsInGravityFields)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One redraw of a full zone (400 pieces drawn, 500 counted) into its one mesh.
void BM_RedrawAsteroidZone400(benchmark::State& state) {
  ArcadeScene scene;
  engine::Object* center = engine::CreateObject("Solar");
  auto data = std::make_shared<game::GameDefine::AsteroidData>();
  data->radius = 12.0f;
  data->speed = 5.0f;
  data->amount = 500;
  game::AsteroidAreaRotate* zone = scene.creator->CreateAsteroidRotateArea(&center->transform(), data, true);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.creator->ReDrawAsteroid(zone);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["pieces_drawn"] = zone->drawnPieces();
  state.counters["frame_budget_fraction"] = seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}
BENCHMARK(BM_RedrawAsteroidZone400)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
