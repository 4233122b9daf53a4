/*
 * Runs the short boot hand-over and the title sequence, and builds the objects they use.
 * StartSequence and ShowTitle run as two coroutines side by side: the first builds and animates
 * the system, the second fades in the title and waits for a press, so a player can leave while the
 * system is still growing. Both widen the same camera through GrowCamera, and Update passes the
 * press to ShowTitle through isTouched. BuildStartScene has to fill in the references before Start
 * runs, because Start reads uiCam and root.
 */
#include "game/scenes/TitleScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/bodies/PlanetCreator.h"
#include "game/bodies/SunControl.h"
#include "game/contact/PlanetBody.h"
#include "game/core/GameState.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/SceneKit.h"
#include "game/services/DeviceCallManager.h"
#include "game/ui/UILayout.h"
#include "uikit/Localization.h"
#include "uikit/Tweens.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {

void InitialScreen::Start() { StartRoutine(Boot()); }

engine::Routine InitialScreen::Boot() {
  co_await engine::Seconds{0.2f};
  DeviceCallManager::ChangeScene("StartScene");
}

void StartGameScreen::Start() {
  // Without a UI camera the aspect counts as 16:9, about 1.778, which is above kWideAspect, so
  // neither branch below changes the root.
  const float aspect = uiCam ? uiCam->aspect() : 16.0f / 9.0f;
  // A 4:3 screen (1.33) gets a height of 1000 and counts as a pad, 16:10 (1.6) gets 800, and 16:9
  // keeps the height the root was built with.
  if (aspect < kPadAspect) {
    if (root) root->manualHeight = 1000;
    isPad = true;
  } else if (aspect < kWideAspect) {
    if (root) root->manualHeight = 800;
  }
  UIShift::Detect(aspect < kPadAspect);
  StartRoutine(StartSequence());
}

void StartGameScreen::Update() {
  // Presses made before the prompt shows are ignored. Once set, isTouched stays set, so a press of
  // a single frame still reaches ShowTitle's loop.
  if (isWaiting &&
      (engine::Input::anyKeyDown() || engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)))
    isTouched = true;
}

void StartGameScreen::GrowCamera(float amount) {
  // Adds to the present size instead of setting one, so both coroutines may widen the view in the
  // same frame without undoing each other.
  if (engine::Camera* cam = mainCam.get()) cam->SetOrthographicSize(cam->orthographicSize() + amount);
}

engine::Routine StartGameScreen::StartSequence() {
  co_await engine::Seconds{0.25f};
  GameState::Setup();
  co_await engine::Seconds{0.5f};

  SolarSystem* solar = SolarLoader::CreateStarterSolar();
  if (!solar) co_return;
  // Kept as a Ref because the steps below wait many frames; the system is fetched again from it
  // before the demonstration is built, and the sequence ends if it is gone.
  starterSolar = solar;
  PlanetSystem* main = nullptr;
  // With no orbit, a null orbit or an empty one, main stays null and the mass growth is skipped,
  // but the rest still runs.
  if (!solar->Orbits.empty() && solar->Orbits[0] && !solar->Orbits[0]->planetsDetail.empty())
    main = solar->Orbits[0]->planetsDetail[0].get();
  if (main && main->planetBody) main->planetBody->object().SetActive(false);
  if (mainCam) mainCam->SetOrthographicSize(solar->SolarRadius());
  co_await engine::Seconds{0.2f};

  // Started and not awaited, so the four seconds ShowTitle waits first pass while the system is
  // being built here.
  StartRoutine(ShowTitle());
  co_await engine::Seconds{0.05f};

  // The starter body gathers its forming mass.
  if (main) {
    auto forming = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(main->GetDetail());
    auto* control = main->object().GetComponent<FormingPlanetControl>();
    // Mass rises by 150 every 0.05 seconds, about 3000 a second. The minimum makes it end exactly
    // on formingMass: from 900 towards 1000 the last step adds 100.
    while (forming && forming->parameter->mass < forming->formingMass) {
      forming->parameter->mass = std::min(forming->parameter->mass + 150, forming->formingMass);
      if (control) control->AddDisplayMass(150);
      GrowCamera(0.01f);
      co_await engine::Seconds{0.05f};
    }
  }
  co_await engine::Seconds{0.05f};

  if (GameState::share().IsMusicOn() && music) music->Play();
  co_await engine::Seconds{0.05f};

  // The demonstration system, all in one step.
  SolarCreator* creator = SolarCreator::share();
  solar = starterSolar.get();
  if (!creator || !solar) co_return;
  // Orbits 1 to 11 on top of the starter's orbit 0: twelve in all, the outermost holding the last gas planet.
  constexpr int kDemonstrationOrbits = 12;
  // Counting from the present size keeps the total at twelve even if the starter has more than one
  // orbit. Orbit 11 must exist before the last gas planet is added.
  for (auto n = static_cast<int>(solar->Orbits.size()); n < kDemonstrationOrbits; ++n) creator->AddOrbit(*solar);
  PlanetSystem* star = solar->AddSun(PlanetCreator::CreateSunDetail(0.0f), 0);
  auto rock = [&](int orbit, float lo, float hi) {
    return solar->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(engine::Random::Range(lo, hi)), orbit);
  };
  auto gas = [&](int orbit, float lo, float hi) {
    return solar->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(engine::Random::Range(lo, hi)), orbit);
  };
  rock(3, 0.3f, 0.5f);
  rock(4, 0.6f, 1.0f)->AddNewSubPlanet(0.5f);
  rock(5, 0.67f, 1.2f)->AddNewSubPlanet(1.0f);
  gas(7, 1.0f, 2.0f)->AddNewSubPlanet(1.0f);
  PlanetSystem* g8 = gas(8, 2.0f, 3.0f);
  g8->AddNewSubPlanet(1.0f);
  g8->AddNewSubPlanet(1.5f);
  PlanetSystem* g9 = gas(9, 2.5f, 3.5f);
  g9->AddNewSubPlanet(2.0f);
  const float tiltX = static_cast<float>(engine::Random::Range(0, 180));
  const float tiltZ = static_cast<float>(engine::Random::Range(0, 180));
  g9->AddNewRing({tiltX, 0.0f, tiltZ});
  PlanetSystem* g11 = gas(11, 2.0f, 3.0f);
  g11->AddNewSubPlanet(2.0f);
  g11->AddNewSubPlanet(1.5f);
  g11->AddNewSubPlanet(1.0f);
  solar->ReconfigOrbitPlant();
  // Hidden by a zero scale until the pop-in loop reaches them. Both loops must start at the same
  // orbit, or a planet would stay invisible or be seen too early.
  for (size_t o = 3; o < solar->Orbits.size(); ++o)
    if (PlanetOrbit* orbit = solar->Orbits[o].get())
      for (auto& p : orbit->planetsDetail)
        if (p) p->transform().SetLocalScale(0.0f);
  const float target = engine::Random::Range(3.0f, 5.0f);

  // The star grows.
  auto* sun = star ? star->object().GetComponent<SunControl>() : nullptr;
  // With a target of 3 to 5 this takes about 30 to 50 frames, and the star ends at a scale a
  // little under twice the target.
  for (float a = 0.0f; a < target; a += 0.1f) {
    if (sun) sun->UpdateScale(2.0f * a);
    GrowCamera(0.15f);
    co_await engine::EndOfFrame{};
  }

  // The planets pop in, orbit by orbit, shown larger than life as a picture of the game would show them (at their
  // true size they are dots beside the star at this distance).
  constexpr float kShowScale = 1.8f;
  for (size_t o = 3; o < solar->Orbits.size(); ++o) {
    PlanetOrbit* orbit = solar->Orbits[o].get();
    if (!orbit) continue;
    for (auto& ref : orbit->planetsDetail) {
      float s = 0.0f;
      // Twenty frames of 0.09 lead to 1.8; the 1e-4 of slack lets the last step through despite
      // float rounding. The reference is tested on each pass because the planet may be gone after
      // a wait.
      while (ref && s + 0.05f * kShowScale <= kShowScale + 1e-4f) {
        s += 0.05f * kShowScale;
        ref->transform().SetLocalScale(s);
        // Over the twenty steps the view widens by 4 units for each planet on a pad and by 2.4
        // elsewhere.
        GrowCamera(isPad ? 0.2f : 0.12f);
        co_await engine::EndOfFrame{};
      }
    }
  }

  // Two belts gather their material.
  solar->CreateNewAsteroid(6, 1);
  // Orbit 6 gains 100 times 100, 10000 in all, and orbit 10 gains 6000 below. Both orbits were
  // left without a planet above.
  for (int i = 0; i < 100; ++i) {
    solar->AddAsteroidMassAtOrbit(100, 6);
    GrowCamera(0.03f);
    co_await engine::EndOfFrame{};
  }
  solar->CreateNewAsteroid(10, 1);
  for (int i = 0; i < 60; ++i) {
    solar->AddAsteroidMassAtOrbit(100, 10);
    GrowCamera(0.01f);
    co_await engine::EndOfFrame{};
  }
  // A slow drift of 6 units in all, about 20 seconds at 60 frames a second; after it only a press
  // widens the view again.
  for (int i = 0; i < 1200; ++i) {
    GrowCamera(0.005f);
    co_await engine::EndOfFrame{};
  }
}

engine::Routine StartGameScreen::ShowTitle() {
  co_await engine::Seconds{4.0f};
  if (title) {
    title->SetColor({1, 1, 1, 0});
    uikit::TweenColor::Begin(title->object(), 1.0f, glm::vec4(1.0f));
    uikit::TweenScale::Begin(title->object(), 1.0f, glm::vec3(1.0f));
  }
  // Shorter than the title's one-second tweens, so the prompt starts to appear while the title is
  // still finishing.
  co_await engine::Seconds{0.7f};
  if (screenMessage) {
    screenMessage->SetAlpha(0.0f);
    screenMessage->SetText(uikit::Localization::Get("Press to start"));
    uikit::TweenAlpha::Begin(screenMessage->object(), 0.5f, 1.0f);
  }
  co_await engine::Seconds{0.05f};
  isWaiting = true;
  while (!isTouched) co_await engine::EndOfFrame{};
  // The steps are counted in frames, but each widens the view by frame time, about 1 unit at 60
  // frames a second.
  for (int i = 0; i < 30; ++i) {
    GrowCamera(60.0f * engine::Time::deltaTime());
    if (i == 10 && blackScreen) uikit::TweenColor::Begin(blackScreen->object(), 1.0f, glm::vec4(0, 0, 0, 1));
    co_await engine::EndOfFrame{};
  }
  co_await engine::Seconds{0.5f};
  DeviceCallManager::ChangeScene("MainScene");
}

void BuildBootScene() { engine::CreateObject("InitialScreen")->AddComponent<InitialScreen>(); }

void BuildStartScene() {
  CreateModelBuilders();
  engine::Object* camObject = engine::CreateObject("Main Camera");
  // A lower angle than straight down: the system's ellipse fits the wide screen, the outer giants stay in the frame.
  camObject->transform().SetPosition({0.0f, 97.0f, -139.0f});
  // Must follow SetPosition, since the direction to the centre depends on where the camera stands.
  camObject->transform().LookAt(glm::vec3(0.0f));
  auto* mainCam = camObject->AddComponent<engine::Camera>();
  mainCam->SetOrthographic(true);
  // Only a starting value: StartSequence sets the size to the starter system's radius.
  mainCam->SetOrthographicSize(5.0f);
  mainCam->SetClipPlanes(1.0f, 2000.0f);
  mainCam->SetCullingMask(~engine::Layers::Bit(engine::Layers::kUI));
  mainCam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  mainCam->SetBackgroundColor({0.01f, 0.012f, 0.035f, 1.0f});
  mainCam->SetDepth(0.0f);

  UiRig ui = CreateUiRig(800);
  engine::Object& rootObject = ui.root->object();
  uikit::UISprite* title = AddSprite(rootObject, "Title", "title", {900, 225}, {0.0f, 170.0f}, {1, 1, 1, 0});
  title->depth = 30;
  title->transform().SetLocalScale(0.6f);
  uikit::UILabel* prompt = AddLabel(rootObject, "ScreenMessage", "", 40, {0.0f, -250.0f});
  prompt->SetAlpha(0.0f);
  prompt->depth = 31;
  // Starts transparent and has the highest depth here, so that ShowTitle's fade covers the title
  // (30) and the prompt (31) as well.
  uikit::UISprite* black = AddSprite(rootObject, "BlackScreen", "white", {8000, 8000}, {0, 0}, {0, 0, 0, 0});
  black->depth = 100;

  engine::Object* musicObject = engine::CreateObject("TitleMusic");
  auto* music = musicObject->AddComponent<engine::AudioSource>();
  music->SetClip({"TitleMusic", 0.0f});
  music->SetLoop(true);
  // StartSequence plays it, and only when the player has music switched on.
  music->SetPlayOnAwake(false);

  auto* screen = engine::CreateObject("StartGameScreen")->AddComponent<StartGameScreen>();
  screen->root = ui.root;
  screen->uiCam = ui.camera;
  screen->mainCam = mainCam;
  screen->screenMessage = prompt;
  screen->title = title;
  screen->blackScreen = black;
  screen->music = music;
}

} // namespace game
