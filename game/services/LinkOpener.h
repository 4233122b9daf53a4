#pragma once
// Opens web pages in the desktop's browser: store pages, the maker's social page, the privacy policy. Only absolute
// http and https addresses are opened, and never through a shell: the desktop's opener ("xdg-open") is started
// directly with the address as its one argument; the browser build opens the page in a new tab, the address passed
// to the page's script as a value. Addresses come from the build settings; store ids that go into them (some come
// from the downloaded promotion file) are checked first. Tests and runs without a desktop set a hook that records
// the address instead.
#include <functional>
#include <string>
#include <string_view>

namespace game {

class LinkOpener {
public:
  using Hook = std::function<void(const std::string& url)>;

  // Opens url; false (with a log line naming it) when it is not a safe web address or cannot be opened.
  static bool Open(std::string_view url);
  // An absolute http or https address with a host, printable ASCII only, no spaces, quotes or angle brackets.
  static bool IsSafeWebAddress(std::string_view url);
  // A store id (package name): letters, digits, '.' and '_', 1 to 255 characters.
  static bool IsSafePackageId(std::string_view id);
  // The link setting under settingKey with "{id}" replaced by a checked package id; empty (logged) when the id or
  // the setting is unusable.
  static std::string LinkWithId(std::string_view settingKey, std::string_view packageId);
  // Replaces opening (an empty hook restores the desktop opener).
  static void SetHook(Hook hook);
};

} // namespace game
