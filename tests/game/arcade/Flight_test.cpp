// Flight of the player's system: tap thrust, the speed cap with its label and arrow, the camera and gravity fields
// set from the system's size, the flame's centre body, first contacts, pull and push by centre mass and the drift
// they start, and the charge buttons following the system's field.
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/arcade/SolarGravity.h"
#include "game/arcade/TargetMovement.h"
#include "game/contact/GravityField.h"
#include "game/model/PlanetOrbit.h"
#include "game/support/ArenaFixture.h"
#include "uikit/UILabel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>

namespace game::testing {
namespace {

constexpr float kStep = 0.02f;

// Stands in for the display: records the texts and charging states it is sent by name.
class DisplayRecorder : public engine::Behaviour {
public:
  std::vector<std::string> texts;
  std::vector<int> charging;
  DisplayRecorder() {
    RegisterHandler("ShowText", [this](std::string key) { texts.push_back(std::move(key)); });
    RegisterHandler("Charging", [this](int state) { charging.push_back(state); });
  }
};

class FlightTest : public ArenaFixture {
protected:
  // A player's flight control with its rigid body, camera, flame, speed label, arrow and message line.
  PlayerControl* Player(const glm::vec3& at = glm::vec3(0.0f)) {
    engine::Object* camObject = engine::CreateObject("GameCam");
    camObject->transform().SetPosition(glm::vec3(at.x, 50.0f, at.z));
    camObject->transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetAspect(2.0f);
    engine::Object* o = engine::CreateObject("Player");
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    auto* flame = engine::CreateObject("Flame")->AddComponent<engine::ParticleSystem>();
    flame->main.looping = false;
    flame->main.playOnAwake = false;
    flame->main.duration = 0.3f;
    message = engine::CreateObject("Message")->AddComponent<DisplayRecorder>();
    auto* p = o->AddComponent<PlayerControl>();
    p->myCam = camObject->AddComponent<GameCamControl>();
    p->effect = flame;
    p->speedLabel = engine::CreateObject("Speed")->AddComponent<uikit::UILabel>();
    p->arrow = engine::CreateObject("Arrow");
    p->message = &message->object();
    return p;
  }
  // Gives s the radius R and centre radius O without moving its bodies (orbit radii stay 0).
  static void Sized(SolarSystem* s, float R, float O) {
    s->Orbits.front()->width = O;
    s->Orbits.back()->width = R;
  }
  DisplayRecorder* message = nullptr;
};

TEST(FlightArrow, AngleInTheHorizontalPlane) {
  struct Case {
    glm::vec3 direction;
    int angle;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0},
      {{-1, 0, 0}, 180},
      {{0, 0, 1}, 90},
      {{0, 0, -1}, -90},
      {{1, 0, 1}, 45},
      {{-1, 0, 1}, 135},
      {{-1, 0, -1}, 225},
      {{1, 0, -1}, 315},
      {{1, 0, 0.5f}, 26},
      {{1, 0, -0.5f}, 334}, // atan(0.5) = 26.57 truncated towards zero: -26 + 360
      // Just off the x axis the angle truncates to 0; the arrow still points the way the system moves (regression:
      // choosing the half-plane by the truncated angle gave 180 and 0 here).
      {{1, 0, -0.001f}, 360},
      {{-1, 0, 0.001f}, 180},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerControl::FindArrowAngle(glm::normalize(c.direction)), c.angle)
        << c.direction.x << ", " << c.direction.z;
}

TEST_F(FlightTest, SpeedIsCappedShownAndPointedAt) {
  struct Case {
    glm::vec3 velocity;
    int shownLow, shownHigh; // the label's number
    int angle;               // of the arrow; a still system hides it
  };
  const Case cases[] = {
      {{12, 0, 0}, 9998, 9999, 0},    // cut to 9 x 0.9999; never above 9999
      {{0, 0, -3}, 3333, 3333, -90},  // floor(3 x 10000 / 9)
      {{-2, 0, -2}, 3142, 3142, 225}, // floor(2.828 x 10000 / 9)
      {{0, 0, 0}, 0, 0, 0},
  };
  PlayerControl* p = Player();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.velocity.x * 100 + c.velocity.z);
    p->solarbody->SetVelocity(c.velocity);
    engine.Frame(kStep);
    const float speed = glm::length(p->solarbody->velocity());
    EXPECT_LT(speed, PlayerControl::maxSpeed);
    if (c.shownHigh == 9999) {
      EXPECT_GT(speed, 8.99f);
    }
    const std::string text = p->speedLabel->text();
    ASSERT_EQ(text.rfind("Speed : ", 0), 0u) << text;
    const int shown = std::stoi(text.substr(8));
    EXPECT_GE(shown, c.shownLow);
    EXPECT_LE(shown, c.shownHigh);
    EXPECT_EQ(p->arrow->activeSelf(), shown != 0);
    if (shown != 0) {
      const glm::quat expected = engine::EulerToQuat(glm::vec3(0, 0, static_cast<float>(c.angle)));
      EXPECT_NEAR(std::abs(glm::dot(p->arrow->transform().localRotation(), expected)), 1.0f, 1e-5f);
    }
  }
}

TEST_F(FlightTest, ADestroyedSystemStopsDead) {
  SolarSystem* mine = System();
  Body(mine, PlanetType::sun, glm::vec3(0), 1.0f, 1000);
  StartArcade(mine);
  PlayerControl* p = Player();
  p->ConfigTarget(mine);
  p->solarbody->SetVelocity(glm::vec3(5, 0, 0));
  engine.Frame(kStep);
  EXPECT_GT(glm::length(p->solarbody->velocity()), 4.0f);
  mine->object().SetActive(false);
  engine.Frame(kStep);
  EXPECT_EQ(p->solarbody->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(p->arrow->activeSelf());
}

TEST_F(FlightTest, TapPushesAwayWithTheFlameTowardsTheTap) {
  SolarSystem* mine = System();
  PlanetSystem* star = Body(mine, PlanetType::sun, glm::vec3(0), 1.0f, 1000);
  StartArcade(mine);
  PlayerControl* p = Player();
  p->ConfigTarget(mine);
  ASSERT_EQ(p->mainPlanet.get(), star);
  EXPECT_EQ(p->effect->transform().parent(), &star->transform());

  // On the system's own position: no push, but the flame plays.
  p->ApplyForceFromPosition(glm::vec3(0, 7, 0));
  engine.Frame(kStep);
  EXPECT_EQ(p->solarbody->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(p->effect->isPlaying());

  // From (3, 4) on the ground (the height of the tapped point does not count): a push of 1 towards (-0.6, -0.8).
  p->ApplyForceFromPosition(glm::vec3(3, 5, 4));
  engine.Frame(kStep);
  const glm::vec3 v = p->solarbody->velocity();
  EXPECT_NEAR(v.x, -0.6f, 1e-5f);
  EXPECT_NEAR(v.z, -0.8f, 1e-5f);
  EXPECT_NEAR(glm::dot(p->transform().forward(), glm::vec3(0.6f, 0, 0.8f)), 1.0f, 1e-5f) << "faces the tap";
  const engine::Transform& flame = p->effect->transform();
  EXPECT_NEAR(std::abs(glm::dot(flame.localRotation(), p->transform().localRotation())), 1.0f, 1e-6f);
  // The flame starts max(0, PlanetSize - 0.9) out: 1 + 1 (a centre body) - 0.9, towards the tap.
  EXPECT_NEAR(glm::length(flame.localPosition()), 1.1f, 1e-5f);
  EXPECT_GT(glm::dot(flame.localPosition(), glm::vec3(0.6f, 0, 0.8f)), 1.09f);
  // The system rides with the flight object.
  engine.RunFrames(10, kStep);
  EXPECT_NEAR(glm::distance(mine->transform().position(), p->transform().position()), 0.0f, 1e-5f);
  EXPECT_GT(glm::length(mine->transform().position()), 0.1f);
}

TEST_F(FlightTest, TheFlameMovesAmongLiveCentreBodies) {
  // Two stars at the centre: taps may move the flame to either.
  SolarSystem* two = System();
  PlanetSystem* a = Body(two, PlanetType::sun, glm::vec3(0), 1.0f, 1000);
  PlanetSystem* b = Body(two, PlanetType::sun, glm::vec3(0), 1.0f, 1000);
  StartArcade(two);
  PlayerControl* p = Player();
  p->ConfigTarget(two);
  std::set<PlanetSystem*> carried;
  for (int i = 0; i < 30; ++i) {
    p->ApplyForceFromPosition(glm::vec3(1, 0, 0));
    carried.insert(p->mainPlanet.get());
    EXPECT_EQ(p->effect->transform().parent(), &p->mainPlanet->transform());
  }
  EXPECT_EQ(carried, (std::set<PlanetSystem*>{a, b}));
  // One of them destroyed: the flame keeps to the other.
  b->object().SetActive(false);
  for (int i = 0; i < 10; ++i) {
    p->ApplyForceFromPosition(glm::vec3(1, 0, 0));
    EXPECT_EQ(p->mainPlanet.get(), a);
  }
  // Both destroyed: no flame body remains and a tap pushes nothing.
  a->object().SetActive(false);
  engine.Frame(kStep);
  p->solarbody->SetVelocity(glm::vec3(0));
  p->ApplyForceFromPosition(glm::vec3(1, 0, 0));
  engine.Frame(kStep);
  EXPECT_EQ(p->mainPlanet.get(), nullptr);
  EXPECT_EQ(p->solarbody->velocity(), glm::vec3(0.0f));

  // A lone centre star that is destroyed keeps the flame, and taps still push.
  SolarSystem* lone = System(glm::vec3(100, 0, 0));
  PlanetSystem* star = Body(lone, PlanetType::sun, glm::vec3(100, 0, 0), 1.0f, 1000);
  PlayerControl* q = Player(glm::vec3(100, 0, 0));
  q->ConfigTarget(lone);
  star->object().SetActive(false);
  q->ApplyForceFromPosition(glm::vec3(101, 0, 0));
  engine.Frame(kStep);
  EXPECT_EQ(q->mainPlanet.get(), star);
  EXPECT_NEAR(q->solarbody->velocity().x, -1.0f, 1e-5f);
}

TEST_F(FlightTest, CameraLimitsFollowTheSystemsSize) {
  struct Case {
    float R, O;
    float max, min, current;
  };
  const Case cases[] = {
      {10, 2, 22.5f, 0.8f, 12.5f}, // below 15: 2.25 R, 0.4 O, 1.25 R
      {15, 3, 18, 2.4f, 12.75f},   // 15 to below 30: 1.2 R, 0.8 O, 0.85 R
      {40, 5, 40, 5, 28},          // 30 and above: R, O, 0.7 R
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.R);
    SolarSystem* s = System(glm::vec3(x += 200.0f, 0, 0));
    s->CreateNewOrbit();
    Sized(s, c.R, c.O);
    StartArcade(s);
    PlayerControl* p = Player(s->transform().position());
    p->ConfigTarget(s);
    EXPECT_FLOAT_EQ(p->myCam->maxZoom, c.max);
    EXPECT_FLOAT_EQ(p->myCam->minZoom, c.min);
    EXPECT_FLOAT_EQ(p->myCam->currentZoom, c.current);
    EXPECT_FLOAT_EQ(p->myCam->cam->orthographicSize(), c.current);
    EXPECT_EQ(p->myCam->target.get(), &s->object());
    EXPECT_FLOAT_EQ(control->radarRadius, c.max * 2.0f * 1.1f); // aspect 2
    EXPECT_FLOAT_EQ(control->removeRadius, control->radarRadius + 35.0f);
    ASSERT_NE(p->solarGravity.get(), nullptr);
    EXPECT_FLOAT_EQ(p->solarGravity->gravity->size, c.R);
    EXPECT_FLOAT_EQ(p->solarGravity->gravity->power, 0.25f);
    EXPECT_EQ(p->solarGravity->transform().parent(), &s->transform());
  }
}

TEST_F(FlightTest, BodiesGetGravityFieldsByKind) {
  SolarSystem* s = System();
  s->CreateNewOrbit();
  PlanetSystem* star = Body(s, PlanetType::sun, glm::vec3(0), 1.0f, 1000);
  PlanetSystem* gas = Body(s, PlanetType::gas, glm::vec3(10, 0, 0), 2.0f, 1000, 1);
  PlanetSystem* rock = Body(s, PlanetType::rock, glm::vec3(-10, 0, 0), 1.0f, 1000, 1);
  PlanetSystem* starter = Body(s, PlanetType::formingPlanet, glm::vec3(0, 0, 10), 1.0f, 1000, 1, 0);
  PlanetSystem* forming = Body(s, PlanetType::formingPlanet, glm::vec3(0, 0, -10), 1.0f, 1000, 1, 2);
  StartArcade(s);
  Player()->ConfigTarget(s);
  struct Case {
    PlanetSystem* body;
    float radius, power;
  };
  const Case cases[] = {
      {gas, 2.9f * gas->PlanetSize(), 8.5f},
      {rock, 2.7f * rock->PlanetSize(), 7.0f},
      {starter, starter->PlanetSize(), 7.5f},
      {forming, forming->PlanetSize() + 2.0f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.body->type()));
    engine::Transform* field = c.body->transform().Find("GravityField(Clone)");
    ASSERT_NE(field, nullptr);
    auto* g = field->object().GetComponent<GravityField>();
    EXPECT_FLOAT_EQ(g->size, c.radius);
    EXPECT_FLOAT_EQ(g->power, c.power);
    EXPECT_EQ(g->storedPlanet(), c.body);
    EXPECT_EQ(field->localPosition(), glm::vec3(0.0f));
  }
  EXPECT_EQ(star->transform().Find("GravityField(Clone)"), nullptr) << "a star has a field of its own";
}

// The player's system at the origin (radius 15) with a rock; another system of the given number of rock bodies at
// (10, 0, 0), inside the player's field.
class ContactFlightTest : public FlightTest {
protected:
  void SetUp() override {
    FlightTest::SetUp();
    mine = System();
    Body(mine, PlanetType::rock, glm::vec3(0), 1.0f, 1000);
    Sized(mine, 15.0f, 15.0f);
    StartArcade(mine);
    player = Player();
    player->ConfigTarget(mine);
  }
  SolarSystem* Other(int bodies, const glm::vec3& at = glm::vec3(10, 0, 0)) {
    SolarSystem* s = System(at);
    for (int i = 0; i < bodies; ++i) Body(s, PlanetType::rock, at + glm::vec3(0, 0, 0.1f * i), 1.0f, 1000);
    return s;
  }
  SolarSystem* mine = nullptr;
  PlayerControl* player = nullptr;
};

TEST_F(ContactFlightTest, FirstContactPaysOneGPPerBodyOnce) {
  SolarSystem* four = Other(4);
  engine.Frame(kStep);
  EXPECT_EQ(control->earnedGP, 4);
  EXPECT_TRUE(four->isContact);
  EXPECT_EQ(player->solarGravity->otherPlanets.size(), 4u);
  four->transform().SetPosition(glm::vec3(80, 0, 0)); // out
  engine.Frame(kStep);
  EXPECT_TRUE(player->solarGravity->otherPlanets.empty());
  four->transform().SetPosition(glm::vec3(10, 0, 0)); // back in
  engine.Frame(kStep);
  EXPECT_EQ(control->earnedGP, 4);

  // A system whose lists hold no body pays nothing and stays uncontacted.
  SolarSystem* none = Other(1, glm::vec3(-10, 0, 0));
  none->Orbits.front()->planetsDetail.clear();
  engine.Frame(kStep);
  EXPECT_EQ(control->earnedGP, 4);
  EXPECT_FALSE(none->isContact);
}

TEST_F(ContactFlightTest, PullAndPushNeedEnoughCentreMass) {
  struct Case {
    int mine;
    bool pull;
    bool moved;
  };
  const Case cases[] = {
      {1100, true, false},                       // 1.1 x 1000 = 1100 is not below 1100
      {1101, true, true},  {1300, false, false}, // 1.3 x 1000 = 1300 is not below 1300
      {1300, true, true},                        // ... but it can pull
      {1301, false, true},
  };
  SolarSystem* other = Other(1);
  other->_centreMass = 1000;
  engine.Frame(kStep);
  ASSERT_TRUE(player->solarGravity->hasOtherPlanets());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mine) + (c.pull ? " pull" : " push"));
    mine->_centreMass = c.mine;
    message->texts.clear();
    auto* drift = other->object().GetComponent<TargetMovement>();
    const glm::vec3 before = drift ? drift->motionSpeed : glm::vec3(0.0f);
    if (c.pull)
      player->Pull();
    else
      player->Push();
    drift = other->object().GetComponent<TargetMovement>();
    const glm::vec3 added = (drift ? drift->motionSpeed : glm::vec3(0.0f)) - before;
    // Towards the player at the origin by 0.1 a frame, or away by 0.15.
    const glm::vec3 expected = c.moved ? glm::vec3(c.pull ? -0.1f : 0.15f, 0, 0) : glm::vec3(0.0f);
    EXPECT_NEAR(glm::distance(added, expected), 0.0f, 1e-6f);
    if (c.moved) {
      EXPECT_TRUE(message->texts.empty());
      EXPECT_FLOAT_EQ(drift->decreaseRate, 0.99f);
    } else {
      EXPECT_EQ(message->texts, std::vector<std::string>{c.pull ? "Not enough mass to pull other solar system"
                                                                : "Not enough mass to push other solar system"});
    }
  }
}

TEST_F(ContactFlightTest, APulledSystemDriftsAndSlows) {
  SolarSystem* other = Other(1);
  other->_centreMass = 1000;
  mine->_centreMass = 2000;
  engine.Frame(kStep);
  ASSERT_TRUE(player->solarGravity->Pull());
  engine.Frame(kStep);
  EXPECT_NEAR(other->transform().position().x, 9.9f, 1e-5f); // 0.1 this frame
  engine.Frame(kStep);
  EXPECT_NEAR(other->transform().position().x, 9.9f - 0.099f, 1e-5f); // 1 % less the next
  // Per frame, not per second: a long frame moves it no further.
  engine.Frame(0.1f);
  EXPECT_NEAR(other->transform().position().x, 9.9f - 0.099f - 0.09801f, 1e-5f);
}

TEST_F(ContactFlightTest, ChargeButtonsChargeWhileOthersAreInside) {
  DisplayRecorder* pull = engine::CreateObject("Pull")->AddComponent<DisplayRecorder>();
  DisplayRecorder* push = engine::CreateObject("Push")->AddComponent<DisplayRecorder>();
  player->pullButton = &pull->object();
  player->pushButton = &push->object();
  std::vector<std::pair<bool, bool>> shown;
  player->onShowButton = [&](bool a, bool b) { shown.emplace_back(a, b); };
  player->ShowButton(true, false);
  EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>>{{true, false}}));
  engine.RunFrames(10, kStep);
  EXPECT_TRUE(pull->charging.empty()) << "nobody inside yet";

  SolarSystem* other = Other(1);
  engine.RunFrames(10, kStep); // the field's check runs every 0.1 s
  EXPECT_EQ(pull->charging, std::vector<int>{1});
  other->transform().SetPosition(glm::vec3(80, 0, 0));
  engine.RunFrames(10, kStep);
  EXPECT_EQ(pull->charging, (std::vector<int>{1, 0}));
  EXPECT_TRUE(push->charging.empty()) << "only the requested button";

  PlayerControl* early = Player(glm::vec3(300, 0, 0));
  early->onShowButton = [&](bool a, bool b) { shown.emplace_back(a, b); };
  early->ShowButton(true, true); // before its system's field exists: nothing
  EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace game::testing
