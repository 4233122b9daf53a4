#pragma once
// A game behaviour: a component with the lifecycle hooks the engine calls. Per frame, in this order:
//   fixed steps of 0.02 s (FixedUpdate, then physics, then OnTriggerEnter/Stay/Exit),
//   Start (once, before the first Update), Update, routines and delayed calls, LateUpdate ("after movement"),
//   drawing, end-of-frame routines, deferred destroys and scene loads.
// Awake runs once, when the object is first active (after the build batch that created it closes); OnEnable and
// OnDisable follow activation in the hierarchy and the enabled flag; OnDestroy runs when the object is deleted.
#include "engine/core/Arg.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Collider;

class Behaviour : public Component {
public:
  // Names this class to the engine's compile-time checks (detail::HearsTriggers).
  using BehaviourBase = Behaviour;

  Behaviour();
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  // Enabling or disabling runs OnEnable/OnDisable when the object is active; routines keep running.
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this behaviour; it runs up to its first wait before this returns. It stops when the
  // object is deactivated or destroyed, or through StopRoutine.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Registers a handler for calls by name (SendMessage, buttons, Invoke). A later one of the same name replaces it.
  template <typename F> void RegisterHandler(std::string name, F&& f) {
    SetHandler(std::move(name), MakeHandler(std::forward<F>(f)));
  }
  // Runs the named handler now; false (and nothing happens) when there is none.
  bool Call(std::string_view method, const Arg& arg = {});
  bool HasHandler(std::string_view method) const;
  // Calls the named handler after delaySeconds of scaled time (during the routine phase of that frame).
  void Invoke(std::string method, float delaySeconds, Arg arg = {});
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // The application lost (true) or regained (false) focus, or is about to quit: sent to every behaviour of every
  // loaded scene, active or not, by the host (Engine::ApplicationPause / ApplicationQuit).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Bookkeeping for the engine.
  bool awakened() const { return awakened_; }
  bool started() const { return started_; }

private:
  friend class Engine;
  friend class Object;
  void SetHandler(std::string name, Handler h);
  void OnAttach() override;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledCalled_ = false; // OnEnable has run without a matching OnDisable
  size_t registryIndex_ = static_cast<size_t>(-1);
  std::vector<std::pair<std::string, Handler>> handlers_;
};

} // namespace engine
