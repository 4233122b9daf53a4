/*
 * Flies the player's solar system by impulses on this object's rigidbody. ConfigTarget has to come
 * first: it binds the system, sets the camera's views, picks a centre body to carry the flame and
 * attaches the gravity fields. ApplyForceFromPosition then pushes away from a point, Update moves
 * the system to this object, and LateUpdate limits the speed and refreshes the label and arrow.
 * Pull, Push and ShowButton work through the solar gravity field made in ConfigTarget and do
 * nothing without it.
 */
#include "game/arcade/PlayerControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/arcade/FlightTemplates.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/SolarGravity.h"
#include "game/contact/GravityField.h"
#include "game/core/GameState.h"
#include "game/goals/GoalTracker.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace game {

namespace {

constexpr float kSamePlace = 0.00001f;
// The engine's float epsilon: the smallest positive float.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

struct View {
  float max, min, current;
};

// The camera's largest, smallest and start view sizes for a system of radius R with a centre of radius O.
View ViewFor(float R, float O) {
  // A system of radius 10 with a centre of radius 2 gets 22.5, 0.8 and 12.5; one of radius 20 with
  // a centre of 5 gets 24, 4 and 17.
  if (R < 15.0f) return {2.25f * R, 0.4f * O, 1.25f * R};
  if (R < 30.0f) return {1.2f * R, 0.8f * O, 0.85f * R};
  return {R, O, 0.7f * R};
}

struct Field {
  float radius, power;
};

} // namespace

PlayerControl::PlayerControl()
    : GravityFieldTemplate(FlightTemplates::BodyGravityField()),
      SolarGravityFieldTemplate(FlightTemplates::SolarGravityField()) {
  RegisterHandler("Pull", [this] { Pull(); });
  RegisterHandler("Push", [this] { Push(); });
}

void PlayerControl::Awake() {
  isSoundOn = GameState::share().IsSoundOn();
  if (!solarbody) solarbody = object().GetComponent<engine::Rigidbody>();
}

void PlayerControl::ConfigTarget(SolarSystem* solar) {
  if (!solar) return;
  mySolar = solar;
  const float R = solar->SolarRadius();
  if (GameCamControl* camera = myCam.get()) {
    const View view = ViewFor(R, solar->MainOrbitRadius());
    camera->ConfigCam(&solar->transform(), view.max, view.min, view.current);
  }
  // On a first call mainPlanet is still empty, so this takes the centre's first body and hangs the
  // flame on it.
  SelectTarget();
  for (const engine::Ref<PlanetOrbit>& orbit : solar->Orbits) {
    if (!orbit) continue;
    // Copied first: a field's Awake never changes the list, but the list is the system's, not ours.
    const std::vector<engine::Ref<PlanetSystem>> bodies = orbit->planetsDetail;
    for (const engine::Ref<PlanetSystem>& body : bodies) AddGravity(body.get());
  }
  AddGravity(solar, R);
}

// Chooses which body of the centre orbit carries the flame. An empty centre clears the choice, a
// lone body keeps the current one, and with several a new one is drawn on each call.
void PlayerControl::SelectTarget() {
  SolarSystem* solar = mySolar.get();
  PlanetOrbit* centre = solar ? solar->GetOrbit(0) : nullptr;
  if (!centre || centre->planetsDetail.empty()) {
    mainPlanet.reset();
    return;
  }
  const std::vector<engine::Ref<PlanetSystem>>& bodies = centre->planetsDetail;
  if (!mainPlanet) {
    if (PlanetSystem* first = bodies.front().get())
      UpdatePlanetLocation(first);
    else
      mainPlanet.reset();
    return;
  }
  if (bodies.size() < 2) return;
  // The upper bound is exclusive, so three bodies draw 0, 1 or 2 and the index stays inside the
  // list.
  const int drawn = engine::Random::Range(0, static_cast<int>(bodies.size()));
  PlanetSystem* pick = bodies[static_cast<size_t>(drawn)].get();
  if (pick && !pick->isDestroy()) {
    UpdatePlanetLocation(pick);
    return;
  }
  // The drawn body was missing or destroyed, so the first live one is taken instead; with none
  // left the target is cleared and no thrust happens.
  for (const engine::Ref<PlanetSystem>& body : bodies) {
    if (body && !body->isDestroy()) {
      UpdatePlanetLocation(body.get());
      return;
    }
  }
  mainPlanet.reset();
}

void PlayerControl::UpdatePlanetLocation(PlanetSystem* planet) {
  mainPlanet = planet;
  if (!planet) return;
  // A body of size 1.5 shifts the flame by 0.6; at size 0.9 or less it sits at the centre.
  flameShift_ = std::max(0.0f, planet->PlanetSize() - 0.9f);
  if (engine::ParticleSystem* flame = effect.get()) {
    flame->transform().SetParent(&planet->transform(), false);
    PlaceFlame();
  }
}

void PlayerControl::PlaceFlame() {
  // The flame emits from its own origin: the emission offset along its facing is carried by its position.
  if (engine::ParticleSystem* flame = effect.get()) {
    engine::Transform& t = flame->transform();
    // The offset is turned by the flame's own rotation, so this has to run again after each change
    // of rotation or shift.
    t.SetLocalPosition(t.localRotation() * glm::vec3(0.0f, 0.0f, flameShift_));
  }
}

void PlayerControl::AddGravity(PlanetSystem* planet) {
  if (!planet || !planet->info) return;
  const float s = planet->PlanetSize();
  Field field{};
  switch (planet->type()) {
  case PlanetType::gas:
    field = {2.9f * s, 8.5f};
    break;
  case PlanetType::rock:
    field = {2.7f * s, 7.0f};
    break;
  case PlanetType::formingPlanet: {
    // If the detail is of another kind the cast gives null, and the body gets the wide, weak
    // field. At size 2 the starting body's radius is 2, another forming body's 4.
    auto forming = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(planet->GetDetail());
    // The starting body (target 0) gathers fast inside its own size; a forming planet or star slowly, 2 further.
    if (forming && forming->targetPlanet == 0)
      field = {s, 7.5f};
    else
      field = {s + 2.0f, 2.5f};
    break;
  }
  default:
    return; // stars, neutron stars and black holes carry fields of their own
  }
  engine::Object* copy = engine::Instantiate(GravityFieldTemplate, &planet->transform());
  if (!copy) return;
  // The name a forming body looks for to resize its field as it grows.
  copy->SetName("GravityField(Clone)");
  copy->transform().SetLocalPosition(glm::vec3(0.0f));
  if (auto* gravity = copy->GetComponent<GravityField>()) {
    gravity->SetMyPlanet(planet);
    gravity->ConfigSize(field.radius);
    gravity->power = field.power;
  }
}

void PlayerControl::AddGravity(SolarSystem* solar, float size) {
  if (!solar) return;
  engine::Object* copy = engine::Instantiate(SolarGravityFieldTemplate, &solar->transform());
  if (!copy) return;
  copy->transform().SetLocalPosition(glm::vec3(0.0f));
  // Kept because Pull, Push and the capture buttons all act through this field.
  solarGravity = copy->GetComponent<SolarGravity>();
  if (SolarGravity* gravity = solarGravity.get()) gravity->Config(solar, size);
}

void PlayerControl::ApplyForceFromPosition(const glm::vec3& fromPosition, float strength) {
  if (!mySolar) return;
  // Selecting again before each thrust lets the flame move between the bodies of a multiple
  // centre, and replaces one that has been destroyed.
  SelectTarget();
  if (!mainPlanet) return;
  // Height is dropped, so the push is reckoned from a point on the y = 0 plane.
  const glm::vec3 q(fromPosition.x, 0.0f, fromPosition.z);
  const glm::vec3 away = transform().position() - q;
  const float length = glm::length(away);
  // Dividing by a length near zero would give a useless direction; a point on top of the player
  // gives no push, though the flame and sound still play.
  const glm::vec3 d = length <= kSamePlace ? glm::vec3(0.0f) : away / length;
  if (solarbody) solarbody->AddForce(d * strength, engine::ForceMode::Impulse);
  transform().LookAt(q);
  if (engine::ParticleSystem* flame = effect.get()) {
    // Rotation first, since PlaceFlame reads it to find the offset.
    flame->transform().SetLocalRotation(transform().localRotation());
    PlaceFlame();
    flame->Play();
  }
  if (isSoundOn && flameSound) flameSound->Play();
}

void PlayerControl::Update() {
  // The rigidbody here leads and the system follows, so a position set on the system alone is
  // overwritten in the next frame.
  if (mySolar) mySolar->transform().SetPosition(transform().position());
}

void PlayerControl::LateUpdate() {
  glm::vec3 v = solarbody ? solarbody->velocity() : glm::vec3(0.0f);
  const float speed = glm::length(v);
  // Stopping just short of maxSpeed keeps the number shown below to four digits.
  if (speed >= maxSpeed) v = v / speed * maxSpeed * 0.9999f;
  // A destroyed system stands still, which also brings the number to 0 and hides the arrow.
  if (mySolar && mySolar->isDestroy()) v = glm::vec3(0.0f);
  if (solarbody) solarbody->SetVelocity(v);

  const float shown = glm::length(v);
  // Speed in ten-thousandths of maxSpeed: half of it shows as 5000. The label's text is rebuilt
  // only when this number changes.
  const int n = static_cast<int>(std::floor(static_cast<double>(shown) * 10000.0 / static_cast<double>(maxSpeed)));
  if (speedLabel && n != shownSpeed_) {
    speedLabel->SetText(uikit::Localization::Get("Speed") + " : " + std::to_string(n));
    shownSpeed_ = n;
  }
  if (engine::Object* pointer = arrow.get()) {
    // A number other than 0 also means that shown is above zero, so the division by it below is
    // sound.
    if (n == 0) {
      pointer->SetActive(false);
    } else {
      pointer->SetActive(true);
      const float a = static_cast<float>(FindArrowAngle(v / shown));
      pointer->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, a));
    }
  }
}

// Angle in whole degrees of a direction in the x-z plane, counted from +x towards +z.
int PlayerControl::FindArrowAngle(const glm::vec3& direction) {
  const float x = direction.x;
  const float z = direction.z;
  // Nothing positive is smaller than kEpsilon, so this holds only for z exactly 0; likewise for x
  // below, which keeps the division from meeting a zero.
  if (std::abs(z) < kEpsilon) return x > 0.0f ? 0 : 180;
  if (std::abs(x) < kEpsilon) return z > 0.0f ? 90 : -90;
  // The arctangent covers only the half-plane of positive x, so (-1, 1) gives -45 and becomes 135,
  // while (1, -1) gives -45 and becomes 315.
  const int a = static_cast<int>(glm::degrees(std::atan(z / x))); // truncated towards zero
  // The half-plane comes from the sign of x, not of the truncated angle: just off the x axis the angle truncates to
  // 0 and would point the arrow the opposite way.
  if (x < 0.0f) return a + 180;
  if (z < 0.0f) return a + 360;
  return a;
}

void PlayerControl::Pull() {
  if (!solarGravity) return;
  // Only a pull that succeeds counts towards the goals; a refused one shows the message instead.
  if (solarGravity->Pull())
    GoalTracker::Count(GoalCounter::pulls);
  else
    ShowText("Not enough mass to pull other solar system");
}

void PlayerControl::Push() {
  if (!solarGravity) return;
  if (solarGravity->Push())
    GoalTracker::Count(GoalCounter::pushes);
  else
    ShowText("Not enough mass to push other solar system");
}

void PlayerControl::ShowText(const std::string& key) {
  if (engine::Object* line = message.get()) line->SendMessage("ShowText", engine::Arg(key));
}

void PlayerControl::ShowButton(bool hasPullButton, bool hasPushButton) {
  if (!solarGravity) return;
  if (onShowButton) onShowButton(hasPullButton, hasPushButton);
  if (hasPullButton) StartRoutine(FollowCapture(pullButton));
  if (hasPushButton) StartRoutine(FollowCapture(pushButton));
}

// Checks the capture state once a frame and sends "Charging" only when it changes: 1 as a capture
// begins, 0 as it ends. Nothing is sent while no capture has begun.
engine::Routine PlayerControl::FollowCapture(engine::Ref<engine::Object> button) {
  bool charging = false;
  for (;;) {
    // A field that is gone counts as no capture, so a charging button is still told to stop.
    const bool capture = solarGravity && solarGravity->hasCaptureSolar;
    if (capture != charging) {
      charging = capture;
      if (button) button->SendMessage("Charging", engine::Arg(charging ? 1 : 0));
    }
    co_await engine::NextFrame{};
  }
}

} // namespace game
