/*
 * Runs the orbit menu: it draws the system's orbits as a target of concentric rings, turns touches
 * into a selected orbit and carries out what the buttons ask for. Opening leads through a short
 * delay to DisplayOrbitDetail, which builds the rings and starts the touch loop. The loop feeds
 * TouchAt, and a changed ring goes on to SelectOrbit, which sets texts and buttons for that orbit.
 * Button messages arrive through the handlers registered in the constructor and act on lastIndex
 * and currentAsteroidOrbit, so these two must describe the same orbit. Operations that cost GP
 * make their checks first and debit last before acting.
 */
#include "game/editor/OrbitMenu.h"

#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GameState.h"
#include "game/editor/ColorHue.h"
#include "game/editor/EditorControl.h"
#include "game/editor/MenuTouchManager.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/OrbitProgressBar.h"
#include "game/editor/PrepareMaterialMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/goals/GoalTracker.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UISprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace game {
namespace {
constexpr glm::vec4 kFirstRing{0.35f, 0.0f, 0.0f, 1.0f};
// Dark grey marks the ring of an orbit that does not exist yet.
constexpr glm::vec4 kNextOrbitRing{0.15f, 0.15f, 0.15f, 1.0f};
constexpr float kHueStep = 1.0f / 14.0f;

void SetText(const engine::Ref<uikit::UILabel>& label, const std::string& text) {
  if (uikit::UILabel* l = label.get()) l->SetText(text);
}
void Visible(const engine::Ref<SimpleGPButton>& b, bool state) {
  if (SimpleGPButton* button = b.get()) button->ConfigVisible(state);
}
// Asks for the button's own flag, so hiding the main menu around it does not change the answer.
bool IsVisible(const engine::Ref<SimpleGPButton>& b) { return b && b->object().activeSelf(); }
} // namespace

OrbitMenu::OrbitMenu() {
  RegisterHandler("BackToPreviousMenu", [this] { BackToPreviousMenu(); });
  RegisterHandler(EditorControl::kBackKeyMessage, [this] { OnBackKey(); });
  RegisterHandler("CreateNewOrbit", [this](int gp) { CreateNewOrbit(gp); });
  RegisterHandler("PrepareMaterial", [this] { PrepareMaterial(); });
  // One handler per material rule, each holding its own copy of the kind, since the price is the
  // one argument the message brings.
  for (const MaterialRule& m : KindRules::materials)
    RegisterHandler(m.handler, [this, kind = m.kind](int gp) { StartPrepareMaterial(kind, gp); });
  RegisterHandler("BackFromPreparePlanetMaterialMenu", [this] { BackFromPreparePlanetMaterialMenu(); });
  RegisterHandler("StopAbsorb", [this] { StopAbsorb(); });
  RegisterHandler("ResumeAbsorb", [this] { ResumeAbsorb(); });
  RegisterHandler("CompleteNow", [this](int gp) { CompleteNow(gp); });
  RegisterHandler("FormingPlanet", [this] { FormingPlanet(); });
}

// --- rules ---

int OrbitMenu::CompleteNowPrice(int mass, int targetMass) {
  // Both values become float before the subtraction, so the difference cannot overflow an int.
  const float missing = static_cast<float>(targetMass) - static_cast<float>(mass);
  // Each started ten units of missing mass cost one GP: mass 95 of 200 leaves 105, and 10.5 rounds
  // up to 11.
  return static_cast<int>(std::ceil(missing / 10.0f));
}

std::string OrbitMenu::GetString(const std::string& key) const { return uikit::Localization::Get(key); }

// Gives 0 for an empty orbit and for one that does not exist; SelectOrbit uses GetOrbit to tell
// them apart.
int OrbitMenu::BodiesOn(int orbitIndex) const {
  const SolarSystem* s = mySolar.get();
  const PlanetOrbit* orbit = s ? s->GetOrbit(orbitIndex) : nullptr;
  return orbit ? static_cast<int>(orbit->planetsDetail.size()) : 0;
}

bool OrbitMenu::isBusy() const {
  return static_cast<bool>(completeLoop) || (prepareMenu && prepareMenu->object().activeSelf());
}

// --- opening and drawing ---

void OrbitMenu::OnEnable() {
  // DisplayOrbitDetail starts the touch loop only when this handle is empty, so a handle kept from
  // the last opening would leave the menu deaf to touches.
  processLoop = {};
  // A menu left half-way (the scene switched away) opens on its buttons again.
  if (engine::Object* m = orbitMainMenu.get()) m->SetActive(true);
  if (prepareMenu) prepareMenu->object().SetActive(false);
  StartRoutine(DelayStartSequence());
}

engine::Routine OrbitMenu::DelayStartSequence() {
  co_await engine::Seconds{0.1f};
  DelayStart();
}

void OrbitMenu::DelayStart() {
  mySolar = SolarLoader::share;
  SolarSystem* s = mySolar.get();
  if (!s) {
    engine::Log::Warning("orbit menu: opened without a live solar system; nothing to show");
    return;
  }
  // Returning here skips DisplayOrbitDetail, so no rings are built and no touch loop starts; the
  // message does not fade.
  if (s->isInitialSolar()) {
    if (messageLabel) messageLabel->Show(GetString("Not enough level"), {0.0f, 0.0f, 0.0f}, false);
    return;
  }
  if (messageLabel) messageLabel->Clear();
  DisplayOrbitDetail();
}

void OrbitMenu::DisplayOrbitDetail() {
  SolarSystem* s = mySolar.get();
  engine::Object* c = center.get();
  if (!s || !c) return;
  // Drawing twice without clearing would stack two targets.
  for (engine::Transform* child : c->transform().children()) {
    // Hiding first takes the old ring off the screen whenever the destruction itself takes effect.
    child->object().SetActive(false);
    engine::Destroy(&child->object());
  }
  SetText(infoLabel, GetString("Select Orbit"));
  // With -1 the first touch on any ring counts as a change, and TouchAt has no earlier ring to
  // recolour.
  lastIndex = -1;
  totalOrbit = static_cast<int>(s->Orbits.size());
  // One ring more than there are orbits offers the next orbit, until totalMaxOrbit is reached.
  maxOrbit = std::min(totalOrbit + 1, totalMaxOrbit);
  // Integer division keeps the target within 560 units. Three orbits give maxOrbit 4, so
  // deltaWidth is 560 / 6 = 93 and deltaSpace 46.5; the rings are then 186, 279, 372 and 465 wide.
  deltaWidth = 560 / (maxOrbit + 2);
  deltaSpace = static_cast<float>(deltaWidth) / 2.0f;

  colorList.assign(static_cast<size_t>(maxOrbit), kFirstRing);
  // Each colour is shifted from the one before it, so the order of the loop matters.
  for (size_t i = 1; i < colorList.size(); ++i) colorList[i] = ColorHue::Shift(colorList[i - 1], kHueStep);
  // The two counts differ when the extra ring is present, and that ring is the last.
  if (maxOrbit != totalOrbit) colorList.back() = kNextOrbitRing;

  orbitList.clear();
  for (int i = 0; i < maxOrbit; ++i) {
    engine::Object* ring = circleTemplate.Instantiate(&c->transform());
    if (!ring) break;
    ring->transform().SetLocalScale(glm::vec3(1.0f));
    ring->transform().SetLocalPosition(glm::vec3(0.0f));
    ring->SetName("Orbit-" + std::to_string(i));
    ring->SetActive(true);
    uikit::UISprite* sprite = ring->GetComponent<uikit::UISprite>();
    if (sprite) {
      // Smaller rings get the higher depth, from maxOrbit + 10 for ring 0 down to 11 for the
      // outermost; the numbers at maxOrbit + 11 are above them all.
      sprite->depth = maxOrbit - i + 10;
      const int w = deltaWidth * (i + 2);
      sprite->SetSize(w, w);
      sprite->SetColor(colorList[static_cast<size_t>(i)]);
    }
    // Added even when the sprite is null, so that a position in orbitList stays the ring's number.
    orbitList.emplace_back(sprite);

    engine::Object* number = circleLabelTemplate.Instantiate(&c->transform());
    if (!number) continue;
    number->transform().SetLocalScale(glm::vec3(1.0f));
    // Puts the number below the centre, in the middle of its ring's visible band. With deltaSpace
    // 46.5 ring 2 shows between radii 139.5 and 186, the middle is 162.75, and 2.5 more gives y =
    // -165.25.
    const float y = i == 0 ? 0.0f : -2.5f - (static_cast<float>(i) + 1.5f) * deltaSpace;
    number->transform().SetLocalPosition({0.0f, y, 0.0f});
    number->SetActive(true);
    if (auto* label = number->GetComponent<uikit::UILabel>()) {
      label->SetText(std::to_string(i));
      label->depth = maxOrbit + 11;
    }
  }
  // The outermost ring's radius plus a margin of 20 for touches just outside it: 465 / 2 + 20 =
  // 252.5 for four rings.
  maxDistance = static_cast<float>(deltaWidth * (maxOrbit + 1)) / 2.0f + 20.0f;
  // A redraw, as after creating an orbit, keeps the loop that is already running.
  if (!processLoop) processLoop = StartRoutine(TouchProcessLoop());
}

// --- touches and selection ---

engine::Routine OrbitMenu::TouchProcessLoop() {
  for (;;) {
    MenuTouchManager* touch = touchManager.get();
    // A tap that began and ended between two passes is still a touch at the point it left.
    const bool tapped = touch && touch->ConsumePress();
    // The press was consumed above even if it turns out to lie on a widget, so a tap on a button
    // does not select a ring in a later pass.
    if (touch && (tapped || touch->isTouched()) && !touch->doHitAnyUI()) TouchAt(touch->UIPosition());
    // A held finger is looked at again in every pass, so sliding it across the target moves the
    // selection.
    co_await engine::Seconds{0.1f};
  }
}

int OrbitMenu::RingIndexAt(float d) const {
  // Ring i ends at radius (i + 2) * deltaSpace. With 46.5, d = 100 gives 2 - 1 = ring 1; d = 30
  // gives -1 and is raised to ring 0, which is two spaces in radius. In the margin d = 240 gives
  // 4, which is lowered to 3 when there are four rings. Needs maxOrbit above 0, which TouchAt
  // checks.
  int i = static_cast<int>(d / deltaSpace) - 1;
  if (i < 0) i = 0;
  if (i >= maxOrbit) i = maxOrbit - 1;
  return i;
}

void OrbitMenu::TouchAt(const glm::vec3& uiPoint) {
  // While the material panel is open or a completion runs, the selection is what the player paid for.
  if (isBusy() || maxOrbit <= 0 || !center) return;
  // UIPosition counts from the screen centre, so the distance is right as long as the parent of
  // center has its origin there.
  const float d = glm::distance(uiPoint, center->transform().localPosition());
  // Written as a negation so that a distance that is not a number is refused too.
  if (!(d < maxDistance)) return;
  const int i = RingIndexAt(d);
  // Without this a held finger would rebuild the texts and buttons in every pass.
  if (i == lastIndex) return;
  if (lastIndex >= 0 && lastIndex < static_cast<int>(orbitList.size()))
    if (uikit::UISprite* previous = orbitList[static_cast<size_t>(lastIndex)].get())
      previous->SetColor(colorList[static_cast<size_t>(lastIndex)]);
  // The highlight is computed from colorList and not from the sprite's present colour, so it does
  // not build up over repeated selections.
  if (i < static_cast<int>(orbitList.size()))
    if (uikit::UISprite* ring = orbitList[static_cast<size_t>(i)].get())
      ring->SetColor(colorList[static_cast<size_t>(i)] * 2.0f);
  // Must be set before SelectOrbit, which reads it.
  lastIndex = i;
  SelectOrbit();
}

void OrbitMenu::SelectOrbit() {
  // Everything of the previous orbit is cleared first, so each early return below leaves a
  // consistent display.
  currentAsteroidOrbit.reset();
  if (progressBar) progressBar->Hidden();
  ConfigButtonStatus(-1);
  SetText(infoSubLabel, "");
  SolarSystem* s = mySolar.get();
  if (!s) return;

  const int N = static_cast<int>(s->Orbits.size());
  // The next orbit is offered on the extra ring only, and only when the outermost existing orbit
  // holds a body. With three orbits that is ring 3, with at least one body on orbit 2. At the
  // limit N equals maxOrbit and there is no offer.
  if (lastIndex == N && N != maxOrbit && N > 0 && BodiesOn(N - 1) >= 1 && createOrbitButton)
    createOrbitButton->ConfigGPValue(CreateOrbitPrice(N));

  if (!s->GetOrbit(lastIndex)) {
    // ConfigButtonStatus(-1) has hidden the button above, so the text depends on whether the offer
    // was just made.
    SetText(infoLabel, GetString(IsVisible(createOrbitButton) ? "Can create new orbit" : "Nothing there"));
    return;
  }
  const int n = BodiesOn(lastIndex);
  if (n > 0)
    SetText(infoLabel, GetString("Orbit") + " " + std::to_string(lastIndex) + " : " + GetString("Contains") + " " +
                           std::to_string(n) + " " + GetString("planet"));
  else
    SetText(infoLabel, GetString("No planet on the orbit"));

  // An empty result means that no material is being gathered on this orbit.
  currentAsteroidOrbit = s->FindAsteroidData(lastIndex);
  GameDefine::AsteroidData* zone = currentAsteroidOrbit.get();
  if (!zone) {
    ConfigButtonStatus(0);
    SetText(infoSubLabel, GetString(n > 0 ? "Can form new planet" : "Waiting to form planet"));
    return;
  }
  ConfigButtonStatus(zone->growing != 0 ? 2 : 1);
  if (progressBar) progressBar->Config(zone->mass, zone->targetMass, lastIndex);
  if (zone->mass < zone->targetMass) {
    SetText(infoSubLabel, GetString(zone->growing == 1 ? "Absorbing material for new planet" : "Absorption stopped"));
    if (completeNowButton) completeNowButton->ConfigGPValue(CompleteNowPrice(zone->mass, zone->targetMass));
  } else {
    SetText(infoSubLabel, GetString("Enough material to start form planet"));
    Visible(formingPlanetButton, true);
  }
}

// -1 hides all six buttons, 0 is an orbit without material, 1 halted absorption and 2 running
// absorption. States 1 and 2 leave the complete and forming buttons as they are, so callers set
// those themselves; the create button is touched by -1 alone.
void OrbitMenu::ConfigButtonStatus(int state) {
  switch (state) {
  case -1:
    for (auto* b : {&prepareMaterialButton, &resumeAbsorbButton, &stopAbsorbButton, &completeNowButton,
                    &formingPlanetButton, &createOrbitButton})
      Visible(*b, false);
    break;
  case 0:
    Visible(prepareMaterialButton, true);
    Visible(resumeAbsorbButton, false);
    Visible(stopAbsorbButton, false);
    Visible(completeNowButton, false);
    Visible(formingPlanetButton, false);
    break;
  case 1:
    Visible(prepareMaterialButton, false);
    Visible(resumeAbsorbButton, true);
    Visible(stopAbsorbButton, false);
    break;
  case 2:
    Visible(prepareMaterialButton, false);
    Visible(resumeAbsorbButton, false);
    Visible(stopAbsorbButton, true);
    break;
  default:
    break;
  }
}

// --- operations ---

bool OrbitMenu::SuccessDebitGP(int amount) {
  GameState& state = GameState::share();
  // Subtracting a negative price would add GP.
  if (amount < 0) {
    engine::Log::Warning("orbit menu: refused a negative price {}", amount);
    return false;
  }
  // A balance equal to the price is enough and ends at 0.
  if (state.GP < amount) {
    if (messageLabel) messageLabel->Show(GetString("Not enough GP"), {0.0f, 200.0f, 0.0f}, true);
    return false;
  }
  state.GP -= amount;
  // The tracker gets the same signed change as the balance.
  GoalTracker::CountGP(-amount);
  return true;
}

void OrbitMenu::CreateNewOrbit(int requireGP) {
  SolarSystem* s = mySolar.get();
  if (!s) return;
  // Counted before the creation, N is also the index of the new orbit: orbits 0 to 2 give N = 3.
  const int N = static_cast<int>(s->Orbits.size());
  if (N >= totalMaxOrbit) {
    engine::Log::Warning("orbit menu: a system of {} orbits gets no further orbit", N);
    return;
  }
  // Comes after the checks, so a refused request costs nothing.
  if (!SuccessDebitGP(requireGP)) return;
  s->CreateNewOrbit();
  s->ReconfigOrbitPlant();
  ClearDisplay();
  // Resets the selection and writes "Select Orbit", so the confirmation has to be set after it.
  DisplayOrbitDetail();
  // "Orbit 2 created": the orbit's number read as part of the sentence, in every language.
  SetText(infoLabel, uikit::Localization::Format(GetString("Orbit {0} created"), {std::to_string(N)}));
}

void OrbitMenu::PrepareMaterial() {
  if (engine::Object* m = orbitMainMenu.get()) m->SetActive(false);
  // lastIndex cannot change while the panel is open, because isBusy makes TouchAt return;
  // StartPrepareMaterial relies on that.
  if (prepareMenu) prepareMenu->LoadOrbit(lastIndex);
}

void OrbitMenu::StartPrepareMaterial(int type, int requireGP) {
  SolarSystem* s = mySolar.get();
  if (!s || !s->GetOrbit(lastIndex)) {
    engine::Log::Warning("orbit menu: material asked for orbit {}, which does not exist", lastIndex);
    return;
  }
  // One zone per orbit: a second order is refused before any GP is taken.
  if (s->FindAsteroidData(lastIndex)) {
    engine::Log::Warning("orbit menu: orbit {} already gathers material", lastIndex);
    return;
  }
  // When the GP do not suffice the panel stays open, and another material can be chosen.
  if (!SuccessDebitGP(requireGP)) return;
  currentAsteroidOrbit = s->CreateNewAsteroid(lastIndex, 0);
  GameDefine::AsteroidData& zone = *currentAsteroidOrbit;
  // The target also serves as the key to the material later: CompleteNowSequence and FormingPlanet
  // look the rule up by targetMass, so changing it alone would change the step or the body.
  zone.targetMass = KindRules::Material(type).targetMass;
  zone.growing = 1;
  SetText(infoSubLabel, GetString("Absorbing material for new planet"));
  if (progressBar) progressBar->Config(zone.mass, zone.targetMass, lastIndex);
  // State 2 does not decide about the complete and forming buttons, hence the two lines that
  // follow.
  ConfigButtonStatus(2);
  if (completeNowButton) completeNowButton->ConfigGPValue(CompleteNowPrice(zone.mass, zone.targetMass));
  Visible(formingPlanetButton, false);
  BackFromPreparePlanetMaterialMenu();
}

void OrbitMenu::BackFromPreparePlanetMaterialMenu() {
  if (prepareMenu) prepareMenu->object().SetActive(false);
  if (engine::Object* m = orbitMainMenu.get()) m->SetActive(true);
}

void OrbitMenu::StopAbsorb() {
  if (!currentAsteroidOrbit) return;
  // Only the flag changes; the gathered mass and its target stay for ResumeAbsorb.
  currentAsteroidOrbit->growing = 0;
  ConfigButtonStatus(1);
  SetText(infoSubLabel, GetString("Absorption stopped"));
}

void OrbitMenu::ResumeAbsorb() {
  if (!currentAsteroidOrbit) return;
  currentAsteroidOrbit->growing = 1;
  ConfigButtonStatus(2);
  SetText(infoSubLabel, GetString("Absorbing material for new planet"));
}

void OrbitMenu::CompleteNow(int requireGP) {
  const GameDefine::AsteroidData* zone = currentAsteroidOrbit.get();
  // A running completion or a full zone ends the call before the debit, so a second press is not
  // charged.
  if (!zone || completeLoop || zone->mass >= zone->targetMass) return;
  if (!SuccessDebitGP(requireGP)) return;
  completeLoop = StartRoutine(CompleteNowSequence(lastIndex));
}

engine::Routine OrbitMenu::CompleteNowSequence(int orbitIndex) {
  // The buttons stay hidden while the mass is counted up and return once the target is reached.
  if (engine::Object* m = orbitMainMenu.get()) m->SetActive(false);
  co_await engine::Seconds{0.05f};
  // The zone and the orbit are the ones paid for, whatever is touched meanwhile.
  const std::shared_ptr<GameDefine::AsteroidData> zone = currentAsteroidOrbit;
  if (!zone) co_return;
  // In 64 bits the sum of mass and step cannot pass the range before it is cut to the target.
  std::int64_t mass = zone->mass;
  const std::int64_t target = zone->targetMass;
  std::int64_t step = KindRules::MaterialOfTarget(zone->targetMass).completeStep;
  for (;;) {
    if (mass >= target) {
      Visible(completeNowButton, false);
      Visible(formingPlanetButton, true);
      SetText(infoSubLabel, GetString("Enough material to start form planet"));
      if (engine::Object* m = orbitMainMenu.get()) m->SetActive(true);
      co_return;
    }
    const std::int64_t old = mass;
    mass += step;
    // The last step is shortened to what is missing: at 950 of 1000 a step of 80 would reach 1030,
    // so 50 is added instead.
    if (mass > target) {
      step = target - old;
      mass = target;
    }
    if (progressBar) progressBar->Config(static_cast<int>(mass), static_cast<int>(target), orbitIndex);
    // The system gets the step and not the total, which is why the shortened value must be in
    // place by now.
    if (SolarSystem* s = mySolar.get()) s->AddAsteroidMassAtOrbit(static_cast<std::int32_t>(step), orbitIndex);
    co_await engine::Seconds{0.05f};
  }
}

void OrbitMenu::FormingPlanet() {
  // This copy keeps the zone alive through its removal and through SelectOrbit, which resets the
  // member.
  const std::shared_ptr<GameDefine::AsteroidData> zone = currentAsteroidOrbit;
  SolarSystem* s = mySolar.get();
  if (!zone || !s) return;
  // Checked here again, since the message could arrive while the zone is not full.
  if (zone->mass < zone->targetMass) {
    engine::Log::Warning("orbit menu: orbit {} holds {} of {}; not enough to form a body", lastIndex, zone->mass,
                         zone->targetMass);
    return;
  }
  const MaterialRule& material = KindRules::MaterialOfTarget(zone->targetMass);
  auto detail = PlanetCreator::CreateFormingPlanetDetail(material.targetPlanet);
  PlanetSystem* body = s->AddFormingPlanet(detail, lastIndex);
  if (!body) {
    // The material stays on the orbit: nothing the player paid for is lost.
    engine::Log::Error("orbit menu: the forming body for orbit {} could not be made", lastIndex);
    return;
  }
  body->parameter().mass = material.formingStartMass;
  // Removed only after the body exists, and before SelectOrbit, which would otherwise find the
  // full zone and offer forming again.
  s->RemoveAsteroidZone(zone);
  s->ReconfigOrbitPlant();
  // Reads the orbit afresh, so the body count, texts and buttons match the new state.
  SelectOrbit();
}

void OrbitMenu::ClearDisplay() {
  SetText(infoLabel, "");
  SetText(infoSubLabel, "");
  ConfigButtonStatus(-1);
  if (progressBar) progressBar->object().SetActive(false);
  if (engine::Object* c = center.get())
    for (engine::Transform* child : c->transform().children()) {
      child->object().SetActive(false);
      engine::Destroy(&child->object());
    }
  // lastIndex and colorList keep their values; the size checks in TouchAt cover the empty list.
  orbitList.clear();
}

void OrbitMenu::OnBackKey() {
  // The back key does nothing during a paid completion; otherwise it closes the innermost open
  // panel first.
  if (completeLoop) return;
  if (prepareMenu && prepareMenu->object().activeSelf())
    prepareMenu->Hidden();
  else
    BackToPreviousMenu();
}

void OrbitMenu::BackToPreviousMenu() {
  ClearDisplay();
  if (EditorControl* control = uiControl.get()) control->BackToMainMenu();
}

} // namespace game
