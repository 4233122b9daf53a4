#pragma once
// The sharing bridge: hands a photo file or a text with a link to the platform's share sheet. The default link is
// the store page of the maker's titles (setting "links.shareApp"). A platform's share service plugs in as a Native.
// The desktop has no share sheet, so its side does what a desktop player expects instead: a photo is copied into
// the user's pictures folder under its own name (and the game tells the player where it went), and a link is
// opened in the browser the way the device services open every other link. In the browser build a photo is
// handed to the browser as a download of its file instead (there is no pictures folder the game can reach).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// What became of a shared photo.
struct ShareOutcome {
  enum class Kind {
    Handed,     // given to the platform's share sheet; the game hears nothing more
    Copied,     // the desktop copied it to `path`
    Downloaded, // the browser build handed it to the browser as a download, named as `path`'s file name
    Failed      // nothing was shared; `reason` says why (also in the developer log)
  };
  Kind kind = Kind::Handed;
  std::filesystem::path path;
  std::string reason;
};

class ShareManager {
public:
  struct Native {
    virtual ~Native() = default;
    // The desktop's: copies the photo into PicturesFolder() (see DesktopShare.h); the browser build's: downloads it.
    virtual ShareOutcome ShareImage(const std::string& filePath);
    // The desktop's: opens link in the browser (title and text go to the developer log).
    virtual void ShareLink(const std::string& title, const std::string& text, const std::string& link);
  };

  // The link shared when none is given.
  static std::string appLink();
  // Shares the photo file at fileName (a full path).
  static ShareOutcome ShareImage(std::string_view fileName);
  // Shares text with a link; no link means appLink().
  static void ShareLink(std::string_view title, std::string_view text, std::optional<std::string_view> link = {});

  // Installs a platform side (tests play one); nullptr restores the desktop's.
  static void SetNative(std::unique_ptr<Native> native);
};

} // namespace game
