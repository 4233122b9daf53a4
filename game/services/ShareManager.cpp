#include "game/services/ShareManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/services/DesktopShare.h"
#include "game/services/LinkOpener.h"

namespace game {
namespace {
std::unique_ptr<ShareManager::Native>& Current() {
  static std::unique_ptr<ShareManager::Native> native = std::make_unique<ShareManager::Native>();
  return native;
}
} // namespace

ShareOutcome ShareManager::Native::ShareImage(const std::string& filePath) {
  return DesktopShare::CopyToPictures(filePath);
}

void ShareManager::Native::ShareLink(const std::string& title, const std::string& text, const std::string& link) {
  engine::Log::Info("sharing \"{}\":\"{}\" opens {} in the browser", title, text, link);
  LinkOpener::Open(link);
}

std::string ShareManager::appLink() { return engine::Settings::GetString("links.shareApp"); }

ShareOutcome ShareManager::ShareImage(std::string_view fileName) {
  return Current()->ShareImage(std::string(fileName));
}

void ShareManager::ShareLink(std::string_view title, std::string_view text, std::optional<std::string_view> link) {
  Current()->ShareLink(std::string(title), std::string(text), link ? std::string(*link) : appLink());
}

void ShareManager::SetNative(std::unique_ptr<Native> native) {
  Current() = native ? std::move(native) : std::make_unique<Native>();
}

} // namespace game
