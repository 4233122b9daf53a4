/*
 * Keeps a square of star cells filled around a moving camera. Start derives the cell size from the
 * camera and fills the first square; CheckLoop then repeats CheckPosition, which compares the
 * camera's measured cell with current and lets MoveRow or MoveColumn shift the square. They fill
 * the new edge through CreateStar and empty the opposite one through RemoveStar, while the stars
 * map records which cells are filled. Between checks, broundary1 and broundary2 each lie range
 * cells from current in x and y.
 */
#include "game/bodies/GalaxyBackground.h"

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/contact/BufferControl.h"

#include <cmath>
#include <cstdlib>

namespace game {

using engine::Random;

namespace {

constexpr float kCheckInterval = 0.5f; // seconds between two checks of the camera's cell

// To the nearest whole number, halves to the even one (1.5 and 2.5 both give 2).
int RoundHalfToEven(float v) {
  // The floor keeps rest in [0, 1) for negative input too: -0.5 gives low -1 and rest 0.5, and
  // since -1 is odd the result is 0.
  const float low = std::floor(v);
  const float rest = v - low;
  const int n = static_cast<int>(low);
  if (rest > 0.5f) return n + 1;
  if (rest < 0.5f) return n;
  return n % 2 == 0 ? n : n + 1;
}

} // namespace

const engine::Prefab& GalaxyBackground::StarTemplate() {
  static const engine::Prefab prefab("GalaxyStar", [](engine::Object& root) {
    root.SetLayer(engine::Layers::NameToLayer(kLayerName));
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SetTexture(engine::TextureLibrary::Shared().Get("StarGlow"));
    sprite->SetSize(glm::vec2(1.0f));
  });
  return prefab;
}

void GalaxyBackground::Start() {
  range = step - shift;
  if (!cam) {
    engine::Log::Error("GalaxyBackground '{}': no background camera; no star field", object().name());
    return;
  }
  // With step 5 and an orthographic size of 5, radius is 2 and a cell is 4 wide. Range 4 then
  // keeps 9 x 9 cells, 36 units across, against a view 10 units high.
  radius = 2.0f * cam->orthographicSize() / static_cast<float>(step);
  grapDistance = 2.0f * radius;
  broundary1 = {range, range};
  broundary2 = {-range, -range};
  for (int x = -range; x <= range; ++x)
    for (int y = -range; y <= range; ++y) CreateStar({x, y});
  StartRoutine(CheckLoop());
}

void GalaxyBackground::LateUpdate() {
  if (!followTarget || !cam) return;
  const glm::vec3 p = followTarget->transform().position();
  // World height is dropped: with moveRatio 10, a target at (100, 3, 50) puts the camera at local
  // (10, 5, 0).
  targetTransaltePosition = glm::vec3(p.x, p.z, 0.0f);
  cam->transform().SetLocalPosition(targetTransaltePosition / moveRatio);
}

void GalaxyBackground::CreateStar(const Location& location) {
  if (stars.contains(location)) return;
  const int count = Random::Range(1, maxNumber);
  BufferControl* pool = BufferControl::share();
  engine::Transform* area = starArea ? &starArea->transform() : nullptr;
  std::vector<engine::Ref<engine::Object>> list;
  list.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::Object* star = pool ? pool->GetBufferObject(starTemplate) : engine::Instantiate(starTemplate);
    // A star that could not be made is skipped, but the cell is still recorded below, so it counts
    // as filled until RemoveStar forgets it.
    if (!star) continue;
    star->transform().SetParent(area, false);
    star->transform().SetLocalPosition(RandomPosition(location));
    star->transform().SetLocalScale(Random::Range(minSizeRange, maxSizeRange));
    star->SetActive(true);
    if (auto* sprite = star->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(RandomColor());
    list.emplace_back(star);
  }
  stars.emplace(location, std::move(list));
}

void GalaxyBackground::RemoveStar(const Location& location) {
  auto it = stars.find(location);
  if (it == stars.end()) return;
  for (const engine::Ref<engine::Object>& star : it->second)
    if (star) BufferControl::Release(star.get());
  stars.erase(it);
}

glm::vec3 GalaxyBackground::RandomPosition(const Location& location) const {
  const float u = Random::Range(-radius, radius);
  const float v = Random::Range(-radius, radius);
  return {u + grapDistance * static_cast<float>(location.x), v + grapDistance * static_cast<float>(location.y), 0.0f};
}

glm::vec4 GalaxyBackground::RandomColor() {
  const float r = Random::Range(0.65f, 1.0f);
  const float g = Random::Range(0.65f, 1.0f);
  const float b = Random::Range(0.65f, 1.0f);
  return {r, g, b, 1.0f};
}

engine::Routine GalaxyBackground::CheckLoop() {
  while (true) {
    // The wait comes first because Start has just filled the cells around (0, 0).
    co_await engine::Seconds{kCheckInterval};
    CheckPosition();
  }
}

void GalaxyBackground::CheckPosition() {
  // Guards the divisions below; grapDistance is 0 until Start has measured a camera.
  if (!cam || grapDistance <= 0.0f) return;
  const glm::vec3 p = cam->transform().localPosition();
  offset = {RoundHalfToEven(p.x / grapDistance), RoundHalfToEven(p.y / grapDistance)};
  // One row or one column per check, rows first: a camera that jumped far catches up a step at a time.
  if (offset.y != current.y)
    MoveRow(offset.y > current.y);
  else if (offset.x != current.x)
    MoveColumn(offset.x > current.x);
}

void GalaxyBackground::MoveRow(bool upwards) {
  if (upwards) {
    if (std::abs(broundary1.y - current.y) > range + 1) return;
    // Current and the leading boundary move before the loop, the trailing boundary after it,
    // because the loop still needs the old trailing row. From current.y 0 with range 4, row 5 is
    // filled, row -4 is emptied, and rows -3 to 5 remain around 1.
    current.y += 1;
    broundary1.y += 1;
    for (int x = current.x - range; x <= current.x + range; ++x) {
      CreateStar({x, broundary1.y});
      RemoveStar({x, broundary2.y});
    }
    broundary2.y += 1;
  } else {
    if (std::abs(current.y - broundary2.y) > range + 1) return;
    current.y -= 1;
    broundary2.y -= 1;
    for (int x = current.x - range; x <= current.x + range; ++x) {
      CreateStar({x, broundary2.y});
      RemoveStar({x, broundary1.y});
    }
    broundary1.y -= 1;
  }
}

void GalaxyBackground::MoveColumn(bool upwards) {
  if (upwards) {
    if (std::abs(broundary1.x - current.x) > range + 1) return;
    current.x += 1;
    broundary1.x += 1;
    // The column spans the rows around current.y, not offset.y. Rows are already level with the
    // camera when a column moves, so the kept area stays a full square.
    for (int y = current.y - range; y <= current.y + range; ++y) {
      CreateStar({broundary1.x, y});
      RemoveStar({broundary2.x, y});
    }
    broundary2.x += 1;
  } else {
    if (std::abs(current.x - broundary2.x) > range + 1) return;
    current.x -= 1;
    broundary2.x -= 1;
    for (int y = current.y - range; y <= current.y + range; ++y) {
      CreateStar({broundary2.x, y});
      RemoveStar({broundary1.x, y});
    }
    broundary1.x -= 1;
  }
}

} // namespace game
