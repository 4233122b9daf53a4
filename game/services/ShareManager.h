#pragma once
// The sharing bridge: hands a photo file or a text with a link to the platform's share sheet. The default link is
// the store page of the maker's titles (setting "links.shareApp"). A platform's share service plugs in as a Native;
// the desktop has none and only notes in the developer log what would have been shared.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ShareManager {
public:
  struct Native {
    virtual ~Native() = default;
    virtual void ShareImage(const std::string& filePath);
    virtual void ShareLink(const std::string& title, const std::string& text, const std::string& link);
  };

  // The link shared when none is given.
  static std::string appLink();
  // Shares the photo file at fileName (a full path).
  static void ShareImage(std::string_view fileName);
  // Shares text with a link; no link means appLink().
  static void ShareLink(std::string_view title, std::string_view text, std::optional<std::string_view> link = {});

  // Installs a platform side (tests play one); nullptr restores the desktop's.
  static void SetNative(std::unique_ptr<Native> native);
};

} // namespace game
