/*
 * Turns the zone's image at a pace independent of the frame rate and limits how many pieces are
 * drawn.
 */
#include "game/bodies/AsteroidAreaRotate.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace game {

// A count of 1000 under a cap of 400 gives 400; a negative count gives 0.
int AsteroidAreaRotate::drawnPieces() const { return std::clamp(count, 0, pieceCap); }

void AsteroidAreaRotate::Update() {
  if (!image) return;
  image->transform().Rotate(glm::vec3(0.0f, engine::Time::deltaTime() * speed, 0.0f));
}

} // namespace game
