// Frame cost of the arcade's flight and contact logic at its worst case that can be built without the levels: the
// player's system (a star and six orbits of planets, each gas and rock planet and forming body in its own gravity
// field, the whole system in its field) flying by taps, ten other systems around it inside its field and being
// pulled in again and again, their stars and the player's star draining each other, and 200 loose asteroids
// drifting through the fields. Logic and physics of a frame, as a fraction of the 16.7 ms budget
// ("frame_budget_fraction"); the set-up between frames (putting the pulled systems back on their ring, topping the
// asteroids up to 200) is not counted.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/arcade/SolarGravity.h"
#include "game/arcade/TargetMovement.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/PlanetCreator.h"
#include "game/contact/BufferControl.h"
#include "game/contact/TemplateControl.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kOtherSystems = 10;
constexpr int kAsteroids = 200;
constexpr int kPullEvery = 180; // frames: a pull button charges in 3 s

// Every body of s made nearly indestructible, so that the measured frames see the same bodies throughout.
void Sturdy(game::SolarSystem& s) {
  for (const auto& orbit : s.Orbits)
    for (const auto& body : orbit->planetsDetail) {
      body->parameter().mass = 1000000;
      body->parameter().HP = 1000000;
    }
}

struct Arcade {
  engine::Engine engine;
  game::ModelScene scene;
  game::AsteroidCreator* creator = nullptr;
  engine::Object* asteroids = nullptr;
  game::PlayerControl* player = nullptr;
  std::vector<game::SolarSystem*> others;
  std::vector<glm::vec3> ring;
  int frame = 0;

  Arcade() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Random::InitState(7);
    scene = game::CreateModelScene();
    engine::CreateObject("Pool")->AddComponent<game::BufferControl>();
    engine::CreateObject("Templates")->AddComponent<game::TemplateControl>()->otherZone = engine::CreateObject("Zone");
    creator = engine::CreateObject("AsteroidCreator")->AddComponent<game::AsteroidCreator>();
    asteroids = engine::CreateObject("Asteroids");
    creator->ConfigAsteroidLocation(&asteroids->transform());

    game::SolarSystem* mine = scene.solar->CreateMultiStarSystem(nullptr, 1, 6, 3, 2.0f, 2.5f);
    for (int i = 0; i < 3; ++i) mine->AddFormingPlanet(game::PlanetCreator::CreateFormingPlanetDetail(1), 1 + i);
    mine->ReconfigOrbitPlant();
    Sturdy(*mine);
    mine->_centreMass = 1000000000; // heavy enough to pull every other system
    auto* control = engine::CreateObject("GameControl")->AddComponent<game::GameControl>();
    control->mySolar = mine;

    engine::Object* camObject = engine::CreateObject("GameCam");
    camObject->transform().SetPosition(glm::vec3(0, 50, 0));
    camObject->transform().SetLocalEulerAngles(glm::vec3(90, 0, 0));
    camObject->AddComponent<engine::Camera>()->SetOrthographic(true);
    engine::Object* flight = engine::CreateObject("Player");
    auto* body = flight->AddComponent<engine::Rigidbody>();
    body->SetDrag(0.5f);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    auto* flame = engine::CreateObject("Flame")->AddComponent<engine::ParticleSystem>();
    flame->main.looping = false;
    flame->main.playOnAwake = false;
    flame->main.duration = 0.3f;
    player = flight->AddComponent<game::PlayerControl>();
    player->myCam = camObject->AddComponent<game::GameCamControl>();
    player->effect = flame;
    player->ConfigTarget(mine);
    creator->ConfigRemoveRadius(&mine->transform(), control->removeRadius);

    // Ten systems on a ring well inside the player's field, each with a star that drains and is drained.
    const float R = mine->SolarRadius();
    for (int i = 0; i < kOtherSystems; ++i) {
      game::SolarSystem* other = scene.solar->CreateSimpleSolarSystem(nullptr, 3, 1.0f, 2.0f);
      Sturdy(*other);
      const float angle = 6.2831853f * static_cast<float>(i) / kOtherSystems;
      ring.push_back(glm::vec3(std::cos(angle), 0, std::sin(angle)) * (0.6f * R));
      other->transform().SetPosition(ring.back());
      others.push_back(other);
    }
    TopUpAsteroids();
    engine.RunFrames(30, kDt);
  }

  void TopUpAsteroids() {
    const int missing = kAsteroids - asteroids->transform().childCount();
    if (missing <= 0) return;
    const float spread = player->mySolar->SolarRadius();
    const glm::vec3 centre = player->transform().position();
    creator->ConfigAsteroidArea(centre, 1.5f);
    creator->CreateAsteroidArea(missing, missing * 40, spread);
  }

  // Between measured frames: every kPullEvery frames the systems go back on their ring and are pulled again; a
  // tap every 20 frames swings the player's system about; the asteroids are topped up.
  void Prepare() {
    if (frame % kPullEvery == 0) {
      for (size_t i = 0; i < others.size(); ++i) {
        others[i]->transform().SetPosition(player->transform().position() + ring[i]);
        if (auto* drift = others[i]->object().GetComponent<game::TargetMovement>()) drift->motionSpeed = glm::vec3(0);
      }
    }
    if (frame % kPullEvery == 2) player->Pull(); // once the fields have seen the bodies
    if (frame % 20 == 0) {
      const float side = (frame / 20) % 2 ? 1.0f : -1.0f;
      player->ApplyForceFromPosition(player->transform().position() + glm::vec3(side * 5.0f, 0, 3.0f));
    }
    TopUpAsteroids();
    ++frame;
  }
};

void BM_ArcadeFlightAndContact(benchmark::State& state) {
  Arcade arcade;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    arcade.Prepare();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    arcade.engine.Frame(kDt);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["asteroids"] = static_cast<double>(arcade.asteroids->transform().childCount());
  state.counters["others_in_field"] = static_cast<double>(arcade.player->solarGravity->otherPlanets.size());
  state.counters["frame_budget_fraction"] = seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}
BENCHMARK(BM_ArcadeFlightAndContact)->Unit(benchmark::kMicrosecond)->Iterations(1800);

} // namespace

BENCHMARK_MAIN();
