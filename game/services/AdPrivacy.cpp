/*
 * Passes each consent call on to the platform side held in the current run's state, so replacing
 * that object changes the answers for every caller at once. The state starts with a plain Native
 * and SetNative puts one back when given null, so the calls always have an object to reach.
 */
#include "game/services/AdPrivacy.h"

#include "engine/core/Runtime.h"

namespace game {
namespace {
// The run's platform side (the desktop's until a test or a platform bridge sets one).
struct Platform {
  std::unique_ptr<AdPrivacy::Native> native = std::make_unique<AdPrivacy::Native>();
};
std::unique_ptr<AdPrivacy::Native>& Current() { return engine::Runtime::Current().State<Platform>().native; }
} // namespace

void AdPrivacy::StartRequestAdNetworkConsent() { Current()->StartRequestAdNetworkConsent(); }
void AdPrivacy::ChangePrivacy() { Current()->ChangePrivacy(); }
void AdPrivacy::ConsentDebugIsUS(bool state) { Current()->ConsentDebugIsUS(state); }
void AdPrivacy::ConsentDebugIsEU(bool state) { Current()->ConsentDebugIsEU(state); }
bool AdPrivacy::IsInitialized() { return Current()->IsInitialized(); }
bool AdPrivacy::IsEU() { return Current()->IsUserEU(); }

void AdPrivacy::SetNative(std::unique_ptr<Native> native) {
  Current() = native ? std::move(native) : std::make_unique<Native>();
}

} // namespace game
