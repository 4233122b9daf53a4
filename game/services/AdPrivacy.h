#pragma once
// The advertising-consent bridge. Ads are loaded and shown only once consent is settled (IsInitialized); players in
// the EU may change their choice from the option menu. A platform's consent service plugs in as a Native; the
// desktop has none and answers as a device without it: consent never settled, not in the EU, so no ads at all.
#include <memory>

namespace game {

class AdPrivacy {
public:
  // The platform side. The defaults are the desktop's answers.
  struct Native {
    virtual ~Native() = default;
    // Asks for consent where the law needs it.
    virtual void StartRequestAdNetworkConsent() {}
    virtual void ChangePrivacy() {}
    virtual bool IsInitialized() { return false; }
    virtual bool IsUserEU() { return false; }
    virtual void ConsentDebugIsUS(bool /*state*/) {}
    virtual void ConsentDebugIsEU(bool /*state*/) {}
  };

  static void StartRequestAdNetworkConsent();
  static void ChangePrivacy();
  static void ConsentDebugIsUS(bool state);
  static void ConsentDebugIsEU(bool state);
  // Consent is settled: ads may be loaded and shown.
  static bool IsInitialized();
  static bool IsEU();

  // Installs a platform side (tests play one); nullptr restores the desktop's.
  static void SetNative(std::unique_ptr<Native> native);
};

} // namespace game
