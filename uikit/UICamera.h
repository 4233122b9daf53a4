#pragma once
// Delivers pointer input to the UI seen by one camera: each frame, every finger (or the mouse, as one finger) is
// cast as a ray from this camera into the colliders on the camera's layers; the nearest element that listens
// (highest widget depth first) gets OnPress, OnDrag, OnClick and, for the mouse, OnHover. IsOverUI tells game code
// whether a screen point is on the UI, so that touches there never reach the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <map>

namespace engine {
class Camera;
class Object;
} // namespace engine

namespace uikit {

class UICamera : public engine::Behaviour {
public:
  // Screen pixels a press may travel and still click.
  float clickThreshold = 40.0f;

  void Update() override;

  // The element under a screen point (pixels, origin bottom left) for this camera, or nullptr.
  engine::Object* Pick(glm::vec2 screen) const;
  // Whether any UI camera of the scene has an element under the point.
  static bool IsOverUI(glm::vec2 screen);
  // The element the mouse is over, or nullptr.
  static engine::Object* hoveredObject();

private:
  struct Pointer {
    engine::Ref<engine::Object> pressed;
    glm::vec2 start{0};
    bool dragged = false;
  };
  void Press(int id, glm::vec2 pos);
  void Move(int id, glm::vec2 pos, glm::vec2 delta);
  void Release(int id, glm::vec2 pos);
  engine::Camera* camera() const;
  std::map<int, Pointer> pointers_;
  engine::Ref<engine::Object> hovered_;
};

} // namespace uikit
