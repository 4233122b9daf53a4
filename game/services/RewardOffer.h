#pragma once
// The sponsor offer-wall bridge: whether offers may be shown (tracking allowed) and exist, opening the wall, and
// asking for GP earned there. The credit comes back by name: the native library calls "ReceiveOffer" or
// "ReceiveOfferError" on the "DeviceCall Manager" object, which passes it on as "ReceiveOffer" with an int (-1 for
// an error) to callBack, the sponsor menu's object. Also the per-install identifier handed to the offer wall.
// The desktop has no offer wall: no offers, tracking not allowed, and a credit request is answered at once as an
// error, so a menu waiting for it never hangs.
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace game {

class RewardOffer {
public:
  struct Native {
    virtual ~Native() = default;
    virtual bool HasOfferAvailable() { return false; }
    virtual void ShowOffer() {}
    // Asks for earned credit; the answer arrives by name on the "DeviceCall Manager" object.
    virtual void CheckOfferCredit();
    virtual bool IsAllowTracking() { return false; }
  };

  // The preference key of the per-install identifier.
  static constexpr const char* kPasscodeKey = "AppPasscode";
  // The per-install identifier in memory (empty until first read); the run's, as the next two.
  static std::string& unique();
  // The object that receives offer credit.
  static engine::Ref<engine::Object>& callBack();

  static bool HasOfferAvailable();
  static void ShowOffer();
  static bool isAllowTracking();
  // Remembers callBackObject and asks for earned credit.
  static void CheckOfferCredit(engine::Object* callBackObject);
  // The per-install identifier: the one in memory, else "AppPasscode" when it has exactly 64 characters, else a
  // new one (GenerateString), stored and flushed.
  static std::string GetUniqueString();
  // 64 characters each drawn uniformly from 0-9, A-Z, a-z.
  static std::string GenerateString();

  // Installs a platform side (tests play one); nullptr restores the desktop's.
  static void SetNative(std::unique_ptr<Native> native);
};

} // namespace game
