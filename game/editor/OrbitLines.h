#pragma once
// Faint lines along the orbits of the system shown in the editor, so that the rings of the orbit menu's target can
// be matched to the bodies circling on them: one closed line per orbit, in the orbit's tilted plane, at its radius.
// While the orbit menu is open each line takes the colour of its ring and the selected orbit's line is drawn
// brighter; in the planet menu the orbit of the selected body is the bright one. The lines keep about a pixel and a
// half of width at any zoom, and only the system camera draws them (the close-up camera draws "PlanetView" only);
// photos are taken without them.
// Sits on the camera rig; follows the system in LateUpdate (after the bodies and the camera moved).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class Camera;
class LineRenderer;
} // namespace engine

namespace game {

class OrbitMenu;
class PlanetEditMenu;

class OrbitLines : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<engine::Camera> solarCam;
  engine::Ref<OrbitMenu> orbitMenu;
  engine::Ref<PlanetEditMenu> planetMenu;
  engine::Ref<engine::Object> captureMenu; // while the photo menu is open no line is drawn: photos show the system

  static constexpr int kPoints = 96;
  static constexpr float kWidthPixels = 1.5f;
  static constexpr float kSelectedWidthPixels = 2.5f;
  static constexpr float kFaintAlpha = 0.3f;
  static constexpr float kSelectedAlpha = 0.9f;
  static constexpr glm::vec4 kLineColor{0.55f, 0.7f, 1.0f, 1.0f}; // outside the orbit menu
  // A ring's colour is lightened this much toward white for its line (the inner rings' deep reds would vanish in
  // the dark of space).
  static constexpr float kRingLighten = 0.35f;
  // The colour (alpha aside) of the line of an orbit whose ring in the orbit menu has that colour.
  static glm::vec3 LineColourOfRing(const glm::vec4& ring);

  // The orbit drawn bright: the orbit menu's selection while it is open, else the orbit of the planet menu's
  // selected body while that is open; -1 for none.
  int selectedOrbit() const;
  // The line of orbit i (null when there is none, e.g. orbit 0 at the centre).
  engine::LineRenderer* LineOf(int orbit) const;

  void LateUpdate() override;
  void OnDisable() override;

private:
  engine::LineRenderer* Ensure(size_t i);
  std::vector<engine::Ref<engine::LineRenderer>> lines_;
};

} // namespace game
