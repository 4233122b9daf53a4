// The planet menu in the real editor scene: the rules behind its buttons (required levels, prices, the marker's
// light), selection by sphere casts from a touch, touches on UI never selecting, and a player's way through the
// widgets: the starter body, levelling up, moons, moving a body between orbits and a new look, with the GP taken
// equal to the prices shown.
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/PlanetCreator.h"
#include "game/contact/PlanetBody.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetInfoMenu.h"
#include "game/editor/PlanetOptionMenu.h"
#include "game/editor/PlanetProgressBar.h"
#include "game/editor/SelectedMarker.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetLevel.h"
#include "support/EditorSceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

namespace game::test {
namespace {

// The expected levels are written out as numbers, not computed, so a changed rule shows up here.
// The ring level follows from n alone and rises by 3 a step: 2, 5, 8 and 11 for n = 0 to 3. The
// moon level depends on the type as well: with n = 2 a sun needs 8 and a gas planet 10.
TEST(PlanetMenuRules, RequiredLevelsForMoonsAndRings) {
  struct Case {
    PlanetType type;
    // n is how many moons or rings the body already has, so n = 0 asks about the first one. A moon
    // level of -1 is the answer for the types that get no moon level here: neutron, blackhole and
    // formingPlanet.
    int n, moon, ring;
  };
  for (const Case c :
       {Case{PlanetType::sun, 0, 2, 2}, Case{PlanetType::sun, 2, 8, 8}, Case{PlanetType::gas, 2, 10, 8},
        Case{PlanetType::rock, 1, 8, 5}, Case{PlanetType::rock, 0, 2, 2}, Case{PlanetType::neutron, 0, -1, 2},
        Case{PlanetType::blackhole, 3, -1, 11}, Case{PlanetType::formingPlanet, 0, -1, 2}}) {
    EXPECT_EQ(PlanetConfigMenu::RequiredMoonLevel(c.type, c.n), c.moon) << static_cast<int>(c.type) << " n " << c.n;
    EXPECT_EQ(PlanetConfigMenu::RequiredRingLevel(c.n), c.ring) << c.n;
  }
}

TEST(PlanetMenuRules, PricesAndMarkerRange) {
  // Ten mass cost 1 GP and a started ten counts in full: 10 gives 1, 11 gives 2, 9995 gives 1000.
  // Nothing remaining costs nothing.
  for (auto [remain, gp] : {std::pair{45, 5}, {1, 1}, {10, 1}, {11, 2}, {0, 0}, {9995, 1000}})
    EXPECT_EQ(PlanetConfigMenu::LevelupPrice(remain), gp) << remain;
  // Mass gathered so far, the mass to reach, and the GP expected for the difference.
  struct Complete {
    int mass, target, gp;
  };
  // The same tenth applies to what is left: 2000 - 1970 = 30 costs 3 GP. A body at its target or
  // past it (2100 of 2000) costs 0, so the price never turns negative there.
  for (const Complete c : {Complete{1970, 2000, 3}, Complete{2430, 2500, 7}, Complete{0, 1500, 150},
                           Complete{2000, 2000, 0}, Complete{2100, 2000, 0}})
    EXPECT_EQ(PlanetConfigMenu::CompletePrice(c.mass, c.target), c.gp) << c.mass << " of " << c.target;
  EXPECT_FLOAT_EQ(SelectedMarker::RangeFor(PlanetType::sun, 3.0f), 9.0f);  // 2 x 3 + 3
  EXPECT_FLOAT_EQ(SelectedMarker::RangeFor(PlanetType::sun, 2.0f), 6.5f);  // 2 x 2 + 2.5
  EXPECT_FLOAT_EQ(SelectedMarker::RangeFor(PlanetType::rock, 0.5f), 2.5f); // 2 x 0.5 + 1.5
}

// Adds a known system and short ways to the menus on top of the editor scene. A test that needs
// both bodies calls MakeStarAndRock first, then opens the planet menu, then uses Focus.
class PlanetMenuTest : public game::testing::EditorSceneFixture {
protected:
  // The starter body gives way to a star on the centre, and a rock planet gets orbit 1.
  void MakeStarAndRock(int starLevel, int rockMass) {
    // The starter is remembered before the star joins orbit 0, because mainPlanet() is asked for
    // the body at the centre and could name the star afterwards.
    PlanetSystem* forming = solar->mainPlanet();
    star = solar->AddSun(PlanetCreator::CreateSunDetail(1, 1.0f), 0);
    ASSERT_NE(star, nullptr);
    solar->DestroyPlanet(forming);
    // The new orbit is the one with index 1, so it has to exist before the rock is added to it.
    solar->CreateNewOrbit();
    rock = solar->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(0.5f), 1);
    ASSERT_NE(rock, nullptr);
    solar->ReconfigOrbitPlant();
    // Masses are written straight into the parameters, past the menu and its prices. The star gets
    // the first mass of a level, while the rock takes a raw mass so that a test can place it just
    // short of a level. The frame that follows lets the scene run with the new values before the
    // camera is set up.
    star->parameter().mass = PlanetLevel::Mass(PlanetType::sun, starLevel);
    rock->parameter().mass = rockMass;
    Frame();
    zoom->ConfigSolarCam(0.0f); // frame the larger system
    HoldBodiesStill();
    Frame();
  }
  PlanetConfigMenu& config() { return *edit->configMenu; }
  PlanetOptionMenu& options() { return *edit->planetOptionMenu; }
  std::string Title() { return edit->titleLabel->text(); }
  std::string Message(MessageLabel& m) { return m.label->text(); }
  // Goes the player's way into the close-up: a tap picks the body, then the button that appears
  // opens the config menu. The planet menu must be open on its selection page and the body visible
  // to the system camera. ASSERT macros return from the function they stand in, so this helper has
  // to stay void.
  void Focus(PlanetSystem* p) {
    driver.TapScreen(ScreenOfBody(*p));
    ASSERT_EQ(edit->myPlanet.get(), p);
    Click("SelectMenu/Bottom/LookInsideButton");
    ASSERT_TRUE(config().object().activeInHierarchy());
  }
  // Plain pointers filled in by MakeStarAndRock; they stay null in a test that does not call it.
  // After a change of look the body in focus is another object, so it must be read from
  // edit->myPlanet again.
  PlanetSystem* star = nullptr;
  PlanetSystem* rock = nullptr;
};

TEST_F(PlanetMenuTest, TheStarterBodyShowsItsFormingState) {
  // Bodies are held still so that a screen position worked out for a tap still fits when the tap
  // arrives.
  HoldBodiesStill();
  control->LoadPlanetMenu();
  EXPECT_EQ(Title(), "Select Planet");
  EXPECT_FALSE(Shown("SelectMenu/Bottom/LookInsideButton"));
  PlanetSystem* starter = solar->mainPlanet();
  ASSERT_TRUE(starter && starter->isFormingStar());
  Focus(starter);
  EXPECT_EQ(Title(), uikit::Localization::Get("Planet Config"));
  // The layer tells which view a body belongs to: PlanetView while it is in focus, Planets again
  // once Back is pressed. Both ends are checked, since a body left on the wrong layer would be out
  // of step with the camera in use.
  EXPECT_EQ(starter->object().layer(), engine::Layers::NameToLayer("PlanetView"));
  EXPECT_TRUE(zoom->isPlanetView);
  EXPECT_EQ(config().info->labels[0]->text(), "Forming Solar System");
  EXPECT_FALSE(Shown("ConfigMenu/Bottom/LevelupButton"));
  EXPECT_FALSE(Shown("ConfigMenu/Bottom/GrowthButton"));
  EXPECT_FALSE(Shown("ConfigMenu/BottomRight/OptionButton")) << "no options for a forming body";
  EXPECT_FALSE(Shown("ConfigMenu/Right/Holder/RightPanel"));
  // The target mass of a forming body comes from its own detail, not from a level table, so the
  // expected price is worked out from formingMass.
  auto forming = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(starter->GetDetail());
  EXPECT_EQ(config().completeAbsorbButton->GP_value,
            PlanetConfigMenu::CompletePrice(starter->parameter().mass, forming->formingMass));
  EXPECT_EQ(config().planetBar->titleLabel->text(),
            uikit::Localization::Get("Absorbing material to form Solar System"));
  Click("ConfigMenu/BottomLeft/BackButton");
  EXPECT_EQ(Title(), "Select Planet");
  EXPECT_EQ(starter->object().layer(), engine::Layers::NameToLayer("Planets"));
  EXPECT_TRUE(zoom->solarCam->object().activeSelf());
  EXPECT_FALSE(edit->myPlanet);
}

TEST_F(PlanetMenuTest, SphereCastsPickTheTouchedBodyAndUiTouchesSelectNothing) {
  MakeStarAndRock(3, 1000);
  control->LoadPlanetMenu();
  // The tap is a little off the centre, so an exact hit is not required.
  driver.TapScreen(ScreenOfBody(*rock) + glm::vec2(2, 1));
  EXPECT_EQ(edit->myPlanet.get(), rock);
  EXPECT_EQ(Title(), "Zoom to Planet");
  EXPECT_TRUE(Shown("SelectMenu/Bottom/LookInsideButton"));
  SelectedMarker& marker = *edit->marker;
  EXPECT_TRUE(marker.isSelect);
  EXPECT_EQ(marker.transform().parent(), &rock->transform());
  // This is the value the marker rule gives for a rock of size 0.5: 2 x 0.5 + 1.5.
  EXPECT_FLOAT_EQ(marker.marker->range(), 2.5f);
  // The star is picked last on purpose: the checks below can then tell "still the star" from both
  // "the rock was picked" and "the selection was cleared".
  driver.TapScreen(ScreenOfBody(*star));
  EXPECT_EQ(edit->myPlanet.get(), star);
  EXPECT_EQ(marker.transform().parent(), &star->transform());

  // The back button laid over the rock: touching it does not select the rock behind it.
  engine::Object& back = *control->planetMenu->FindChild("SelectMenu/BottomLeft/BackButton");
  const glm::vec2 at = ScreenOfBody(*rock);
  const glm::vec3 world = control->uiCam->ScreenToWorldPoint({at.x, at.y, 500.0f});
  // Only x and y come from the converted point. The button keeps its own z and so stays at its
  // depth in the UI.
  back.transform().SetPosition({world.x, world.y, back.transform().position().z});
  EXPECT_TRUE(edit->doHitAnyUI(at));
  // The handler is called directly, after doHitAnyUI has confirmed that the button covers the
  // point. This tests the selection alone, without a full tap that could also work the button.
  edit->TouchedScreen(at);
  EXPECT_EQ(edit->myPlanet.get(), star);
  driver.TapScreen(glm::vec2(5, 715)); // empty space
  EXPECT_EQ(edit->myPlanet.get(), star) << "a touch that meets no body changes nothing";
  control->SwitchMenu(control->mainMenu.get());
  EXPECT_FALSE(marker.isSelect) << "leaving the menu removes the marker";
  EXPECT_EQ(marker.transform().parent(), nullptr);
}

// A body's disc on the system camera's screen: its centre and radius in pixels.
struct Disc {
  // Both values are in screen pixels, so they can be compared with the pick radius directly.
  glm::vec2 centre;
  float radius;
};
// A point one world unit to the camera's right is projected too; its distance from the centre is
// the number of pixels per unit at the body's depth. Times the drawn radius, that gives the disc:
// at 40 pixels per unit a radius of 0.5 becomes 20 pixels.
Disc DiscOf(const engine::Camera& cam, const PlanetSystem& p) {
  const glm::vec3 at = p.transform().position();
  const glm::vec2 c(cam.WorldToScreenPoint(at));
  const glm::vec2 side(cam.WorldToScreenPoint(at + cam.transform().right()));
  return {c, glm::distance(c, side) * PlanetEditMenu::DrawnRadius(p)};
}

TEST_F(PlanetMenuTest, APickTakesTheNearestBodyWithinTwentyFourPixelsAt1080Lines) {
  // The reach grows in proportion to the screen height, so it covers the same share of the picture
  // at any of these resolutions.
  EXPECT_FLOAT_EQ(PlanetEditMenu::PickRadius(1080), 24.0f);
  EXPECT_FLOAT_EQ(PlanetEditMenu::PickRadius(720), 16.0f); // this screen: 24 x 720 / 1080
  EXPECT_FLOAT_EQ(PlanetEditMenu::PickRadius(2160), 48.0f);
  MakeStarAndRock(3, 1000);
  engine::Camera& cam = *zoom->solarCam;
  // The rock sits 20 pixels right of the star's disc, so both are within reach of a point between them.
  const Disc s = DiscOf(cam, *star);
  // World units per pixel, the inverse of the scale used in DiscOf. It turns the wanted gap of 20
  // pixels into a distance in the scene.
  const float perPixel =
      1.0f / glm::distance(s.centre,
                           glm::vec2(cam.WorldToScreenPoint(star->transform().position() + cam.transform().right())));
  // Radii as drawn: half the image's scale (a rock's image is its size across, a star's twice its size).
  const float rockRadius = PlanetEditMenu::DrawnRadius(*rock);
  const float starRadius = PlanetEditMenu::DrawnRadius(*star);
  EXPECT_NEAR(rockRadius, 0.5f * rock->info->size, 1e-4f);
  EXPECT_NEAR(starRadius, star->info->size, 1e-4f);
  // The centres are set apart by both radii plus the gap, which leaves 20 pixels from edge to
  // edge. That is less than twice the reach of 16, so points in the gap can be near both bodies at
  // once.
  rock->transform().SetPosition(star->transform().position() +
                                cam.transform().right() * (starRadius + rockRadius + 20.0f * perPixel));
  control->LoadPlanetMenu();
  Frame();
  const Disc r = DiscOf(cam, *rock);
  // Every case below counts on this gap, so the test stops here if the projection does not give
  // it. The star has not moved, which is why its disc from before is still good.
  ASSERT_NEAR(glm::distance(s.centre, r.centre) - s.radius - r.radius, 20.0f, 0.5f);
  const glm::vec2 out = glm::normalize(r.centre - s.centre); // from the star through the rock, rightwards
  // The direction out turned by a quarter: (1, 0) becomes (0, 1). Steps along it leave the line
  // between the two bodies, so the star does not come into play.
  const glm::vec2 up{-out.y, out.x};

  // A touch point and the body it should pick; null means that nothing is in reach.
  struct Case {
    const char* what;
    glm::vec2 at;
    PlanetSystem* picked;
  };
  // Distances count from the edge of a disc, not its centre. With a reach of 16, 15 pixels still
  // picks and 17 does not. In the gap the two distances add up to 20, so 8 from the rock means 12
  // from the star, and the smaller one wins.
  const Case cases[] = {
      {"the rock's centre", r.centre, rock},
      {"inside the rock's disc", r.centre + up * (0.5f * r.radius), rock},
      {"15 px beyond the rock's edge", r.centre + out * (r.radius + 15.0f), rock},
      {"15 px above the rock's edge", r.centre + up * (r.radius + 15.0f), rock},
      {"17 px beyond the rock's edge: out of reach", r.centre + out * (r.radius + 17.0f), nullptr},
      {"8 px from the rock, 12 from the star: the nearer", r.centre - out * (r.radius + 8.0f), rock},
      {"12 px from the rock, 8 from the star: the nearer", r.centre - out * (r.radius + 12.0f), star},
      {"inside the star", s.centre, star},
      {"far from both", s.centre + up * (s.radius + 100.0f), nullptr},
  };
  for (const Case& c : cases) {
    // A tap that meets no body keeps the earlier selection, so without this reset a null case
    // would still find the body picked by the case before it.
    control->LoadMainMenu(); // opening the menu again starts with nothing selected
    control->LoadPlanetMenu();
    // The rule is asked directly first and then through a real tap, so a failure shows whether the
    // choice or the touch handling is at fault.
    EXPECT_EQ(PlanetEditMenu::BodyNear(cam, c.at), c.picked) << c.what;
    driver.TapScreen(c.at);
    EXPECT_EQ(edit->myPlanet.get(), c.picked) << c.what << " (tapped)";
    EXPECT_EQ(Shown("SelectMenu/Bottom/LookInsideButton"), c.picked != nullptr) << c.what;
  }
}

TEST_F(PlanetMenuTest, AMissPressesNothingAndTheBodyUnderThePointerIsRingedOnTheDesktop) {
  MakeStarAndRock(3, 1000);
  control->LoadPlanetMenu();
  Frame();
  engine::Object& back = *control->planetMenu->FindChild("SelectMenu/BottomLeft/BackButton");
  const glm::vec2 button = driver.ScreenOf(back);
  // A press in empty space beside the Back button, far from every body: no body, and no button pressed.
  ASSERT_EQ(PlanetEditMenu::BodyNear(*zoom->solarCam, button + glm::vec2(0, 80)), nullptr);
  driver.TapScreen(button + glm::vec2(0, 80));
  EXPECT_EQ(control->currentMenu.get(), control->planetMenu.get()) << "the Back button was not pressed";
  EXPECT_FALSE(edit->myPlanet);

  // A body right under where the hidden Look Inside button appears: the press picks it, and the button that
  // appears under the pointer is not pressed by the same touch.
  engine::Object& look = *control->planetMenu->FindChild("SelectMenu/Bottom/LookInsideButton");
  const glm::vec2 under = driver.ScreenOf(look);
  const engine::Ray ray = zoom->solarCam->ScreenPointToRay(under);
  // Puts the rock where the view ray through the button meets the plane y = 0. The step along the
  // ray is -origin.y / direction.y: from a height of 10 with a direction y of -0.5 it is 20, and
  // 10 - 20 x 0.5 = 0. The ray must not run parallel to the plane.
  rock->transform().SetPosition(ray.origin + ray.direction * (-ray.origin.y / ray.direction.y));
  driver.TapScreen(under);
  EXPECT_EQ(edit->myPlanet.get(), rock);
  EXPECT_TRUE(Shown("SelectMenu/Bottom/LookInsideButton"));
  EXPECT_FALSE(Shown("ConfigMenu")) << "the same touch did not zoom in";
  // Going out to the main menu and back drops the picked rock, so the hover checks start with no
  // selection.
  control->LoadMainMenu();
  control->LoadPlanetMenu();
  Frame();

  // The pointer over the rock rings it; over a button or empty space nothing is ringed.
  auto hoverAt = [&](glm::vec2 p) {
    // Hovering is worked out during a frame, so the fed position shows in hoveredPlanet() only
    // after one has run.
    engine.input().FeedMouseMove(p);
    driver.Frames(1);
  };
  hoverAt(ScreenOfBody(*rock) + glm::vec2(6, 0));
  EXPECT_EQ(edit->hoveredPlanet(), rock);
  const engine::LineRenderer* ring = nullptr;
  // The ring is found by its object's name among all line renderers, after the first hover.
  // Renaming that object makes the assert below fail.
  for (const engine::LineRenderer* l : engine::LineRenderer::All())
    if (l->object().name() == "HoverRing") ring = l;
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->object().activeInHierarchy());
  // One point of the line lying farther out than the drawn radius shows that the ring goes round
  // the body and not across it.
  EXPECT_GT(glm::distance(ring->GetPosition(0), rock->transform().position()), PlanetEditMenu::DrawnRadius(*rock))
      << "around the body";
  hoverAt(button);
  EXPECT_EQ(edit->hoveredPlanet(), nullptr) << "over the UI";
  EXPECT_FALSE(ring->object().activeInHierarchy());
  // The pointer returns to the rock first, so that the empty result comes from the missing mouse
  // and not from the button it was over before.
  hoverAt(ScreenOfBody(*rock) + glm::vec2(4, 0));
  engine.input().SetMousePresent(false);
  driver.Frames(1);
  EXPECT_EQ(edit->hoveredPlanet(), nullptr) << "no mouse, no hover";
  engine.input().SetMousePresent(true);
  // Again the pointer starts on the rock, and the tap in Focus lands there too; only the close-up
  // can be the reason that nothing is hovered afterwards.
  hoverAt(ScreenOfBody(*rock));
  Focus(rock);
  EXPECT_EQ(edit->hoveredPlanet(), nullptr) << "a body in focus";
}

TEST_F(PlanetMenuTest, LevelUpLandsOnTheNextLevelAndTooLittleGPChangesNothing) {
  MakeStarAndRock(3, 3955); // rock level 3, 45 mass short of level 4
  control->LoadPlanetMenu();
  Focus(rock);
  SimpleGPButton& levelup = *config().levelupButton;
  EXPECT_EQ(levelup.GP_value, 5); // ceil(45 / 10)
  // One GP short of the price, the closest case that must be refused.
  GameState::share().GP = 4;
  Click("ConfigMenu/Bottom/LevelupButton");
  EXPECT_EQ(GameState::share().GP, 4);
  EXPECT_EQ(rock->parameter().mass, 3955);
  EXPECT_EQ(Message(*config().messageLabel), "Not enough GP");
  EXPECT_FLOAT_EQ(config().messageLabel->label->transform().localPosition().y, 250.0f);

  GameState::share().GP = 1000;
  Click("ConfigMenu/Bottom/LevelupButton");
  EXPECT_EQ(GameState::share().GP, 995);
  // The 5 GP would pay for 50 mass by the plain rate, yet the body lands on 4000 exactly, not on
  // 4005: the rounding up affects the price alone.
  EXPECT_EQ(rock->parameter().mass, 4000); // first mass of level 4
  EXPECT_FLOAT_EQ(rock->info->size, PlanetLevel::GetSize(PlanetType::rock, 4));
  EXPECT_EQ(config().info->currentLevel(), 4);
  // The price is renewed by the purchase itself, without a call to UpdateInfo: 5000 - 4000 = 1000
  // mass, a tenth of which is 100 GP.
  EXPECT_EQ(levelup.GP_value, 100); // the whole of level 4: 1000 mass
  Click("ConfigMenu/Bottom/LevelupButton");
  EXPECT_EQ(GameState::share().GP, 895);
  EXPECT_EQ(rock->parameter().mass, 5000);

  rock->parameter().mass = KindRules::kMaxMass;
  // The mass was changed behind the menu's back, so the panel has to be told to read it again
  // before its buttons are checked.
  config().UpdateInfo();
  EXPECT_FALSE(Shown("ConfigMenu/Bottom/LevelupButton")) << "a body of 1,000,000,000 mass never levels up";
}

TEST_F(PlanetMenuTest, MoonsNeedTheirLevelAndTheFormingButtonsStopAndResume) {
  MakeStarAndRock(3, 1000); // rock level 1
  control->LoadPlanetMenu();
  Focus(rock);
  // The button is offered although the rock is only at level 1; the level is checked on the press,
  // which answers with a message and starts nothing.
  EXPECT_TRUE(Shown("ConfigMenu/Bottom/FormMoonButton"));
  EXPECT_FALSE(Shown("ConfigMenu/Bottom/FormRingButton"));
  Click("ConfigMenu/Bottom/FormMoonButton");
  EXPECT_EQ(Message(*config().messageLabel), uikit::Localization::Get("Require Level") + " : 2");
  EXPECT_EQ(rock->parameter().FormingType, 0);
  EXPECT_EQ(rock->FindDefaultAsteroidZone(), nullptr);

  rock->parameter().mass = PlanetLevel::Mass(PlanetType::rock, 2);
  config().UpdateInfo();
  Click("ConfigMenu/Bottom/FormMoonButton");
  ASSERT_NE(rock->FindDefaultAsteroidZone(), nullptr);
  EXPECT_EQ(rock->FindDefaultAsteroidZone()->data->targetMass, 1500);
  // FormingType says what the body is making: 0 for nothing, 1 for a moon, 2 for a ring.
  EXPECT_EQ(rock->parameter().FormingType, 1);
  // AbsorbIndex says where gathered material goes: 0 to the body's own growth, 1 to the zone being
  // formed, -1 nowhere. It is a single value, so starting the moon means growth is not running,
  // and its button offers to resume.
  EXPECT_EQ(rock->parameter().AbsorbIndex, 1);
  EXPECT_EQ(config().formMoonButton->nameLabel->text(), "Stop\nMoon Forming");
  EXPECT_EQ(config().planetBar->numberLabel->text(), "0 / 1500");
  // The empty zone is priced like any other remainder: 1500 / 10 = 150.
  EXPECT_EQ(config().completeAbsorbButton->GP_value, 150);
  EXPECT_EQ(config().growthButton->nameLabel->text(), "Resume\nGrowth");
  const int planetView = engine::Layers::NameToLayer("PlanetView");
  EXPECT_EQ(rock->FindDefaultAsteroidZone()->object().layer(), planetView) << "the close-up camera draws the zone";

  Click("ConfigMenu/Bottom/FormMoonButton");
  // Stopping changes only where material goes. The body still counts as forming a moon, as the
  // Resume label and the later check of FormingType show.
  EXPECT_EQ(rock->parameter().AbsorbIndex, -1);
  EXPECT_EQ(config().formMoonButton->nameLabel->text(), "Resume\nMoon Forming");
  EXPECT_EQ(config().planetBar->titleLabel->text(),
            uikit::Localization::Get("Stopped absorbing material to form moon"));
  // The handler is called directly and must refuse by itself: neither the kind of forming nor the
  // stopped state may change.
  config().OnClickFormRingStatusButton(); // a ring asked of a body forming a moon
  EXPECT_EQ(rock->parameter().FormingType, 1);
  EXPECT_EQ(rock->parameter().AbsorbIndex, -1);

  // Growth can run while the moon is stopped. Pressing the button again goes back to -1, not to
  // the moon.
  Click("ConfigMenu/Bottom/GrowthButton");
  EXPECT_EQ(rock->parameter().AbsorbIndex, 0);
  EXPECT_EQ(config().growthButton->nameLabel->text(), "Stop\nGrowth");
  Click("ConfigMenu/Bottom/GrowthButton");
  EXPECT_EQ(rock->parameter().AbsorbIndex, -1);
}

TEST_F(PlanetMenuTest, OrbitMovesFollowTheCentreRuleAndCostTheirPrice) {
  MakeStarAndRock(3, 1000);
  // With a free orbit beyond the rock, a hidden Up button can only come from the rule about the
  // centre and not from a lack of orbits.
  solar->CreateNewOrbit(); // orbit 2 stays empty
  solar->ReconfigOrbitPlant();
  HoldBodiesStill();
  control->LoadPlanetMenu();
  Focus(rock);
  Click("ConfigMenu/BottomRight/OptionButton");
  EXPECT_EQ(Title(), uikit::Localization::Get(uikit::Localization::Get("Advance Planet Config")));
  EXPECT_FALSE(config().object().activeSelf());
  EXPECT_TRUE(Shown("OptionMenu/OrbitDownButton"));
  EXPECT_FALSE(Shown("OptionMenu/OrbitUpButton")) << "the centre holds a single body";
  EXPECT_TRUE(Shown("OptionMenu/ChangeLookButton"));

  // Enough to be a real balance but below the price of 200, so both the orbit and the GP must stay
  // as they are.
  GameState::share().GP = 150;
  Click("OptionMenu/OrbitDownButton");
  EXPECT_EQ(rock->orbit->index, 1) << "200 GP needed";
  EXPECT_EQ(GameState::share().GP, 150);
  EXPECT_EQ(Message(*options().messageLabel), "Not enough GP");

  GameState::share().GP = 1000;
  Click("OptionMenu/OrbitDownButton");
  EXPECT_EQ(rock->orbit->index, 0);
  EXPECT_EQ(GameState::share().GP, 1000 - PlanetOptionMenu::kOrbitDownGP);
  EXPECT_EQ(Message(*options().messageLabel), uikit::Localization::Get("Move to Orbit") + " - 0");
  // Orbit 0 is the lowest, so there is nothing further down to offer.
  EXPECT_FALSE(Shown("OptionMenu/OrbitDownButton"));
  EXPECT_TRUE(Shown("OptionMenu/OrbitUpButton")) << "two bodies in the centre now";

  Click("OptionMenu/OrbitUpButton");
  EXPECT_EQ(rock->orbit->index, 1);
  EXPECT_EQ(GameState::share().GP, 1000 - PlanetOptionMenu::kOrbitDownGP - PlanetOptionMenu::kOrbitUpGP);
  // The rock's departure leaves the star alone in the centre, so the button goes away again.
  EXPECT_FALSE(Shown("OptionMenu/OrbitUpButton"));
  // Hiding the button is not the only barrier: the handler checks the rule too, even with enough
  // GP at hand. The balance stays at 1000 - 200 - 200 = 600.
  options().OnClickOrbitUp(200); // by name while not allowed: no move, no GP
  EXPECT_EQ(rock->orbit->index, 1);
  EXPECT_EQ(GameState::share().GP, 600);
  EXPECT_EQ(rock->object().layer(), engine::Layers::NameToLayer("PlanetView")) << "still in focus";

  Click("OptionMenu/BottomLeft/BackButton");
  EXPECT_EQ(Title(), uikit::Localization::Get("Planet Config"));
  EXPECT_TRUE(config().object().activeSelf());
}

TEST_F(PlanetMenuTest, ANewLookKeepsTheBodyAndTheMenuFollowsIt) {
  MakeStarAndRock(5, 1000);
  // A moon and a ring give the new body something to take over; the counts are checked after the
  // change.
  star->AddNewSubPlanet(0.5f);
  star->AddNewRing();
  // The state and the colour are read before the change, because they are compared with a
  // different object later on.
  const auto parameter = star->info->parameter;
  const int oldColor = std::dynamic_pointer_cast<GameDefine::SunDetail>(star->GetDetail())->color;
  control->LoadPlanetMenu();
  Focus(star);
  EXPECT_TRUE(Shown("ConfigMenu/Right/Holder/RightPanel")) << "a star shows its transformations";
  Click("ConfigMenu/BottomRight/OptionButton");
  GameState::share().GP = 500;
  Click("OptionMenu/ChangeLookButton");
  EXPECT_EQ(GameState::share().GP, 500 - PlanetOptionMenu::kChangeLookGP);
  EXPECT_EQ(Message(*options().messageLabel), uikit::Localization::Get("Change to new look"));
  // The new look comes as a new body, so everything from here on goes through the menu's current
  // selection and not through star.
  PlanetSystem* fresh = edit->myPlanet.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, star);
  Frame();
  EXPECT_EQ(fresh->info->parameter, parameter) << "the same mass, HP and state";
  EXPECT_EQ(PlanetLevel::GetLevel(*fresh), 5);
  EXPECT_NE(std::dynamic_pointer_cast<GameDefine::SunDetail>(fresh->GetDetail())->color, oldColor);
  EXPECT_EQ(fresh->numberOfSubPlanet(), 1);
  EXPECT_EQ(fresh->numberOfRing(), 1);
  // The new body must take the old one's place everywhere: as the centre of the system, on the
  // close-up layer and as the target of the zoom.
  EXPECT_EQ(solar->mainPlanet(), fresh);
  EXPECT_EQ(fresh->object().layer(), engine::Layers::NameToLayer("PlanetView"));
  EXPECT_EQ(zoom->myPlanet.get(), fresh);

  Click("OptionMenu/BottomLeft/BackButton");
  // The config menu was opened for the old star and then left for the options, so coming back has
  // to point it at the new body.
  EXPECT_EQ(config().planet.get(), fresh) << "the panel shows the body now in focus";
  EXPECT_EQ(config().info->currentLevel(), 5);
  Click("ConfigMenu/BottomLeft/BackButton");
  EXPECT_EQ(fresh->object().layer(), engine::Layers::NameToLayer("Planets"));
}

TEST_F(PlanetMenuTest, ARingZoneGathersTowardsTheRingTarget) {
  MakeStarAndRock(2, 1000); // a star of level 2 may form its first ring
  control->LoadPlanetMenu();
  Focus(star);
  // Level 2 is just enough for a body without rings, so the request is accepted at the lowest
  // level allowed.
  config().OnClickFormRingStatusButton();
  ASSERT_NE(star->FindDefaultAsteroidZone(), nullptr);
  EXPECT_EQ(star->parameter().FormingType, 2);
  // A ring's target is 1000 where a moon's was 1500, and the bar and the price of completing
  // follow it.
  EXPECT_EQ(star->FindDefaultAsteroidZone()->data->targetMass, 1000);
  EXPECT_EQ(config().planetBar->numberLabel->text(), "0 / 1000");
  EXPECT_EQ(config().completeAbsorbButton->GP_value, 100); // 1000 / 10
  EXPECT_EQ(config().planetBar->titleLabel->text(), uikit::Localization::Get("Absorbing material to form ring"));
}

} // namespace
} // namespace game::test
