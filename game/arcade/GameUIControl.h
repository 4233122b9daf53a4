#pragma once
// The arcade's display: counters of earned GP and mass, the speed label and direction arrow (driven by the flight
// control), the main message line, life labels over bodies, the charge buttons for pull and push, the option, quit
// and game-over menus and the full-screen cover that fades out when a level starts. The controller and the level
// reach it directly; buttons of the scene call its handlers by name.
//
// The option button (and the Escape key, polled every frame) works only once the arcade's start-up has finished
// (isGameStarted), never while the game-over menu shows or while the promotion menu of other titles is open.
//
// While the option, quit or game-over menu shows, the arcade stands still: the display sets the engine's time scale
// to 0 (no fixed steps, no scaled routines, no charging) the moment a menu opens and back to 1 when the last one
// closes, so Resume carries on exactly where the game stopped. Taps and keys give no thrust meanwhile (the touch
// manager and the keys ask isMenuShown). Leaving the scene always restores the time scale.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

#include <vector>

namespace engine {
class Camera;
}
namespace uikit {
class UILabel;
class UIRoot;
class UISprite;
} // namespace uikit

namespace game {

class CButton;
class DisplayValue;
class LifeLabel;
class MainMessage;
class SolarSystem;

class GameUIControl : public engine::Behaviour {
public:
  // Aspect ratios (width / height) below which the UI is laid out for a taller design height.
  static constexpr float kPadAspect = 1.5841583f;
  static constexpr float kWideAspect = 1.7582417f;
  // Seconds between two clean-ups of the life labels.
  static constexpr float kCleanUpSeconds = 5.0f;

  // Set in the scene.
  engine::Ref<uikit::UIRoot> root;
  engine::Ref<engine::Camera> uiCam;
  engine::Ref<engine::Object> optionMenu, quitMenu, gameoverMenu;
  engine::Ref<MainMessage> mainMessage;
  engine::Prefab lifeLabelTemplate;
  engine::Ref<engine::Object> lifeLabelArea;
  engine::Ref<engine::Object> infoArea; // not used by the code
  engine::Ref<DisplayValue> gpDisplay, massDisplay;
  engine::Ref<engine::Object> OtherControlButtons;
  engine::Ref<CButton> pushButton, pullButton;
  engine::Ref<uikit::UILabel> speedLabel;
  engine::Ref<engine::Object> arrow;
  engine::Ref<uikit::UISprite> cover;
  engine::Ref<engine::Object> inviteGroup;
  // The promotion menu of other titles; while it is active the option button does nothing.
  engine::Ref<engine::Object> promoteMenu;
  // Set by the code.
  bool isGameStarted = false;
  std::vector<engine::Ref<LifeLabel>> lifeLabels;

  GameUIControl();

  // One life label per body of every orbit of solar, in order, from the pool.
  void ConfigLifeLabel(SolarSystem* solar);
  // Shows every life label for a while.
  void ShowLifeLabel();
  // Shows the charge buttons: pull fills in 3 s, push in 5 s, each only when asked for.
  void ShowButton(bool hasPullButton, bool hasPushButton);
  void ConfigStartUp() { isGameStarted = true; }

  void OnClickOptionButton();
  // Whether a menu (or any object of the display) is shown.
  static bool isShown(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }
  // Whether the option, quit or game-over menu shows: the arcade is paused and input reaches only the menu.
  bool isMenuShown() const { return isShown(optionMenu) || isShown(quitMenu) || isShown(gameoverMenu); }
  // Whether this display holds the arcade still (its menus showed when it last looked).
  bool isPaused() const { return paused_; }
  void LoadOptionMenu();
  void BackFromOptionMenu();
  void LoadQuitMenu();
  void BackFromQuitMenu();
  void LoadGameoverMenu();
  // Leaves the arcade through the controller's ExitLevel (the only way a visit is saved).
  void BackToGameMainScene();
  void OnClickInviteFirend();

  // The design height for the screen's shape; the invite group and the cover are shown; the clean-up starts.
  void Awake() override;
  // Polls Escape; follows a menu shown or hidden by anyone else with the pause.
  void Update() override;
  // Keeps the showing life labels beside their bodies and apart from each other (after movement).
  void LateUpdate() override;
  // Gives the time back if a menu still held it.
  void OnDestroy() override;

private:
  engine::Routine CleanUpLoop();
  // Shows or hides one object of the display, then pauses or resumes the arcade to match the menus.
  void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
    UpdatePause();
  }
  void UpdatePause();
  bool paused_ = false;
};

} // namespace game
