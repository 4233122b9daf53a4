#pragma once
// The one way a behaviour becomes the scene's single instance of its kind (the body and system builders, the pool,
// the effect supplier, a scene's controller). Derive from SceneSingleton<T> beside Behaviour and call Publish() at
// the start of Awake and Withdraw() in OnDestroy; share() then gives the instance until its object is destroyed, and
// nullptr before, after and in scenes that have none. Withdrawing in OnDestroy matters when a whole scene goes:
// objects destroyed in the same pass no longer reach a half-destroyed instance (and the Ref behind share() would
// test false once the instance is deleted anyway). A second instance that wakes replaces the first. The place is the
// current Runtime's.
//
// Objects that live across scenes (the game state, the device services) are not scene singletons: they are made on
// first access and reached as T::share() returning a reference.
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

template <typename T> class SceneSingleton {
public:
  // The live instance, or nullptr.
  static T* share() { return Place().get(); }

protected:
  // Makes this the scene's instance; call first thing in Awake.
  void Publish() { Place() = static_cast<T*>(this); }
  // Gives up the place if this still holds it; call in OnDestroy.
  void Withdraw() {
    if (Place().get() == static_cast<T*>(this)) Place().reset();
  }

private:
  struct Instance {
    Ref<T> instance;
  };
  static Ref<T>& Place() { return Runtime::Current().State<Instance>().instance; }
};

} // namespace engine
