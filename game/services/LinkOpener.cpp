#include "game/services/LinkOpener.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

#include <cctype>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// A new tab for the page, without a handle back to the game's page. The address arrives as a C string and is
// only ever a value here, never part of the script's text; its scheme is checked again on this side.
// clang-format off
EM_JS(int, orbalune_open_tab, (const char* address), {
  const url = UTF8ToString(address);
  let scheme = "";
  try {
    scheme = new URL(url).protocol;
  } catch (e) {
    return 0;
  }
  if (scheme !== "http:" && scheme !== "https:") return 0;
  window.open(url, "_blank", "noopener");
  return 1;
});
// clang-format on
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;
#endif

namespace game {
namespace {
std::mutex hookMutex;
LinkOpener::Hook hook;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

#ifdef __EMSCRIPTEN__
// In the browser: the page in a new tab (a browser blocks it unless the player's tap or click came just before,
// which is how every link of the game is opened).
bool SpawnOpener(const std::string& url) {
  if (orbalune_open_tab(url.c_str()) != 1) {
    engine::Log::Error("the browser cannot open {}", url);
    return false;
  }
  return true;
}
#else
bool SpawnOpener(const std::string& url) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    engine::Log::Warning("no desktop to open {} on", url);
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Error("cannot start xdg-open for {}: {}", url, std::strerror(error));
    return false;
  }
  // The opener hands the page to the browser and ends; reap it without holding up the frame.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
#endif
} // namespace

bool LinkOpener::IsSafeWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F) return false;
    if (c == '"' || c == '<' || c == '>' || c == '\\' || c == '`' || c == '{' || c == '}' || c == '|' || c == '^')
      return false;
  }
  return true;
}

bool LinkOpener::IsSafePackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  for (const char ch : id) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c) && c != '.' && c != '_') return false;
  }
  return true;
}

std::string LinkOpener::LinkWithId(std::string_view settingKey, std::string_view packageId) {
  if (!IsSafePackageId(packageId)) {
    engine::Log::Warning("store id \"{}\" is not a package name; no link opened", packageId);
    return {};
  }
  std::string link = engine::Settings::GetString(settingKey);
  const size_t at = link.find("{id}");
  if (at == std::string::npos) {
    engine::Log::Error("setting {} (\"{}\") has no {{id}} for the store id", settingKey, link);
    return {};
  }
  link.replace(at, 4, packageId);
  return link;
}

bool LinkOpener::Open(std::string_view url) {
  if (!IsSafeWebAddress(url)) {
    engine::Log::Warning("not opening \"{}\": only http and https addresses are opened", url);
    return false;
  }
  Hook current;
  {
    std::lock_guard lock(hookMutex);
    current = hook;
  }
  const std::string address(url);
  if (current) {
    current(address);
    return true;
  }
  return SpawnOpener(address);
}

void LinkOpener::SetHook(Hook h) {
  std::lock_guard lock(hookMutex);
  hook = std::move(h);
}

} // namespace game
