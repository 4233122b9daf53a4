/*
 * Keeps a pool of line objects whose index is the orbit's index, and redraws them from the live
 * system in every LateUpdate. Lines that are not wanted are switched off and stay in the pool, so
 * Ensure can hand them out again. The open menu decides which line is bright and whether ring
 * colours apply.
 */
#include "game/editor/OrbitLines.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"

#include <cmath>
#include <glm/glm.hpp>

namespace game {
namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kDegToRad = 0.017453292f;
// An orbit closer to the centre than this is the centre itself (orbit 0): no line.
constexpr float kSmallestRadius = 0.05f;
} // namespace

// The first ring's red of 0.35 becomes 0.35 * 0.65 + 0.35 = 0.5775, and its zero green and blue
// become 0.35.
glm::vec3 OrbitLines::LineColourOfRing(const glm::vec4& ring) {
  return glm::mix(glm::vec3(ring), glm::vec3(1.0f), kRingLighten);
}

int OrbitLines::selectedOrbit() const {
  // An open orbit menu decides alone: with nothing selected its -1 is returned and the planet menu
  // is not asked.
  if (const OrbitMenu* m = orbitMenu.get(); m && m->object().activeInHierarchy()) return m->lastIndex;
  if (const PlanetEditMenu* m = planetMenu.get(); m && m->object().activeInHierarchy())
    if (const PlanetSystem* p = m->myPlanet.get())
      if (const PlanetOrbit* o = p->orbit.get()) return o->index;
  return -1;
}

engine::LineRenderer* OrbitLines::LineOf(int orbit) const {
  if (orbit < 0 || orbit >= static_cast<int>(lines_.size())) return nullptr;
  engine::LineRenderer* line = lines_[static_cast<size_t>(orbit)].get();
  // A pooled line that is switched off counts as no line.
  return line && line->object().activeSelf() ? line : nullptr;
}

engine::LineRenderer* OrbitLines::Ensure(size_t i) {
  // Skipped orbits leave empty references in between, which keeps index and orbit number equal.
  if (lines_.size() <= i) lines_.resize(i + 1);
  if (engine::LineRenderer* line = lines_[i].get()) return line;
  engine::Object* o = engine::CreateObject("OrbitLine-" + std::to_string(i));
  auto* line = o->AddComponent<engine::LineRenderer>();
  line->SetLoop(true);
  line->SetPositionCount(kPoints);
  lines_[i] = line;
  return line;
}

void OrbitLines::LateUpdate() {
  const SolarSystem* solar = SolarLoader::share().get();
  const engine::Camera* cam = solarCam.get();
  const bool hidden = captureMenu && captureMenu->activeInHierarchy();
  // A count of zero makes the loop below switch off the whole pool, both for a missing system and
  // for the photo menu.
  const size_t count = solar && !hidden ? solar->Orbits.size() : 0;
  for (size_t i = count; i < lines_.size(); ++i)
    if (engine::LineRenderer* line = lines_[i].get()) line->object().SetActive(false);
  if (!count || !cam) return;

  // World units per pixel where the system lies: the view's height at the rig's distance over the screen's lines.
  const float distance = glm::distance(cam->transform().position(), transform().position());
  // At distance 10 and a 60 degree field of view the height is 2 * 10 * tan(30°) = 11.55 units. On
  // 1080 pixel rows that is about 0.0107 units per pixel, so a faint line is 0.016 wide.
  const float viewHeight = 2.0f * distance * std::tan(cam->fieldOfView() * 0.5f * kDegToRad);
  const float unitsPerPixel = viewHeight / static_cast<float>(std::max(cam->pixelHeight(), 1));

  const OrbitMenu* menu = orbitMenu.get();
  const bool ringColours = menu && menu->object().activeInHierarchy();
  const int selected = selectedOrbit();
  for (size_t i = 0; i < count; ++i) {
    const PlanetOrbit* orbit = solar->Orbits[i].get();
    // A missing orbit or detail counts as radius 0 and so draws no line.
    const float radius = orbit && orbit->detail ? orbit->detail->radius : 0.0f;
    if (radius < kSmallestRadius) {
      if (i < lines_.size())
        if (engine::LineRenderer* line = lines_[i].get()) line->object().SetActive(false);
      continue;
    }
    engine::LineRenderer* line = Ensure(i);
    line->object().SetActive(true);
    const bool bright = static_cast<int>(i) == selected;
    glm::vec4 colour = kLineColor;
    if (ringColours && i < menu->colorList.size()) colour = glm::vec4(LineColourOfRing(menu->colorList[i]), 1.0f);
    colour.a = bright ? kSelectedAlpha : kFaintAlpha;
    line->SetColors(colour, colour);
    const float width = (bright ? kSelectedWidthPixels : kWidthPixels) * unitsPerPixel;
    line->SetWidth(width, width);
    const engine::Transform& t = orbit->transform();
    for (int k = 0; k < kPoints; ++k) {
      // The 96 points lie 3.75 degrees apart. The last stops one step short of the first, because
      // the looping line closes the gap itself.
      const float a = kTwoPi * static_cast<float>(k) / kPoints;
      line->SetPosition(k, t.TransformPoint({radius * std::sin(a), 0.0f, radius * std::cos(a)}));
    }
  }
}

void OrbitLines::OnDisable() {
  for (auto& ref : lines_)
    if (engine::LineRenderer* line = ref.get()) line->object().SetActive(false);
}

} // namespace game
