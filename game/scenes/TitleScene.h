#pragma once
// The boot scene and the animated title. InitialScreen waits a moment and opens "StartScene". There,
// StartGameScreen grows the starter forming body to its full forming mass, builds a large demonstration system
// around it piece by piece while the camera slowly zooms out, fades in the title and the "Press to start" prompt,
// and on a touch or key (only once the prompt shows) zooms out fast, fades to black and opens "MainScene".
// Nothing built here is saved.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class AudioSource;
} // namespace engine
namespace uikit {
class UIRoot;
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class SolarSystem;

class InitialScreen : public engine::Behaviour {
public:
  void Start() override;

private:
  engine::Routine Boot();
};

class StartGameScreen : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<uikit::UIRoot> root;
  engine::Ref<engine::Camera> uiCam;
  engine::Ref<engine::Camera> mainCam;
  engine::Ref<uikit::UILabel> screenMessage;
  engine::Ref<uikit::UISprite> title;
  engine::Ref<uikit::UISprite> blackScreen;
  engine::Ref<engine::AudioSource> music;

  // Set by the code.
  bool isPad = false;     // nearly square screen
  bool isWaiting = false; // the prompt is shown and a press is awaited
  bool isTouched = false;
  engine::Ref<SolarSystem> starterSolar;

  static constexpr float kPadAspect = 1.5841583f;
  static constexpr float kWideAspect = 1.7582417f;

  void Start() override;
  void Update() override;

  engine::Routine StartSequence();
  engine::Routine ShowTitle();

private:
  void GrowCamera(float amount);
};

// Registers "StartScene" (and builds the boot scene's controller into the boot scene).
void BuildBootScene();
void BuildStartScene();

} // namespace game
