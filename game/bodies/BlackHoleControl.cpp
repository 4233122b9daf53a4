/*
 * Sizes a black hole from its record, keeps its disc turned with the camera, and takes in
 * asteroids and bodies. Config links the gravity field to the hole, so a captured asteroid arrives
 * through the field's callback and is handed on to its own pull. Captured bodies come in through
 * OnCapturePlanet, which raises the event and leaves the shrinking and clean-up to a routine.
 */
#include "game/bodies/BlackHoleControl.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/bodies/AsteroidControl.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/bodies/SolarFactory.h"
#include "game/contact/BodyEvents.h"
#include "game/contact/GravityField.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetSystem.h"
#include "uikit/Tweens.h"

namespace game {

namespace {
constexpr float kShrinkSeconds = 0.5f;
constexpr float kSpinSpeed = 500; // degrees per second

// Shrinks a captured body's visible part to nothing over kShrinkSeconds of game time.
void Shrink(engine::Object& part) {
  uikit::TweenScale* tween = uikit::TweenScale::Begin(part, kShrinkSeconds, glm::vec3(0.0f));
  tween->ignoreTimeScale = false;
}
} // namespace

BlackHoleControl::BlackHoleControl() {
  RegisterHandler("PlanetUpgrade", [this](float scale) { PlanetUpgrade(scale); });
}

void BlackHoleControl::Config(const std::shared_ptr<GameDefine::BlackHoleDetail>& detail) {
  if (!detail) {
    engine::Log::Error("BlackHoleControl: no record given; the black hole is left unconfigured");
    return;
  }
  // A size of 0.3 is the disc at scale 1: size 0.6 gives s = 2 and a field size of 6.
  const float s = detail->size / 0.3f;
  if (engine::Object* disc = image.get()) disc->transform().SetLocalScale(s);
  GravityField* field = gravity.get();
  if (field) {
    field->ConfigSize(s * 3);
    field->power = 100;
    field->SetMyPlanet(planet.get());
  }
  if (PlanetSystem* body = planet.get()) body->ConfigDetail(detail);
  const SolarFactory* factory = SolarFactory::share();
  cam = factory ? factory->camPosition : engine::Ref<engine::Object>();
  if (field) {
    // The callback is stored in the field, so it holds a Ref and tests it on each call instead of
    // relying on this component still existing.
    engine::Ref<BlackHoleControl> self(this);
    field->onGravityCaptureAsteroid = [self](AsteroidControl* asteroid) {
      if (self && asteroid) self->OnGravityCaptureAsteroid(*asteroid);
    };
  }
}

void BlackHoleControl::Update() {
  if (cam && image) {
    // Only the camera's pitch is followed: 60 degrees gives the disc -120.
    const float x = cam->transform().localEulerAngles().x;
    image->transform().SetLocalEulerAngles(glm::vec3(x - 180.0f, 0.0f, 0.0f));
  }
  if (rotateImage)
    rotateImage->transform().Rotate(glm::vec3(0.0f, 0.0f, -1.0f), engine::Time::deltaTime() * kSpinSpeed);
}

void BlackHoleControl::OnGravityCaptureAsteroid(AsteroidControl& asteroid) {
  asteroid.AbsorbedByBlackHole(planet.get());
}

void BlackHoleControl::OnCapturePlanet(PlanetSystem& otherPlanet) {
  // Raised before the routine starts, while the other body's type can still be read; without a
  // planet of its own the hole still captures.
  if (planet) BodyEvents::Devoured().Raise(*planet, KindRules::Of(otherPlanet.type()).swallowedGP);
  StartRoutine(CaptureSequence(engine::Ref<PlanetSystem>(&otherPlanet)));
}

void BlackHoleControl::PlanetUpgrade(float scale) {
  // Takes the same unit as the record's size but rescales only the disc, leaving the gravity field
  // as Config set it.
  if (image) image->transform().SetLocalScale(scale / 0.3f);
}

engine::Routine BlackHoleControl::CaptureSequence(engine::Ref<PlanetSystem> otherPlanet) {
  if (!otherPlanet) co_return;
  engine::Ref<engine::Object> part;
  if (auto* hole = otherPlanet->object().GetComponent<BlackHoleControl>())
    part = hole->image;
  else if (auto* forming = otherPlanet->object().GetComponent<FormingPlanetControl>())
    part = forming->image;
  else
    part = otherPlanet->image;
  if (part) {
    // The part moves under the hole before DamageByBlackHole, so that it no longer hangs on the
    // captured body and can finish shrinking.
    part->transform().SetParent(&transform(), true);
    Shrink(*part);
  }
  otherPlanet->DamageByBlackHole();
  if (part) co_await engine::Seconds{kShrinkSeconds};
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // The part may have gone during the waits, so it is tested again.
  if (part) engine::Destroy(part.get());
}

} // namespace game
