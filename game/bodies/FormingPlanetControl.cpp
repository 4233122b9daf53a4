/*
 * Shows a forming body's mass as rock pieces around a core. Config takes the record and
 * CreatePlanet builds the layers for its target; AddDisplayMass adds pieces when the mass grows.
 * With target 0 the layers fill one after another by the levelMass thresholds, while the rock, gas
 * and sun forms fill their inner layers at once and grow one outer layer, counted in
 * currentNumber. CreateSubImage bakes new pieces into a layer's single mesh, and the size level
 * reached sets the record's size and the trigger radius.
 */
#include "game/bodies/FormingPlanetControl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace game {

using engine::Random;

namespace {

constexpr float kCoreSpeed = 200;
constexpr float kLayerSpeed[FormingPlanetControl::kLayers] = {120, 80, 35, 15, 5};

// The targeted forms: layers filled at once, the outer layer that grows with mass, and the size levels. The mass a
// form starts at is its target's initial mass (KindRules).
struct TargetForm {
  int preFilled;     // layers 0 .. preFilled-1 are filled at creation; the outer layer is preFilled
  int subNumber[4];  // pieces of the pre-filled layers
  int otherMassStep; // mass per outer piece
  int initialLevel;  // size level at the initial mass
  int grownLevel;    // size level once the outer layer grows
};
// Read as: layers 0 and 1 get 15 and 20 pieces at once, then layer 2 gains one piece per 30 mass,
// with size level 2 at the start and 3 once it grows.
constexpr TargetForm kRockForm{2, {15, 20, 0, 0}, 30, 2, 3};
constexpr TargetForm kGasForm{3, {20, 25, 35, 0}, 50, 3, 4};
constexpr TargetForm kSunForm{4, {25, 25, 35, 55}, 150, 4, 5};

const TargetForm* FormOf(int targetPlanet) {
  switch (targetPlanet) {
  case 1:
    return &kRockForm;
  case 2:
    return &kGasForm;
  case 3:
    return &kSunForm;
  default:
    return nullptr;
  }
}

float SinDeg(float d) { return std::sin(d * glm::pi<float>() / 180.0f); }
float CosDeg(float d) { return std::cos(d * glm::pi<float>() / 180.0f); }

} // namespace

int FormingPlanetControl::BodyMass() const {
  // A missing record counts as mass 0 and a negative mass is raised to 0, so the piece counts
  // never start from a negative total.
  const std::int32_t m = detail && detail->parameter ? detail->parameter->mass : 0;
  return std::max(m, 0);
}

int FormingPlanetControl::PieceCount(int index) const {
  return index >= 0 && index < kLayers ? pieces_[static_cast<size_t>(index)] : 0;
}

void FormingPlanetControl::Config(const std::shared_ptr<GameDefine::FormingPlanetDetail>& newDetail) {
  if (!newDetail) {
    engine::Log::Error("FormingPlanetControl: no record given; the forming body is left empty");
    return;
  }
  detail = newDetail;
  // The planet gets the record before the layers are built, because ConfigPlanetSize asks it for
  // PlanetSize() on the way.
  if (planet) planet->ConfigDetail(detail);
  CreatePlanet();
}

void FormingPlanetControl::CreatePlanet() {
  if (!detail) return;
  switch (detail->targetPlanet) {
  case 0:
    CreateFormingStandard();
    break;
  case 2:
    CreateFormingGas();
    break;
  case 3:
    CreateFormingSun();
    break;
  default:
    CreateFormingRock();
    break;
  }
}

void FormingPlanetControl::ClearLayer(int index) {
  const auto i = static_cast<size_t>(index);
  // The count is reset even when the layer object is gone, so PieceCount does not report pieces
  // that no longer exist.
  pieces_[i] = 0;
  if (!sub[i]) return;
  auto* filter = sub[i]->GetComponent<engine::MeshFilter>();
  if (filter) filter->SetMesh(std::make_shared<engine::Mesh>("CombinedMess"));
}

void FormingPlanetControl::CreateFormingStandard() {
  for (int i = 0; i < kLayers; ++i) ClearLayer(i);
  int m = BodyMass();
  if (m >= levelMass[3]) {
    for (int i = 0; i < 4; ++i) CreateSubImage(i, subNumber[static_cast<size_t>(i)]);
    ConfigPlanetSize(4);
    return;
  }
  // i becomes the first layer that is not yet full. The comparison is strict, so a mass exactly
  // equal to levelMass[0] still belongs to layer 0.
  int i = 0;
  while (i < 3 && m > levelMass[static_cast<size_t>(i)]) ++i;
  for (int l = 0; l < i; ++l) CreateSubImage(l, subNumber[static_cast<size_t>(l)]);
  // Only the mass above the last threshold passed pays for pieces in layer i: with a threshold of
  // 100 and a step of 10, mass 135 would give 3.
  if (i > 0) m -= levelMass[static_cast<size_t>(i - 1)];
  const int n = m / levelMassStep[static_cast<size_t>(i)];
  CreateSubImage(i, n);
  if (n != 0) ConfigPlanetSize(i + 1);
}

void FormingPlanetControl::CreateFormingTargeted(int targetPlanet) {
  const TargetForm* found = FormOf(targetPlanet);
  if (!found) return;
  const TargetForm& form = *found;
  for (int l = 0; l < form.preFilled; ++l) {
    subNumber[static_cast<size_t>(l)] = form.subNumber[l];
    ClearLayer(l);
    CreateSubImage(l, subNumber[static_cast<size_t>(l)]);
  }
  otherMassStep = form.otherMassStep;
  // Must be zero before AddDisplayMass runs, since that adds only the pieces not yet counted here.
  currentNumber = 0;
  ClearLayer(form.preFilled);
  initialMass = KindRules::Forming(targetPlanet).initialMass;
  const int m = BodyMass();
  AddDisplayMass(m - initialMass);
  // At exactly the initial mass the call above returns without doing anything, so the starting
  // size has to be set here.
  if (m == initialMass) ReConfigPlanetSize(form.initialLevel);
  if (image) image->transform().SetLocalEulerAngles(detail->axis.angle());
}

void FormingPlanetControl::CreateFormingRock() { CreateFormingTargeted(1); }
void FormingPlanetControl::CreateFormingGas() { CreateFormingTargeted(2); }
void FormingPlanetControl::CreateFormingSun() { CreateFormingTargeted(3); }

// For the targeted forms the piece count comes from the record's total mass and newMass only
// signals a gain, so the record must be updated before this call.
void FormingPlanetControl::AddDisplayMass(int newMass) {
  if (newMass <= 0 || !detail) return;
  const int mass = BodyMass();
  if (detail->targetPlanet == 0) {
    int j = 0;
    while (j < kLayers && mass >= levelMass[static_cast<size_t>(j)]) ++j;
    // All five thresholds are reached, so no layer is left to take more pieces.
    if (j == kLayers) return;
    CreateSubImage(j, newMass / levelMassStep[static_cast<size_t>(j)]);
    ReConfigPlanetSize(j + 1);
    return;
  }
  const TargetForm* form = FormOf(detail->targetPlanet);
  if (!form || otherMassStep <= 0) return;
  const int c = std::min(mass, detail->formingMass);
  // Working from the total carries remainders over: with a step of 30, mass 100 gives 3 pieces,
  // and at 125 the 35 not yet shown gives one more. The cap at formingMass stops the growth there.
  const int n = (c - otherMassStep * currentNumber) / otherMassStep;
  if (n < 1) return;
  currentNumber += n;
  CreateSubImage(form->preFilled, n);
  ReConfigPlanetSize(form->grownLevel);
}

// The points fill a cube, not a ball, so a corner lies about 1.73 times the radius from the
// centre.
glm::vec3 FormingPlanetControl::RamdomPosition(float radius) {
  const float x = Random::Range(-radius, radius);
  const float y = Random::Range(-radius, radius);
  const float z = Random::Range(-radius, radius);
  return {x, y, z};
}

// An angle within a quarter turn and two random signs cover the whole circle. For radius 1 the
// distance from the axis is 0.83 to 1.17 and the height stays within 0.117, which makes a flat,
// uneven ring.
glm::vec3 FormingPlanetControl::RamdomPlanPosition(float radius) {
  const float theta = Random::Range(0.0f, 90.0f);
  const float sx = Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
  const float sz = Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
  const float j = Random::Range(-0.1f, 0.1f);
  const float s = Random::Range(0.83f, 1.17f);
  return {sx * SinDeg(theta) * radius * s, j * radius * s, sz * CosDeg(theta) * radius * s};
}

void FormingPlanetControl::CreateSubImage(int index, int number) {
  if (number <= 0) return;
  if (index < 0 || index >= kLayers) {
    engine::Log::Error("FormingPlanetControl: no layer {} (0..{}); {} pieces not added", index, kLayers - 1, number);
    return;
  }
  const auto li = static_cast<size_t>(index);
  engine::Object* layer = sub[li].get();
  auto* filter = layer ? layer->GetComponent<engine::MeshFilter>() : nullptr;
  auto* pieceFilter = referencePiece ? referencePiece->GetComponent<engine::MeshFilter>() : nullptr;
  if (!filter || !pieceFilter || !pieceFilter->sharedMesh()) {
    engine::Log::Error("FormingPlanetControl: layer {} or the reference piece has no mesh; pieces not added", index);
    return;
  }
  engine::Transform& lt = layer->transform();
  // The layer has been spinning, so its turn is saved, zeroed while pieces are placed and put back
  // at the end; otherwise it would jump visibly whenever pieces are added.
  const glm::quat remembered = lt.localRotation();
  if (image) {
    image->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    image->transform().SetPosition(glm::vec3(0.0f));
  }
  lt.SetLocalEulerAngles(glm::vec3(0.0f));

  // Pieces are placed in the layer's own space, so whatever orbit, tilt or scale the body hangs under is not baked
  // into the layer's mesh.
  const glm::mat4 toLayer = lt.worldToLocalMatrix();
  std::vector<engine::CombineInstance> parts;
  parts.reserve(static_cast<size_t>(number) + 1);
  // The present mesh goes in first and unchanged, so earlier pieces keep their places and the
  // layer only grows.
  parts.push_back({filter->sharedMesh(), glm::mat4(1.0f)});
  engine::Transform& piece = referencePiece->transform();
  for (int k = 0; k < number; ++k) {
    // Layer 0 is a cloud around the core; the others are flat rings.
    piece.SetLocalPosition(index == 0 ? RamdomPosition(planeRadius[0]) : RamdomPlanPosition(planeRadius[li]));
    const int a = Random::Range(0, 360);
    const int b = Random::Range(0, 360);
    piece.SetLocalEulerAngles(glm::vec3(static_cast<float>(a), 0.0f, static_cast<float>(b)));
    parts.push_back({pieceFilter->sharedMesh(), toLayer * piece.localToWorldMatrix()});
  }
  filter->SetMesh(engine::Mesh::Combine(parts, "CombinedMess"));
  pieces_[li] += number;

  if (image) {
    image->transform().SetLocalPosition(glm::vec3(0.0f));
    // The tilt comes back from the record, not from a saved value, so a turn given to the image
    // elsewhere is lost here.
    image->transform().SetLocalEulerAngles(detail ? detail->axis.angle() : glm::vec3(0.0f));
  }
  lt.SetLocalRotation(remembered);
}

void FormingPlanetControl::ConfigPlanetSize(int level) {
  // Levels run from 0 to kLayers inclusive, so levelSize needs one entry more than there are
  // layers.
  if (level < 0 || level > kLayers || !detail) return;
  detail->size = levelSize[static_cast<size_t>(level)];
  if (!planet) return;
  if (planet->planetBody && planet->planetBody->sphere) planet->planetBody->sphere->SetRadius(detail->size);
  if (engine::Transform* field = planet->transform().Find("GravityField(Clone)"))
    if (auto* g = field->object().GetComponent<GravityField>()) g->ConfigSize(planet->PlanetSize());
}

void FormingPlanetControl::ReConfigPlanetSize(int level) {
  if (level < 0 || level > kLayers || !detail) return;
  // Practically any difference counts as a change; an equal size skips the trigger and gravity
  // field updates.
  if (std::fabs(detail->size - levelSize[static_cast<size_t>(level)]) > std::numeric_limits<float>::denorm_min())
    ConfigPlanetSize(level);
}

void FormingPlanetControl::Update() {
  const float dt = engine::Time::deltaTime();
  // Scaling by frame time keeps the spin independent of the frame rate: in 0.02 seconds the core
  // turns 4 degrees and the outermost layer 0.1.
  if (core) core->transform().Rotate(glm::vec3(0.0f, dt * kCoreSpeed, 0.0f));
  for (int i = 0; i < kLayers; ++i)
    if (auto& l = sub[static_cast<size_t>(i)]) l->transform().Rotate(glm::vec3(0.0f, dt * kLayerSpeed[i], 0.0f));
}

} // namespace game
