/*
 * Config fixes the range of looks once, from the starting distance and the player's radius. From
 * then on Update only turns the pointer, while DistanceLoop measures and restyles it through
 * SetSpriteForDistance. The loop also owns the return to the pool, which is why Stop merely clears
 * a flag.
 */
#include "game/arcade/SolarPointer.h"

#include "engine/render/SpriteRenderer.h"
#include "game/contact/BufferControl.h"
#include "game/model/SolarSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

glm::vec4 SolarPointer::HueColor(float hue) {
  // Only the fraction of hue counts, so 1 gives the same red as 0. Hue 0.5 gives h = 3 and x = 1,
  // which case 3 turns into cyan.
  const float h = (hue - std::floor(hue)) * 6.0f;
  const float x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
  // A tiny negative hue can round up to h = 6; the remainder brings it back to case 0.
  switch (static_cast<int>(h) % 6) {
  case 0:
    return {1.0f, x, 0.0f, 1.0f};
  case 1:
    return {x, 1.0f, 0.0f, 1.0f};
  case 2:
    return {0.0f, 1.0f, x, 1.0f};
  case 3:
    return {0.0f, x, 1.0f, 1.0f};
  case 4:
    return {x, 0.0f, 1.0f, 1.0f};
  default:
    return {1.0f, 0.0f, x, 1.0f};
  }
}

void SolarPointer::Config(SolarSystem* newMySolar, SolarSystem* newTarget) {
  mySolar = newMySolar;
  target = newTarget;
  const float R = newMySolar ? newMySolar->SolarRadius() : 1.0f;
  minDistance = 1.3f * R;
  maxDistance = solarDistance();
  maxScale = glm::vec3(R);
  minScale = glm::vec3(0.2f * R);
  SetSpriteForDistance(maxDistance);
  if (image) image->transform().SetLocalPosition({0.0f, 0.0f, std::min(R + 0.5f, 12.5f)});
  FaceTarget();
  isRunning = true;
  StartRoutine(DistanceLoop());
}

float SolarPointer::solarDistance() const {
  if (!mySolar || !target) return 0.0f;
  return glm::distance(mySolar->transform().position(), target->transform().position());
}

void SolarPointer::SetSpriteForDistance(float d) {
  // With R = 10 and maxDistance 100, d = 25 gives t = 0.25 and a scale of 10 - 8 x 0.25 = 8. A
  // system that has moved beyond maxDistance keeps the farthest look.
  const float t = maxDistance > 0.0f ? std::clamp(d / maxDistance, 0.0f, 1.0f) : 1.0f;
  if (!image) return;
  image->SetColor(HueColor(minColor + (maxColor - minColor) * t));
  image->transform().SetLocalScale(maxScale + (minScale - maxScale) * t);
}

engine::Routine SolarPointer::DistanceLoop() {
  for (;;) {
    co_await engine::Seconds{0.1f};
    if (!isRunning) {
      BufferControl::Release(&object());
      co_return;
    }
    // While a system is gone the pointer keeps its last look and waits for Stop.
    if (!mySolar || !target) continue;
    currentDistance = solarDistance();
    if (currentDistance < minDistance) {
      // Zero scale hides the image while the loop goes on; the next measurement at or beyond
      // minDistance restores it.
      if (image) image->transform().SetLocalScale(glm::vec3(0.0f));
    } else {
      SetSpriteForDistance(currentDistance);
    }
  }
}

void SolarPointer::Update() { FaceTarget(); }

void SolarPointer::FaceTarget() {
  if (!target) return;
  glm::vec3 at = target->transform().position();
  at.y = transform().position().y; // turn in the horizontal plane only
  // Straight above or below the target no horizontal direction is left to turn to, so the old one
  // stays.
  if (glm::distance(at, transform().position()) > 1e-5f) transform().LookAt(at);
}

} // namespace game
