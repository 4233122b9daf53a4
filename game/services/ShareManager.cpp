#include "game/services/ShareManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/services/DesktopShare.h"
#include "game/services/LinkOpener.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/Paths.h"

#include <emscripten/emscripten.h>

#include <cstdint>

// Hands bytes to the browser as a download under the given file name: a Blob and a click on a hidden link that
// names it. The bytes and the name arrive as memory to read, never as part of the script's text.
// clang-format off
EM_JS(int, orbalune_download, (const uint8_t* bytes, size_t length, const char* name), {
  try {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: "image/jpeg"});
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on
#endif

namespace game {
namespace {
// The run's platform side (the desktop's until a test or a platform bridge sets one).
struct Platform {
  std::unique_ptr<ShareManager::Native> native = std::make_unique<ShareManager::Native>();
};
std::unique_ptr<ShareManager::Native>& Current() { return engine::Runtime::Current().State<Platform>().native; }

#ifdef __EMSCRIPTEN__
ShareOutcome DownloadPhoto(const std::filesystem::path& filePath) {
  ShareOutcome outcome{ShareOutcome::Kind::Failed, {}, {}};
  std::string bytes;
  if (!engine::Paths::ReadFile(filePath, bytes)) {
    outcome.reason = filePath.string() + " cannot be read";
    engine::Log::Error("sharing: {}; nothing was downloaded", outcome.reason);
    return outcome;
  }
  const std::string name = filePath.filename().string();
  if (!orbalune_download(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name.c_str())) {
    outcome.reason = "the browser did not take the download";
    engine::Log::Error("sharing: {} of {}", outcome.reason, filePath.string());
    return outcome;
  }
  engine::Log::Info("sharing: {} handed to the browser as a download named {}", filePath.string(), name);
  return {ShareOutcome::Kind::Downloaded, name, {}};
}
#endif
} // namespace

ShareOutcome ShareManager::Native::ShareImage(const std::string& filePath) {
#ifdef __EMSCRIPTEN__
  return DownloadPhoto(filePath);
#else
  return DesktopShare::CopyToPictures(filePath);
#endif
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
