/*
 * Fills in the game over screen when it is enabled: a title that tells how the player's system
 * ended, a full-screen ad if one is ready, and the invite group. The title step also changes the
 * game, since it can destroy the planets that are left.
 */
#include "game/arcade/GameOverMenu.h"

#include "game/arcade/GameControl.h"
#include "game/model/SolarSystem.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/StoreLinks.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

namespace game {

GameOverMenu::GameOverMenu() {
  RegisterHandler("OnClickInvite", [this] { OnClickInvite(); });
}

std::string GameOverMenu::TitleFor(SolarSystem* solar) {
  if (!solar) return uikit::Localization::Get("Game Over");
  // Runs before the tests below so that they read the state it leaves.
  solar->CheckDestroy();
  if (solar->isDestroy())
    return uikit::Localization::Get(solar->TotalNumberOfPlanet() == 1 ? "Planet is destroyed"
                                                                      : "All planets are destroyed");
  if (solar->isLossMainPlanet()) {
    // The title for several orbits is shown as written, in every language.
    std::string text = solar->Orbits.size() == 1 ? uikit::Localization::Get("Main plant is destroyed")
                                                 : std::string("Main plants are destroyed");
    // Comes after the text is built, because the title depends on the orbit count before the
    // planets are destroyed.
    solar->DestroyAllPlanets();
    return text;
  }
  return uikit::Localization::Get("Game Over");
}

void GameOverMenu::OnEnable() {
  // While shown_ is set, enabling the menu again repeats neither the ad nor the destruction in
  // TitleFor.
  if (shown_) return;
  shown_ = true;
  GameControl* control = GameControl::share();
  const std::string text = TitleFor(control ? control->mySolar.get() : nullptr);
  if (title) title->SetText(text);
  DeviceCallManager& device = DeviceCallManager::share();
  if (device.IsFullScreenAdAvailable(0)) device.ShowFullScreenAd(0);
  if (inviteGroup) inviteGroup->SetActive(true);
}

void GameOverMenu::OnClickInvite() { StoreLinks::Open(StoreLinks::Link::Share); }

} // namespace game
