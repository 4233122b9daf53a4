// Completing and transforming bodies on the planet configuration panel, in the real editor scene: forming bodies
// completed for GP in 0.05 s steps and turned into stars and planets, moon and ring zones completed and turned into
// moons and rings, stars collapsed at levels 40 and 60, and refusals that change nothing.
#include "engine/core/Random.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/PlanetCreator.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/PlanetInfoMenu.h"
#include "game/editor/PlanetProgressBar.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SubPlanetControl.h"
#include "support/EditorSceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

namespace {
using namespace game;

// Drives the planet configuration panel in the loaded editor scene, from paying for missing mass
// to replacing the finished body. A test builds a system, sets masses and forming state on a body,
// and only then focuses the panel on it, so that the panel reads the prepared values. One button
// serves both stages: its first click pays and starts a routine that adds mass over several
// frames, and once the bar is full the next click transforms for free. Tests that loop over cases
// go back from the zoom before the next system is built.
class PlanetConfigCompleteTest : public game::testing::EditorSceneFixture {
protected:
  void SetUp() override {
    EditorSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    panel = edit->configMenu.get();
    ASSERT_NE(panel, nullptr);
    GameState::share().GP = 100000;
  }
  // Opens the planet menu focused on p, as zooming to it does.
  void Focus(PlanetSystem* p) {
    // The menu is opened and given a frame before myPlanet is set, because OnClickZoomToPlanet
    // works on the body chosen there. A failed ASSERT in this helper returns from the helper only;
    // the calling test goes on.
    control->LoadPlanetMenu();
    driver.Frames(1);
    edit->myPlanet = p;
    edit->OnClickZoomToPlanet();
    ASSERT_TRUE(panel->object().activeInHierarchy());
    ASSERT_EQ(panel->planet.get(), p);
  }
  void ClickComplete() { panel->completeAbsorbButton->object().GetComponent<uikit::UIButton>()->Click(); }
  bool Shown(const engine::Ref<SimpleGPButton>& b) const { return b->object().activeInHierarchy(); }
  // A forming body of target on a new orbit of a system with a star at its centre.
  PlanetSystem* FormingBody(int targetPlanet, int mass) {
    SolarSystem* s = UseSystem({1, 0});
    // Orbit 1 starts empty, so the forming body is its only one and tests can expect it, or
    // whatever replaces it, at planetsDetail[0].
    PlanetSystem* p = s->AddFormingPlanet(PlanetCreator::CreateFormingPlanetDetail(targetPlanet), 1);
    // Overwrites the starting mass that came with the detail, so each case can choose how much is
    // still missing.
    p->parameter().mass = mass;
    s->ReconfigOrbitPlant();
    return p;
  }
  // Runs frames until the panel's routine has finished; returns the masses seen after each change.
  template <typename F> std::vector<int> RunRoutine(F massNow) {
    // Holds the differences between frames, not the totals: a body going from 1970 to 2000 in one
    // step gives {30}. The mass comes through a callable so that a caller can look its zone up
    // afresh on every frame.
    std::vector<int> seen;
    int last = massNow();
    for (int frame = 0; frame < 600; ++frame) {
      driver.Frames(1);
      if (massNow() != last) seen.push_back(massNow() - last);
      last = massNow();
      // At least four frames run even if the panel is never busy. The comparison stands above this
      // exit, so a change made in the routine's last frame is still recorded. The limit of 600
      // frames stops a routine that never ends.
      if (!panel->isBusy && frame > 2) break;
    }
    return seen;
  }

  PlanetConfigMenu* panel = nullptr;
};

TEST_F(PlanetConfigCompleteTest, CompletingAFormingBodyStepsAndPrices) {
  struct Case {
    int targetPlanet, mass;
    int price;
    int step, steps, last; // steps of step each, the last one last
    const char* title;
  };
  // The price is a tenth of the missing mass, rounded up. For the gas body 5000 - 1500 = 3500 is
  // missing, which costs 350 and takes 23 steps of 150 and one of 50.
  const Case cases[] = {
      {1, 1970, 3, 30, 1, 30, "Adding mass to form Rock Planet"}, // ceil(30 / 10); min(1970 + 50, 2000)
      {1, 500, 150, 50, 30, 50, "Adding mass to form Rock Planet"},
      {2, 1500, 350, 150, 24, 50, "Adding mass to form Gas Planet"}, // 3500 = 23 x 150 + 50
      {3, 5000, 1500, 500, 30, 500, "Adding mass to form Star"},     // 30 steps, 1.5 s
      {0, 9000, 100, 200, 5, 200, "Adding mass to form Solar System"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::string(" from ") + std::to_string(c.mass));
    PlanetSystem* p = FormingBody(c.targetPlanet, c.mass);
    Focus(p);
    EXPECT_EQ(panel->completeAbsorbButton->GP_value, c.price);
    EXPECT_FALSE(panel->planetBar->isFull());
    ClickComplete();
    EXPECT_EQ(GameState::share().GP, 100000 - c.price);
    EXPECT_FALSE(Shown(panel->completeAbsorbButton)) << "hidden while the routine runs";
    EXPECT_EQ(panel->planetBar->titleLabel->text(), uikit::Localization::Get(c.title));
    EXPECT_TRUE(panel->isBusy);
    const std::vector<int> seen = RunRoutine([&] { return p->parameter().mass; });
    ASSERT_EQ(static_cast<int>(seen.size()), c.steps);
    // Stops one short of the end because the last step is cut to what is still missing; it is
    // compared with its own expected value below.
    for (int i = 0; i + 1 < c.steps; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], c.step) << "step " << i;
    EXPECT_EQ(seen.back(), c.last);
    EXPECT_FALSE(panel->isBusy);
    EXPECT_TRUE(panel->planetBar->isFull());
    EXPECT_TRUE(Shown(panel->completeAbsorbButton));
    EXPECT_EQ(panel->completeAbsorbButton->nameLabel->text(), "Transform");
    // Restores the balance, since the next case again expects exactly 100000 minus its own price.
    GameState::share().GP = 100000;
    edit->OnClickBackFromPlanetZoom();
  }
}

TEST_F(PlanetConfigCompleteTest, CompletingTakesAboutOneAndAHalfSecondsForAStar) {
  PlanetSystem* p = FormingBody(3, 5000);
  Focus(p);
  ClickComplete();
  // 0.05 s, then 30 steps 0.05 s apart: 20000 reached at 1.5 s, the panel free 0.1 s later.
  driver.Frames(88);
  // 88 frames of 1/60 s make 1.467 s, just before the thirtieth step at 1.5 s. Four more reach
  // 1.533 s, with the mass full but the panel still busy, and another eight reach 1.667 s, past
  // its release at 1.6 s.
  EXPECT_LT(p->parameter().mass, 20000);
  driver.Frames(4);
  EXPECT_EQ(p->parameter().mass, 20000);
  EXPECT_TRUE(panel->isBusy);
  driver.Frames(8);
  EXPECT_FALSE(panel->isBusy);
}

TEST_F(PlanetConfigCompleteTest, TransformingAFullFormingBody) {
  struct Case {
    int targetPlanet;
    int slot;
    PlanetType type;
    float size;
    int mass;
  };
  const Case cases[] = {
      {0, 0, PlanetType::sun, 1.0f, 10000}, {0, 1, PlanetType::sun, 1.0f, 10000}, {1, 0, PlanetType::rock, 0.5f, 1000},
      {2, 0, PlanetType::gas, 0.8f, 2500},  {3, 0, PlanetType::sun, 1.0f, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.targetPlanet) + " in slot " + std::to_string(c.slot));
    GameState::share().SetFileIndex(c.slot);
    // Starting at exactly the forming mass makes the bar full at once, so the first click already
    // transforms and no completion has to be paid or waited for.
    const int full = PlanetCreator::CreateFormingPlanetDetail(c.targetPlanet)->formingMass;
    PlanetSystem* p = FormingBody(c.targetPlanet, full);
    // The Ref turns false once its object is destroyed, which a raw pointer can't show. After the
    // transformation p is used only to compare addresses.
    const engine::Ref<PlanetSystem> forming = p;
    SolarSystem* s = p->mySolar();
    Focus(p);
    ASSERT_TRUE(panel->planetBar->isFull());
    EXPECT_EQ(panel->completeAbsorbButton->GP_value, 0);
    ClickComplete();
    EXPECT_EQ(GameState::share().GP, 100000) << "transforming is free";
    PlanetSystem* formed = panel->planet.get();
    ASSERT_NE(formed, nullptr);
    ASSERT_NE(formed, p);
    EXPECT_EQ(formed->type(), c.type);
    EXPECT_FLOAT_EQ(formed->info->size, c.size);
    EXPECT_EQ(formed->parameter().mass, c.mass);
    EXPECT_EQ(edit->myPlanet.get(), formed) << "the camera and the menu follow the new body";
    // Still one body on the orbit: the new one takes the place of the forming one instead of
    // joining it.
    ASSERT_EQ(s->GetOrbit(1)->planetsDetail.size(), 1u);
    EXPECT_EQ(s->GetOrbit(1)->planetsDetail[0].get(), formed);
    if (c.targetPlanet == 0 && c.slot == 0) {
      EXPECT_EQ(std::dynamic_pointer_cast<GameDefine::SunDetail>(formed->GetDetail())->color, 0) << "home colour";
    }
    // The old body is checked only after a frame has passed, which gives the engine time to finish
    // removing it.
    driver.Frames(1);
    EXPECT_FALSE(forming) << "the forming body is gone";
    edit->OnClickBackFromPlanetZoom();
  }
}

TEST_F(PlanetConfigCompleteTest, StarterBodyCompletedAndTransformedIntoTheHomeStar) {
  // The scene's own starter system in slot 0: one undecided forming body.
  SolarSystem* s = SolarLoader::share().get();
  ASSERT_TRUE(s->isInitialSolar());
  PlanetSystem* p = s->mainPlanet();
  // The starting mass belongs to the scene, so it is read here and the price worked out from it,
  // before the routine changes it.
  const int start = p->parameter().mass;
  const int price = PlanetConfigMenu::CompletePrice(start, 10000);
  Focus(p);
  ClickComplete();
  RunRoutine([&] { return p->parameter().mass; });
  EXPECT_EQ(p->parameter().mass, 10000);
  // The second click on the same button transforms. It costs nothing, so the balance below is
  // lower by the completion price alone.
  ClickComplete();
  PlanetSystem* star = panel->planet.get();
  ASSERT_TRUE(star && star->isSun());
  EXPECT_EQ(std::dynamic_pointer_cast<GameDefine::SunDetail>(star->GetDetail())->color, 0);
  EXPECT_EQ(star->parameter().mass, 10000);
  EXPECT_EQ(GameState::share().GP, 100000 - price);
  driver.Frames(1);
  EXPECT_FALSE(s->isInitialSolar());
}

TEST_F(PlanetConfigCompleteTest, CompletingAndTransformingMoonAndRingZones) {
  struct Case {
    int formingType;
    int target;
    int steps;
    const char* title;
  };
  for (const Case c : {Case{1, 1500, 60, "Adding mass to form Moon"}, Case{2, 1000, 40, "Adding mass to form Ring"}}) {
    SCOPED_TRACE(c.title);
    SolarSystem* s = UseSystem({1, 1});
    PlanetSystem* star = s->mainPlanet();
    star->parameter().mass = PlanetLevel::Mass(PlanetType::sun, 10);
    // The checks below show three states: 1 together with a FormingType gathers material for a
    // moon (1) or a ring (2), 0 is ordinary growth, and -1 is neither.
    star->parameter().AbsorbIndex = 1;
    star->parameter().FormingType = c.formingType;
    // The zone starts at mass 0 with the whole target missing, so the moon costs 1500 / 10 = 150
    // and fills in 60 steps of 25, while the ring costs 100 and takes 40.
    star->AddNewAsteroid(0, c.target, 0);
    // Counted before the click, because the checks afterwards look for one more moon or ring than
    // the star had, whatever that number was.
    const int moons = star->numberOfSubPlanet(), rings = star->numberOfRing();
    Focus(star);
    EXPECT_EQ(panel->completeAbsorbButton->GP_value, c.target / 10);
    ClickComplete();
    EXPECT_EQ(GameState::share().GP, 100000 - c.target / 10);
    EXPECT_EQ(panel->planetBar->titleLabel->text(), uikit::Localization::Get(c.title));
    for (auto* b : {&panel->completeAbsorbButton, &panel->levelupButton, &panel->growthButton, &panel->formRingButton,
                    &panel->formMoonButton})
      EXPECT_FALSE(Shown(*b));
    auto zoneMass = [&] {
      AsteroidAreaRotate* z = star->FindDefaultAsteroidZone();
      // A missing zone reads as -1, so one that vanished during the routine would count as an
      // extra change and upset the number of steps.
      return z ? z->data->mass : -1;
    };
    const std::vector<int> seen = RunRoutine(zoneMass);
    EXPECT_EQ(static_cast<int>(seen.size()), c.steps);
    EXPECT_EQ(zoneMass(), c.target);
    ASSERT_TRUE(panel->planetBar->isFull());
    EXPECT_EQ(panel->completeAbsorbButton->nameLabel->text(), "Transform");
    ClickComplete();
    EXPECT_EQ(GameState::share().GP, 100000 - c.target / 10);
    EXPECT_EQ(star->numberOfSubPlanet(), moons + (c.formingType == 1 ? 1 : 0));
    EXPECT_EQ(star->numberOfRing(), rings + (c.formingType == 2 ? 1 : 0));
    EXPECT_EQ(star->FindDefaultAsteroidZone(), nullptr);
    EXPECT_EQ(star->parameter().FormingType, 0);
    EXPECT_EQ(star->parameter().AbsorbIndex, -1) << "left neither growing nor forming";
    EXPECT_EQ(panel->growthButton->nameLabel->text(), "Resume\nGrowth");
    // The paused growth is said, and stays said until the player resumes it.
    const std::string said =
        uikit::Localization::Get(c.formingType == 1 ? "Moon made,\ngrowth paused" : "Ring made,\ngrowth paused");
    EXPECT_EQ(panel->messageLabel->label->text(), said);
    EXPECT_FALSE(panel->messageLabel->isDim);
    // Resuming moves AbsorbIndex from -1 to 0 and also clears the message, which does not fade by
    // itself.
    panel->OnClickGrowthStatusButton();
    EXPECT_EQ(star->parameter().AbsorbIndex, 0);
    EXPECT_EQ(panel->messageLabel->label->text(), "");
    edit->OnClickBackFromPlanetZoom();
    GameState::share().GP = 100000;
  }
}

TEST_F(PlanetConfigCompleteTest, NewMoonSizeByBodySize) {
  struct Case {
    float bodySize, low, high;
  };
  // The sizes sit on both sides of each limit: 1.3 falls in the largest range and 1.29 in the
  // next, 0.8 in the third and 0.79 in the smallest. A limit therefore belongs to the range above
  // it.
  for (const Case c : {Case{1.3f, 1.0f, 1.5f}, Case{2.0f, 1.0f, 1.5f}, Case{1.0f, 0.9f, 1.2f}, Case{1.29f, 0.9f, 1.2f},
                       Case{0.8f, 0.65f, 0.9f}, Case{0.79f, 0.35f, 0.65f}}) {
    SCOPED_TRACE(c.bodySize);
    SolarSystem* s = UseSystem({1, 1});
    PlanetSystem* rock = s->GetOrbit(1)->planetsDetail[0].get();
    rock->info->size = c.bodySize;
    Focus(rock);
    // The moon's size is drawn from a range, so several moons are made for each body size. They
    // stay on the body, which is why the newest record is taken from the back of the list.
    for (int draw = 0; draw < 4; ++draw) {
      rock->parameter().FormingType = 1;
      rock->AddNewAsteroid(1500, 1500, 0);
      // The zone was added after the panel had focused on the body, so the panel has to read the
      // body again before its bar can show the full 1500 of 1500.
      panel->UpdateInfo();
      ASSERT_TRUE(panel->planetBar->isFull());
      ClickComplete();
      const auto& moonRecords = *rock->GetDetail()->subPlanets;
      const float size = moonRecords.back()->size;
      EXPECT_GE(size, c.low);
      EXPECT_LE(size, c.high);
    }
    edit->OnClickBackFromPlanetZoom();
  }
}

TEST_F(PlanetConfigCompleteTest, StarTransformationsByLevel) {
  struct Case {
    int level;
    bool neutron; // else black hole
    bool done;
    int mass; // of the new body
  };
  // Neutron stars need level 40 and black holes level 60, each tried one level below and at the
  // limit. A level 60 star may still become a neutron star, so reaching the higher limit does not
  // close the lower choice.
  const Case cases[] = {
      {39, true, false, 0},  {40, true, true, 400000},  {42, true, true, 0}, // 0: the star's own mass
      {59, false, false, 0}, {60, false, true, 600000}, {60, true, true, 0}, {65, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.neutron ? " neutron" : " black hole"));
    SolarSystem* s = UseSystem({1, 1});
    PlanetSystem* star = s->mainPlanet();
    const int starMass = PlanetLevel::Mass(PlanetType::sun, c.level);
    // Set before Focus, because the panel derives the level from the mass.
    star->parameter().mass = starMass;
    Focus(star);
    ASSERT_EQ(panel->info->currentLevel(), c.level);
    EXPECT_TRUE(panel->rightPanel->activeSelf());
    if (c.neutron)
      panel->TransformToNeutronStar();
    else
      panel->TransformToBlackHole();
    PlanetSystem* now = panel->planet.get();
    EXPECT_EQ(GameState::share().GP, 100000) << "transforming is free";
    if (!c.done) {
      EXPECT_EQ(now, star);
      EXPECT_EQ(star->parameter().mass, starMass);
      EXPECT_EQ(panel->messageLabel->label->text(),
                c.neutron ? uikit::Localization::Get("To Neutron Star\nRequire Level") + " : 40"
                          : uikit::Localization::Get("To Black Hole\nRequire Level") + " : 60");
      EXPECT_TRUE(panel->messageLabel->isDim);
    } else {
      ASSERT_NE(now, star);
      EXPECT_EQ(now->type(), c.neutron ? PlanetType::neutron : PlanetType::blackhole);
      // The new body keeps the star's mass. The written-out 400000 and 600000 check this without
      // relying on PlanetLevel::Mass, which also supplied the starting mass.
      EXPECT_EQ(now->parameter().mass, c.mass ? c.mass : starMass);
      EXPECT_EQ(s->GetOrbit(0)->planetsDetail.size(), 1u);
      EXPECT_EQ(s->mainPlanet(), now);
      EXPECT_EQ(edit->myPlanet.get(), now);
    }
    edit->OnClickBackFromPlanetZoom();
  }
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::sun, 42), 420000) << "the star of level 42 weighs 420000";
}

TEST_F(PlanetConfigCompleteTest, NotEnoughGPChangesNothing) {
  GameState::share().GP = 2;
  // 30 mass is missing, so the price is 3 and the balance of 2 falls one short.
  PlanetSystem* p = FormingBody(1, 1970); // 3 GP
  Focus(p);
  ClickComplete();
  // Half a second is time for about ten steps, so a routine started despite the refusal would show
  // in the mass.
  driver.Frames(30);
  EXPECT_EQ(GameState::share().GP, 2);
  EXPECT_EQ(p->parameter().mass, 1970);
  EXPECT_FALSE(panel->isBusy);
  EXPECT_TRUE(Shown(panel->completeAbsorbButton));
  EXPECT_EQ(panel->messageLabel->label->text(), "Not enough GP");
  edit->OnClickBackFromPlanetZoom();

  SolarSystem* s = UseSystem({1, 1});
  PlanetSystem* star = s->mainPlanet();
  star->parameter().AbsorbIndex = 1;
  star->parameter().FormingType = 1;
  // The same refusal for a moon zone: the balance is still 2, and neither the zone's mass nor the
  // number of moons may change.
  star->AddNewAsteroid(0, 1500, 0); // 150 GP
  Focus(star);
  ClickComplete();
  driver.Frames(30);
  EXPECT_EQ(GameState::share().GP, 2);
  EXPECT_EQ(star->FindDefaultAsteroidZone()->data->mass, 0);
  EXPECT_EQ(star->numberOfSubPlanet(), 0);
  EXPECT_TRUE(Shown(panel->formMoonButton)) << "the panel's buttons stay";
}

TEST_F(PlanetConfigCompleteTest, AFormingBodyOfAnUnknownTargetBecomesNothing) {
  // Target 7 forms nothing: no mass to reach, so the bar is full, but the Transform button makes no body.
  PlanetSystem* p = FormingBody(7, 10);
  const engine::Ref<PlanetSystem> forming = p;
  SolarSystem* s = p->mySolar();
  Focus(p);
  ASSERT_TRUE(panel->planetBar->isFull());
  ClickComplete();
  // Lets two frames pass before the Ref is tested, so that a removal finished only on a later
  // frame would be noticed.
  engine.RunFrames(2);
  ASSERT_TRUE(forming) << "the forming body stays";
  EXPECT_EQ(panel->planet.get(), p);
  ASSERT_EQ(s->GetOrbit(1)->planetsDetail.size(), 1u);
  EXPECT_EQ(s->GetOrbit(1)->planetsDetail[0].get(), p);
  EXPECT_EQ(GameState::share().GP, 100000);
}

} // namespace
