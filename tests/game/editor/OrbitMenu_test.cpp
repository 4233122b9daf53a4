// The orbit menu in the real editor scene: the ring target and its selection, the prices, complete now in 0.05 s
// steps, forming a body from the material, refusals, and a player's whole road from a new orbit to a forming body.
#include "engine/platform/Prefs.h"
#include "engine/render/LineRenderer.h"
#include "game/editor/CamZoom.h"
#include "game/editor/ColorHue.h"
#include "game/editor/MenuTouchManager.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/OrbitLines.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/OrbitProgressBar.h"
#include "game/editor/PrepareMaterialMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "support/EditorSceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UISprite.h"

namespace {
using namespace game;

class OrbitMenuTest : public game::testing::EditorSceneFixture {
protected:
  void SetUp() override {
    EditorSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    menu = control->orbitMenu->GetComponent<OrbitMenu>();
    ASSERT_NE(menu, nullptr);
  }
  // Opens the menu and waits past its 0.1 s delay.
  void OpenMenu() {
    control->LoadOrbitMenu();
    driver.Frames(8);
  }
  // Touches the target at distance d from its centre, to the right, held long enough for a 0.1 s pass.
  void TouchTarget(float d) {
    const glm::vec3 c = menu->center->transform().localPosition();
    driver.TapUI({c.x + d, c.y}, 8);
  }
  void Click(const engine::Ref<SimpleGPButton>& b) { b->object().GetComponent<uikit::UIButton>()->Click(); }
  bool Shown(const engine::Ref<SimpleGPButton>& b) { return b->object().activeInHierarchy(); }
  std::string Info() const { return menu->infoLabel->text(); }
  std::string SubInfo() const { return menu->infoSubLabel->text(); }
  // Puts a zone of kind on orbit k holding mass, as the material panel would, and selects the orbit.
  std::shared_ptr<GameDefine::AsteroidData> Zone(int k, int targetMass, int mass) {
    auto zone = SolarLoader::share()->CreateNewAsteroid(k, mass);
    zone->targetMass = targetMass;
    zone->growing = 1;
    menu->lastIndex = k;
    menu->SelectOrbit();
    return zone;
  }

  OrbitMenu* menu = nullptr;
};

TEST_F(OrbitMenuTest, RingTargetGeometryByNumberOfOrbits) {
  struct Case {
    int orbits;
    int rings;
    int deltaWidth;
    bool grey; // the outer ring stands for the orbit that could be created next
  };
  for (const Case c : {Case{1, 2, 140, true}, Case{3, 4, 93, true}, Case{9, 10, 46, true}, Case{10, 10, 46, false},
                       Case{11, 10, 46, true}}) {
    SCOPED_TRACE(c.orbits);
    std::vector<int> bodies(static_cast<size_t>(c.orbits), 1);
    UseSystem(bodies);
    OpenMenu();
    EXPECT_EQ(menu->totalOrbit, c.orbits);
    EXPECT_EQ(menu->maxOrbit, c.rings);
    EXPECT_EQ(menu->deltaWidth, c.deltaWidth); // 560 / (rings + 2), integer division
    EXPECT_FLOAT_EQ(menu->deltaSpace, c.deltaWidth / 2.0f);
    EXPECT_FLOAT_EQ(menu->maxDistance, c.deltaWidth * (c.rings + 1) / 2.0f + 20.0f);
    ASSERT_EQ(menu->orbitList.size(), static_cast<size_t>(c.rings));
    EXPECT_EQ(menu->colorList[0], glm::vec4(0.35f, 0, 0, 1));
    EXPECT_EQ(menu->colorList[1], c.rings == 2 && c.grey ? glm::vec4(0.15f, 0.15f, 0.15f, 1)
                                                         : ColorHue::Shift(menu->colorList[0], 1.0f / 14));
    EXPECT_EQ(menu->colorList.back() == glm::vec4(0.15f, 0.15f, 0.15f, 1), c.grey);
    for (int i = 0; i < c.rings; ++i) {
      uikit::UISprite* ring = menu->orbitList[static_cast<size_t>(i)].get();
      EXPECT_EQ(ring->object().name(), "Orbit-" + std::to_string(i));
      EXPECT_EQ(ring->width(), c.deltaWidth * (i + 2));
      EXPECT_EQ(ring->height(), ring->width());
      EXPECT_EQ(ring->depth, c.rings - i + 10) << "inner rings on top";
    }
    menu->BackToPreviousMenu();
    driver.Frames(2);
    EXPECT_TRUE(menu->center->transform().children().empty()) << "leaving clears the target";
  }
}

TEST_F(OrbitMenuTest, OrbitLinesInTheSceneMatchTheRingsAndBrightenTheSelectedOrbit) {
  UseSystem({0, 1, 1, 1, 1, 1, 1, 1, 1, 1}); // ten orbits, one rock on each outside the centre
  zoom->ConfigSolarCam(0.0f);
  driver.Frames(1); // the bodies take their places on their orbits
  HoldBodiesStill();
  OrbitLines* lines = control->cam->GetComponent<OrbitLines>();
  ASSERT_NE(lines, nullptr);
  OpenMenu();
  menu->lastIndex = 3;
  menu->SelectOrbit();
  driver.Frames(1);
  EXPECT_EQ(lines->selectedOrbit(), 3);
  EXPECT_EQ(lines->LineOf(0), nullptr) << "no line at the centre";
  for (int k = 1; k < 10; ++k) {
    SCOPED_TRACE(k);
    const engine::LineRenderer* line = lines->LineOf(k);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->loop());
    const PlanetOrbit& orbit = *solar->Orbits[static_cast<size_t>(k)];
    // The ring's colour lightened by 35 % toward white, faint, or bright (and wider) for the selected orbit.
    const glm::vec4 ring = menu->colorList[static_cast<size_t>(k)];
    const glm::vec3 expected = glm::vec3(ring) * 0.65f + glm::vec3(0.35f);
    EXPECT_NEAR(glm::distance(glm::vec3(line->startColor()), expected), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(line->startColor().a, k == 3 ? OrbitLines::kSelectedAlpha : OrbitLines::kFaintAlpha);
    // The body on the orbit lies on its line: within half a segment (2 pi r / 96) of a point of it.
    const glm::vec3 body = orbit.planetsDetail.front()->transform().position();
    float nearest = 1e9f;
    for (const glm::vec3& p : line->positions()) {
      EXPECT_NEAR(glm::distance(p, orbit.transform().position()), orbit.detail->radius, 1e-3f);
      nearest = std::min(nearest, glm::distance(p, body));
    }
    EXPECT_LT(nearest, 3.1416f * orbit.detail->radius / OrbitLines::kPoints + 1e-3f);
    EXPECT_GT(line->startWidth(), 0.0f);
  }
  EXPECT_NEAR(lines->LineOf(3)->startWidth() / lines->LineOf(4)->startWidth(), 2.5f / 1.5f, 1e-4f);
  // In the planet menu the selected body's orbit is the bright one, in the lines' own colour.
  control->LoadPlanetMenu();
  edit->TouchedScreen(ScreenOfBody(*solar->Orbits[5]->planetsDetail.front()));
  driver.Frames(1);
  EXPECT_EQ(lines->selectedOrbit(), 5);
  EXPECT_EQ(glm::vec3(lines->LineOf(5)->startColor()), glm::vec3(OrbitLines::kLineColor));
  EXPECT_FLOAT_EQ(lines->LineOf(5)->startColor().a, OrbitLines::kSelectedAlpha);
  EXPECT_FLOAT_EQ(lines->LineOf(3)->startColor().a, OrbitLines::kFaintAlpha);
  // The close-up camera does not draw them.
  EXPECT_FALSE(zoom->planetCam->DrawsLayer(lines->LineOf(5)->object().layer()));
  // Photos show the system alone: none while the photo menu is open (a bare object stands in for it here).
  engine::Object* photo = engine::CreateObject("CaptureMenu");
  lines->captureMenu = photo;
  driver.Frames(1);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(lines->LineOf(k), nullptr) << k;
  photo->SetActive(false);
  driver.Frames(1);
  EXPECT_NE(lines->LineOf(5), nullptr);
}

TEST_F(OrbitMenuTest, ThreeOrbitsRingLabelsAndTouchDistances) {
  UseSystem({1, 1, 1});
  OpenMenu();
  // deltaSpace 46.5: ring i spans radii (i + 1) x 46.5 to (i + 2) x 46.5; ring 0 is the central disc.
  std::vector<float> labelY;
  for (engine::Transform* t : menu->center->transform().children())
    if (t->object().GetComponent<uikit::UILabel>()) labelY.push_back(t->localPosition().y);
  ASSERT_EQ(labelY.size(), 4u);
  EXPECT_FLOAT_EQ(labelY[0], 0.0f);
  EXPECT_FLOAT_EQ(labelY[3], -2.5f - 4.5f * 46.5f);
  struct Case {
    float d;
    int ring;
  };
  for (const Case c :
       {Case{0, 0}, Case{80, 0}, Case{93.1f, 1}, Case{150, 2}, Case{46.5f * 4.5f, 3}, Case{240, 3}, Case{252, 3}})
    EXPECT_EQ(menu->RingIndexAt(c.d), c.ring) << c.d;
  TouchTarget(46.5f * 4.5f);
  EXPECT_EQ(menu->lastIndex, 3);
  EXPECT_EQ(Info(), uikit::Localization::Get("Can create new orbit"));
  EXPECT_TRUE(Shown(menu->createOrbitButton));
  EXPECT_EQ(menu->createOrbitButton->GP_value, 120); // 30 x 3 + 30
  EXPECT_EQ(menu->orbitList[3]->color(), glm::vec4(0.3f, 0.3f, 0.3f, 2)) << "the selected ring doubles its colour";
  TouchTarget(150);
  EXPECT_EQ(menu->lastIndex, 2);
  EXPECT_EQ(menu->orbitList[3]->color(), glm::vec4(0.15f, 0.15f, 0.15f, 1)) << "the old ring gets its colour back";
  EXPECT_EQ(Info(), "Orbit 2 : Contains 1 planet");
  EXPECT_EQ(SubInfo(), uikit::Localization::Get("Can form new planet"));
  EXPECT_TRUE(Shown(menu->prepareMaterialButton));
  EXPECT_FALSE(Shown(menu->createOrbitButton));
  TouchTarget(260); // beyond maxDistance 252.5
  EXPECT_EQ(menu->lastIndex, 2);
  // Touching the selected ring again does not run the selection again.
  menu->infoLabel->SetText("marker");
  TouchTarget(150);
  EXPECT_EQ(Info(), "marker");
}

TEST_F(OrbitMenuTest, OuterRingOfLargeSystemsAndTheCreateButtonRule) {
  struct Case {
    std::vector<int> bodies;
    int touchRing;
    std::string info;
    bool create;
  };
  const Case cases[] = {
      {std::vector<int>(10, 1), 9, "Orbit 9 : Contains 1 planet", false}, // ten orbits: no grey ring, no new orbit
      {std::vector<int>(11, 0), 9, "No planet on the orbit", false},      // eleven: the tenth ring shows orbit 9
      {{1, 1, 0}, 3, "Nothing there", false},                             // the last orbit is empty
      {{1, 2}, 2, "Can create new orbit", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    UseSystem(c.bodies);
    OpenMenu();
    TouchTarget(menu->deltaSpace * (c.touchRing + 1.5f));
    EXPECT_EQ(menu->lastIndex, c.touchRing);
    EXPECT_EQ(Info(), uikit::Localization::Get(c.info));
    EXPECT_EQ(Shown(menu->createOrbitButton), c.create);
    menu->BackToPreviousMenu();
  }
}

TEST_F(OrbitMenuTest, ATouchHeldOnAButtonDoesNotChangeTheSelection) {
  UseSystem({1, 1});
  OpenMenu();
  TouchTarget(menu->deltaSpace * 2.5f); // orbit 1
  ASSERT_TRUE(Shown(menu->prepareMaterialButton));
  // Move the button over ring 0: a finger held there is on the button's collider.
  engine::Object& b = menu->prepareMaterialButton->object();
  const glm::vec3 c = menu->center->transform().position();
  b.transform().SetPosition(c);
  driver.Frames(2);
  driver.Hold(driver.ScreenOf(b));
  driver.Frames(12);
  EXPECT_TRUE(menu->touchManager->isTouched());
  EXPECT_TRUE(menu->touchManager->doHitAnyUI());
  EXPECT_EQ(menu->lastIndex, 1) << "the ring under the button stays unselected";
  driver.Release();
}

TEST_F(OrbitMenuTest, AQuickTapBetweenTwoPassesStillSelects) {
  UseSystem({1, 1});
  OpenMenu();
  const glm::vec3 c = menu->center->transform().localPosition();
  // Press and release one frame apart: shorter than the routine's 0.1 s between passes.
  driver.TapUI({c.x + menu->deltaSpace * 2.5f, c.y}, 1);
  driver.Frames(8);
  EXPECT_EQ(menu->lastIndex, 1);
}

TEST_F(OrbitMenuTest, MaterialPrices) {
  struct Case {
    int kind, k, n, gp;
  };
  for (const Case c : {Case{0, 0, 1, 300}, Case{1, 0, 0, 500}, Case{2, 0, 2, 1250}, Case{0, 1, 0, 100},
                       Case{1, 2, 3, 550}, Case{2, 3, 2, 2250}, Case{2, 1, 0, 1250}})
    EXPECT_EQ(PrepareMaterialMenu::MaterialPrice(c.kind, c.k, c.n), c.gp) << c.kind << " " << c.k << " " << c.n;
  EXPECT_EQ(OrbitMenu::CreateOrbitPrice(2), 90);

  UseSystem({1, 0, 0, 2});
  OpenMenu();
  PrepareMaterialMenu* panel = menu->prepareMenu.get();
  panel->LoadOrbit(3);
  EXPECT_EQ(panel->orbitIndexLabel->text(), "Orbit - 3");
  EXPECT_EQ(panel->buttons[0]->GP_value, 300); // 100 x 2 + 100
  EXPECT_EQ(panel->buttons[1]->GP_value, 450);
  EXPECT_EQ(panel->buttons[2]->GP_value, 2250); // 250 x (2 + 3) + 1000
  EXPECT_EQ(panel->buttons[2]->GP_Label->text(), "2250 GP");
  panel->LoadOrbit(7); // no such orbit
  EXPECT_EQ(panel->buttons[0]->GP_value, 200);
  EXPECT_EQ(panel->buttons[1]->GP_value, 500);
  EXPECT_EQ(panel->buttons[2]->GP_value, 1500);
}

TEST_F(OrbitMenuTest, PreparingMaterialMakesAGatheringZoneOfTheKind) {
  struct Case {
    int button; // 0 rock, 1 gas, 2 star
    int targetMass, completePrice;
  };
  for (const Case c : {Case{0, 1000, 100}, Case{1, 2500, 250}, Case{2, 10000, 1000}}) {
    SCOPED_TRACE(c.targetMass);
    SolarSystem* s = UseSystem({1, 1});
    GameState::share().GP = 100000;
    OpenMenu();
    TouchTarget(menu->deltaSpace * 2.5f);
    Click(menu->prepareMaterialButton);
    EXPECT_FALSE(menu->orbitMainMenu->activeSelf());
    ASSERT_TRUE(menu->prepareMenu->object().activeInHierarchy());
    const int price = menu->prepareMenu->buttons[static_cast<size_t>(c.button)]->GP_value;
    Click(menu->prepareMenu->buttons[static_cast<size_t>(c.button)]);
    EXPECT_EQ(GameState::share().GP, 100000 - price);
    auto zone = s->FindAsteroidData(1);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->mass, 0);
    EXPECT_EQ(zone->targetMass, c.targetMass);
    EXPECT_EQ(zone->growing, 1);
    EXPECT_FALSE(menu->prepareMenu->object().activeSelf());
    EXPECT_TRUE(menu->orbitMainMenu->activeSelf());
    EXPECT_TRUE(Shown(menu->stopAbsorbButton));
    EXPECT_FALSE(Shown(menu->prepareMaterialButton));
    EXPECT_EQ(menu->completeNowButton->GP_value, c.completePrice);
    EXPECT_EQ(SubInfo(), uikit::Localization::Get("Absorbing material for new planet"));
    EXPECT_EQ(menu->progressBar->massLabel->text(), "0/" + std::to_string(c.targetMass));
    // Stop and resume change the flag and the buttons, never the mass.
    Click(menu->stopAbsorbButton);
    EXPECT_EQ(zone->growing, 0);
    EXPECT_TRUE(Shown(menu->resumeAbsorbButton));
    EXPECT_EQ(SubInfo(), uikit::Localization::Get("Absorption stopped"));
    Click(menu->resumeAbsorbButton);
    EXPECT_EQ(zone->growing, 1);
    EXPECT_TRUE(Shown(menu->stopAbsorbButton));
    EXPECT_EQ(zone->mass, 0);
    menu->BackToPreviousMenu();
  }
}

TEST_F(OrbitMenuTest, CompleteNowStepsAndPrices) {
  struct Case {
    int targetMass, mass;
    int price;
    std::vector<int> steps; // mass added at each 0.05 s step
  };
  const Case cases[] = {
      {1000, 0, 100, std::vector<int>(40, 25)},
      {2500, 0, 250, std::vector<int>(25, 100)},
      {10000, 0, 1000, std::vector<int>(40, 250)},
      {2500, 2430, 7, {70}}, // ceil(70 / 10); one short step
      {1000, 990, 1, {10}},
      {1000, 991, 1, {9}}, // ceil(0.9)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.targetMass) + " from " + std::to_string(c.mass));
    SolarSystem* s = UseSystem({1, 1});
    GameState::share().GP = 5000;
    OpenMenu();
    TouchTarget(menu->deltaSpace * 2.5f);
    auto zone = Zone(1, c.targetMass, c.mass);
    EXPECT_EQ(menu->completeNowButton->GP_value, c.price);
    EXPECT_EQ(OrbitMenu::CompleteNowPrice(c.mass, c.targetMass), c.price);
    Click(menu->completeNowButton);
    EXPECT_EQ(GameState::share().GP, 5000 - c.price);
    EXPECT_FALSE(menu->orbitMainMenu->activeSelf()) << "the buttons hide while the zone fills";
    // Frames of 1/60 s: a step every third frame; record what each step adds.
    std::vector<int> steps;
    int last = zone->mass;
    for (int frame = 0; frame < 400 && menu->completeLoop; ++frame) {
      driver.Frames(1);
      if (zone->mass != last) steps.push_back(zone->mass - last);
      last = zone->mass;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(zone->mass, c.targetMass);
    EXPECT_TRUE(menu->orbitMainMenu->activeSelf());
    EXPECT_FALSE(Shown(menu->completeNowButton));
    EXPECT_TRUE(Shown(menu->formingPlanetButton));
    EXPECT_EQ(SubInfo(), uikit::Localization::Get("Enough material to start form planet"));
    EXPECT_EQ(menu->progressBar->massLabel->text(), std::to_string(c.targetMass) + "/" + std::to_string(c.targetMass));
    EXPECT_FLOAT_EQ(menu->progressBar->bar->value(), 1.0f);
    (void)s;
    menu->BackToPreviousMenu();
  }
}

TEST_F(OrbitMenuTest, CompleteNowTimingFollowsTheClock) {
  UseSystem({1, 1});
  GameState::share().GP = 5000;
  OpenMenu();
  TouchTarget(menu->deltaSpace * 2.5f);
  auto zone = Zone(1, 1000, 0);
  Click(menu->completeNowButton);
  // 0.05 s before the first step, then 40 steps 0.05 s apart: full after about 2.05 s, not before 2 s.
  driver.Frames(119);
  EXPECT_LT(zone->mass, 1000);
  driver.Frames(10);
  EXPECT_EQ(zone->mass, 1000);
}

TEST_F(OrbitMenuTest, TheSelectionHoldsWhileACompletionRuns) {
  SolarSystem* s = UseSystem({1, 1, 1});
  GameState::share().GP = 5000;
  OpenMenu();
  TouchTarget(menu->deltaSpace * 2.5f);
  auto zone = Zone(1, 1000, 0);
  Click(menu->completeNowButton);
  TouchTarget(menu->deltaSpace * 3.5f); // orbit 2, mid-way
  EXPECT_EQ(menu->lastIndex, 1);
  driver.Frames(200);
  EXPECT_EQ(zone->mass, 1000) << "the paid mass all reaches the orbit it was paid for";
  EXPECT_FALSE(s->FindAsteroidData(2));
}

TEST_F(OrbitMenuTest, FormingABodyFromFullMaterial) {
  struct Case {
    int targetMass;
    int targetPlanet, startMass;
  };
  for (const Case c : {Case{1000, 1, 500}, Case{2500, 2, 1500}, Case{10000, 3, 5000}}) {
    SCOPED_TRACE(c.targetMass);
    SolarSystem* s = UseSystem({1, 1});
    OpenMenu();
    TouchTarget(menu->deltaSpace * 2.5f);
    auto zone = Zone(1, c.targetMass, c.targetMass);
    ASSERT_TRUE(Shown(menu->formingPlanetButton));
    Click(menu->formingPlanetButton);
    PlanetOrbit* orbit = s->GetOrbit(1);
    ASSERT_EQ(orbit->planetsDetail.size(), 2u);
    PlanetSystem* body = orbit->planetsDetail[1].get();
    ASSERT_TRUE(body->isFormingStar());
    auto detail = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(body->GetDetail());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->targetPlanet, c.targetPlanet);
    EXPECT_EQ(body->parameter().mass, c.startMass);
    EXPECT_FALSE(s->FindAsteroidData(1)) << "the zone is used up";
    EXPECT_EQ(Info(), "Orbit 1 : Contains 2 planet");
    EXPECT_EQ(SubInfo(), uikit::Localization::Get("Can form new planet"));
    EXPECT_TRUE(Shown(menu->prepareMaterialButton));
    menu->BackToPreviousMenu();
  }
  // Without a selected zone, or with a zone not yet full, nothing is formed.
  SolarSystem* s = UseSystem({1, 1});
  OpenMenu();
  TouchTarget(menu->deltaSpace * 2.5f);
  menu->FormingPlanet();
  Zone(1, 1000, 999);
  menu->FormingPlanet();
  EXPECT_EQ(s->GetOrbit(1)->planetsDetail.size(), 1u);
  EXPECT_TRUE(s->FindAsteroidData(1));
}

TEST_F(OrbitMenuTest, NotEnoughGPLeavesEverythingUnchanged) {
  SolarSystem* s = UseSystem({1, 2});
  OpenMenu();
  GameState::share().GP = 50;
  auto expectRefused = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(GameState::share().GP, 50);
    EXPECT_EQ(menu->messageLabel->label->text(), "Not enough GP");
    EXPECT_EQ(menu->messageLabel->label->transform().localPosition(), glm::vec3(0, 200, 0));
    EXPECT_TRUE(menu->messageLabel->isDim);
    menu->messageLabel->Clear();
  };
  TouchTarget(menu->deltaSpace * 3.5f); // the grey ring: create orbit 2 for 90
  ASSERT_TRUE(Shown(menu->createOrbitButton));
  Click(menu->createOrbitButton);
  expectRefused("create orbit");
  EXPECT_EQ(s->Orbits.size(), 2u);
  EXPECT_EQ(menu->lastIndex, 2);

  TouchTarget(menu->deltaSpace * 2.5f);
  Click(menu->prepareMaterialButton);
  Click(menu->prepareMenu->buttons[0]); // 300
  expectRefused("rock material");
  EXPECT_TRUE(s->asteroids.empty());
  EXPECT_TRUE(menu->prepareMenu->object().activeSelf()) << "the panel stays open";
  Click(menu->prepareMenu->buttons[2]);
  expectRefused("star material");
  menu->prepareMenu->Hidden();

  auto zone = Zone(1, 1000, 0); // complete now costs 100
  Click(menu->completeNowButton);
  expectRefused("complete now");
  driver.Frames(30);
  EXPECT_EQ(zone->mass, 0);
  EXPECT_TRUE(menu->orbitMainMenu->activeSelf());
  EXPECT_EQ(s->GetOrbit(1)->planetsDetail.size(), 2u);
}

TEST_F(OrbitMenuTest, AnInitialSystemShowsNotEnoughLevelAndNoTarget) {
  // The scene's own starter system: one orbit holding one forming body.
  ASSERT_TRUE(SolarLoader::share()->isInitialSolar());
  OpenMenu();
  EXPECT_EQ(menu->messageLabel->label->text(), "Not enough level");
  EXPECT_EQ(menu->messageLabel->label->transform().localPosition(), glm::vec3(0));
  EXPECT_FALSE(menu->messageLabel->isDim);
  EXPECT_TRUE(menu->center->transform().children().empty());
  EXPECT_FALSE(menu->processLoop);
}

TEST_F(OrbitMenuTest, CreatingAnOrbitRedrawsTheTarget) {
  SolarSystem* s = UseSystem({1, 1});
  GameState::share().GP = 1000;
  OpenMenu();
  TouchTarget(menu->deltaSpace * 3.5f);
  Click(menu->createOrbitButton); // 30 x 2 + 30
  EXPECT_EQ(GameState::share().GP, 910);
  EXPECT_EQ(s->Orbits.size(), 3u);
  EXPECT_EQ(Info(), "Orbit 2 created") << "the number read inside the sentence";
  EXPECT_EQ(menu->maxOrbit, 4);
  EXPECT_EQ(menu->lastIndex, -1);
  EXPECT_FALSE(Shown(menu->createOrbitButton));
  driver.Frames(2);
  EXPECT_EQ(menu->center->transform().children().size(), 8u) << "one new target of four rings and numbers";
  TouchTarget(menu->deltaSpace * 4.5f); // the new grey ring: the new orbit is empty, so no further orbit
  EXPECT_EQ(Info(), "Nothing there");
}

// A player's road through the widgets: a system with a star loaded from its slot, the orbit menu opened from the
// main menu, orbit 1 created, rock material prepared and completed at once, the body formed, the scene left.
TEST_F(OrbitMenuTest, ScriptedRoadFromANewOrbitToAFormingBody) {
  // A slot with a lone star, then the scene loaded again from it.
  UseSystem({1});
  ASSERT_TRUE(SolarLoader::Save(*SolarLoader::share(), 0));
  ASSERT_TRUE(OpenScene());
  menu = control->orbitMenu->GetComponent<OrbitMenu>();
  GameState::share().GP = 1000;
  GameState::share().SaveGPValue();

  driver.Tap("UI Root/MainMenu/Left/OrbitButton");
  ASSERT_TRUE(control->orbitMenu->activeSelf());
  driver.Frames(8);
  ASSERT_EQ(menu->maxOrbit, 2);
  TouchTarget(menu->deltaSpace * 2.5f); // the grey ring
  ASSERT_TRUE(Shown(menu->createOrbitButton));
  driver.Tap("UI Root/OrbitMenu/OrbitMainMenu/ButtonAnchor/Column/CreateOrbitButton"); // 30 x 1 + 30 = 60
  EXPECT_EQ(GameState::share().GP, 940);
  TouchTarget(menu->deltaSpace * 2.5f); // orbit 1
  EXPECT_EQ(Info(), "No planet on the orbit");
  driver.Tap(menu->prepareMaterialButton->object());
  driver.Tap(menu->prepareMenu->buttons[0]->object()); // 100 x 0 + 100 = 100
  EXPECT_EQ(GameState::share().GP, 840);
  driver.Tap(menu->completeNowButton->object()); // ceil(1000 / 10) = 100
  EXPECT_EQ(GameState::share().GP, 740);
  driver.Frames(150);
  ASSERT_TRUE(Shown(menu->formingPlanetButton));
  driver.Tap(menu->formingPlanetButton->object());
  SolarSystem* s = SolarLoader::share().get();
  ASSERT_EQ(s->GetOrbit(1)->planetsDetail.size(), 1u);
  EXPECT_TRUE(s->GetOrbit(1)->planetsDetail[0]->isFormingStar());
  driver.Tap("UI Root/OrbitMenu/OrbitMainMenu/BackAnchor/BackButton");
  EXPECT_TRUE(control->mainMenu->activeSelf());

  control->SaveGameData(); // what leaving the scene does
  EXPECT_EQ(engine::Prefs::GetInt("NumberOfGP", -1), 740) << "1000 - 60 - 100 - 100";
  auto data = SolarLoader::Load(0);
  ASSERT_TRUE(data.has_value());
  ASSERT_EQ(data->orbits.size(), 2u);
  ASSERT_EQ(data->orbitPlanets[1].size(), 1u);
  EXPECT_EQ(data->orbitPlanets[1][0]->type, PlanetType::formingPlanet);
  EXPECT_EQ(data->orbitPlanets[1][0]->parameter->mass, 500);
  EXPECT_TRUE(!data->asteroids || data->asteroids->empty()) << "the material was used up";
}

} // namespace
