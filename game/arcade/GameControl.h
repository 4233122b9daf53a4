#pragma once
// The controller of the arcade scene ("GameScene"). When the scene opens it loads the player's solar system from
// the current save slot (or builds the starter system), hands it to the flight control and the display, picks one
// of six levels from how far the system has developed and starts the level's music. While the level runs it is
// the one place that counts the GP and the mass the player earns; the model's bodies reach it only through the body
// events it subscribes to (a destroyed body of another system pays its reward, mass the player's bodies take in is
// counted, a black hole of the player's pays for what it devours), and the static operations do nothing in any other
// scene (there is no controller there). It also keeps the arcade's two distances: the radar radius (how far the
// player sees, where new systems are placed) and the removal radius beyond which other systems and asteroids go.
//
// Nothing of a visit is saved before the player leaves through ExitLevel: no save on pause or quit here.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneSingleton.h"
#include "game/contact/BodyEvents.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace game {

class GameLevel;
class GameState;
class GameUIControl;
class PlayerControl;
class SolarSystem;

class GameControl : public engine::Behaviour, public engine::SceneSingleton<GameControl> {
public:
  // The number of levels; SelectedGameLevel answers 0 .. kLevelCount - 1.
  static constexpr int kLevelCount = 6;
  // The removal radius is always this much beyond the radar radius (world units).
  static constexpr float kRemoveMargin = 35.0f;

  // Adds GP earned in this visit and shows the new total on the display's GP counter; nothing without a controller.
  static void AddEarnedGP(int number);
  // Adds mass gathered by the player's bodies in this visit (shown only); nothing without a controller.
  static void AddEarnedMass(int number);
  // Whether solar is the player's arcade system; false without a controller or for a missing system.
  static bool isPlayerSolar(const SolarSystem* solar);

  // Sets the radar radius (world units) and the removal radius, always 35 more. The running game sets both
  // through the camera's ConfigCam instead.
  void ConfigRadarRadius(float radius);
  // The level this visit plays, 0..5, from how far the player's system has developed (see the .cpp); read once at
  // start-up, after mySolar is set.
  int SelectedGameLevel() const;
  // The level and why it was chosen, in words for the developer log ("3 bodies", "starting system").
  struct LevelChoice {
    int level;
    std::string why;
  };
  LevelChoice ChooseLevel() const;
  // Leaves the arcade: the player's bodies take the levels their new masses give, the system is written to the
  // current slot, the earned GP is added to the game's GP and stored at once, and "MainScene" opens.
  void ExitLevel();
  // The fixed test system (a star, three gas planets with a moon each and a rock planet, all at level 4), built
  // instead of the slot when useTestSolar is set; nullptr without a system builder.
  SolarSystem* CreateTestSolar();

  // Set in the scene.
  bool useTestSolar = false;
  bool isLevelTesting = false;
  int testingLevel = 0;
  engine::Ref<GameUIControl> controlUI;
  engine::Ref<PlayerControl> player;
  // Parent of every arcade asteroid; its child count is the number of asteroids in play.
  engine::Ref<engine::Object> asterolds;
  // Parent of every other solar system of the level.
  engine::Ref<engine::Object> otherSolars;
  // The music of level 5; the other levels play the clip the scene gave the audio source on this object.
  engine::AudioClip finialMusic;

  // Set by the code.
  engine::Ref<SolarSystem> mySolar;
  engine::Ref<GameLevel> gameLevel;
  int earnedGP = 0;
  int earnedMass = 0;
  engine::Ref<GameState> state;
  float radarRadius = 0.0f;
  float removeRadius = kRemoveMargin;
  // The audio source of this object that plays the music (taken at start-up).
  engine::Ref<engine::AudioSource> music;

  GameControl();
  // Publishes the controller and subscribes to the body events.
  void Awake() override;
  // Starts the start-up routine (only in a scene that gave the controller its display).
  void Start() override;
  void OnDestroy() override;

  // The start-up (a routine on this behaviour, from Start): the slot, the level and the music, in small steps.
  engine::Routine StartSequence();

private:
  GameLevel* CreateGameLevel(int level);
  Subscription destroyed_, absorbed_, devoured_, playerSolar_;
};

} // namespace game
