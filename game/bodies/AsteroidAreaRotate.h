#pragma once
// A rotating asteroid zone: a belt around a solar system's centre or along an orbit, or a material zone around a
// single body. All its rock pieces are merged into one mesh that turns about the zone's axis; however many
// asteroids the zone stands for (`count`), at most kMaxDrawnPieces are drawn. The owner (SolarSystem or
// PlanetSystem) decides the count; AsteroidCreator places and draws the pieces.
#include "engine/core/Behaviour.h"
#include "game/core/GameDefine.h"

#include <memory>

namespace engine {
class Mesh;
class MeshFilter;
} // namespace engine

namespace game {

class AsteroidAreaRotate : public engine::Behaviour {
public:
  static constexpr int kMaxDrawnPieces = 400;
  // Where a piece covers less than a pixel (a slot's preview), a belt is drawn with a quarter of its pieces, each
  // twice as large: it covers as many pixels with a quarter of the triangles and still reads as a belt of grains.
  static constexpr int kFewDrawnPieces = kMaxDrawnPieces / 4;
  static constexpr float kFewPieceScale = 2.0f;

  float speed = 0.0f;  // degrees per second about the image's up axis
  float radius = 0.0f; // world units, in the owner's space
  // Asteroids the zone stands for; only the first pieceCap are drawn.
  int count = 0;
  // Pieces drawn at most: kMaxDrawnPieces, or kFewDrawnPieces where each covers less than a pixel
  // (AsteroidCreator::FitToScreen).
  int pieceCap = kMaxDrawnPieces;
  // Turns and carries the zone's tilt.
  engine::Ref<engine::Object> image;
  // Holds the single mesh with every drawn piece.
  engine::Ref<engine::MeshFilter> imageMesh;
  // A hidden holder of one rock, moved to each new piece's place and copied.
  engine::Ref<engine::MeshFilter> referenceMesh;
  std::shared_ptr<GameDefine::AsteroidData> data;

  // Pieces drawn now: min(count, pieceCap).
  int drawnPieces() const;

  // Turns the image by frame time x speed degrees.
  void Update() override;
};

} // namespace game
