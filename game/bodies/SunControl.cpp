/*
 * Dresses a star from its record and keeps its surface moving. CreateSun fixes the sheet layout,
 * starts the endless frame routine, applies colours and remembers the particles' template sizes;
 * later PlanetUpgrade messages rescale from those remembered sizes. Image and particles are drawn
 * at twice the body size, while the gravity field is configured at three times.
 */
#include "game/bodies/SunControl.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "game/bodies/BodyLook.h"
#include "game/contact/GravityField.h"
#include "game/model/PlanetSystem.h"

#include <algorithm>

namespace game {

SunControl::SunControl() {
  RegisterHandler("PlanetUpgrade", [this](float scale) { PlanetUpgrade(scale); });
}

void SunControl::CreateSun(const std::shared_ptr<GameDefine::SunDetail>& detail) {
  if (!detail) {
    engine::Log::Error("SunControl: no record given; the star keeps the template's look");
    return;
  }
  // Both counts are divisors, here in the texture scale and later in ShowFrame, so they are raised
  // to at least 1 before the animation starts.
  if (columns < 1 || rows < 1) {
    engine::Log::Warning("SunControl: sprite sheet of {} x {} frames; drawn as one frame", columns, rows);
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
  }
  StartRoutine(SurfaceAnimation());
  if (engine::Material* m = OwnMaterial(image))
    m->SetTextureScale("_MainTex", glm::vec2(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)));
  if (image) image->transform().SetLocalEulerAngles(detail->axis.angle());
  ChangeColor(detail->color);
  UpdateColor();
  // The template sizes must be read before UpdateScale below, which overwrites startSize with
  // multiples of them.
  if (glow) mainRange = glow->main.startSize;
  if (flares) flareRange = flares->main.startSize;
  if (flares_big) flareBigRange = flares_big->main.startSize;
  UpdateScale(detail->size * 2);
  // Switched on last, once colour and size are set.
  for (auto* p : {glow.get(), flares.get(), flares_big.get()})
    if (p) p->object().SetActive(true);
  if (gravity) {
    gravity->ConfigSize(detail->size * 3);
    gravity->SetMyPlanet(myPlanet.get());
    gravity->power = 10;
  }
}

void SunControl::ChangeColor(int number) {
  if (number < 0 || number >= totalNumberOfColor) {
    engine::Log::Warning("SunControl: star colour row {} is outside 0..{}; using row 0", number,
                         totalNumberOfColor - 1);
    number = 0;
  }
  const ColorRow& row = mainColor[static_cast<size_t>(number)];
  color1 = row.color1;
  color2 = row.color2;
  effectColor = row.effectColor;
}

void SunControl::UpdateColor() {
  if (engine::Material* m = OwnMaterial(image)) {
    m->SetColor("_Color1", color1);
    m->SetColor("_Color2", color2);
  }
  for (auto* p : {glow.get(), flares.get(), flares_big.get()})
    if (p) p->main.startColor = effectColor;
}

void SunControl::UpdateScale(float scale) {
  if (image) image->transform().SetLocalScale(scale);
  // Always from the template's sizes, so growing twice does not compound.
  if (glow) glow->main.startSize = mainRange * scale;
  if (flares) flares->main.startSize = flareRange * scale;
  if (flares_big) flares_big->main.startSize = flareBigRange * scale;
}

void SunControl::PlanetUpgrade(float scale) { UpdateScale(scale * 2); }

void SunControl::ShowFrame() {
  engine::Material* m = OwnMaterial(image);
  if (!m) return;
  // Frames run left to right from the top row, while the vertical offset counts from the bottom.
  // On a 4 x 4 sheet index 6 is row 1, column 2, giving offset (0.5, 1 - 0.25 - 0.25) = (0.5,
  // 0.5).
  const int r = index / columns;
  const int c = index - r * columns;
  const float fc = static_cast<float>(columns);
  const float fr = static_cast<float>(rows);
  m->SetTextureOffset("_MainTex", glm::vec2(static_cast<float>(c) / fc, 1.0f - 1.0f / fr - static_cast<float>(r) / fr));
}

engine::Routine SunControl::SurfaceAnimation() {
  for (;;) {
    // Wraps after the last frame: with 16 frames, 15 is followed by 0.
    index = index + 1 >= columns * rows ? 0 : index + 1;
    ShowFrame();
    // A rate of zero or less falls back to one frame a second instead of dividing by it.
    co_await engine::Seconds{framesPerSecond > 0 ? 1.0f / framesPerSecond : 1.0f};
  }
}

} // namespace game
