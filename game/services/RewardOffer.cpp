/*
 * Forwards offer-wall calls to a replaceable platform object and keeps the identifier that the
 * wall is given. The platform object, identifier and credit receiver live together in the current
 * Runtime's state, so a different Runtime starts with its own. The identifier is looked up in
 * memory, then in preferences, and generated last.
 */
#include "game/services/RewardOffer.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/core/DevicePasscode.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/NativeCallback.h"

namespace game {
namespace {
// The run's offer wall: the platform side, the per-install identifier and the object that receives credit.
struct Offers {
  std::unique_ptr<RewardOffer::Native> native = std::make_unique<RewardOffer::Native>();
  std::string unique;
  engine::Ref<engine::Object> callBack;
};
Offers& Run() { return engine::Runtime::Current().State<Offers>(); }
std::unique_ptr<RewardOffer::Native>& Current() { return Run().native; }
} // namespace

std::string& RewardOffer::unique() { return Run().unique; }
engine::Ref<engine::Object>& RewardOffer::callBack() { return Run().callBack; }

void RewardOffer::Native::CheckOfferCredit() {
  SendNativeCallback(DeviceCallManager::kObjectName, "ReceiveOfferError");
}

bool RewardOffer::HasOfferAvailable() { return Current()->HasOfferAvailable(); }
void RewardOffer::ShowOffer() { Current()->ShowOffer(); }
bool RewardOffer::isAllowTracking() { return Current()->IsAllowTracking(); }

void RewardOffer::CheckOfferCredit(engine::Object* callBackObject) {
  // The receiver is stored before the request because a platform side may answer within the call
  // itself.
  callBack() = callBackObject;
  Current()->CheckOfferCredit();
}

std::string RewardOffer::GetUniqueString() {
  if (!unique().empty()) return unique();
  std::string stored = engine::Prefs::GetString(kPasscodeKey);
  // A missing or damaged preference fails this length test and is replaced below, so callers get a
  // full-length identifier.
  if (DevicePasscode::Utf16Length(stored) == DevicePasscode::kSeedLength) {
    unique() = std::move(stored);
    return unique();
  }
  unique() = GenerateString();
  engine::Prefs::SetString(kPasscodeKey, unique());
  // Flushed at once, so that a later launch finds the same identifier instead of generating
  // another.
  engine::Prefs::Save();
  return unique();
}

std::string RewardOffer::GenerateString() { return DevicePasscode::GenerateString(); }

void RewardOffer::SetNative(std::unique_ptr<Native> native) {
  // Null becomes a default Native, which lets the forwarding calls dereference Current() without a
  // check.
  Current() = native ? std::move(native) : std::make_unique<Native>();
}

} // namespace game
