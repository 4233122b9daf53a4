#pragma once
// The stream of particles a draining body pulls out of a star in its field: it sits on the drained star, its
// particles are steered into the draining body and end inside its collision sphere. When either body is gone or
// switched off (or when told to stop) it stops emitting, lets its last particles finish, waits two more seconds and
// goes back to the pool. Handed out by TemplateControl.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace game {

class AbsorbEffect : public engine::Behaviour {
public:
  engine::Ref<engine::Object> target; // the draining body's object
  engine::Ref<engine::Object> source; // the drained star's object
  engine::Ref<engine::ParticleSystem> effect;

  // Starts a stream from sourcePlant into targetPlanet. The sizes are the two bodies' record sizes (the emission
  // radius is the smaller less 0.1, within [0.2, 2]); targetBody is the collision sphere the particles die in;
  // effectLevel 1 (neutron star) loops every 1.2 s, 2 (black hole) every 0.7 s, anything else every 1.5 s.
  void StartAbsorb(engine::Object* targetPlanet, engine::Object* sourcePlant, int effectLevel, float targetSize,
                   float sourceSize, engine::Collider* targetBody);
  // Stops looping; once the particles are gone and 2 s more have passed, the stream clears its bodies and goes
  // back to the pool. A second call while stopping does nothing.
  void Stop();

  // Takes the particle system on this object.
  void Awake() override;
  // Follows the drained star while it exists.
  void Update() override;

private:
  // Every 0.1 s: stops when a body is missing or inactive, else points the particles' force at the target.
  engine::Routine Steering();
  engine::Routine StopSequence();
  void BeginStop();
  engine::RoutineHandle steering_;
  bool stopping_ = false;
};

} // namespace game
