#pragma once
// The engine: owns the scenes, the clock, the random generator, the routines, physics and input, and runs frames.
// One Engine is current at a time (the host's, or a test's); game code reaches it through the static façades
// (Time, Random, SceneManager, Input, Physics). Frame order:
//   clock, input snapshot, pending Starts, fixed steps (FixedUpdate, physics step, trigger events),
//   Update, delayed calls and routines, LateUpdate, engine ticks (particles), render callback, screen read-back
//   answers, end-of-frame routines, deferred destroys, scene load.
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PhysicsWorld;
class Input;
class ReadbackQueue;

class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; it must exist.
  static Engine& Get();
  static Engine* TryGet();

  // Runs one frame of dt seconds of real time.
  void Frame(float dt);
  // Runs frames of a fixed dt (tests and --frames runs).
  void RunFrames(int count, float dt = 1.0f / 60.0f);

  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }
  PhysicsWorld& physics() { return *physics_; }
  Input& input() { return *input_; }
  // Screen read-back requests waiting for a drawn frame (see ScreenReadback).
  ReadbackQueue& readback() { return *readback_; }

  Scene& activeScene() { return *activeScene_; }
  // The scene of objects that survive scene loads.
  Scene& persistentScene() { return *persistentScene_; }

  void RegisterScene(std::string name, SceneManager::Builder builder);
  bool HasScene(std::string_view name) const;
  // The names of the registered scenes, in name order.
  std::vector<std::string> sceneNames() const;
  bool LoadScene(std::string_view name);
  // Replaces the current scene at once (hosts and tests, outside a frame).
  bool LoadSceneNow(std::string_view name);
  const std::string& pendingScene() const { return pendingScene_; }

  // Called during each frame after LateUpdate and the engine ticks: the host draws here, and answers the screen
  // read-backs asked for (ScreenReadback::Answer) before the picture is shown. Read-backs nobody answered fail
  // right after it, and the answers are delivered then, before the end-of-frame routines.
  std::function<void()> onRender;
  // Called when a call by name found no handler: a SendMessage or BroadcastMessage that nothing answered, or a due
  // Invoke whose behaviour has no handler of that name. The game ignores such calls, as it should; tests set this
  // to catch a handler renamed on one side only.
  std::function<void(const Object& target, std::string_view method)> onUnansweredCall;
  // Called once a frame when the player asked to quit (window closed, GameExit); the host decides.
  bool quitRequested = false;
  void RequestQuit() { quitRequested = true; }

  // Components that need a per-frame engine tick (particle systems, audio bookkeeping). Ticked after LateUpdate
  // while their object is active.
  void RegisterTickable(Component* c, std::function<void(float)> tick);

  // Build batches (see BuildBatch).
  void OpenBatch() { ++batchDepth_; }
  void CloseBatch();
  bool batchOpen() const { return batchDepth_ > 0; }

  // Bookkeeping used by objects and behaviours.
  void QueueAwake(Behaviour* b);
  void AddBehaviour(Behaviour* b);
  void RemoveBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  void QueueDestroy(Object* o, float delay = 0.0f);
  void QueueDestroy(Component* c);
  void MakePersistent(Object* o);
  void AddInvoke(Behaviour* b, std::string method, float delay, Arg arg);
  void CancelInvokes(const Behaviour* b, std::string_view method, bool all);
  bool IsInvoking(const Behaviour* b, std::string_view method) const;

  // Tells every awakened behaviour that the application was paused or resumed (focus lost, minimised).
  void ApplicationPause(bool paused);
  // Tells every awakened behaviour that the application quits; the host then calls Shutdown.
  void ApplicationQuit();

  // Deletes everything now (end of a test, host shutdown): OnDisable/OnDestroy run.
  void Shutdown();

private:
  struct Invocation {
    Ref<Behaviour> target;
    std::string method;
    double at;
    Arg arg;
    uint64_t serial;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double at;
  };
  struct Tickable {
    Ref<Component> component;
    std::function<void(float)> tick;
  };

  void FlushStarts();
  void RunInvokes();
  void ProcessDestroys();
  void DestroyNow(Object* o);
  void DestroyComponentNow(Component* c);
  void DoLoadScene(const std::string& name);
  friend class Object;
  void ReportUnanswered(const Object& target, std::string_view method) const {
    if (onUnansweredCall) onUnansweredCall(target, method);
  }
  template <typename F> void ForEachBehaviour(F&& f);

  TimeState time_;
  RandomGenerator random_;
  RoutineScheduler routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<ReadbackQueue> readback_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::map<std::string, SceneManager::Builder, std::less<>> builders_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;

  int batchDepth_ = 0;
  std::vector<Ref<Behaviour>> pendingAwake_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Behaviour*> behaviours_;
  size_t behaviourHoles_ = 0;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Invocation> invokes_;
  uint64_t invokeSerial_ = 0;
  std::vector<Tickable> tickables_;
  double fixedAccumulator_ = 0.0;
  Engine* previous_ = nullptr;
};

} // namespace engine
