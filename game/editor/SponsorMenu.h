#pragma once
// The sponsor menu, reached from the GP menu when the offer wall may be offered: the player opens the sponsor
// offer wall ("collect") and later claims the GP earned there. The credit comes back by name as "ReceiveOffer"
// with an int on this menu's object (the offer bridge's callBack; -1 for an error) and is stored at once.
// Views: ready (explanation, collect, claim, close) -> loading (claim pressed) -> result (message, close and OK) ->
// ready again on OK; or ready -> no offers ("No more sponsor", OK). Escape and the close button go back to the GP
// menu.
#include "engine/core/Behaviour.h"

#include <string>

namespace uikit {
class UILabel;
}

namespace game {

class EditorControl;

class SponsorMenu : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<EditorControl> control;
  engine::Ref<uikit::UILabel> messageLabel;
  engine::Ref<engine::Object> all; // the explanation with the collect and claim buttons
  engine::Ref<engine::Object> CollectButton, ClaimButton, CloseButton, OkButton;

  SponsorMenu();
  void OnEnable() override;

  void OnClickCollectButton();
  void OnClickClaimButton();
  void OnClickOkButton();
  void BackToPreviousMenu();
  // credit <= 0 (an error is -1): nothing to claim; otherwise GP += credit, stored at once.
  void ReceiveOffer(int credit);
  static std::string GetString(const std::string& text);

private:
  void ShowReady();
};

} // namespace game
