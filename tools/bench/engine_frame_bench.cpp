// One engine frame of an arcade-sized scene, against the 16.7 ms frame budget of 60 frames per second:
// 1,000 objects, of which 500 are drifting asteroids with sphere triggers (about forty overlapping pairs at any
// time, reported every fixed step), 50 carry a running routine (half wait 0.05 s, half wait a frame), 100 are
// still bodies with solid sphere colliders and the rest are plain scenery under a few parents.
// Frames are 1/60 s, so five of every six frames run one 0.02 s physics step.
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {
using namespace engine;

constexpr float kField = 100.0f; // asteroids drift in a square field this wide, wrapping at its edges
constexpr float kBudgetMs = 1000.0f / 60.0f;

struct Drifter : Behaviour {
  glm::vec3 velocity{0.0f};
  void Update() override {
    glm::vec3 p = transform().position() + velocity * Time::deltaTime();
    for (int k : {0, 2}) {
      if (p[k] > kField * 0.5f) p[k] -= kField;
      if (p[k] < -kField * 0.5f) p[k] += kField;
    }
    transform().SetPosition(p);
  }
};

struct TriggerTally : Behaviour {
  long events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerStay(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

struct Ticker : Behaviour {
  bool everyFrame = false;
  long ticks = 0;
  Routine Loop() {
    for (;;) {
      if (everyFrame)
        co_await NextFrame{};
      else
        co_await Seconds{0.05f};
      ++ticks;
    }
  }
  void Start() override { StartRoutine(Loop()); }
};

void BuildScene() {
  RandomGenerator& random = Engine::Get().random();
  random.InitState(7);
  auto anywhere = [&] {
    return glm::vec3(random.Range(-kField * 0.5f, kField * 0.5f), 0.0f, random.Range(-kField * 0.5f, kField * 0.5f));
  };
  for (int i = 0; i < 500; ++i) {
    Object* o = CreateObject("Asteroid");
    o->transform().SetPosition(anywhere());
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(0.5f);
    c->SetTrigger(true);
    auto* d = o->AddComponent<Drifter>();
    d->velocity = glm::vec3(random.Range(-3.0f, 3.0f), 0.0f, random.Range(-3.0f, 3.0f));
    if (i % 2 == 0) o->AddComponent<TriggerTally>();
  }
  for (int i = 0; i < 50; ++i) CreateObject("Timer")->AddComponent<Ticker>()->everyFrame = i % 2 == 1;
  for (int i = 0; i < 100; ++i) {
    Object* o = CreateObject("Body");
    o->transform().SetPosition(anywhere());
    o->AddComponent<SphereCollider>()->SetRadius(1.0f);
  }
  Object* parent = nullptr;
  for (int i = 0; i < 350; ++i) {
    Object* o = CreateObject("Scenery", i % 10 == 0 || !parent ? nullptr : &parent->transform());
    o->transform().SetLocalPosition(anywhere() * 0.1f);
    if (i % 10 == 0) parent = o;
  }
}

double gFrameMs = 0.0;
double gPairs = 0.0;

void BM_EngineFrame(benchmark::State& state) {
  Engine engine;
  BuildScene();
  engine.RunFrames(60); // settle: Awake/Start, first pairs, routines running
  long frames = 0;
  double pairs = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    ++frames;
    pairs += static_cast<double>(engine.physics().triggerPairCount());
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  gFrameMs = elapsed.count() / static_cast<double>(frames);
  gPairs = pairs / static_cast<double>(frames);
  state.counters["frame_ms"] = gFrameMs;
  state.counters["budget_%"] = 100.0 * gFrameMs / static_cast<double>(kBudgetMs);
  state.counters["trigger_pairs"] = gPairs;
  state.counters["colliders"] = static_cast<double>(engine.physics().colliderCount());
  state.counters["routines"] = static_cast<double>(engine.routines().count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The routine phase alone, 1,000 routines resumed every frame. Flat: each waits a frame in a loop. Nested: each
// step is a routine three levels deep whose innermost waits a frame, so every resume finishes three routines and
// hands control back up three times before the loop starts the next step (as the game's menus await their
// tweens). Reports nanoseconds per routine per frame.
Routine FlatLoop() {
  for (;;) co_await NextFrame{};
}
Routine Leg(int depth) {
  if (depth == 0)
    co_await NextFrame{};
  else
    co_await Leg(depth - 1);
}
Routine NestedLoop() {
  for (;;) co_await Leg(3);
}

void RunRoutinePhase(benchmark::State& state, Routine (*make)()) {
  constexpr int kRoutines = 1000;
  RoutineScheduler scheduler;
  for (int i = 0; i < kRoutines; ++i) (void)scheduler.Start(make(), nullptr);
  for (auto _ : state) {
    ++scheduler.frame;
    scheduler.RunUpdatePhase();
  }
  state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_RoutinesFlat(benchmark::State& state) { RunRoutinePhase(state, FlatLoop); }
void BM_RoutinesNested(benchmark::State& state) { RunRoutinePhase(state, NestedLoop); }
BENCHMARK(BM_RoutinesFlat)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RoutinesNested)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
  // --frames=N runs N frames after the warm-up and nothing else: a fixed amount of work for profilers
  // (perf, callgrind) to look at.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--frames=", 0) == 0) {
      Engine engine;
      BuildScene();
      engine.RunFrames(60);
      engine.RunFrames(std::stoi(std::string(argv[i]).substr(9)));
      return 0;
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gFrameMs > 0.0)
    std::printf("frame = %.4f ms = %.2f %% of %.1f ms budget (1,000 objects, 500 moving sphere triggers, "
                "%.0f trigger pairs, 50 routines; target under 1 %%)\n",
                gFrameMs, 100.0 * gFrameMs / static_cast<double>(kBudgetMs), static_cast<double>(kBudgetMs), gPairs);
  return 0;
}
