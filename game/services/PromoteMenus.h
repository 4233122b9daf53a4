#pragma once
// What the player sees of the promotion: a row of icons of the maker's other titles (PromoteIcon), the panel a
// tapped icon opens with the title's large picture, its description in the player's language and a button to its
// store page (PromoteIconMenu), and a single button advertising one further title (OtherGamesButton). Each scene
// that shows icons has one panel. With no titles in the catalogue the icons and the button hide themselves.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace uikit {
class UIButton;
class UILabel;
class UISprite;
class UITexture;
} // namespace uikit

namespace game {

// Downloaded pictures decoded off the main thread into textures named "promote/<picture>".
class PromotePictures {
public:
  // The texture of the picture file NAME.jpg once it is decoded; empty while it is not there or still decoding
  // (a decode starts when the file is there). A file that does not decode is removed and refused for the run
  // (Download::Refuse): it is not decoded or downloaded again.
  static std::string Texture(std::string_view fileName);
  // Hands finished decodes to their textures; call once a frame.
  static void Poll();
  // Forgets every picture and every refusal (the scene's end in tests).
  static void Clear();
};

class PromoteIconMenu : public engine::Behaviour {
public:
  static engine::Ref<PromoteIconMenu>& Instance(); // the run's menu

  std::function<void()> backToPrevious;
  uikit::UILabel* title = nullptr;
  uikit::UILabel* loadingLabel = nullptr;
  uikit::UILabel* downloadTitle = nullptr;
  uikit::UILabel* notDownloadTitle = nullptr;
  uikit::UILabel* okTitle = nullptr;
  uikit::UISprite* square = nullptr;
  uikit::UILabel* adLabel = nullptr;
  uikit::UITexture* promoteImage = nullptr;
  std::string selectedGame;
  int language = 0; // 0 English, 1 traditional Chinese, 2 simplified Chinese
  engine::Ref<engine::Object> downloadButton, notDownloadButton, okButton, menuBody;

  PromoteIconMenu();
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // True when a panel exists and its body shows.
  static bool IsShowed();
  void ShowMenu(const std::string& key);
  void UpdateMessage();
  void CloseMenu();
  void OnClickDownload();
  void OnClickNotDownload();
  // The language of the UI kit as the panel counts it.
  static int LanguageIndex();

private:
  void ShowPicture();
  bool waitingForPicture_ = false;
};

class PromoteIcon : public engine::Behaviour {
public:
  engine::Ref<engine::Object> parent; // hidden together with the icons (may be none)
  engine::Ref<PromoteIconMenu> promoteMenu;
  std::vector<uikit::UIButton*> icons;
  std::vector<uikit::UITexture*> iconImages; // the picture on each icon
  std::vector<uikit::UILabel*> iconNames;    // the title's name while its picture is not there
  std::function<void()> callActionBeforeLoadMenu, callActionAfterBackFromMenu;
  bool isInitialized = false;

  PromoteIcon();
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void LoadIcons();
  void OnClickPromoteIcon(const std::string& key);
  void BackFromPromoteMenu();
  const std::vector<std::string>& keys() const { return keys_; }

private:
  engine::Routine WaitForMenu();
  void ShowIcons();
  std::vector<std::string> keys_;
};

class OtherGamesButton : public engine::Behaviour {
public:
  uikit::UILabel* label = nullptr;
  engine::Ref<engine::Object> button;
  uikit::UILabel* buttonName = nullptr;
  std::string currentGameName = "orbalune";
  std::vector<std::array<std::string, 2>> gameLink;
  int index = 0;

  OtherGamesButton();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateButton();
  void OnClickButton();
};

// Builders, inside a scene's build batch. The panel goes under the UI root, above every menu.
PromoteIconMenu* BuildPromoteMenu(engine::Object& uiRoot, int depth);
// A row of count icons centred at position; hostParent is hidden while the panel shows.
PromoteIcon* BuildPromoteIcons(engine::Object& parent, int count, glm::vec2 position, engine::Object* hostParent);
OtherGamesButton* BuildOtherGamesButton(engine::Object& parent, glm::vec2 position);

} // namespace game
