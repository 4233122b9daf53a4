// Close-ups of every kind of main body as the editor's planet view shows them at 1280x720: a white star and the home
// star's colours, a rock planet, a gas planet with a ring, a neutron star and a black hole in one system, each brought
// into focus with the planet menu's zoom. The pictures are kept beside the test binary (render-look-*.png) for people
// to look at.
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "render/support/RenderFixture.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"

#include <algorithm>
#include <cmath>

namespace {
using namespace game;
using rendertest::Keep;
using rendertest::Luma;
using rendertest::Mean;

class BodyLooksTest : public rendertest::RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    data.Open("body-looks");
    engine::Random::InitState(7);
    engine::Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    engine.Shutdown();
    data.Close();
  }
  // The body in the planet view, its picture kept as render-look-NAME.png.
  engine::Image CloseUp(PlanetSystem* body, const std::string& name) {
    control->LoadMainMenu();
    control->LoadPlanetMenu();
    driver.Frames(2);
    auto* edit = control->planetMenu->GetComponent<PlanetEditMenu>();
    edit->myPlanet = body;
    edit->OnClickZoomToPlanet();
    driver.Frames(40);
    engine::Image image = Draw(1280, 720, 2);
    Keep(image, "look-" + name);
    planetCam = control->cam->GetComponent<CamZoom>()->planetCam.get();
    return image;
  }
  glm::vec2 OnScreen(const glm::vec3& world) const { return glm::vec2(planetCam->WorldToScreenPoint(world)); }
  // The on-screen radius, pixels, of a body's image sphere (radius 0.5 at scale 1).
  float ScreenRadius(engine::Object& image) const {
    const glm::vec3 c = image.transform().position();
    const float r = 0.5f * image.transform().lossyScale().x;
    return glm::length(OnScreen(c + planetCam->transform().right() * r) - OnScreen(c));
  }

  testsupport::GameDataFolder data;
  testsupport::SceneDriver driver{engine};
  MainUIControl* control = nullptr;
  engine::Camera* planetCam = nullptr;
};

TEST_F(BodyLooksTest, CloseUpsOfEveryBodyKind) {
  ASSERT_TRUE(driver.Open("MainScene"));
  GameState::share().GP = 25000;
  driver.Frames(200);
  control = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(control, nullptr);

  SolarSystem* solar = SolarLoader::share().get();
  PlanetSystem* forming = solar->mainPlanet();
  PlanetSystem* star = solar->AddSun(PlanetCreator::CreateSunDetail(3, 1.2f), 0);
  solar->DestroyPlanet(forming);
  for (int i = 0; i < 5; ++i) solar->CreateNewOrbit();
  PlanetSystem* rock = solar->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(0.8f), 1);
  rock->AddNewSubPlanet(0.5f);
  PlanetSystem* gas = solar->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1.4f), 2);
  gas->AddNewRing({20.0f, 0.0f, 15.0f});
  PlanetSystem* neutron = solar->AddNeutronPlanet(PlanetCreator::CreateNeutronDetail(), 3);
  PlanetSystem* hole = solar->AddBlackHole(PlanetCreator::CreateBlackHoleDetail(), 4);
  PlanetSystem* home = solar->AddSun(PlanetCreator::CreateSunDetail(0, 1.0f), 5);
  solar->ReconfigOrbitPlant();
  driver.Frames(2);
  control->cam->GetComponent<CamZoom>()->ConfigSolarCam(0.0f);
  Keep(Draw(1280, 720, 3), "look-system");

  const engine::Image sun = CloseUp(star, "star");
  const glm::vec2 sc = OnScreen(star->transform().position());
  EXPECT_GT(Luma(Mean(sun, static_cast<int>(sc.x) - 20, static_cast<int>(sc.y) - 20, 40, 40)), 0.4f);
  // The corona: bright just above the limb, fading outwards, still above the dark sky two radii out.
  const float limb = ScreenRadius(*star->image.get());
  const auto ring = [&](float radii) {
    float sum = 0.0f;
    for (int i = 0; i < 8; ++i) {
      const float a = 0.785398f * static_cast<float>(i) + 0.3f;
      const glm::vec2 p = sc + limb * radii * glm::vec2(std::cos(a), std::sin(a));
      sum += Luma(Mean(sun, static_cast<int>(p.x) - 2, static_cast<int>(p.y) - 2, 4, 4));
    }
    return sum / 8.0f;
  };
  const float sky = Luma(Mean(sun, 1000, 520, 40, 40));
  EXPECT_GT(ring(1.12f), ring(1.6f) + 0.05f) << "the corona fades outwards";
  EXPECT_GT(ring(1.6f), ring(2.6f));
  EXPECT_GT(ring(1.6f), sky + 0.1f) << "the star shines well beyond its disc";

  CloseUp(home, "home-star");
  // Rock reads as stone whatever the record's colours: the lit face is a muted colour, not a candy tint.
  const engine::Image stone = CloseUp(rock, "rock");
  const glm::vec2 rc = OnScreen(rock->transform().position());
  const float rr = ScreenRadius(*rock->image.get());
  const auto saturation = [](const glm::vec3& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0.0f ? (hi - lo) / hi : 0.0f;
  };
  const glm::vec3 face = Mean(stone, static_cast<int>(rc.x - rr * 0.5f), static_cast<int>(rc.y - rr * 0.5f),
                              static_cast<int>(rr), static_cast<int>(rr));
  EXPECT_GT(Luma(face), 0.08f) << "the rock is lit";
  EXPECT_LT(saturation(face), 0.25f) << "stone, not candy: " << face.r << " " << face.g << " " << face.b;
  // The ring reads bright against the sky, beside its planet.
  const engine::Image giant = CloseUp(gas, "gas");
  const glm::vec2 gc = OnScreen(gas->transform().position());
  const float gr = ScreenRadius(*gas->image.get());
  float ringLight = 0.0f;
  for (int i = 0; i < 16; ++i) {
    const float a = 0.3927f * static_cast<float>(i);
    for (const float radii : {1.4f, 1.7f, 2.0f}) {
      const glm::vec2 p = gc + gr * radii * glm::vec2(std::cos(a), std::sin(a));
      ringLight = std::max(ringLight, Luma(Mean(giant, static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1, 3, 3)));
    }
  }
  EXPECT_GT(ringLight, 0.45f) << "a bright ring";
  const engine::Image ns = CloseUp(neutron, "neutron");
  // The hot core glows several radii out around the small star, and the glow fades outwards.
  const glm::vec2 nc = OnScreen(neutron->transform().position());
  const float core = ScreenRadius(*neutron->image.get());
  const auto at = [&](float radii) {
    return Luma(
        Mean(ns, static_cast<int>(nc.x + core * radii) - 2, static_cast<int>(nc.y - core * radii * 0.3f) - 2, 4, 4));
  };
  EXPECT_GT(at(2.5f), at(6.0f) + 0.03f);
  EXPECT_GT(at(2.5f), Luma(Mean(ns, 1000, 520, 40, 40)) + 0.1f) << "a glow, not a white dot";
  const engine::Image bh = CloseUp(hole, "blackhole");
  const glm::vec2 hc = OnScreen(hole->transform().position());
  EXPECT_LT(Luma(Mean(bh, static_cast<int>(hc.x) - 3, static_cast<int>(hc.y) - 3, 6, 6)), 0.05f);
}

} // namespace
