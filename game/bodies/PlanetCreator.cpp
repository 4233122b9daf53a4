/*
 * Draws random records for the kinds of bodies and builds bodies from records by copying a
 * template. The Create...Detail methods only fill data; the methods that build a body take such a
 * record, copy the matching model through Copy, find its control through Need and hand the record
 * over. For suns, gas and rock planets the PlanetSystem is configured here after the look, and a
 * null record is replaced by a fresh random one. A missing template is logged and gives a null
 * result.
 */
#include "game/bodies/PlanetCreator.h"

#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/BlackHoleControl.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/bodies/GasPlanetControl.h"
#include "game/bodies/NeutronStarControl.h"
#include "game/bodies/RockPlanetControl.h"
#include "game/bodies/SunControl.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SubPlanetControl.h"

#include <iterator>

namespace game {

using namespace GameDefine;
using engine::Random;

namespace {

// The order must match the model indices passed to Copy, 0 for the star up to 7 for the black
// hole; the names serve the log only.
constexpr const char* kTemplateNames[] = {"star", "gas planet",   "rock planet",  "ring",
                                          "moon", "forming body", "neutron star", "black hole"};

// High and Low do not overlap, so a bright beam channel always stands out from a dim one.
float High() { return Random::Range(0.8f, 1.0f); }
float Low() { return Random::Range(0.2f, 0.5f); }

// A record's texture number picks a slot; a number a damaged save may carry outside the slots falls back to slot 0
// rather than reading past the list.
std::shared_ptr<engine::Texture> Slot(const std::vector<std::shared_ptr<engine::Texture>>& slots, int number,
                                      const char* what) {
  // Must come before the range check: an empty list has no slot 0 to fall back on, and size() - 1
  // would wrap round.
  if (slots.empty()) {
    engine::Log::Warning("PlanetCreator: no {} textures set; the body is drawn without one", what);
    return nullptr;
  }
  if (number < 0 || number >= static_cast<int>(slots.size())) {
    engine::Log::Warning("PlanetCreator: {} texture number {} is outside 0..{}; using 0", what, number,
                         slots.size() - 1);
    return slots[0];
  }
  return slots[static_cast<size_t>(number)];
}

float Signed(float low, float high) {
  // The sign is drawn apart from the magnitude, so values near zero cannot occur: Signed(0.2, 1.6)
  // lies in [-1.6, -0.2] or [0.2, 1.6], and a moon always turns.
  const bool negative = Random::Range(0, 2) == 1;
  const float magnitude = Random::Range(low, high);
  return negative ? -magnitude : magnitude;
}

} // namespace

void PlanetCreator::Awake() { Publish(); }

void PlanetCreator::OnDestroy() { Withdraw(); }

PlanetColor PlanetCreator::RandomColor() {
  PlanetColor c;
  c.r = Random::Range(0.3f, 1.0f);
  c.g = Random::Range(0.3f, 1.0f);
  c.b = Random::Range(0.3f, 1.0f);
  c.a = 1;
  return c;
}

PlanetColor PlanetCreator::RandomBeamColor() {
  // At least two channels are high in each pattern. Pattern 0 gives a yellowish beam with strong
  // red and green, pattern 3 a nearly white one.
  const int k = Random::Range(0, 4);
  PlanetColor c;
  // Each channel is drawn in turn (r, g, b), high or low by the pattern.
  static constexpr bool kHigh[4][3] = {
      {true, true, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  c.r = kHigh[k][0] ? High() : Low();
  c.g = kHigh[k][1] ? High() : Low();
  c.b = kHigh[k][2] ? High() : Low();
  c.a = 0.3f;
  return c;
}

Axis PlanetCreator::RandomTilt() {
  Axis a;
  // The integer range leaves out its upper end, so tilts are whole degrees from -90 to 89; y keeps
  // its default.
  a.x = static_cast<float>(Random::Range(-90, 90));
  a.z = static_cast<float>(Random::Range(-90, 90));
  return a;
}

std::shared_ptr<SunDetail> PlanetCreator::CreateSunDetail(int sunColor, float size) {
  auto d = std::make_shared<SunDetail>();
  d->type = PlanetType::sun;
  d->color = sunColor;
  d->size = size;
  d->selfRotateSpeed = Random::Range(0.1f, 0.3f);
  // Calling emplace without arguments gives rings and subPlanets default-made values, so both are
  // present from the start. The gas and rock records do the same.
  d->rings.emplace();
  d->subPlanets.emplace();
  return d;
}

std::shared_ptr<SunDetail> PlanetCreator::CreateSunDetail(float size) {
  // The colour number must stay below SunControl's count of colours; the home sun skips this draw
  // and takes colour 0.
  return CreateSunDetail(Random::Range(0, SunControl::totalNumberOfColor), size);
}

std::shared_ptr<SunDetail> PlanetCreator::CreateHomeSunDetail(float size) { return CreateSunDetail(0, size); }

std::shared_ptr<GasPlanetDetail> PlanetCreator::CreateGasPlanetDetail(float size) {
  auto d = std::make_shared<GasPlanetDetail>();
  d->type = PlanetType::gas;
  d->size = size;
  d->selfRotateSpeed = Random::Range(0.3f, 1.5f);
  d->axis = RandomTilt();
  // Gives 0 to 3, which expects four gas textures; with fewer, Slot falls back to slot 0 when the
  // body is built.
  d->textureNumber = Random::Range(0, 4);
  d->mainColor = RandomColor();
  d->groundColor = RandomColor();
  d->mainColorScale = Random::Range(0.5f, 2.0f);
  d->brightness = Random::Range(0.9f, 1.2f);
  d->emissionColor = RandomColor();
  d->emissionLevel = Random::Range(0.2f, 0.5f);
  d->rings.emplace();
  d->subPlanets.emplace();
  return d;
}

std::shared_ptr<RockPlanetDetail> PlanetCreator::CreateRockPlanetDetail(float size) {
  auto d = std::make_shared<RockPlanetDetail>();
  d->type = PlanetType::rock;
  d->size = size;
  d->selfRotateSpeed = Random::Range(0.2f, 1.6f);
  d->axis = RandomTilt();
  d->aplhaMaskNumber = Random::Range(0, 3);
  // The size range depends on the mask drawn just before, so the mask must come first. Only mask 0
  // allows a main body smaller than 0.8.
  d->mainBodysize = d->aplhaMaskNumber == 0 ? Random::Range(0.6f, 1.0f) : Random::Range(0.8f, 1.0f);
  d->mainColor = RandomColor();
  d->groundColor = RandomColor();
  d->mainColorShift = Random::Range(0.35f, 0.65f);
  d->textureNumber = Random::Range(0, 4);
  d->emissionColor = RandomColor();
  d->emissionDeepColor = RandomColor();
  d->emissionLevel = Random::Range(0.2f, 0.4f);
  d->rings.emplace();
  d->subPlanets.emplace();
  return d;
}

std::shared_ptr<RingDetail> PlanetCreator::CreateRingDetail() {
  auto d = std::make_shared<RingDetail>();
  int x;
  do {
    // Draws again while x is from -14 to 29, leaving -90 to -15 and 30 to 89. That accepts 136 of
    // the 180 possible values, so the loop rarely runs more than a few times.
    x = Random::Range(-90, 90);
  } while (x > -15 && x < 30);
  d->axis.x = static_cast<float>(x);
  d->axis.z = static_cast<float>(Random::Range(-45, 45));
  d->mainColor = RandomColor();
  d->groundColor = RandomColor();
  d->mainColorScale = Random::Range(0.5f, 1.5f);
  d->brightness = Random::Range(0.5f, 0.8f);
  return d;
}

std::shared_ptr<SubPlanetDetail> PlanetCreator::CreateSubPlanetDetail(float size, bool customAxis,
                                                                      const glm::vec3& angle) {
  auto d = std::make_shared<SubPlanetDetail>();
  d->type = PlanetType::subPlanet;
  d->size = size;
  d->mass = Random::Range(150, 300);
  d->selfRotateSpeed = Signed(0.2f, 1.6f);
  d->revolutionSpeed = Signed(18.0f, 180.0f);
  d->axis = RandomTilt();
  d->mainColor = RandomColor();
  // The angle argument counts only with customAxis; otherwise the orbit gets three random whole
  // degrees from 0 to 359.
  if (customAxis) {
    d->orbitAxis.SetAngle(angle);
  } else {
    d->orbitAxis.x = static_cast<float>(Random::Range(0, 360));
    d->orbitAxis.y = static_cast<float>(Random::Range(0, 360));
    d->orbitAxis.z = static_cast<float>(Random::Range(0, 360));
  }
  return d;
}

std::shared_ptr<SubPlanetDetail> PlanetCreator::CreateSubPlanetDetail(float size) {
  return CreateSubPlanetDetail(size, false, glm::vec3(0.0f));
}

std::shared_ptr<FormingPlanetDetail> PlanetCreator::CreateFormingPlanetDetail(int targetPlanet) {
  auto d = std::make_shared<FormingPlanetDetail>();
  d->type = PlanetType::formingPlanet;
  d->targetPlanet = targetPlanet;
  // Size and forming mass come from the rule table rather than from chance; only the tilt is
  // random, and only for forms whose rule asks for it.
  const FormingRule& rule = KindRules::Forming(targetPlanet);
  d->size = rule.size;
  d->formingMass = rule.formingMass;
  if (rule.tilted) d->axis = RandomTilt();
  return d;
}

std::shared_ptr<NeutronDetail> PlanetCreator::CreateNeutronDetail() {
  auto d = std::make_shared<NeutronDetail>();
  d->type = PlanetType::neutron;
  d->size = Random::Range(0.1f, 0.3f);
  d->beamLength = Random::Range(1.0f, 2.0f);
  d->beamRate = Random::Range(100.0f, 200.0f);
  d->beamPower = Random::Range(100, 200);
  d->beamColor = RandomBeamColor();
  d->axis = RandomTilt();
  return d;
}

std::shared_ptr<BlackHoleDetail> PlanetCreator::CreateBlackHoleDetail() {
  auto d = std::make_shared<BlackHoleDetail>();
  d->type = PlanetType::blackhole;
  d->size = Random::Range(0.2f, 0.5f);
  // The image scale is relative to a size of 0.3: size 0.3 gives 1, and size 0.45 gives 1.5.
  d->imageSize = d->size / 0.3f;
  return d;
}

engine::Object* PlanetCreator::Copy(int templateIndex) {
  // A negative index becomes a very large unsigned number, so the single upper bound check rejects
  // it too.
  const auto i = static_cast<size_t>(templateIndex);
  if (i >= model.size() || !model[i]) {
    engine::Log::Error("PlanetCreator: the {} template (model {}) is not set; no body made",
                       i < std::size(kTemplateNames) ? kTemplateNames[i] : "unknown", templateIndex);
    return nullptr;
  }
  return engine::Instantiate(model[i]);
}

namespace {
template <typename T> T* Need(engine::Object* o, const char* what) {
  T* c = o ? o->GetComponent<T>() : nullptr;
  // A null object is passed over silently because Copy has already logged it; only a copy that
  // lacks the component is reported here.
  if (o && !c) engine::Log::Error("PlanetCreator: the template '{}' carries no {}", o->name(), what);
  return c;
}
} // namespace

engine::Transform* PlanetCreator::CreateSun(std::shared_ptr<SunDetail> detail) {
  engine::Object* o = Copy(0);
  if (!o) return nullptr;
  // The default record is made after the copy has succeeded, so a missing star template uses up no
  // random draws. The gas and rock versions draw theirs before copying.
  if (!detail) detail = CreateSunDetail(2.0f);
  if (auto* c = Need<SunControl>(o, "SunControl")) c->CreateSun(detail);
  if (auto* p = Need<PlanetSystem>(o, "PlanetSystem")) p->ConfigDetail(detail);
  return &o->transform();
}

engine::Transform* PlanetCreator::CreateGasPlanet(std::shared_ptr<GasPlanetDetail> detail) {
  // Filled in before the Slot call below, which reads the texture number from the record.
  if (!detail) detail = CreateGasPlanetDetail(2.0f);
  engine::Object* o = Copy(1);
  if (!o) return nullptr;
  if (auto* c = Need<GasPlanetControl>(o, "GasPlanetControl"))
    c->CreatePlanet(detail, Slot(gasPlanetTexture, detail->textureNumber, "gas planet"));
  if (auto* p = Need<PlanetSystem>(o, "PlanetSystem")) p->ConfigDetail(detail);
  return &o->transform();
}

engine::Transform* PlanetCreator::CreateGasPlanet() { return CreateGasPlanet(CreateGasPlanetDetail(2.0f)); }

engine::Transform* PlanetCreator::CreateRockPlanet(std::shared_ptr<RockPlanetDetail> detail) {
  if (!detail) detail = CreateRockPlanetDetail(1.0f);
  engine::Object* o = Copy(2);
  if (!o) return nullptr;
  if (auto* c = Need<RockPlanetControl>(o, "RockPlanetControl"))
    c->CreatePlanet(detail, Slot(rockAlphaMaskTexture, detail->aplhaMaskNumber, "rock top mask"),
                    Slot(rockPlanetTexture, detail->textureNumber, "rock planet"));
  if (auto* p = Need<PlanetSystem>(o, "PlanetSystem")) p->ConfigDetail(detail);
  return &o->transform();
}

engine::Transform* PlanetCreator::CreateRockPlanet() { return CreateRockPlanet(CreateRockPlanetDetail(1.0f)); }

engine::Transform* PlanetCreator::CreateRing(std::shared_ptr<RingDetail> detail) {
  engine::Object* o = Copy(3);
  if (!o) return nullptr;
  // The record is moved because nothing here uses it afterwards; a null one is handed on to
  // RingControl as it is.
  if (auto* c = Need<RingControl>(o, "RingControl")) c->CreateRing(std::move(detail));
  return &o->transform();
}

SubPlanetControl* PlanetCreator::CreateSubPlanet(std::shared_ptr<SubPlanetDetail> detail) {
  engine::Object* o = Copy(4);
  // No early return is needed after Copy, since Need accepts a null object. The caller gets the
  // control itself rather than a transform, and null when the copy or its control is missing.
  auto* c = Need<SubPlanetControl>(o, "SubPlanetControl");
  if (c) c->CreatePlanet(std::move(detail));
  return c;
}

engine::Transform* PlanetCreator::CreateFormingPlanet(std::shared_ptr<FormingPlanetDetail> detail) {
  engine::Object* o = Copy(5);
  if (!o) return nullptr;
  auto* c = Need<FormingPlanetControl>(o, "FormingPlanetControl");
  if (!c) return &o->transform();
  c->Config(detail);
  // The PlanetSystem may sit on another object than the template's root, so its transform is
  // preferred as the body's position; the root serves when no planet is set.
  return c->planet ? &c->planet->transform() : &o->transform();
}

engine::Transform* PlanetCreator::CreateNeutronPlanet(std::shared_ptr<NeutronDetail> detail) {
  engine::Object* o = Copy(6);
  if (!o) return nullptr;
  // PlanetSystem is not configured here because NeutronStarControl::Config does that itself as its
  // last step.
  if (auto* c = Need<NeutronStarControl>(o, "NeutronStarControl")) c->Config(detail);
  return &o->transform();
}

engine::Transform* PlanetCreator::CreateBlackHole(std::shared_ptr<BlackHoleDetail> detail) {
  engine::Object* o = Copy(7);
  if (!o) return nullptr;
  if (auto* c = Need<BlackHoleControl>(o, "BlackHoleControl")) c->Config(detail);
  return &o->transform();
}

} // namespace game
