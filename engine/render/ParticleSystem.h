#pragma once
// Particle effects simulated in the engine, so their state is real without a window: a star's glow and flares,
// the thrust flame, sparks and explosions from the effect pool (which go back to the pool once their particles
// have stopped), and the stream of particles a drained star sends into the body draining it. The renderer only
// draws particles(): each has a position, size, colour and rotation.
//
// Settings are grouped in public modules like those of the engine the game was made for (main, emission, shape,
// colour/size/rotation/force over lifetime, trigger). The system ticks once a frame after LateUpdate, on scaled
// time, while its object is active; a deactivated system is frozen. With playOnAwake it starts when its object
// becomes active (at that frame's tick; settings changed after AddComponent still count). Play, Stop, Clear and
// IsAlive act on the particle systems of the child objects too unless told otherwise.
//
// Shapes lie in the system's local space: the point and the cone emit along +z, circle and donut lie in the x-y
// plane (so turning the object to face a point turns a ring spark to face it). Each system draws from its own
// seeded generator, never from the game's Random, so effects never change the game's random draws.
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;

// A value drawn between min and max for each particle; min == max for a constant.
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float v) : min(v), max(v) {} // a plain number converts to a constant
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Draw(RandomGenerator& rng) const { return min == max ? min : rng.Range(min, max); }
  MinMaxFloat operator*(float s) const { return {min * s, max * s}; }
  bool operator==(const MinMaxFloat&) const = default;
};

// A colour drawn between two colours (component by component, one blend factor) for each particle.
struct MinMaxColor {
  glm::vec4 min{1.0f};
  glm::vec4 max{1.0f};
  MinMaxColor() = default;
  MinMaxColor(const glm::vec4& c) : min(c), max(c) {} // a plain colour converts to a constant
  MinMaxColor(const glm::vec4& a, const glm::vec4& b) : min(a), max(b) {}
};

enum class ParticleSpace { Local, World };
enum class ParticleShapeType { Point, Sphere, Hemisphere, Cone, Circle, Donut };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleRenderMode { Billboard, HorizontalBillboard };

struct ParticleBurst {
  float time = 0.0f; // seconds into each cycle
  int minCount = 10;
  int maxCount = 10;
  int cycles = 1;         // repetitions within a cycle of the system; 0 repeats for the whole duration
  float interval = 0.01f; // seconds between repetitions
};

struct Particle {
  glm::vec3 position{0.0f}; // in the simulation space (see ParticleSystem::renderMatrix)
  glm::vec3 velocity{0.0f}; // units per second
  glm::vec4 color{1.0f};    // current colour
  glm::vec4 startColor{1.0f};
  float size = 1.0f; // current diameter in world units
  float startSize = 1.0f;
  float rotation = 0.0f;        // degrees about the view axis
  float angularVelocity = 0.0f; // degrees per second
  float age = 0.0f;             // seconds
  float lifetime = 1.0f;        // seconds
};

class ParticleSystem : public Renderer {
public:
  struct MainModule {
    float duration = 5.0f; // seconds of one cycle
    bool looping = true;
    float startDelay = 0.0f; // seconds after Play before the first emission
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxFloat startRotation{0.0f}; // degrees
    MinMaxColor startColor{glm::vec4(1.0f)};
    float gravityModifier = 0.0f; // times 9.81 units/s² down the world y axis
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
  };
  struct EmissionModule {
    bool enabled = true;
    MinMaxFloat rateOverTime{10.0f}; // particles per second (min and max average)
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f; // 0 emits from the edge or surface only, 1 from the whole volume
    float angle = 25.0f;          // cone opening, degrees
    float arc = 360.0f;           // degrees of circle, cone and donut used
    float donutRadius = 0.2f;     // thickness of the donut's ring
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    glm::vec4 start{1.0f}; // multiplies the start colour at birth ...
    glm::vec4 end{1.0f};   // ... and at death, blended in between
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f; // multiplies the start size at birth ...
    float end = 1.0f;   // ... and at death
  };
  struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxFloat angularVelocity{0.0f}; // degrees per second
  };
  struct ForceOverLifetimeModule {
    bool enabled = false;
    glm::vec3 force{0.0f}; // units/s² added to the velocity
    ParticleSpace space = ParticleSpace::Local;
  };
  // Particles that come inside any of these colliders die (the stream ends inside its target).
  struct TriggerModule {
    bool enabled = false;
    std::vector<Ref<Collider>> colliders;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;
  ForceOverLifetimeModule forceOverLifetime;
  TriggerModule trigger;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;

  ParticleSystem();
  static const std::vector<ParticleSystem*>& All() { return detail::Registry<ParticleSystem>::all(); }

  // Starts emitting from the start of a cycle; particles already alive stay. Does nothing while playing.
  void Play(bool withChildren = true);
  // Ends emission; the particles alive live out their lifetime unless the behaviour clears them.
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting, bool withChildren = true);
  // Removes every particle now; emission goes on if playing.
  void Clear(bool withChildren = true);
  // Emits count particles now from the shape, playing or not (kept within maxParticles).
  void Emit(int count);
  // Advances the system by dt seconds (scaled by main.simulationSpeed): ages, moves and removes particles, then
  // emits. The engine calls this every frame; tests and warm-ups may call it directly.
  void Simulate(float dt);

  // Playing: after Play and until Stop, or for a system that does not loop until its cycle ended and its last
  // particle died.
  bool isPlaying() const;
  // Emitting now: playing and not past the end of a non-looping cycle.
  bool isEmitting() const;
  // "The particles have stopped": not playing and no particle left.
  bool isStopped() const { return !isPlaying() && particles_.empty(); }
  // Still emitting or with particles alive, here or (withChildren) in a child system.
  bool IsAlive(bool withChildren = true) const;

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }
  // Reseeds this system's own generator (a fixed seed gives the same particles again).
  void SetRandomSeed(uint32_t seed) { rng_.InitState(seed); }

  // Takes particle positions into world space: the object's local-to-world matrix for a local simulation, the
  // identity for a world one.
  glm::mat4 renderMatrix() const;
  Bounds worldBounds() const override;

  void OnAttach() override;
  void OnDetach() override;
  void OnActiveChanged(bool active) override;

protected:
  const char* DefaultShader() const override { return "Particle"; }
  BlendMode DefaultBlend() const override { return BlendMode::Additive; }

private:
  template <typename F> void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void Spawn(int count, const glm::mat4& toWorld, const glm::quat& worldRotation);
  void EmitOverTime(float dt, const glm::mat4& toWorld, const glm::quat& worldRotation);
  void Age(float dt, const glm::mat4& toWorld, const glm::quat& worldRotation);
  void SampleShape(glm::vec3& position, glm::vec3& direction);
  void ApplyLifetimeModules(Particle& p) const;

  RandomGenerator rng_;
  std::vector<Particle> particles_;
  std::vector<int> burstFired_; // repetitions of each burst done in this cycle
  float cycleTime_ = 0.0f;
  float delayLeft_ = 0.0f;
  float rateCarry_ = 0.0f; // fraction of a particle owed by the emission rate
  bool playing_ = false;
  bool emitting_ = false;
  bool awakePending_ = false; // became active with playOnAwake; starts at the next tick
};

} // namespace engine
