/*
 * Advances the game frame by frame and carries out deferred work at set points. Requests to start,
 * call later, destroy or change scene are queued and drained by Frame, while Awake waits for the
 * outermost build batch to close. The queues hold Refs, so an entry whose target has died is
 * skipped. The behaviour registry holds raw pointers, so RemoveBehaviour has to empty a slot
 * before its behaviour is freed. Delayed calls and delayed destroys are timed on the scaled clock,
 * so a time scale of zero holds both back.
 */
#include "engine/core/Engine.h"

#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScreenReadback.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
// Engines nest: each constructor remembers the engine that was current and its destructor puts
// that one back, so they must end in reverse order of creation. With A then B alive, Get returns
// B, and A again once B is gone.
Engine* current = nullptr;
} // namespace

Engine::Engine() : previous_(current) {
  current = this;
  physics_ = std::make_unique<PhysicsWorld>();
  input_ = std::make_unique<Input>();
  readback_ = std::make_unique<ReadbackQueue>();
  activeScene_ = std::make_unique<Scene>("");
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
  // Comes before the resets: destroy hooks may still reach physics, input and read-back through
  // the accessors, and Shutdown itself uses readback_.
  Shutdown();
  physics_.reset();
  readback_.reset();
  input_.reset();
  current = previous_;
}

Engine& Engine::Get() {
  if (!current) {
    Log::Error("the engine was used before one was started");
    std::abort();
  }
  return *current;
}

Engine* Engine::TryGet() { return current; }

void Engine::Shutdown() {
  for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
    if (!s) continue;
    for (Object* o : s->rootObjects()) QueueDestroy(o);
  }
  ProcessDestroys();
  // Cleared after the destroys, so routines, calls and delayed destroys that the last hooks added
  // are dropped too.
  routines_.Clear();
  readback_->DropAll("the engine shut down");
  invokes_.clear();
  delayedDestroys_.clear();
}

template <typename F> void Engine::ForEachBehaviour(F&& f) {
  // New behaviours added during the pass are not visited (they have not started yet).
  const size_t n = behaviours_.size();
  // Walks by index because a hook may add behaviours and reallocate the vector, and tests for null
  // because RemoveBehaviour leaves holes. The conditions are read at each turn, so a behaviour
  // disabled earlier in the pass is skipped.
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enabled_ && !b->pendingDestroy_ && b->object().activeInHierarchy()) f(*b);
  }
}

void Engine::Frame(float dt) {
  // The negated test also turns NaN into zero, which dt < 0 would let through.
  if (!(dt >= 0.0f)) dt = 0.0f;
  current = this;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += static_cast<double>(dt);
  const double fixedStep = static_cast<double>(time_.fixedDeltaTime);
  // The cap applies to real time, before scaling: with a cap of 0.1 and a time scale of 2, a 0.5 s
  // hitch gives 0.2.
  float scaled = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  if (fixedStep > 0) {
    // Game time never runs ahead of the fixed steps this frame may take, so physics keeps pace with Update.
    const double covered = std::max(0.0, TimeState::maximumFixedSteps * fixedStep - fixedAccumulator_);
    // With a step of 0.02, a limit of 5 steps and 0.01 carried over, covered is 0.09, so a scaled
    // 0.15 is cut to 0.09.
    if (static_cast<double>(scaled) > covered) scaled = static_cast<float>(covered);
  }
  time_.deltaTime = scaled;
  time_.time += static_cast<double>(time_.deltaTime);
  ++time_.frameCount;
  routines_.time = time_.time;
  routines_.realtime = time_.unscaledTime;
  routines_.frame = time_.frameCount;

  input_->BeginFrame(time_.unscaledDeltaTime);
  // ForEachBehaviour passes over anything not started, so this flush lets waiting behaviours take
  // part in the fixed steps; the second one, before Update, picks up those created during the
  // steps.
  FlushStarts();

  // Whatever the steps leave (under one step) carries to the next frame: time = fixedTime + the accumulator.
  fixedAccumulator_ += static_cast<double>(time_.deltaTime);
  // The 1e-7 makes up for rounding: a sum of 0.01999999 still counts as a 0.02 step. The
  // accumulator then ends a hair below zero, and the next frame pays it back.
  for (int steps = 0; fixedStep > 0 && steps < TimeState::maximumFixedSteps && fixedAccumulator_ + 1e-7 >= fixedStep;
       ++steps) {
    fixedAccumulator_ -= fixedStep;
    time_.inFixedStep = true;
    time_.fixedTime += fixedStep;
    ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    physics_->Step(time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }

  FlushStarts();
  ForEachBehaviour([](Behaviour& b) { b.Update(); });
  RunInvokes();
  routines_.RunUpdatePhase();
  ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });

  for (size_t i = 0; i < tickables_.size(); ++i) {
    Component* c = tickables_[i].component.get();
    if (c && c->object().activeInHierarchy()) tickables_[i].tick(time_.deltaTime);
  }
  // Dead entries are removed only after the pass, so the indices above stay put. A tickable has no
  // other way out of the list than its component's death.
  std::erase_if(tickables_, [](const Tickable& t) { return !t.component; });

  if (onRender) onRender();
  readback_->FinishRenderPhase(time_.frameCount);
  routines_.RunEndOfFramePhase();
  // An object destroyed in Update therefore stays allocated through LateUpdate, drawing and the
  // end-of-frame routines.
  ProcessDestroys();
  if (hasPendingScene_) {
    hasPendingScene_ = false;
    DoLoadScene(pendingScene_);
    pendingScene_.clear();
  }
  input_->EndFrame();
}

void Engine::ApplicationPause(bool paused) {
  // Asks only for awakened behaviours, so disabled and inactive ones are told too. The count is
  // fixed first, so behaviours added by a handler are left out.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->awakened_ && !b->pendingDestroy_) b->OnApplicationPause(paused);
}

void Engine::ApplicationQuit() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->awakened_ && !b->pendingDestroy_) b->OnApplicationQuit();
}

void Engine::RunFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) Frame(dt);
}

void Engine::FlushStarts() {
  // Start may create behaviours that queue their own Start: take the list and loop until it stays empty.
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    std::vector<Ref<Behaviour>> list;
    list.swap(pendingStart_);
    for (auto& r : list) {
      Behaviour* b = r.get();
      // A behaviour may be queued more than once; started_ makes the later entries do nothing.
      if (!b || b->started_ || b->pendingDestroy_) continue;
      if (!b->enabled_ || !b->object().activeInHierarchy()) {
        pendingStart_.push_back(r); // starts when it is first enabled and active
        continue;
      }
      b->started_ = true;
      b->Start();
    }
    // Anything re-queued because it is still inactive waits for a later frame.
    bool anyRunnable = false;
    for (auto& r : pendingStart_)
      if (Behaviour* b = r.get(); b && !b->started_ && b->enabled_ && b->object().activeInHierarchy())
        anyRunnable = true;
    // Without this stop, a behaviour on an inactive object would be taken and re-queued until the
    // guard ran out.
    if (!anyRunnable) break;
  }
  std::erase_if(pendingStart_, [](const Ref<Behaviour>& r) { return !r || r->started_; });
}

void Engine::QueueStart(Behaviour* b) {
  if (!b->started_) pendingStart_.emplace_back(b);
}

void Engine::QueueAwake(Behaviour* b) { pendingAwake_.emplace_back(b); }

void Engine::CloseBatch() {
  if (--batchDepth_ > 0) return;
  // An unmatched close would leave -1, and the next OpenBatch would then not count as open.
  batchDepth_ = 0;
  // Awake may open batches of its own (instantiating prefabs); those flush when they close.
  std::vector<Ref<Behaviour>> list;
  list.swap(pendingAwake_);
  for (auto& r : list) {
    Behaviour* b = r.get();
    // An inactive behaviour can be dropped here, because Object::UpdateActiveInHierarchy calls
    // OnActiveChanged(true) once its object becomes active.
    if (!b || b->awakened_ || b->pendingDestroy_ || !b->object().activeInHierarchy()) continue;
    b->OnActiveChanged(true);
  }
}

void Engine::AddBehaviour(Behaviour* b) {
  b->registryIndex_ = behaviours_.size();
  behaviours_.push_back(b);
}

void Engine::RemoveBehaviour(Behaviour* b) {
  // The pointer comparison keeps a stale or unset index from clearing another behaviour's slot.
  if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) {
    // Nulled, not erased, so that a pass in progress keeps its indices; ProcessDestroys closes the
    // holes later.
    behaviours_[b->registryIndex_] = nullptr;
    ++behaviourHoles_;
  }
  routines_.StopAll(b);
}

void Engine::RegisterTickable(Component* c, std::function<void(float)> tick) {
  tickables_.push_back({Ref<Component>(c), std::move(tick)});
}

void Engine::QueueDestroy(Object* o, float delay) {
  // The same object may still be queued twice, since pendingDestroy_ is set only by DestroyNow;
  // the second entry finds an empty Ref.
  if (!o || o->pendingDestroy_) return;
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(o), time_.time + static_cast<double>(delay)});
    return;
  }
  destroyQueue_.emplace_back(o);
}

void Engine::QueueDestroy(Component* c) {
  if (c && !c->pendingDestroy_) componentDestroyQueue_.emplace_back(c);
}

void Engine::MakePersistent(Object* o) {
  // A child cannot persist alone: its root moves, and the whole tree with it.
  Transform* root = o->transform().root();
  Object* r = &root->object();
  if (&r->scene() == persistentScene_.get()) return;
  // Move the whole subtree into the persistent scene.
  std::vector<Object*> subtree{r};
  // The vector is its own work list: children appended here are visited in later turns.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->object());
  for (Object* obj : subtree) {
    Scene& from = obj->scene();
    if (auto owned = from.Take(obj)) persistentScene_->Adopt(std::move(owned));
  }
}

void Engine::AddInvoke(Behaviour* b, std::string method, float delay, Arg arg) {
  // A negative delay counts as zero. The serial settles the order of calls due at the same time.
  invokes_.push_back({Ref<Behaviour>(b), std::move(method), time_.time + static_cast<double>(std::max(0.0f, delay)),
                      std::move(arg), ++invokeSerial_});
}

void Engine::CancelInvokes(const Behaviour* b, std::string_view method, bool all) {
  std::erase_if(invokes_,
                [&](const Invocation& inv) { return inv.target.key() == b && (all || inv.method == method); });
}

bool Engine::IsInvoking(const Behaviour* b, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
    return inv.target.key() == b && inv.target && inv.method == method;
  });
}

void Engine::RunInvokes() {
  // The margin absorbs rounding in the summed clock: a call due at 2.0 runs when the clock reads
  // 1.999995.
  const double now = time_.time + 1e-5;
  // Due calls in the order they were scheduled; calls they schedule wait for a later frame.
  std::vector<Invocation> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (!it->target) {
      it = invokes_.erase(it);
    } else if (it->at <= now) {
      due.push_back(std::move(*it));
      it = invokes_.erase(it);
    } else {
      ++it;
    }
  }
  // Due time decides before the serial: a call set for 1.99 runs ahead of one set earlier for 2.00
  // when both fall due in this frame.
  std::sort(due.begin(), due.end(),
            [](const Invocation& a, const Invocation& b) { return a.at != b.at ? a.at < b.at : a.serial < b.serial; });
  for (auto& inv : due)
    if (Behaviour* b = inv.target.get(); b && !b->pendingDestroy_ && !b->Call(inv.method, inv.arg))
      ReportUnanswered(b->object(), inv.method);

  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->object) {
      it = delayedDestroys_.erase(it);
    } else if (it->at <= now) {
      Object* o = it->object.get();
      it = delayedDestroys_.erase(it);
      // Queued without a delay, so the object goes in this frame's ProcessDestroys.
      QueueDestroy(o);
    } else {
      ++it;
    }
  }
}

void Engine::ProcessDestroys() {
  // Destroy hooks may destroy more: loop until quiet.
  for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(c);
    std::vector<Ref<Object>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs)
      if (Object* o = r.get()) DestroyNow(o);
  }
  // 65 holes in 200 slots are compacted (260 > 200), but 65 in 300 are not. Compaction moves
  // entries, so every registryIndex_ is rewritten, and it must not happen inside a behaviour pass.
  if (behaviourHoles_ > 64 && behaviourHoles_ * 4 > behaviours_.size()) {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    behaviourHoles_ = 0;
  }
}

void Engine::DestroyComponentNow(Component* c) {
  Object& o = c->object();
  if (c->pendingDestroy_) return;
  auto* b = dynamic_cast<Behaviour*>(c);
  // OnDisable comes before OnDestroy, and a behaviour that never awoke gets no OnDestroy.
  if (o.activeInHierarchy()) c->OnActiveChanged(false);
  c->pendingDestroy_ = true;
  if (b && b->awakened_) b->OnDestroy();
  c->OnDetach();
  auto& list = o.components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Read before the erase, which frees the component.
    if (c->hearsTriggers_) --o.triggerListeners_;
    list.erase(it);
  }
}

void Engine::DestroyNow(Object* root) {
  if (root->pendingDestroy_) return;
  // The subtree, parents before children.
  std::vector<Object*> subtree{root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->object());
  // Deactivate first: OnDisable, routines stopped, colliders out of the world.
  if (root->activeInHierarchy()) {
    // Set first so that a hook calling SetActive(true) on the root cannot bring it back:
    // UpdateActiveInHierarchy yields false for a pending object.
    root->pendingDestroy_ = true;
    root->UpdateActiveInHierarchy(false);
  }
  // The whole subtree is marked before the first OnDestroy, so a hook that destroys one of these
  // objects queues nothing.
  for (Object* o : subtree) o->pendingDestroy_ = true;
  for (Object* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()); b && b->awakened_ && !b->pendingDestroy_) {
        b->pendingDestroy_ = true;
        b->OnDestroy();
      }
  // A separate pass, so each OnDestroy runs before any component of the subtree is detached.
  for (Object* o : subtree)
    for (auto& c : o->components_) {
      c->pendingDestroy_ = true;
      c->OnDetach();
    }
  if (Transform* p = root->transform().parent()) p->RemoveChild(&root->transform());
  root->transform().parent_ = nullptr;
  // Delete children first so no transform points at freed memory.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    Object* o = *it;
    o->transform().children_.clear();
    o->components_.clear();
    o->triggerListeners_ = 0;
    // The object is freed at the end of each turn, when owned goes out of scope.
    std::unique_ptr<Object> owned = o->scene().Take(o);
  }
}

void Engine::RegisterScene(std::string name, SceneManager::Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : builders_) out.push_back(name);
  return out;
}

bool Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene \"{}\" is not registered; staying in \"{}\"", name, activeScene_->name());
    return false;
  }
  // Only noted here; Frame does the switch at its end, and a later call in the same frame replaces
  // the name.
  pendingScene_ = std::string(name);
  hasPendingScene_ = true;
  return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene \"{}\" is not registered; staying in \"{}\"", name, activeScene_->name());
    return false;
  }
  DoLoadScene(std::string(name));
  return true;
}

void Engine::DoLoadScene(const std::string& name) {
  // Only the active scene is emptied, so objects in the persistent scene live on.
  for (Object* o : activeScene_->rootObjects()) QueueDestroy(o);
  ProcessDestroys();
  activeScene_ = std::make_unique<Scene>(name);
  auto it = builders_.find(name);
  if (it == builders_.end()) return;
  // Holds back Awake until the builder has returned, so hooks find the scene complete.
  BuildBatch batch;
  it->second(*activeScene_);
}

} // namespace engine
