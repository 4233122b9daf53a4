#include "game/scenes/MainUIControl.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Storage.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/editor/DisplayGP.h"
#include "game/editor/MessageLabel.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/PromoteMenus.h"
#include "game/services/StoreLinks.h"
#include "game/ui/UILayout.h"
#include "uikit/Localization.h"
#include "uikit/Tweens.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {

MainUIControl::MainUIControl() { RegisterHandlers(); }

void MainUIControl::RegisterHandlers() {
  // Buttons of the scene call these by name.
  RegisterHandler("LoadMainMenu", [this] { LoadMainMenu(); });
  RegisterHandler("LoadPlanetMenu", [this] { LoadPlanetMenu(); });
  RegisterHandler("LoadOrbitMenu", [this] { LoadOrbitMenu(); });
  RegisterHandler("LoadGPMenu", [this] { LoadGPMenu(); });
  RegisterHandler("LoadOptionMenu", [this] { LoadOptionMenu(); });
  RegisterHandler("LoadLanguageMenu", [this] { LoadLanguageMenu(); });
  RegisterHandler("LoadCaptureMenu", [this] { LoadCaptureMenu(); });
  RegisterHandler("LoadGoalsMenu", [this] { SwitchMenuOrSay(goalsMenu, "goals"); });
  RegisterHandler("LoadSponsorMenu", [this] { LoadSponsorMenu(); });
  RegisterHandler("LoadQuitMenu", [this] { LoadQuitMenu(); });
  RegisterHandler("LoadPromoteMenu", [this] { LoadPromoteMenu(); });
  for (const char* back : {"BackFromPlanetMenu", "BackFromOrbitMenu", "BackFromOptionMenu", "BackFromPromoteMenu",
                           "BackFromCaptureMenu", "BackFromGPMenu", "BackFromQuitMenu", "BackFromGoalsMenu"})
    RegisterHandler(back, [this] { BackToMainMenu(); });
  RegisterHandler("BackFromSponsorMenu", [this] { BackFromSponsorMenu(); });
  RegisterHandler("SaveGameData", [this] { SaveGameData(); });
  RegisterHandler("StartGame", [this] { StartGame(); });
  RegisterHandler("LoadGame", [this] { LoadGame(); });
  RegisterHandler("OpenGameReview", [this] { OpenGameReview(); });
  RegisterHandler("ShareAppLink", [this] { ShareAppLink(); });
  RegisterHandler("ChangeLanguageEng", [this] { ChangeLanguageEng(); });
  RegisterHandler("ChangeLanguageTri", [this] { ChangeLanguageTri(); });
  RegisterHandler("ChangeLanguageSim", [this] { ChangeLanguageSim(); });
  RegisterHandler("QuitGame", [this] { QuitGame(); });
  RegisterHandler("HiddenCover", [this] { HiddenCover(); });
}

void MainUIControl::Awake() {
  const float aspect = uiCam ? uiCam->aspect() : 16.0f / 9.0f;
  if (aspect < kPadAspect) {
    if (root) root->manualHeight = 1000;
    screenSizeAdd = 2;
  } else if (aspect < kWideAspect) {
    if (root) root->manualHeight = 800;
    screenSizeAdd = 1;
  }
  UIShift::Detect(aspect < kPadAspect);
  if (cover) cover->object().SetActive(true);
  state = &GameState::share();
}

void MainUIControl::Start() {
  StartRoutine(StartSequence());
  if (cover) {
    uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(cover->object(), 2.0f, 0.0f);
    fade->delay = 0.2f;
    fade->Play(true);
  }
  Invoke("HiddenCover", 3.0f);
}

engine::Routine MainUIControl::StartSequence() {
  DeviceCallManager& device = DeviceCallManager::share();
  if (device.IsFullScreenAdAvailable(1))
    device.ShowFullScreenAd(1);
  else if (device.IsFullScreenAdAvailable(0))
    device.ShowFullScreenAd(0);
  co_await engine::Seconds{0.25f};
  StartRoutine(LoadRewardLoop());
  co_await engine::Seconds{0.25f};

  const int slot = GameState::share().FileIndex();
  if (filenameLabel) filenameLabel->SetText(SolarLoader::DisplayFileName(slot, uikit::Localization::Get("Solar")));
  SolarSystem* solar = nullptr;
  if (auto data = SolarLoader::Load(slot)) solar = SolarSystem::LoadSolarSystemData(*data);
  if (!solar) solar = SolarLoader::CreateStarterSolar();
  mySolar = solar;
  SolarLoader::share() = solar;
  if (engine::Object* rig = cam.get()) rig->SendMessage("ConfigSolarCam", static_cast<float>(screenSizeAdd));
  SwitchMenu(mainMenu.get());
  ShowSaveNotice(SolarLoader::lastSaveFailed()); // the arcade's save on its way back here, when it failed
  device.CheckAndroidIAP();
}

engine::Routine MainUIControl::LoadRewardLoop() {
  DeviceCallManager& device = DeviceCallManager::share();
  co_await engine::Seconds{2.0f};
  device.LoadAdReward();
  co_await engine::Seconds{5.0f};
  for (;;) {
    if (device.isRewardAdAvaialble()) {
      co_await engine::Seconds{5.0f};
    } else {
      co_await engine::Seconds{0.1f};
      device.LoadAdReward();
      co_await engine::Seconds{10.0f};
    }
  }
}

void MainUIControl::Update() {
  // In a browser a save is stored a moment after it is written; a store that failed shows the notice until one holds.
  if (const bool failed = engine::Storage::failed(); failed != storageFailureShown) {
    storageFailureShown = failed;
    ShowSaveNotice(failed || SolarLoader::lastSaveFailed());
  }
  // The promotion panel answers Escape itself.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !PromoteIconMenu::IsShowed()) OnBackKey();
}

void MainUIControl::OnBackKey() {
  engine::Object* current = currentMenu.get();
  if (!current) return;
  if (current == mainMenu.get()) {
    SwitchMenu(quitMenu.get());
    return;
  }
  // A menu with panels of its own steps back through them as its Back buttons do.
  if (current->SendMessage(kBackKeyMessage, {}, engine::SendMessageOptions::DontRequireReceiver)) return;
  if (current == languageMenu.get() || current == promoteMenu.get())
    LoadOptionMenu();
  else if (current == sponsorMenu.get())
    BackFromSponsorMenu();
  else
    BackToMainMenu();
}

void MainUIControl::OnApplicationPause(bool paused) {
  if (paused) SaveGameData();
}

void MainUIControl::OnApplicationQuit() { SaveGameData(); }

void MainUIControl::SwitchMenu(engine::Object* menu) {
  if (engine::Object* current = currentMenu.get()) current->SetActive(false);
  if (menu) menu->SetActive(true);
  currentMenu = menu;
  if (engine::Object* hint = playHint.get()) hint->SetActive(!engine::Prefs::HasKey(kPlayedKey));
}

void MainUIControl::SwitchMenuOrSay(const engine::Ref<engine::Object>& menu, const char* what) {
  if (!menu) {
    engine::Log::Info("the {} menu is not in this version yet", what);
    return;
  }
  SwitchMenu(menu.get());
}

bool MainUIControl::SaveGameData() {
  GameState::share().SaveGPValue();
  // The balance is written at once; a store that could not be written is still waiting (and tried again here).
  bool saved = engine::Prefs::Save();
  if (SolarSystem* solar = mySolar.get()) {
    if (SolarLoader::Save(*solar, GameState::share().FileIndex()))
      ++savesWritten;
    else
      saved = false;
  }
  // A browser that refused the last copy of the files: the player stays until a copy holds (this save sends another).
  if (engine::Storage::failed()) saved = false;
  ShowSaveNotice(!saved);
  return saved;
}

void MainUIControl::ShowSaveNotice(bool failed) {
  MessageLabel* notice = saveNotice.get();
  if (!notice) return;
  if (failed)
    notice->Show(uikit::Localization::Get("Could not save"), {0.0f, 0.0f, 0.0f}, false);
  else
    notice->Clear();
}

// Leaving the editor with a system that could not be saved would lose it (the next scene reads the slot): the
// player stays, with the notice, and the next press tries again.
void MainUIControl::StartGame() {
  if (!SaveGameData()) return;
  if (!engine::Prefs::HasKey(kPlayedKey)) {
    engine::Prefs::SetInt(kPlayedKey, 1);
    engine::Prefs::Save();
  }
  LeaveWhenStored("GameScene");
}

void MainUIControl::LoadGame() {
  if (!SaveGameData()) return;
  LeaveWhenStored("LoadScene");
}

void MainUIControl::LeaveWhenStored(const char* scene) {
  if (!engine::Storage::pending()) {
    DeviceCallManager::ChangeScene(scene);
    return;
  }
  if (!leaving.running()) leaving = StartRoutine(LeaveOnceStored(scene));
}

engine::Routine MainUIControl::LeaveOnceStored(std::string scene) {
  // A few milliseconds in a browser: the copy of the save that was just written.
  co_await engine::Until{[] { return !engine::Storage::pending(); }};
  if (engine::Storage::failed()) {
    ShowSaveNotice(true);
    co_return;
  }
  DeviceCallManager::ChangeScene(scene);
}

// Without a store these lead to the pages the settings name, never to a store page that does not exist.
void MainUIControl::OpenGameReview() { StoreLinks::Open(StoreLinks::Link::Review); }

void MainUIControl::ShareAppLink() { StoreLinks::Open(StoreLinks::Link::Share); }

void MainUIControl::ChangeLanguage(int number) {
  GameState::share().SaveGameLanguage(number);
  if (filenameLabel)
    filenameLabel->SetText(
        SolarLoader::DisplayFileName(GameState::share().FileIndex(), uikit::Localization::Get("Solar")));
  if (DisplayGP* d = displayGP.get()) d->OnChangeLanguage();
  SwitchMenu(optionMenu.get());
}

void MainUIControl::QuitGame() { DeviceCallManager::share().GameExit(); }

void MainUIControl::HiddenCover() {
  if (cover) cover->object().SetActive(false);
}

} // namespace game
