/*
 * Passes the configured address to LinkOpener, whose answer Open returns; the click handler
 * ignores that answer.
 */
#include "game/services/PrivacyPolicy.h"

#include "engine/platform/Settings.h"
#include "game/services/LinkOpener.h"

namespace game {

PrivacyPolicy::PrivacyPolicy() {
  RegisterHandler("Open", [] { Open(); });
}

bool PrivacyPolicy::Open() { return LinkOpener::Open(engine::Settings::GetString("links.privacyPolicy")); }

} // namespace game
