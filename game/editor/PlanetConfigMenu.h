#pragma once
// The configuration panel of the body in focus in the planet menu: the information panel, a progress bar for a
// forming body or a moon or ring zone, and the operations on the body: levelling up for GP, stopping and resuming
// growth, and starting, stopping and resuming the forming of a moon or a ring once the body's level allows it. The
// same panel completes what a body gathers and transforms stars (PlanetConfigComplete.cpp). Every change is made in
// place on the body's record and the panel is refreshed from the body afterwards (UpdateInfo).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <cstdint>
#include <string>

namespace uikit {
class UISprite;
}

namespace game {

class PlanetEditMenu;
class PlanetProgressBar;
class MessageLabel;
class SimpleGPButton;
class PlanetInfoMenu;
class PlanetSystem;

class PlanetConfigMenu : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<PlanetEditMenu> menu;
  engine::Ref<PlanetProgressBar> planetBar;
  engine::Ref<MessageLabel> messageLabel;
  engine::Ref<SimpleGPButton> levelupButton, growthButton, formRingButton, formMoonButton, completeAbsorbButton;
  engine::Ref<engine::Object> planetOptionButton;
  engine::Ref<engine::Object> rightPanel;                // side panel with the two star transformations
  engine::Ref<uikit::UISprite> righthPanelControlButton; // its tab; flipped (x scale < 0) while slid out
  float rightPanelSlide = 180.0f; // how far the side panel slides out to the right (UI units), set by the scene
  engine::Ref<PlanetInfoMenu> info;
  // Set by the code.
  engine::Ref<PlanetSystem> planet;
  bool isBusy = false; // a completion routine runs

  PlanetConfigMenu();
  // Refreshes from the body whenever the panel is shown again.
  void OnEnable() override;
  // A completion routine stops with the panel, so the panel is no longer busy.
  void OnDisable() override;

  // Focuses the panel on a body and shows it.
  void Show(PlanetSystem* target);
  // Sets every element of the panel from the body's state.
  void UpdateInfo();
  static std::string GetString(const std::string& key);
  // Takes amount GP from the player's balance in memory; with too little GP shows "Not enough GP" and changes
  // nothing. A negative amount is refused.
  bool SuccessDebitGP(int amount);
  bool CheckFormMoonRequiredLevel();
  bool CheckFormRingRequiredLevel();
  // Level a body needs for its next moon: star 3n + 2, gas planet 4n + 2, rock planet 6n + 2 (n moons it has);
  // -1 for kinds that never form moons (KindRules).
  static int RequiredMoonLevel(PlanetType type, int moons);
  // Level a body needs for its next ring: 3n + 2 (n rings it has).
  static int RequiredRingLevel(int rings);
  // GP of a level-up: ceiling(remainMass / 10).
  static int LevelupPrice(std::int32_t remainMass);
  // GP to complete the missing mass at once: max(0, ceiling(missing / 10)).
  static int CompletePrice(std::int32_t current, std::int32_t target);
  // Moves target's object and every descendant to the named layer.
  static void ChangeToLayer(const std::string& layername, engine::Object* target);

  // Button handlers.
  void BackToPlanetEditMenu();
  void OnClickLevelupButton(int requiredGP);
  void OnClickGrowthStatusButton();
  void OnClickFormMoonStatusButton();
  void OnClickFormRingStatusButton();
  void OnClickRightPlanelControlButton();

  // Completing and transforming (PlanetConfigComplete.cpp).
  void OnClickCompleteAbsorbButton(int requiredGP);
  engine::Routine CompleteFormingPlanet(int step);
  engine::Routine CompleteAbsorbMaterial();
  void TransformToNeutronStar();
  void TransformToBlackHole();

private:
  void ShowZoneForming(SimpleGPButton* own, SimpleGPButton* other, bool moon);
  void ShowFormingBody();
  void ShowRequiredLevel(int level);
};

} // namespace game
