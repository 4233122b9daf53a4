// The game's calls by name, checked on the real scenes: every button of every registered scene names a handler
// that its target has; a player's tour through the boot scene, the title, every menu of the editor and the arcade's
// menus leaves no call by name unanswered; and every name the game's code sends by name has a handler on a live
// object of a scene the tour visits. A handler renamed on one side only fails here, not silently in a player's hands.
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/arcade/GameUIControl.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/TitleScene.h"
#include "game/services/LinkOpener.h"
#include "game/support/SceneFixture.h"
#include "uikit/UIButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace game;
using ::testing::IsEmpty;

std::string PathOf(const engine::Object& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

// Every object of the loaded scenes, inactive ones included.
std::vector<engine::Object*> LiveObjects(engine::Engine& e) {
  std::vector<engine::Object*> out;
  for (engine::Scene* s : {&e.activeScene(), &e.persistentScene()})
    for (const auto& o : s->objects())
      if (!o->isDestroyed()) out.push_back(o.get());
  return out;
}

bool Answers(const engine::Object& o, const std::string& method) {
  for (engine::Behaviour* b : o.GetComponents<engine::Behaviour>())
    if (b->HasHandler(method)) return true;
  return false;
}

struct ButtonReport {
  int checked = 0;
  std::vector<std::string> wrong; // "button path: what is wrong"
};

// Every button (plain and GP) of the loaded scenes against its target.
ButtonReport CheckButtons(engine::Engine& e) {
  ButtonReport r;
  auto check = [&](const engine::Object& button, const engine::Ref<engine::Object>& target, const std::string& method) {
    if (method.empty()) return;
    ++r.checked;
    if (!target)
      r.wrong.push_back(PathOf(button) + ": \"" + method + "\" has no target");
    else if (!Answers(*target, method))
      r.wrong.push_back(PathOf(button) + ": \"" + method + "\" is not a handler of " + PathOf(*target));
  };
  for (engine::Object* o : LiveObjects(e)) {
    for (uikit::UIButton* b : o->GetComponents<uikit::UIButton>()) {
      check(*o, b->target, b->functionName);
      if (b->functionName.empty() && b->onClick.empty())
        r.wrong.push_back(PathOf(*o) + ": a button that calls nothing");
    }
    for (SimpleGPButton* b : o->GetComponents<SimpleGPButton>()) check(*o, b->target, b->functionName);
  }
  return r;
}

// The names the game's code sends by name as literals: SendMessage("X"), BroadcastMessage("X"), Invoke("X", ...).
std::set<std::string> NamesSentInCode() {
  const std::regex sent(R"re((?:SendMessage|BroadcastMessage|Invoke)\(\s*"(\w+)")re");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ORBALUNE_SOURCE_DIR) + "/game")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), sent), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

class WiringTest : public game::testing::SceneFixture {
protected:
  WiringTest() : SceneFixture("wiring") {}
  void TearDown() override {
    LinkOpener::SetHook({});
    std::filesystem::remove(engine::Paths::ConfigPath() / "settings.json");
    engine::Settings::Reload();
    SceneFixture::TearDown();
  }
};

TEST_F(WiringTest, EveryButtonOfEverySceneNamesAHandlerOfItsTarget) {
  const std::vector<std::string> scenes = engine.sceneNames();
  for (const char* expected : {BootSceneName(), "StartScene", "MainScene", "GameScene"})
    EXPECT_THAT(scenes, ::testing::Contains(expected));
  int editorButtons = 0;
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(driver.Open(name));
    const ButtonReport built = CheckButtons(engine);
    EXPECT_THAT(built.wrong, IsEmpty()) << "as built";
    driver.Frames(360); // six seconds: the slot loaded, the title's system shown, the menus filled
    const ButtonReport running = CheckButtons(engine);
    EXPECT_THAT(running.wrong, IsEmpty()) << "after six seconds";
    if (name == "MainScene") editorButtons = running.checked;
  }
  EXPECT_GT(editorButtons, 40) << "the editor's menus were all seen, the inactive ones too";
}

TEST_F(WiringTest, APlayersTourOfEveryMenuLeavesNoCallByNameUnanswered) {
  std::vector<std::string> unanswered;
  engine.onUnansweredCall = [&](const engine::Object& o, std::string_view method) {
    unanswered.push_back(PathOf(o) + ": " + std::string(method));
  };
  std::vector<std::string> links;
  LinkOpener::SetHook([&](const std::string& url) { links.push_back(url); });
  // The desktop has no store: the store buttons show (and are toured) where the settings give them a page.
  std::ofstream(engine::Paths::ConfigPath() / "settings.json")
      << R"({"links": {"reviewPage": "https://example.org/review", "sharePage": "https://example.org/share",
                       "moreGamesPage": "https://example.org/more"}})";
  engine::Settings::Reload();

  // The boot scene opens the title; a press at the prompt opens the editor.
  ASSERT_TRUE(driver.Open(BootSceneName()));
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "StartScene"; }, 60, "the title opens"));
  StartGameScreen* title = engine.activeScene().FindObjectOfType<StartGameScreen>();
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(driver.RunUntil([&] { return title->isWaiting; }, 600, "the title's prompt shows"));
  driver.Key(engine::KeyCode::Space);
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "MainScene"; }, 300, "the editor opens"));
  driver.Frames(240); // past the cover, which hides itself by name after 3 s
  auto* control = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(control, nullptr);
  GameState::share().GP = 100000;

  const std::string main = "UI Root/MainMenu/";
  const std::string planet = "UI Root/PlanetMenu/";
  // The orbit menu and back; the GP menu with its prices in, a pack bought, back; the photo menu's gallery opened
  // and closed, back; the share and review links.
  driver.Tap(main + "Left/OrbitButton");
  EXPECT_TRUE(control->orbitMenu->activeSelf());
  driver.Tap("UI Root/OrbitMenu/OrbitMainMenu/BackAnchor/BackButton");
  driver.Tap(main + "Left/GPButton");
  EXPECT_TRUE(control->gpMenu->activeSelf());
  driver.Frames(40);
  driver.Tap("UI Root/GPMenu/Content/PriceButtons/Pack0");
  driver.Tap("UI Root/GPMenu/Content/BackButton");
  driver.Tap(main + "Top/CaptureButton");
  driver.Tap("UI Root/CaptureMenu/MainMenu/GalleryButton");
  driver.Tap("UI Root/CaptureMenu/GalleryMenu/PhotoCloseButton");
  driver.Tap("UI Root/CaptureMenu/MainMenu/CloseButton");
  for (const char* button : {"Top/ShareButton", "Top/ReviewButton"}) driver.Tap(main + button);

  // The planet menu: the starter body touched, looked into, completed into a star, levelled up, given a new look
  // from its options, and every panel left by its back button.
  driver.Tap(main + "Left/PlanetButton");
  SolarSystem* solar = SolarLoader::share().get();
  ASSERT_NE(solar, nullptr);
  for (const auto& orbit : solar->Orbits)
    for (const auto& p : orbit->planetsDetail)
      if (p) p->isPause = true;
  auto* zoom = control->cam->GetComponent<CamZoom>();
  auto* edit = control->planetMenu->GetComponent<PlanetEditMenu>();
  PlanetConfigMenu* config = edit->configMenu.get();
  driver.Frames(1);
  driver.TapScreen(glm::vec2(zoom->solarCam->WorldToScreenPoint(solar->mainPlanet()->transform().position())), 8);
  driver.Tap(planet + "SelectMenu/Bottom/LookInsideButton");
  for (int step = 0; step < 2; ++step) { // complete the forming, then transform
    driver.Tap(planet + "ConfigMenu/Bottom/CompleteAbsorbButton");
    ASSERT_TRUE(driver.RunUntil([&] { return !config->isBusy; }, 600, "the completion ends"));
  }
  ASSERT_TRUE(config->planet && config->planet->isSun());
  driver.Tap(planet + "ConfigMenu/Bottom/LevelupButton"); // the star is told "PlanetUpgrade"
  ASSERT_TRUE(driver.RunUntil([&] { return !config->isBusy; }, 600, "the level up ends"));
  driver.Tap(planet + "ConfigMenu/BottomRight/OptionButton");
  driver.Tap(planet + "OptionMenu/ChangeLookButton");
  driver.Tap(planet + "OptionMenu/BottomLeft/BackButton");
  driver.Tap(planet + "ConfigMenu/BottomLeft/BackButton");
  driver.Tap(planet + "SelectMenu/BottomLeft/BackButton");
  EXPECT_TRUE(control->mainMenu->activeSelf());

  // The options: sound and music switched and back, the language menu and its way back, English chosen, the
  // links, one press of the reset (far from the count that clears), back.
  const std::string options = "UI Root/OptionMenu/";
  driver.Tap(main + "Top/OptionButton");
  for (const char* button : {"SoundButton", "SoundButton", "MusicButton", "MusicButton", "LanguageButton"})
    driver.Tap(options + button);
  driver.Tap("UI Root/LanguageMenu/BackButton");
  driver.Tap(options + "LanguageButton");
  driver.Tap("UI Root/LanguageMenu/EnglishButton");
  for (const char* button : {"PrivacyButton", "MoreButton", "FacebookButton", "ResetButton", "BackButton"})
    driver.Tap(options + button);
  EXPECT_TRUE(control->mainMenu->activeSelf());

  // The quit menu by the back key, left by "No".
  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(control->quitMenu->activeSelf());
  driver.Tap("UI Root/QuitMenu/NoButton");
  EXPECT_TRUE(control->mainMenu->activeSelf());

  // Every name the game's code sends by name must be answered by a live object of some scene the tour visits.
  const std::set<std::string> sent = NamesSentInCode();
  EXPECT_THAT(sent, ::testing::Contains("HiddenCover")) << "the scan of the game's code found its calls by name";
  EXPECT_THAT(sent, ::testing::Contains("ShowText")) << "and the arcade's";
  std::set<std::string> answered;
  auto noteAnswered = [&] {
    for (const std::string& name : sent)
      for (engine::Object* o : LiveObjects(engine))
        if (Answers(*o, name)) answered.insert(name);
  };
  noteAnswered();

  // Load opens the save slots: delete mode in and out, an empty slot's store browsed and left, and back to the
  // editor by the slots' back button.
  driver.Tap(main + "Bottom/LoadButton");
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "LoadScene"; }, 60, "the slots open"));
  driver.Frames(240);
  noteAnswered();
  for (const char* button : {"TopRight/OptionButton", "TopRight/OptionButton", "Bottom/NextButton", "Bottom/PrevButton",
                             "Boxes/Box1/NewButton"})
    driver.Tap(std::string("UI Root/FourSlots/") + button);
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "StoreScene"; }, 60, "the store opens"));
  noteAnswered();
  for (const char* button : {"Right/NextButton", "Left/PrevButton", "Right/NextButton", "Bottom/ConfirmButton"})
    driver.Tap(std::string("UI Root/MainMenu/") + button);
  driver.Tap("UI Root/ConfirmMenu/NoButton");
  driver.Tap("UI Root/MainMenu/TopLeft/ExitButton");
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "LoadScene"; }, 60, "back to the slots"));
  driver.Tap("UI Root/FourSlots/TopLeft/BackButton");
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "MainScene"; }, 60, "back to the editor"));
  driver.Frames(240);

  // Play opens the arcade; its option menu is opened, resumed, opened again, its way home asked and refused,
  // asked again and taken, back to the editor; the life button shows every body's life.
  driver.Tap(main + "Bottom/PlayButton");
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "GameScene"; }, 60, "the arcade opens"));
  ASSERT_TRUE(driver.RunUntil(
      [&] {
        auto* ui = engine.activeScene().FindObjectOfType<GameUIControl>();
        return ui && ui->isGameStarted;
      },
      120, "the arcade's start-up ends"));
  noteAnswered();
  driver.Tap("UI Root/Options/LifeButton");
  driver.Key(engine::KeyCode::Q); // a pull key while nothing is charged: ignored
  for (const char* button :
       {"Options/OptionButton", "OptionMenu/ResumeButton", "Options/OptionButton", "OptionMenu/HomeButton",
        "QuitMenu/NoButton", "OptionMenu/HomeButton", "QuitMenu/YesButton"})
    driver.Tap(std::string("UI Root/") + button);
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "MainScene"; }, 60, "home to the editor"));
  driver.Frames(240);
  noteAnswered();

  EXPECT_THAT(unanswered, IsEmpty());
  for (const std::string& name : sent)
    EXPECT_TRUE(answered.count(name)) << "the game sends \"" << name
                                      << "\" by name, and nothing live has a handler for it";
}

} // namespace
