#pragma once
// The editor's options: sound and music switches, the language menu, the privacy policy, the maker's other games
// and social page, and the reset of all data. The reset asks for confirmation: each time the menu opens the
// counter starts at kResetPresses, every press shows "Press N more times to confirm Clear" and counts down, and
// only the press after the last warning clears the saves, photos and preferences and returns to the title.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace uikit {
class UILabel;
}

namespace game {

class MainOptionMenu : public engine::Behaviour {
public:
  static constexpr int kResetPresses = 3;

  engine::Ref<uikit::UILabel> soundLabel, musicLabel, resetLabel;
  engine::Ref<engine::Object> languageButton, privacyPolicyButton, moreButton, fbButton, resetButton;
  // The scene's controller, which opens the menu of the maker's other titles when the catalogue has any.
  engine::Ref<engine::Object> control;

  MainOptionMenu();
  void OnEnable() override;

  void UpdateSoundLabel();
  void UpdateMusicLabel();
  void OnClickSoundLabel();
  void OnClickMusicLabel();
  void OnClickPrivacyPolicy();
  void OnClickMoreGame();
  void OnClickFacebook();
  void OnClickResetGame();
  static std::string GetString(const std::string& text);

  int resetCount() const { return resetCount_; }
  // Deletes what the game wrote into its data folder (save slots, the gallery's photos, the last capture, their
  // kept-aside and temporary copies) and every preference (the kept-aside copies of the preference file too).
  // Anything else there (the player's own pictures, any folder) is left and named in the log; a link is removed as
  // a link, and a data folder that is itself a link is not entered.
  static void ClearAllData();
  // Whether a file name in the data folder is one the game writes ("Solar-07.bytes", "Solar-07.bytes.bad-2",
  // "orbaluneImage-000012.jpg.tmp-77").
  static bool IsGameFile(std::string_view name);

private:
  int resetCount_ = 0;
};

} // namespace game
