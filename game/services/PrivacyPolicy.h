#pragma once
// The option menu's privacy-policy button: "Open" opens the privacy policy page (setting "links.privacyPolicy") in
// the browser.
#include "engine/core/Behaviour.h"

namespace game {

class PrivacyPolicy : public engine::Behaviour {
public:
  PrivacyPolicy();
  // Opens the page; false when the address is not a web address or cannot be opened (logged).
  static bool Open();
};

} // namespace game
