#pragma once
// Flight of the player's solar system in the arcade. The whole system is one moving object: this behaviour sits on
// an object with a rigid body, each tap gives that body an impulse away from the tapped point (with a flame on a
// centre body pointing at it), and every frame the system is moved to the rigid body's place. The speed is capped
// at 9 world units per second and shown as a number and an arrow. Set up once per visit by ConfigTarget, which also
// fixes the camera from the system's size and gives the system its gravity: a field around each gas planet, rock
// planet and forming body that captures asteroids, and one around the whole system (SolarGravity) that pays for
// first contacts and carries out the pull and push of the charge buttons.
//
// The display is reached by name and through the scene's wiring: "ShowText" (a localisation key) on `message`,
// "Charging" (1 or 0) on `pullButton` and `pushButton`, and onShowButton for the display's ShowButton.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace uikit {
class UILabel;
}

namespace game {

class GameCamControl;
class GameControl;
class PlanetSystem;
class SolarGravity;
class SolarSystem;

class PlayerControl : public engine::Behaviour {
public:
  // The speed cap, world units per second.
  static constexpr float maxSpeed = 9.0f;

  // Copied for each body's field ("GravityField(Clone)" on the body) and once for the system's field; the game's
  // own templates unless the scene sets others.
  engine::Prefab GravityFieldTemplate;
  engine::Prefab SolarGravityFieldTemplate;
  engine::Ref<GameControl> control;
  engine::Ref<GameCamControl> myCam;
  // The thrust flame, moved onto the centre body that carries it.
  engine::Ref<engine::ParticleSystem> effect;
  engine::Ref<engine::Object> radarZone; // not used
  engine::Ref<engine::AudioSource> flameSound;
  // The sound setting, read when the object wakes.
  bool isSoundOn = false;
  engine::Ref<SolarSystem> mySolar;
  // The rigid body on this object, taken when it wakes.
  engine::Ref<engine::Rigidbody> solarbody;
  engine::Ref<SolarGravity> solarGravity;
  // The centre body that carries the flame.
  engine::Ref<PlanetSystem> mainPlanet;
  int mainPlanetShiftCount = 0; // not used
  // The display's speed label and direction arrow, set by the scene.
  engine::Ref<uikit::UILabel> speedLabel;
  engine::Ref<engine::Object> arrow;
  // The display's main message line; receives "ShowText" with a localisation key.
  engine::Ref<engine::Object> message;
  // The display's pull and push charge buttons; receive "Charging" with 1 while other systems' bodies are inside
  // the player's field and 0 when none is left.
  engine::Ref<engine::Object> pullButton;
  engine::Ref<engine::Object> pushButton;
  // The display's ShowButton(hasPullButton, hasPushButton), wired by the scene.
  std::function<void(bool, bool)> onShowButton;

  PlayerControl();

  // Once per visit: the camera from the system's radius R and centre radius O, the flame's body, a gravity field
  // on every body (orbits and bodies in order), then the system's own field of radius R. Nothing for no system.
  void ConfigTarget(SolarSystem* solar);
  // A tap at a world point: an impulse of 1 away from it in the horizontal plane (none for a tap on the system's
  // own position), the flame turned towards it and played, the thrust sound when the sound is on. Nothing without
  // a system or once no centre body is left. A controller's stick asks for a weaker impulse (strength below 1).
  void ApplyForceFromPosition(const glm::vec3& fromPosition, float strength = 1.0f);
  // From a level script: shows the requested charge buttons and makes each charge while other systems are inside.
  // Nothing before the system's field exists.
  void ShowButton(bool hasPullButton, bool hasPushButton);
  // Called by name by the charge buttons: the pull or push, or a message saying the mass is not enough.
  void Pull();
  void Push();

  // Chooses the centre body for the flame: the first one at first, then (with two or more) one drawn at random,
  // else the first not destroyed; none when every centre body is destroyed or the centre is empty.
  void SelectTarget();
  // Puts the flame on planet, its emission moved out to max(0, PlanetSize - 0.9) from the centre.
  void UpdatePlanetLocation(PlanetSystem* planet);
  // A gas planet's, rock planet's or forming body's gravity field (nothing for other kinds, which have their own).
  void AddGravity(PlanetSystem* planet);
  // The system's field, of radius size.
  void AddGravity(SolarSystem* solar, float size);
  // Whole degrees in the horizontal plane, x towards 0 and z towards 90: 0 or 180 on the x axis, 90 or -90 on the
  // z axis, else atan(z / x) truncated towards zero and put in (0, 360] by the signs of x and z.
  static int FindArrowAngle(const glm::vec3& direction);

  void Awake() override;
  // The system follows this object.
  void Update() override;
  // After movement: the speed cap, the speed label and the arrow.
  void LateUpdate() override;

private:
  // Every frame: the button's charging follows whether other systems are inside the field.
  engine::Routine FollowCapture(engine::Ref<engine::Object> button);
  // The flame's place on its body: the emission offset turned with the flame.
  void PlaceFlame();
  void ShowText(const std::string& key);
  float flameShift_ = 0.0f;
  int shownSpeed_ = -1;
};

} // namespace game
