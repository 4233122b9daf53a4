#include "game/scenes/MainOptionMenu.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/CaptureMenu.h"
#include "game/goals/GoalTracker.h"
#include "game/model/SolarLoader.h"
#include "game/scenes/MainUIControl.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/PrivacyPolicy.h"
#include "game/services/Promotion.h"
#include "game/services/StoreLinks.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

namespace game {

MainOptionMenu::MainOptionMenu() {
  RegisterHandler("OnClickSoundLabel", [this] { OnClickSoundLabel(); });
  RegisterHandler("OnClickMusicLabel", [this] { OnClickMusicLabel(); });
  RegisterHandler("OnClickPrivacyPolicy", [this] { OnClickPrivacyPolicy(); });
  RegisterHandler("OnClickMoreGame", [this] { OnClickMoreGame(); });
  RegisterHandler("OnClickFacebook", [this] { OnClickFacebook(); });
  RegisterHandler("OnClickResetGame", [this] { OnClickResetGame(); });
}

std::string MainOptionMenu::GetString(const std::string& text) { return uikit::Localization::Get(text); }

void MainOptionMenu::OnEnable() {
  resetCount_ = kResetPresses;
  if (resetLabel) resetLabel->SetText(GetString("Clear All Data"));
  UpdateSoundLabel();
  UpdateMusicLabel();
}

void MainOptionMenu::UpdateSoundLabel() {
  if (soundLabel) soundLabel->SetText(GetString(GameState::share().IsSoundOn() ? "Sound On" : "Sound Off"));
}

void MainOptionMenu::UpdateMusicLabel() {
  if (musicLabel) musicLabel->SetText(GetString(GameState::share().IsMusicOn() ? "Music On" : "Music Off"));
}

void MainOptionMenu::OnClickSoundLabel() {
  GameState& s = GameState::share();
  s.SetIsSoundOn(!s.IsSoundOn());
  UpdateSoundLabel();
}

void MainOptionMenu::OnClickMusicLabel() {
  GameState& s = GameState::share();
  s.SetIsMusicOn(!s.IsMusicOn());
  UpdateMusicLabel();
}

void MainOptionMenu::OnClickPrivacyPolicy() { PrivacyPolicy::Open(); }
void MainOptionMenu::OnClickMoreGame() {
  // With titles to promote, their icons; without, the maker's page of all titles (where there is one).
  MainUIControl* ui = control ? control->GetComponent<MainUIControl>() : nullptr;
  if (ui && ui->promoteMenu && !PromoteLink::gameLink().rows.empty()) {
    ui->LoadPromoteMenu();
  } else {
    StoreLinks::Open(StoreLinks::Link::MoreGames);
  }
}
void MainOptionMenu::OnClickFacebook() { DeviceCallManager::share().OpenFacebookLink(); }

void MainOptionMenu::OnClickResetGame() {
  if (resetCount_ > 0) {
    if (resetLabel)
      resetLabel->SetText(uikit::Localization::Format(GetString("Press {0} more times\nto confirm Clear"),
                                                      {std::to_string(resetCount_)}));
    --resetCount_;
    return;
  }
  ClearAllData();
  DeviceCallManager::ChangeScene("StartScene");
}

namespace {
namespace fs = std::filesystem;

// name without the endings the game's own copies add: ".bad-N" (kept aside) and ".tmp-PID" (a write cut short).
std::string_view WithoutCopyEndings(std::string_view name) {
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (std::string_view ending : {".bad-", ".tmp-"}) {
      const std::size_t at = name.rfind(ending);
      if (at == std::string_view::npos || at + ending.size() == name.size()) continue;
      const std::string_view digits = name.substr(at + ending.size());
      if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
      name = name.substr(0, at);
      stripped = true;
    }
  }
  return name;
}

// "Solar-00.bytes" ... "Solar-99.bytes": the slot files SolarLoader names.
bool IsSlotFile(std::string_view name) {
  const std::string prefix = SolarLoader::FileName(0).substr(0, SolarLoader::FileName(0).size() - 2);
  constexpr std::string_view ending = ".bytes";
  if (name.size() != prefix.size() + 2 + ending.size() || !name.starts_with(prefix) || !name.ends_with(ending))
    return false;
  const std::string_view digits = name.substr(prefix.size(), 2);
  return std::isdigit(static_cast<unsigned char>(digits[0])) && std::isdigit(static_cast<unsigned char>(digits[1]));
}

// Removes the entries of folder that keep(name) says the game wrote, each as it is (a link as a link, never what it
// points at); adds the names of the others to left.
void RemoveGameEntries(const fs::path& folder, bool (*keep)(std::string_view), std::vector<std::string>& left) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type;
    const fs::file_status status = it->symlink_status(type);
    const bool regularOrLink = fs::is_regular_file(status) || fs::is_symlink(status);
    if (regularOrLink && keep(WithoutCopyEndings(name))) {
      std::error_code rm;
      fs::remove(it->path(), rm);
      if (rm) engine::Log::Error("reset: cannot delete {}: {}", it->path().string(), rm.message());
    } else {
      left.push_back(name + (fs::is_directory(status) ? "/" : ""));
    }
  }
  if (ec) engine::Log::Error("reset: cannot list {}: {}", folder.string(), ec.message());
}

// The slots, the gallery's photos and the editor's last capture: everything the game writes into its data folder.
bool IsGameDataFile(std::string_view name) {
  return IsSlotFile(name) || CaptureMenu::NumberOfName(name) >= 0 || name == CamZoom::kCapturedImageName;
}
} // namespace

bool MainOptionMenu::IsGameFile(std::string_view name) { return IsGameDataFile(WithoutCopyEndings(name)); }

void MainOptionMenu::ClearAllData() {
  const fs::path data = engine::Paths::PersistentDataPath();
  std::error_code ec;
  // Only what the game wrote goes: its slots, the gallery's photos and the last capture, and their kept-aside and
  // temporary copies. A folder is never the game's (it writes none there), whatever its name.
  // Nothing is followed out of the folder: a link is removed as a link, and a data folder that is itself a link is
  // left as it is.
  if (fs::is_symlink(data, ec)) {
    engine::Log::Error("reset: the data folder {} is a link (to {}); nothing in it is removed", data.string(),
                       fs::read_symlink(data, ec).string());
  } else {
    std::vector<std::string> left;
    RemoveGameEntries(data, IsGameDataFile, left);
    if (!left.empty()) {
      std::sort(left.begin(), left.end());
      engine::Log::Info("reset: left {} entr{} the game did not write in {}: {}", left.size(),
                        left.size() == 1 ? "y" : "ies", data.string(), fmt::join(left, ", "));
    }
  }
  // The preference file is emptied; its kept-aside and temporary copies beside it go (the player's settings.json and
  // anything else there stay).
  const fs::path prefs = engine::Prefs::File();
  for (fs::directory_iterator it(prefs.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type;
    const fs::file_status status = it->symlink_status(type);
    if (name != prefs.filename() && WithoutCopyEndings(name) == prefs.filename().string() &&
        (fs::is_regular_file(status) || fs::is_symlink(status))) {
      std::error_code rm;
      fs::remove(it->path(), rm);
      if (rm) engine::Log::Error("reset: cannot delete {}: {}", it->path().string(), rm.message());
    }
  }
  SolarLoader::ForgetUnsaved();
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  // The balance and settings held in memory go too, or the next save would write them back.
  GameState::Destory();
  GoalTracker::Forget();
}

} // namespace game
