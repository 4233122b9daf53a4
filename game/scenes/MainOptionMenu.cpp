#include "game/scenes/MainOptionMenu.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/core/GameState.h"
#include "game/scenes/MainUIControl.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/PrivacyPolicy.h"
#include "game/services/Promotion.h"
#include "game/services/StoreLinks.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <filesystem>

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
  if (ui && ui->promoteMenu && !PromoteLink::gameLink.rows.empty()) {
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

void MainOptionMenu::ClearAllData() {
  namespace fs = std::filesystem;
  const fs::path data = engine::Paths::PersistentDataPath();
  std::error_code ec;
  // Entries are removed one by one; a link is removed as a link, never followed out of the folder.
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code rm;
    fs::remove_all(it->path(), rm);
    if (rm) engine::Log::Error("reset: cannot delete {}: {}", it->path().string(), rm.message());
  }
  if (ec) engine::Log::Error("reset: cannot list {}: {}", data.string(), ec.message());
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  // The balance and settings held in memory go too, or the next save would write them back.
  GameState::Destory();
}

} // namespace game
