#pragma once
// Sharing a photo on the desktop, where there is no share sheet: the photo is copied into the user's pictures
// folder under its own name. The folder is the one `xdg-user-dir PICTURES` names (run directly, never through a
// shell, and its answer taken only when it is one absolute path of printable characters other than the home folder
// itself, which is that tool's answer for "not set"); without one, $XDG_PICTURES_DIR when it is an absolute path,
// else ~/Pictures. A file already there under that name is never overwritten: the same photo shared again is left
// as it is, and a different file keeps its name while the copy gets "-1", "-2" ... before the extension.
#include "game/services/ShareManager.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DesktopShare {
public:
  // Runs a program with arguments (no shell) and gives its standard output, or nothing when it cannot be started,
  // fails or takes longer than two seconds. Tests replace it to play xdg-user-dir.
  using Runner = std::function<std::optional<std::string>(const std::vector<std::string>& argv)>;

  // The folder photos are copied into (not created here).
  static std::filesystem::path PicturesFolder();
  // Whether an answer of xdg-user-dir is a folder to use: one line (a final newline allowed) of printable
  // characters making an absolute path, not the home folder itself. The path, normalised, or nothing.
  static std::optional<std::filesystem::path> CheckFolderAnswer(std::string_view answer, std::string_view home);
  // Copies the photo at filePath into PicturesFolder() (made when missing), atomically.
  static ShareOutcome CopyToPictures(const std::filesystem::path& filePath);

  // An empty runner restores the real one.
  static void SetRunner(Runner runner);
};

} // namespace game
