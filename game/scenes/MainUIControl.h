#pragma once
// The editor's controller ("MainScene"): adapts the UI to the screen shape, shows an entry ad, keeps a reward video
// loaded, opens the current save slot (or builds the starter system), hands the system to the camera and the
// menus, switches between the menus (exactly one active at a time), changes the language, and saves GP and the
// system whenever the player leaves the scene, pauses or quits.
#include "game/editor/EditorControl.h"

namespace engine {
class Camera;
}
namespace uikit {
class UIRoot;
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class GameState;
class SolarSystem;
class DeviceCallManager;
class DisplayGP;
class MessageLabel;

class MainUIControl : public EditorControl {
public:
  // Set by the scene.
  engine::Ref<uikit::UIRoot> root;
  engine::Ref<engine::Camera> uiCam;
  engine::Ref<engine::Object> cam; // the camera rig; told "ConfigSolarCam" by name with the screen-shape class
  engine::Ref<DisplayGP> displayGP;
  engine::Ref<uikit::UILabel> filenameLabel;
  engine::Ref<uikit::UISprite> cover;
  engine::Ref<MessageLabel> saveNotice; // "Could not save", shown while the last save failed
  engine::Ref<engine::Object> mainMenu, orbitMenu, planetMenu, gpMenu, optionMenu, quitMenu, languageMenu, captureMenu,
      sponsorMenu;
  engine::Ref<engine::Object> promoteMenu; // the icons of the maker's other titles (from the options)
  engine::Ref<engine::Object> goalsMenu;   // the player's goals and the record of their system
  // The newcomer's hint on the main menu: shown with it until the player first presses Play.
  engine::Ref<engine::Object> playHint;
  // The preference that remembers the first press of Play.
  static constexpr const char* kPlayedKey = "ArcadePlayed";

  // Set by the code.
  engine::Ref<GameState> state;
  engine::Ref<SolarSystem> mySolar;
  int screenSizeAdd = 0;
  engine::Ref<engine::Object> currentMenu;

  static constexpr float kPadAspect = 1.5841583f;
  static constexpr float kWideAspect = 1.7582417f;

  MainUIControl();
  void Awake() override;
  void Start() override;
  // Escape (the back key) backs out of the menu shown, as its Back button does: the main menu opens the quit menu,
  // the quit, option, orbit, planet, GP and photo menus go back to the main menu, the language menu to the options,
  // the sponsor menu to the GP menu. A menu with inner panels answers kBackKeyMessage itself (one panel back).
  void Update() override;
  void OnBackKey();
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void SwitchMenu(engine::Object* menu);
  void LoadMainMenu() { SwitchMenu(mainMenu.get()); }
  void LoadPlanetMenu() { SwitchMenuOrSay(planetMenu, "planet"); }
  void LoadOrbitMenu() { SwitchMenuOrSay(orbitMenu, "orbit"); }
  void LoadGPMenu() { SwitchMenuOrSay(gpMenu, "GP"); }
  void LoadOptionMenu() { SwitchMenu(optionMenu.get()); }
  void LoadPromoteMenu() { SwitchMenu(promoteMenu.get()); }
  void LoadLanguageMenu() { SwitchMenu(languageMenu.get()); }
  void LoadCaptureMenu() { SwitchMenuOrSay(captureMenu, "photo"); }
  void LoadSponsorMenu() { SwitchMenuOrSay(sponsorMenu, "sponsor"); }
  void LoadQuitMenu() { SwitchMenu(quitMenu.get()); }
  void BackToMainMenu() override { SwitchMenu(mainMenu.get()); }
  void BackFromSponsorMenu() { SwitchMenuOrSay(gpMenu, "GP"); }

  // Stores GP and writes the live system to the current slot. False when either could not be written: the notice
  // "Could not save" then stays on screen until a save succeeds, and the log says why.
  bool SaveGameData();
  // Shows or clears the notice after a save.
  void ShowSaveNotice(bool failed);
  void StartGame();
  void LoadGame();
  void OpenGameReview();
  void ShareAppLink();
  void ChangeLanguageEng() { ChangeLanguage(0); }
  void ChangeLanguageTri() { ChangeLanguage(1); }
  void ChangeLanguageSim() { ChangeLanguage(2); }
  void QuitGame();
  void HiddenCover();

  // The routines of the scene.
  engine::Routine StartSequence();
  engine::Routine LoadRewardLoop();

  // How many times the slot was written (tests and the pause rule read it).
  int savesWritten = 0;

private:
  void ChangeLanguage(int number);
  // Changes to the scene once the save just written is stored (at once, unless a browser is still copying it).
  void LeaveWhenStored(const char* scene);
  engine::Routine LeaveOnceStored(std::string scene);
  engine::RoutineHandle leaving;
  bool storageFailureShown = false;
  void SwitchMenuOrSay(const engine::Ref<engine::Object>& menu, const char* what);
  void RegisterHandlers();
};

} // namespace game
