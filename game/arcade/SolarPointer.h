#pragma once
// A radar pointer of the arcade: it sits at the player's system and turns every frame to face another system, so
// that its image rides on a circle around the player in that system's direction. Colour and size follow the
// distance, measured every 0.1 s: a near system shows a large red pointer, a far one a small cyan pointer, and one
// nearer than 1.3 times the player's radius none at all. Pointers come from the scene's pool (parented under the
// player's radar zone) and return to it by themselves once stopped.
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SpriteRenderer;
}

namespace game {

class SolarSystem;

class SolarPointer : public engine::Behaviour {
public:
  // The colour at full saturation and value of a hue in [0, 1].
  static glm::vec4 HueColor(float hue);

  engine::Ref<engine::SpriteRenderer> image; // set in the template
  engine::Ref<SolarSystem> target;
  engine::Ref<SolarSystem> mySolar;
  bool isRunning = false;
  float maxColor = 0.5f;          // hue of the farthest pointer (cyan)
  float minColor = 0.0027777778f; // hue of the nearest pointer (red), 1/360
  float maxDistance = 0.0f;       // the distance at Config, world units
  float minDistance = 0.0f;       // 1.3 x the player's radius: nearer hides the pointer
  float currentDistance = 0.0f;   // last measured
  glm::vec3 maxScale{1.0f}, minScale{1.0f};

  // Points at target from the player's system and starts measuring.
  void Config(SolarSystem* newMySolar, SolarSystem* newTarget);
  // The pointer goes back to the pool at its next measurement.
  void Stop() { isRunning = false; }
  // The distance between the two systems' positions; 0 when either is gone.
  float solarDistance() const;
  // Colour and scale for a distance d: t = d / maxDistance clamped to [0, 1] moves both from near to far.
  void SetSpriteForDistance(float d);

  // Turns to face the target.
  void Update() override;

private:
  engine::Routine DistanceLoop();
  void FaceTarget();
};

} // namespace game
