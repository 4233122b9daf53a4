/*
 * Drives a component's lifecycle callbacks from changes of activity and of the enabled flag, and
 * keeps handlers that can be called by name. The first activation runs Awake, or leaves it to the
 * engine's queue while a batch is open; after that OnEnable and OnDisable alternate, paired by
 * enabledCalled_. Routines and delayed calls are passed on to the engine.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }

void Behaviour::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Before Awake or on an inactive object only the flag changes; OnActiveChanged reads it on
  // activation.
  if (!awakened_ || !object().activeInHierarchy()) return;
  if (e && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
    if (!started_) Engine::Get().QueueStart(this);
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

void Behaviour::OnAttach() { Engine::Get().AddBehaviour(this); }

void Behaviour::OnActiveChanged(bool active) {
  Engine& engine = Engine::Get();
  if (active) {
    if (!awakened_) {
      if (engine.batchOpen()) {
        engine.QueueAwake(this);
        return;
      }
      awakened_ = true;
      Awake();
      if (!object().activeInHierarchy()) return; // Awake deactivated us
    }
    if (enabled_ && !enabledCalled_) {
      // Set before the callback, so that an OnEnable which disables its own component still gets
      // the matching OnDisable.
      enabledCalled_ = true;
      OnEnable();
    }
    if (!started_) engine.QueueStart(this);
  } else {
    if (enabledCalled_) {
      enabledCalled_ = false;
      OnDisable();
    }
    // Routines are stopped here, when the object goes inactive; SetEnabled(false) does not stop
    // them.
    engine.routines().StopAll(this);
  }
}

void Behaviour::OnDetach() { Engine::Get().RemoveBehaviour(this); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return Engine::Get().routines().Start(std::move(routine), this);
}
void Behaviour::StopRoutine(const RoutineHandle& handle) { Engine::Get().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { Engine::Get().routines().StopAll(this); }

void Behaviour::SetHandler(std::string name, Handler h) {
  // Replacing in place keeps a name from appearing twice, so Call can stop at its first match.
  for (auto& [n, existing] : handlers_)
    if (n == name) {
      existing = std::move(h);
      return;
    }
  handlers_.emplace_back(std::move(name), std::move(h));
}

bool Behaviour::Call(std::string_view method, const Arg& arg) {
  for (auto& [n, h] : handlers_)
    if (n == method) {
      Handler copy = h; // the handler may replace itself
      copy(arg);
      return true;
    }
  return false;
}

bool Behaviour::HasHandler(std::string_view method) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& p) { return p.first == method; });
}

void Behaviour::Invoke(std::string method, float delaySeconds, Arg arg) {
  Engine::Get().AddInvoke(this, std::move(method), delaySeconds, std::move(arg));
}
void Behaviour::CancelInvoke(std::string_view method) { Engine::Get().CancelInvokes(this, method, false); }
void Behaviour::CancelInvoke() { Engine::Get().CancelInvokes(this, {}, true); }
bool Behaviour::IsInvoking(std::string_view method) const { return Engine::Get().IsInvoking(this, method); }

} // namespace engine
