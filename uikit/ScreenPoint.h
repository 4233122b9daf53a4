#pragma once
// Where a player touches something on the screen: the centre of an object (a widget's rectangle, otherwise the
// object's position) seen through the camera that draws its layer, or a point given in UI units from the centre of
// the scene's UI root. Replay scripts ("click PATH", "tap ui X Y") and the tests' scene driver aim here, so a path
// that a script can click is a path a test can tap, and the other way round.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Object;
} // namespace engine

namespace uikit {

// The object at a scene path ("UI Root/MainMenu/Left/OrbitButton"), inactive ones included: the active scene
// first, then the objects that survive scene loads. nullptr when there is none.
engine::Object* FindObjectAtPath(engine::Engine& engine, std::string_view path);

// The screen point (pixels, origin bottom-left) of the object's centre, seen through the last camera in drawing
// order that draws the object's layer to the screen (the UI camera for widgets). False, with error saying why, when
// no such camera is active.
bool ScreenPointOfObject(const engine::Object& object, glm::vec2& out, std::string& error);
// The same for the object at a scene path; false with error when there is no such object.
bool ScreenPointOfPath(engine::Engine& engine, std::string_view path, glm::vec2& out, std::string& error);

// The screen point of a point in UI units from the centre of the active scene's UI root (y up), through the
// root's camera. False with error when the scene has no UI root or the root has no active camera.
bool ScreenPointOfUI(engine::Engine& engine, glm::vec2 ui, glm::vec2& out, std::string& error);

} // namespace uikit
