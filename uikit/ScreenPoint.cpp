/*
 * Finds the screen point of an object, a scene path or a UI position by projecting a world
 * position through a camera. Each ScreenPoint function returns true with the point in out, or
 * false with the reason in error.
 */
#include "uikit/ScreenPoint.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "uikit/UIRoot.h"
#include "uikit/UIWidget.h"

#include <fmt/format.h>

#include <vector>

namespace uikit {

// The active scene wins when both scenes have an object at the path.
engine::Object* FindObjectAtPath(engine::Engine& engine, std::string_view path) {
  if (engine::Object* o = engine.activeScene().Find(path)) return o;
  return engine.persistentScene().Find(path);
}

bool ScreenPointOfObject(const engine::Object& object, glm::vec2& out, std::string& error) {
  glm::vec3 centre = object.transform().position();
  if (auto* w = object.GetComponent<UIWidget>()) {
    // The midpoint of two opposite corners is the widget's middle, wherever its transform sits.
    const auto corners = w->worldCorners();
    centre = (corners[0] + corners[2]) * 0.5f;
  }
  // The camera drawn last shows the object on top of the others.
  const std::vector<engine::Camera*> cams = engine::Camera::allCameras();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    // A camera with a target texture draws into that texture, so its points are not screen
    // positions.
    if (!(*it)->DrawsLayer(object.layer()) || (*it)->targetTexture()) continue;
    out = glm::vec2((*it)->WorldToScreenPoint(centre));
    return true;
  }
  error = fmt::format("no camera draws \"{}\"", object.name());
  return false;
}

bool ScreenPointOfPath(engine::Engine& engine, std::string_view path, glm::vec2& out, std::string& error) {
  engine::Object* o = FindObjectAtPath(engine, path);
  if (!o) {
    error = fmt::format("no object at \"{}\"", path);
    return false;
  }
  if (ScreenPointOfObject(*o, out, error)) return true;
  // Replaces the object's name in the message with the path the caller gave.
  error = fmt::format("no camera draws \"{}\"", path);
  return false;
}

bool ScreenPointOfUI(engine::Engine& engine, glm::vec2 ui, glm::vec2& out, std::string& error) {
  UIRoot* root = engine.activeScene().FindObjectOfType<UIRoot>();
  if (!root) {
    error = "a UI position, but the scene has no UI root";
    return false;
  }
  // The position is in the root's local space, so the root's own scale and offset apply.
  const glm::vec3 world = root->transform().TransformPoint(glm::vec3(ui, 0.0f));
  // The first camera under the root decides; the loop does not reach a second.
  for (engine::Camera* cam : root->object().GetComponentsInChildren<engine::Camera>()) {
    out = glm::vec2(cam->WorldToScreenPoint(world));
    return true;
  }
  error = "a UI position, but the UI root has no camera";
  return false;
}

} // namespace uikit
