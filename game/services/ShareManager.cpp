#include "game/services/ShareManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace game {
namespace {
std::unique_ptr<ShareManager::Native>& Current() {
  static std::unique_ptr<ShareManager::Native> native = std::make_unique<ShareManager::Native>();
  return native;
}
} // namespace

void ShareManager::Native::ShareImage(const std::string& filePath) {
  engine::Log::Info("sharing is not available on this device (image {})", filePath);
}

void ShareManager::Native::ShareLink(const std::string& title, const std::string& text, const std::string& link) {
  engine::Log::Info("sharing is not available on this device (\"{}\": \"{}\" {})", title, text, link);
}

std::string ShareManager::appLink() { return engine::Settings::GetString("links.shareApp"); }

void ShareManager::ShareImage(std::string_view fileName) { Current()->ShareImage(std::string(fileName)); }

void ShareManager::ShareLink(std::string_view title, std::string_view text, std::optional<std::string_view> link) {
  Current()->ShareLink(std::string(title), std::string(text), link ? std::string(*link) : appLink());
}

void ShareManager::SetNative(std::unique_ptr<Native> native) {
  Current() = native ? std::move(native) : std::make_unique<Native>();
}

} // namespace game
