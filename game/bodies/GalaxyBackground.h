#pragma once
// The endless field of small stars behind the arcade's solar systems. A separate orthographic background camera
// follows a target (the arcade camera's object) at a reduced rate, which gives the parallax; the stars are kept only
// around that camera, in square cells that are filled when they come into range and emptied when they leave it.
// Star sprites come from the scene's object pool (BufferControl) and go back to it, so an endless flight costs the
// same few hundred sprites.
//
// Geometry: the background plane is the local x-y plane of starArea's parent, shared with the camera (the camera
// moves in the same frame, looking along +z at starArea). A cell is grapDistance wide; cell (x, y) is centred on
// (grapDistance * x, grapDistance * y). The target's world x and z become the background's x and y.
//
// Lifecycle: the cells around (0, 0) are made in Start; from then on a check loop runs every 0.5 s of scaled time
// while the background's object is active, moving the kept square by at most one row or column per check. The
// camera follows in LateUpdate.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
}

namespace game {

// The key of one cell of the star field: two whole numbers. Equal numbers are the same cell.
struct Location {
  int x = 0;
  int y = 0;
  bool operator==(const Location&) const = default;
};

struct LocationHash {
  std::size_t operator()(const Location& l) const noexcept {
    return std::hash<long long>()((static_cast<long long>(l.x) << 32) ^ static_cast<unsigned int>(l.y));
  }
};

class GalaxyBackground : public engine::Behaviour {
public:
  // --- set in the scene ---
  engine::Prefab starTemplate;              // one star: an object with a SpriteRenderer
  engine::Ref<engine::Object> starArea;     // parent of every star sprite
  engine::Ref<engine::Camera> cam;          // the orthographic background camera
  engine::Ref<engine::Object> followTarget; // followed by the camera; none: the camera stays put
  float moveRatio = 10.0f;                  // divisor of the target's movement (parallax)
  int maxNumber = 10;                       // stars per cell: int [1, maxNumber)
  float minSizeRange = 0.1f;                // star scales: [minSizeRange, maxSizeRange]
  float maxSizeRange = 0.3f;

  // --- set by the background ---
  std::unordered_map<Location, std::vector<engine::Ref<engine::Object>>, LocationHash> stars;
  int step = 5; // cells per camera height
  int shift = 1;
  int range = 0;                           // cells kept on each side of current (step - shift, from Start)
  float radius = 0.0f;                     // half a cell: 2 x the camera's orthographic size / step
  float grapDistance = 0.0f;               // the side of a cell: 2 x radius
  Location current;                        // the cell the camera is in
  Location offset;                         // the camera's cell as last measured
  Location broundary1;                     // highest kept cell numbers in x and y
  Location broundary2;                     // lowest kept cell numbers in x and y
  glm::vec3 targetTransaltePosition{0.0f}; // the target's position on the background plane

  // The layer the star sprites are drawn on: the background camera draws only it, every other camera leaves it out.
  static constexpr const char* kLayerName = "Galaxy";
  // The star of the field, made in code: "GalaxyStar", a unit SpriteRenderer showing the soft "StarGlow" dot, on
  // the kLayerName layer.
  static const engine::Prefab& StarTemplate();

  void Start() override;
  // Moves the camera after the target: its local position = (target's world x, target's world z, 0) / moveRatio.
  void LateUpdate() override;

  // Fills a cell with int [1, maxNumber) stars from the pool; nothing when the cell is already filled.
  void CreateStar(const Location& location);
  // Returns a cell's stars to the pool and forgets the cell; nothing for an empty cell.
  void RemoveStar(const Location& location);
  // A point of the cell: (u + grapDistance x, v + grapDistance y, 0), u then v from [-radius, radius].
  glm::vec3 RandomPosition(const Location& location) const;
  // (r, g, b, 1), each of r, g, b from [0.65, 1].
  static glm::vec4 RandomColor();

  // Every 0.5 s: measures the camera's cell and moves the kept square one row (first) or one column towards it.
  engine::Routine CheckLoop();

private:
  void CheckPosition();
  void MoveRow(bool upwards);
  void MoveColumn(bool upwards);
};

} // namespace game
