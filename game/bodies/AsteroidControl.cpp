/*
 * Flies an asteroid until a gravity field captures it, then pulls it onto a body. In flight
 * LateUpdate moves it, while the trigger callbacks track the fields around it and StepInField
 * drains captureTime. At zero AbsorbedBy stops the flight, draws a line and hands over to Update,
 * which closes the distance and ends in RunAbsorbSequence, where the mass is credited and the
 * object released. Objects are reused through the pool, so Config and ResetColor have to restore
 * every value that a capture changes.
 */
#include "game/bodies/AsteroidControl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "game/contact/BodyEvents.h"
#include "game/contact/BufferControl.h"
#include "game/contact/GravityField.h"
#include "game/contact/TemplateControl.h"
#include "game/model/FieldOwner.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace game {

namespace {
// World units; a body this far away or farther is not chosen as the closest.
constexpr float kFarthestBody = 10000.0f;
} // namespace

void AsteroidControl::Awake() {
  if (!effect) effect = object().GetComponentInChildren<engine::Light>(true);
  if (!sphere) sphere = object().GetComponent<engine::SphereCollider>();
  if (!image) {
    if (engine::Transform* child = transform().Find("Image")) image = &child->object();
  }
  // The colour must be read before ResetColor, which writes initialColor back to the light.
  if (effect) initialColor = effect->color();
  ResetColor();
}

void AsteroidControl::Config(float newSpeed, int newMass, const glm::vec3& newDirection) {
  mass = newMass;
  selfRotateSpeed = engine::Random::Range(0.5f, 1.5f);
  const int a = engine::Random::Range(-90, 90);
  const int b = engine::Random::Range(-90, 90);
  transform().SetLocalEulerAngles(glm::vec3(static_cast<float>(a), 0.0f, static_cast<float>(b)));
  speed = engine::Random::Range(0.95f * newSpeed, 1.05f * newSpeed);
  direction = newDirection;
  if (sphere) sphere->SetRadius(transform().localScale().x * 0.35f);
  ResetColor();
}

void AsteroidControl::ReleaseLine() {
  if (line) BufferControl::Release(&line->object());
  line.reset();
}

// Restores more than the colour: it refills the capture time, gives the line back and ends a pull
// in progress.
void AsteroidControl::ResetColor() {
  if (effect) effect->object().SetActive(false);
  captureTime = kInitialCaptureTime;
  absorbed = false;
  shift = 0.0f;
  delta = 0.015f;
  if (effect) effect->SetColor(initialColor);
  ReleaseLine();
  pulling_ = false;
}

void AsteroidControl::ChangeColor() {
  if (!effect) return;
  // Out of capture time the light stays plain red instead of pulsing.
  if (captureTime <= 0.0f) {
    effect->SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    return;
  }
  // shift swings between 0 and 0.7, one step per call. At 0.015 a sweep takes 47 calls, at 0.03
  // about half as many; the quicker step starts at the first turning point after captureTime has
  // fallen to 2.5.
  shift += delta;
  const bool slow = captureTime > 2.5f;
  if (shift >= 0.7f) {
    shift = 0.7f;
    delta = slow ? -0.015f : -0.03f;
  } else if (shift <= 0.0f) {
    shift = 0.0f;
    delta = slow ? 0.015f : 0.03f;
  }
  const glm::vec4 black(0.0f, 0.0f, 0.0f, 1.0f);
  // At the darkest point, shift 0.7, a channel of 1.0 is down to 0.3.
  effect->SetColor(glm::clamp(initialColor + (black - initialColor) * shift, 0.0f, 1.0f));
}

PlanetSystem* AsteroidControl::FindClosestPlanet(SolarSystem* solar, const glm::vec3& position) {
  if (!solar) return nullptr;
  PlanetSystem* closest = nullptr;
  float closestDistance = kFarthestBody;
  for (const engine::Ref<PlanetOrbit>& orbitRef : solar->Orbits) {
    PlanetOrbit* orbit = orbitRef.get();
    if (!orbit) continue;
    for (const engine::Ref<PlanetSystem>& planetRef : orbit->planetsDetail) {
      PlanetSystem* planet = planetRef.get();
      if (!planet || planet->isDestroy() || !planet->info) continue;
      // Bodies with an AbsorbIndex of -1 are passed over here; they take no part in the distance
      // comparison.
      if (planet->parameter().AbsorbIndex == -1) continue;
      const float d = glm::distance(planet->transform().position(), position);
      if (d < closestDistance) {
        closest = planet;
        closestDistance = d;
      }
    }
  }
  // With no suitable body in orbit the main planet takes the asteroid. It is null when there is
  // none, and AbsorbedBy then destroys the asteroid.
  return closest ? closest : solar->mainPlanet();
}

void AsteroidControl::AbsorbedBy(PlanetSystem* planet) {
  if (!planet) {
    BeDestroy();
    return;
  }
  // LateUpdate would otherwise go on drifting the asteroid while Update pulls it.
  speed = 0.0f;
  absorbed = true;
  towardCount = 0.0f;
  // Taken again while already being pulled (a black hole on the way): the old line goes back first.
  ReleaseLine();
  if (TemplateControl* supplier = TemplateControl::share()) line = supplier->AddLine();
  targetPlanet = planet;
  pulling_ = true;
  if (engine::LineRenderer* drawn = line.get()) {
    drawn->SetPositionCount(2);
    drawn->SetPosition(0, transform().position());
    drawn->SetPosition(1, planet->transform().position());
  }
}

void AsteroidControl::AbsorbedByBlackHole(PlanetSystem* planet) {
  if (!planet) return;
  // Zero has to be set before ChangeColor, which then shows red at once. This path does not look
  // at absorbed, so a black hole can take over an asteroid already on its way to another body.
  captureTime = 0.0f;
  ChangeColor();
  AbsorbedBy(planet);
}

void AsteroidControl::RunAbsorbSequence() {
  ReleaseLine();
  pulling_ = false;
  // A body destroyed during the pull is only deactivated; it takes nothing, and nothing counts as earned.
  PlanetSystem* planet = targetPlanet.get();
  // For a system other than the player's the asteroid just disappears without adding mass.
  if (planet && !planet->isDestroy() && planet->info && BodyEvents::IsPlayerSolar(planet->mySolar())) {
    // These two kinds gain the mass directly and the event is raised here; for other bodies
    // AbsorbAsteroid is given the mass.
    if (planet->isBlackHole() || planet->isNeutronPlanet()) {
      planet->AddPlanetMass(mass);
      BodyEvents::Absorbed().Raise(*planet, mass);
    } else {
      planet->AbsorbAsteroid(mass);
    }
  }
  targetPlanet.reset();
  BufferControl::Release(&object());
}

void AsteroidControl::BeDestroy() {
  ReleaseLine();
  pulling_ = false;
  targetPlanet.reset();
  BufferControl::Release(&object());
}

void AsteroidControl::Update() {
  if (!pulling_) {
    stageTime -= engine::Time::deltaTime();
    // StepInField sets stageTime back to 1, so a lit asteroid that has spent a second outside all
    // fields loses its capture progress and goes dark.
    if (stageTime < 0.0f && effect && effect->enabled() && effect->object().activeSelf()) ResetColor();
    return;
  }
  PlanetSystem* planet = targetPlanet.get();
  // A target lost on the way ends the pull at once; RunAbsorbSequence then credits nothing and
  // releases the asteroid.
  if (!planet || planet->isDestroy()) {
    RunAbsorbSequence();
    return;
  }
  // The factor grows by 0.5 per second, so a pull lasts two seconds at most.
  towardCount += engine::Time::deltaTime() * 0.5f;
  const glm::vec3 target = planet->transform().position();
  // Each frame mixes from the current place, not from the start, so the approach speeds up: with
  // frames of 0.1 s the factors 0.05 and 0.1 leave 0.95 x 0.9 = 0.855 of the distance after two
  // frames.
  const glm::vec3 here = glm::mix(transform().position(), target, glm::clamp(towardCount, 0.0f, 1.0f));
  transform().SetPosition(here);
  if (line) {
    line->SetPosition(0, here);
    line->SetPosition(1, target);
  }
  if (glm::distance(here, target) < 0.15f || towardCount >= 1.0f) RunAbsorbSequence();
}

void AsteroidControl::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (speed != 0.0f) transform().Translate(direction * speed * dt, engine::Space::World);
  // With selfRotateSpeed between 0.5 and 1.5 the image turns 18 to 54 degrees per second.
  if (image) image->transform().Rotate(glm::vec3(0.0f, dt * selfRotateSpeed * 36.0f, 0.0f));
}

void AsteroidControl::OnTriggerEnter(engine::Collider& other) {
  if (effect) effect->object().SetActive(true);
  GravityField* field = other.object().GetComponent<GravityField>();
  if (!field) return;
  // Entering the same collider again replaces its old entry, so a field is not listed twice;
  // entries whose collider is gone are dropped on the way.
  std::erase_if(fieldsInside_, [&](const auto& entry) { return entry.first.get() == &other || !entry.first; });
  fieldsInside_.emplace_back(&other, field);
  // The step of entry is a step spent in the field: it counts towards the capture and keeps the light from being
  // put out by the interrupted-capture timer before the first stay arrives.
  StepInField(*field);
  // A field that swallows (a black hole's) hears of every asteroid that enters it.
  if (field->onGravityCaptureAsteroid) field->onGravityCaptureAsteroid(this);
}

void AsteroidControl::OnTriggerStay(engine::Collider& other) {
  for (const auto& [collider, field] : fieldsInside_) {
    if (collider.get() != &other) continue;
    // A step can end in the release of this asteroid, and OnDisable empties the list being walked,
    // so the loop must return straight after it.
    if (GravityField* live = field.get()) StepInField(*live);
    return;
  }
}

void AsteroidControl::OnTriggerExit(engine::Collider& other) {
  std::erase_if(fieldsInside_, [&](const auto& entry) { return entry.first.get() == &other || !entry.first; });
}

// A reused asteroid must not start its next flight with the fields of its last one.
void AsteroidControl::OnDisable() { fieldsInside_.clear(); }

void AsteroidControl::StepInField(GravityField& field) {
  stageTime = 1.0f;
  // At power 0.25 one second of capture time lasts four seconds in the field; overlapping fields
  // each take their share.
  captureTime -= engine::Time::deltaTime() * field.power;
  ChangeColor();
  // absorbed keeps further steps during the pull from choosing a new target and starting again. A
  // field without a system captures nothing, and the test is repeated at the next step.
  if (!absorbed && captureTime <= 0.0f) {
    if (SolarSystem* solar = FieldSolar(field)) AbsorbedBy(FindClosestPlanet(solar, transform().position()));
  }
}

} // namespace game
