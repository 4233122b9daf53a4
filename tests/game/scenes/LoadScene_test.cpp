// The save-slot scene through its real widgets: pages and their bounds, the remembered page, slots with and without
// a system (and with a damaged file), delete mode with its confirmation in every language, the keys, and the switch
// between four boxes a page and one when the window changes shape.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/core/GameState.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/CenterSelectBox.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "game/support/SceneFixture.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"
#include "uikit/UIRoot.h"
#include "uikit/UITexture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

namespace {
using namespace game;
namespace fs = std::filesystem;

class LoadSceneTest : public game::testing::SceneFixture {
protected:
  LoadSceneTest() : SceneFixture("loadscene") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(7);
  }

  static fs::path SlotFile(int slot) {
    return engine::Paths::PersistentDataPath() / (SolarLoader::FileName(slot) + ".bytes");
  }
  // Writes the starter system into each slot (inside a scene that has the system builder).
  void WriteSlots(std::initializer_list<int> slots) {
    ASSERT_TRUE(driver.Open("StoreScene", 1));
    for (int slot : slots) {
      SolarSystem* s = SolarLoader::CreateStarterSolar();
      ASSERT_NE(s, nullptr);
      ASSERT_TRUE(SolarLoader::Save(*s, slot));
    }
  }
  // Opens the slots and runs past the cover's start; the controller shown.
  LoadingScene* Open() {
    driver.Open("LoadScene", 5);
    auto* sw = engine.activeScene().FindObjectOfType<SlotLayoutSwitch>();
    return sw ? sw->active() : nullptr;
  }
  // Leaves any slots scene first (it stores its page as it ends), then remembers page under key and opens.
  LoadingScene* OpenRemembering(const char* key, int page) {
    driver.Open(BootSceneName(), 0);
    engine::Prefs::SetInt(key, page);
    return Open();
  }
  static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
  static std::string Name(const LoadingScene& c, int box) { return c.selectBox[box]->fileNameLabel->text(); }
};

TEST_F(LoadSceneTest, PagesShowTheirFourSlotsAndOnlyTheTurnsThatExist) {
  struct Case {
    std::optional<int> stored; // "CurrentPage" before the scene opens
    int page;
    const char* first; // name of box 0
    const char* last;  // name of box 3
    bool prev, next;
  };
  for (const Case c :
       {Case{std::nullopt, 0, "Solar 00", "Solar 03", false, true}, Case{0, 0, "Solar 00", "Solar 03", false, true},
        Case{7, 7, "Solar 28", "Solar 31", true, true}, Case{24, 24, "Solar 96", "Solar 99", true, false},
        Case{25, 0, "Solar 00", "Solar 03", false, true}, Case{-1, 0, "Solar 00", "Solar 03", false, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    driver.Open(BootSceneName(), 0);
    if (c.stored)
      engine::Prefs::SetInt("CurrentPage", *c.stored);
    else
      engine::Prefs::DeleteKey("CurrentPage");
    LoadingScene* control = Open();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->slotsPerPage(), 4);
    EXPECT_EQ(control->pageIndex(), c.page);
    EXPECT_EQ(Name(*control, 0), c.first);
    EXPECT_EQ(Name(*control, 3), c.last);
    EXPECT_EQ(Shown(control->pageButton[0]), c.prev);
    EXPECT_EQ(Shown(control->pageButton[1]), c.next);
    for (int box = 0; box < 4; ++box) {
      EXPECT_FALSE(control->selectBox[box]->hasFile);
      EXPECT_TRUE(Shown(control->selectBox[box]->newButton));
      EXPECT_EQ(control->selectBox[box]->emptyLabel->text(), uikit::Localization::Get("Empty Space"));
    }
    EXPECT_EQ(control->pageLabel->text(), std::to_string(c.page + 1) + " / 25");
  }
  // A remembered page of another kind is not a page.
  driver.Open(BootSceneName(), 0);
  engine::Prefs::SetString("CurrentPage", "seven");
  LoadingScene* control = Open();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->pageIndex(), 0);
}

TEST_F(LoadSceneTest, TurningPagesStopsAtTheEndsAndTheSceneRemembersThePage) {
  engine::Prefs::SetInt("CurrentPage", 23);
  LoadingScene* control = Open();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/FourSlots/Bottom/NextButton"));
  EXPECT_EQ(control->pageIndex(), 24);
  EXPECT_FALSE(Shown(control->pageButton[1]));
  control->LoadNextPage(); // no page 25
  EXPECT_EQ(control->pageIndex(), 24);
  control->SetPageIndex(25);
  EXPECT_EQ(control->pageIndex(), 24);
  driver.Key(engine::KeyCode::LeftArrow);
  EXPECT_EQ(control->pageIndex(), 23);
  // A finger on "Next" turns the page as the mouse does.
  engine::Object* next = control->pageButton[1].get();
  const glm::vec2 at = driver.ScreenOf(*next);
  engine.input().FeedTouchBegan(1, at);
  driver.Frames(2);
  engine.input().FeedTouchEnded(1, at);
  driver.Frames(2);
  EXPECT_EQ(control->pageIndex(), 24);
  driver.Key(engine::KeyCode::LeftArrow);
  driver.Key(engine::KeyCode::PageDown);
  EXPECT_EQ(control->pageIndex(), 24);
  // Leaving stores the page.
  ASSERT_TRUE(driver.Open("StoreScene", 1));
  EXPECT_EQ(engine::Prefs::GetInt("CurrentPage", -1), 24);
  control = Open();
  EXPECT_EQ(control->pageIndex(), 24);
}

TEST_F(LoadSceneTest, SlotsWithASystemArePreviewedAndDamagedOnesAreEmptyAndKept) {
  WriteSlots({1, 2});
  {
    std::ofstream bad(SlotFile(3), std::ios::binary);
    bad << "not a solar system";
  }
  const std::string two = ReadBytes(SlotFile(2));
  const std::string truncated = two.substr(0, two.size() / 2); // slot 0: a write cut off half way
  {
    std::ofstream cut(SlotFile(0), std::ios::binary);
    cut << truncated;
  }
  LoadingScene* control = Open();
  ASSERT_NE(control, nullptr);
  for (int box = 0; box < 4; ++box) {
    SCOPED_TRACE(box);
    const bool file = box == 1 || box == 2;
    CenterSelectBox& b = *control->selectBox[box];
    EXPECT_EQ(b.hasFile, file);
    EXPECT_EQ(Shown(b.loadButton), file);
    EXPECT_EQ(Shown(b.newButton), !file);
    EXPECT_FALSE(Shown(b.deleteButton));
    EXPECT_EQ(b.emptyLabel->text(), file ? "" : uikit::Localization::Get("Empty Space"));
    ASSERT_EQ(static_cast<bool>(control->mySolar[box]), file);
    if (!file) continue;
    // The live system sits at its box's place, framed by the box's camera in a picture of the box's preview area,
    // shown over that area.
    SolarSystem& s = *control->mySolar[box];
    EXPECT_EQ(s.transform().position(), glm::vec3(1000.0f * static_cast<float>(box), 0.0f, 0.0f));
    engine::Camera& cam = *control->cam[box];
    EXPECT_TRUE(cam.object().activeInHierarchy());
    const glm::vec3 seen = cam.WorldToViewportPoint(s.transform().position());
    EXPECT_NEAR(seen.x, 0.5f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.5f, 1e-3f);
    EXPECT_NEAR(cam.orthographicSize(), s.SolarRadius() / 1.1f / std::min(1.0f, cam.aspect()), 1e-4f);
    ASSERT_TRUE(cam.targetTexture());
    const uikit::UIWidget& area = *control->selectBox[box]->previewArea;
    const auto corners = area.worldCorners();
    const glm::vec3 lo = control->uiCam->WorldToScreenPoint(corners[0]),
                    hi = control->uiCam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(cam.pixelWidth(), hi.x - lo.x, 0.5f);
    EXPECT_NEAR(cam.pixelHeight(), hi.y - lo.y, 0.5f);
    EXPECT_EQ(cam.targetTexture()->width() % LoadingScene::kPictureStep, 0);
    EXPECT_EQ(cam.pixelRect(), glm::vec4(0.0f, 0.0f, cam.pixelWidth(), cam.pixelHeight())); // its lower-left part
    EXPECT_GT(cam.pixelWidth(), 0.05f * 1280.0f);
    EXPECT_LT(cam.pixelWidth(), 0.25f * 1280.0f); // a quarter of the width at most
    const uikit::UITexture& picture = *control->selectBox[box]->picture;
    EXPECT_EQ(engine::TextureLibrary::Shared().Find(picture.textureName()), cam.targetTexture());
    EXPECT_EQ(picture.uvRect(), cam.rect()); // the part the camera draws
    EXPECT_EQ(picture.transform().position(), area.transform().position());
    EXPECT_EQ(picture.width(), area.width());
    EXPECT_EQ(picture.height(), area.height());
  }
  // Opening the damaged slot's "New" goes to the store, which keeps the damaged file aside before it writes.
  EXPECT_EQ(ReadBytes(SlotFile(3)), "not a solar system");
  EXPECT_EQ(ReadBytes(SlotFile(2)), two);
  ASSERT_TRUE(driver.Tap("UI Root/FourSlots/Boxes/Box3/NewButton"));
  EXPECT_EQ(engine.activeScene().name(), "StoreScene");
  EXPECT_EQ(GameState::share().storeFileIndex, 3);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Bottom/ConfirmButton")); // the free starter
  EXPECT_EQ(engine.activeScene().name(), "MainScene");
  EXPECT_EQ(ReadBytes(fs::path(SlotFile(3)) += ".bad-1"), "not a solar system");
  EXPECT_TRUE(SolarLoader::Load(3));
  EXPECT_EQ(ReadBytes(SlotFile(0)), truncated); // never touched
}

TEST_F(LoadSceneTest, PreviewsAreDrawnInTurnAndAllAtOnceWhenTheirSlotsChange) {
  WriteSlots({0, 1, 2, 5});
  LoadingScene* control = Open();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->cam.size(), 4u);
  // Which boxes' cameras draw in the frame just run.
  auto drawn = [&] {
    std::vector<int> boxes;
    for (int box = 0; box < 4; ++box)
      if (control->cam[box]->isActiveAndEnabled()) boxes.push_back(box);
    return boxes;
  };
  // Two a frame, in turn: over two frames every box is drawn once.
  std::vector<int> count(4, 0);
  for (int frame = 0; frame < 6; ++frame) {
    driver.Frames(1);
    const std::vector<int> boxes = drawn();
    EXPECT_EQ(boxes.size(), static_cast<size_t>(LoadingScene::kPreviewsDrawnPerFrame)) << "frame " << frame;
    for (int box : boxes) ++count[box];
  }
  EXPECT_EQ(count, std::vector<int>(4, 3)); // 6 frames x 2 / 4 boxes

  // A new page changes every box's system: all four are drawn in the frame that shows it, then in turn again.
  control->LoadNextPage();
  driver.Frames(1);
  ASSERT_EQ(control->pageIndex(), 1);
  EXPECT_EQ(drawn(), (std::vector<int>{0, 1, 2, 3}));
  driver.Frames(1);
  EXPECT_EQ(drawn().size(), 2u);

  // A deleted slot's box is drawn at once, with its space only, in a frame that is not its turn.
  control->LoadPreviousPage();
  driver.Frames(1);
  control->OnClickOptionButton();
  control->OnDeleteFile(1);
  // A frame whose turn held box 1, so that the next frame's turn is two others.
  auto turnHeldBox1 = [&] {
    const std::vector<int> boxes = drawn();
    return boxes.size() == 2u && (boxes[0] == 1 || boxes[1] == 1);
  };
  for (int i = 0; i < 3 && !turnHeldBox1(); ++i) driver.Frames(1);
  ASSERT_TRUE(turnHeldBox1());
  control->ConfirmDeleteFile();
  driver.Frames(1);
  EXPECT_EQ(drawn().size(), 3u);
  EXPECT_TRUE(control->cam[1]->isActiveAndEnabled());
  EXPECT_FALSE(control->mySolar[1]);

  // A window of another size: larger pictures where the ones there are too small, while a little smaller fits the
  // pictures there are; every box is drawn at once either way.
  const auto before = control->cam[0]->targetTexture();
  const int width = control->cam[0]->pixelWidth();
  engine::Screen::SetSize(1600, 900);
  driver.Frames(1);
  EXPECT_EQ(drawn(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_NE(control->cam[0]->targetTexture(), before);
  EXPECT_NEAR(control->cam[0]->pixelWidth(), width * 1600.0f / 1280.0f, 1.0f);
  const auto grown = control->cam[0]->targetTexture();
  driver.Frames(1);
  engine::Screen::SetSize(1590, 894);
  driver.Frames(1);
  EXPECT_EQ(drawn(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(control->cam[0]->targetTexture(), grown);
  EXPECT_NEAR(control->cam[0]->pixelWidth(), width * 1590.0f / 1280.0f, 1.0f);
}

TEST_F(LoadSceneTest, OpeningASlotMakesItCurrent) {
  WriteSlots({6});
  engine::Prefs::SetInt("CurrentPage", 1);
  Open();
  ASSERT_TRUE(driver.Tap("UI Root/FourSlots/Boxes/Box2/LoadButton"));
  EXPECT_EQ(engine.activeScene().name(), "MainScene");
  EXPECT_EQ(GameState::share().FileIndex(), 6);
}

TEST_F(LoadSceneTest, DeleteModeAsksFirstAndCancellingReturnsToDeleteMode) {
  WriteSlots({0, 2});
  const std::string two = ReadBytes(SlotFile(2));
  LoadingScene* control = Open();
  ASSERT_NE(control, nullptr);
  CenterSelectBox& b0 = *control->selectBox[0];
  CenterSelectBox& b1 = *control->selectBox[1];
  ASSERT_TRUE(driver.Tap("UI Root/FourSlots/TopRight/OptionButton"));
  EXPECT_TRUE(control->isDeleteMode);
  EXPECT_EQ(control->optionTitle->key(), "Done");
  EXPECT_FALSE(Shown(control->pageButton[1]));
  EXPECT_TRUE(Shown(b0.deleteButton));
  EXPECT_FALSE(Shown(b0.loadButton));
  EXPECT_FALSE(Shown(b1.deleteButton)); // no system, nothing to delete
  EXPECT_FALSE(Shown(b1.newButton));

  ASSERT_TRUE(driver.Tap("UI Root/FourSlots/Boxes/Box0/DeleteButton"));
  EXPECT_TRUE(Shown(control->deleteMenu));
  EXPECT_EQ(control->deleteMenuTitle->text(), "Delete this slot?");
  EXPECT_EQ(control->deleteMenuFileName->text(), "Solar 00");
  EXPECT_FALSE(Shown(b0.deleteButton));
  control->OnClickOptionButton(); // the panel is open: nothing
  EXPECT_TRUE(control->isDeleteMode);
  EXPECT_TRUE(Shown(control->deleteMenu));

  ASSERT_TRUE(driver.Tap("UI Root/FourSlots/DeleteMenu/NoButton"));
  EXPECT_FALSE(Shown(control->deleteMenu));
  EXPECT_TRUE(control->isDeleteMode); // still deleting, not back to loading
  EXPECT_TRUE(Shown(b0.deleteButton));
  EXPECT_FALSE(Shown(control->pageButton[1]));
  EXPECT_TRUE(fs::exists(SlotFile(0)));

  driver.Key(engine::KeyCode::Alpha1); // box 1's button: delete, asked first
  ASSERT_TRUE(Shown(control->deleteMenu));
  ASSERT_TRUE(driver.Tap("UI Root/FourSlots/DeleteMenu/YesButton"));
  EXPECT_FALSE(fs::exists(SlotFile(0)));
  EXPECT_EQ(ReadBytes(SlotFile(2)), two);
  EXPECT_FALSE(control->isDeleteMode);
  EXPECT_EQ(control->optionTitle->key(), "Delete");
  EXPECT_FALSE(Shown(control->deleteMenu));
  EXPECT_TRUE(Shown(control->pageButton[1]));
  EXPECT_FALSE(b0.hasFile);
  EXPECT_TRUE(Shown(b0.newButton));
  EXPECT_FALSE(control->mySolar[0]);
  EXPECT_TRUE(control->mySolar[2]);
  EXPECT_TRUE(Shown(control->selectBox[2]->loadButton));
}

TEST_F(LoadSceneTest, TheDeleteQuestionIsInThePlayersLanguage) {
  WriteSlots({0});
  for (const auto& [language, title, name] : {std::tuple{GameState::kEnglish, "Delete this slot?", "Solar 00"},
                                              std::tuple{GameState::kTraditionalChinese, "刪除這個存檔？", "星系 00"},
                                              std::tuple{GameState::kSimplifiedChinese, "删除这个存档？", "星系 00"}}) {
    GameState::share().SaveGameLanguage(language);
    LoadingScene* control = Open();
    ASSERT_NE(control, nullptr);
    control->OnClickOptionButton();
    control->OnDeleteFile(0);
    EXPECT_EQ(control->deleteMenuTitle->text(), title);
    EXPECT_EQ(control->deleteMenuFileName->text(), name);
  }
}

TEST_F(LoadSceneTest, EscapeBacksOutOneStepAtATime) {
  WriteSlots({0});
  LoadingScene* control = Open();
  ASSERT_NE(control, nullptr);
  driver.Key(engine::KeyCode::Delete);
  ASSERT_TRUE(control->isDeleteMode);
  driver.Key(engine::KeyCode::Alpha1);
  ASSERT_TRUE(Shown(control->deleteMenu));
  driver.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Shown(control->deleteMenu));
  EXPECT_TRUE(control->isDeleteMode);
  driver.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(control->isDeleteMode);
  EXPECT_TRUE(fs::exists(SlotFile(0)));
  driver.Key(engine::KeyCode::Escape);
  driver.Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "MainScene");
}

TEST_F(LoadSceneTest, ATallWindowShowsOneSlotAPageAndResizingSwitchesKeepingThePlace) {
  WriteSlots({9, 37});
  engine::Prefs::SetInt("CurrentPage", 2);
  LoadingScene* four = Open();
  ASSERT_NE(four, nullptr);
  ASSERT_EQ(four->slotsPerPage(), 4);
  EXPECT_TRUE(four->mySolar[1]); // slot 9

  engine::Screen::SetSize(720, 1280);
  driver.Frames(2);
  auto* sw = engine.activeScene().FindObjectOfType<SlotLayoutSwitch>();
  LoadingScene* one = sw->active();
  ASSERT_NE(one, four);
  EXPECT_EQ(one->slotsPerPage(), 1);
  EXPECT_EQ(one->maxPage(), 99);
  EXPECT_FALSE(four->object().activeInHierarchy());
  EXPECT_EQ(one->pageIndex(), 8); // the first slot of page 2
  EXPECT_EQ(Name(*one, 0), "Solar 08");
  EXPECT_EQ(one->root->manualHeight, 1000);
  for (const auto& c : four->cam) EXPECT_FALSE(c->isActiveAndEnabled());
  for (const auto& s : four->mySolar) EXPECT_FALSE(s); // the four previews went with their layout
  driver.Key(engine::KeyCode::RightArrow);
  EXPECT_EQ(Name(*one, 0), "Solar 09");
  ASSERT_TRUE(one->mySolar[0]);
  EXPECT_GT(one->cam[0]->pixelWidth(), engine::Screen::width() / 2); // one box across most of the width
  ASSERT_TRUE(driver.Tap("UI Root/OneSlot/Bottom/NextButton"));
  EXPECT_EQ(one->pageIndex(), 10);

  engine::Screen::SetSize(1280, 720);
  driver.Frames(2);
  EXPECT_EQ(sw->active(), four);
  EXPECT_EQ(four->pageIndex(), 2); // slot 10 is on page 2
  EXPECT_TRUE(four->mySolar[1]);
  EXPECT_EQ(four->root->manualHeight, 800);

  // Each layout remembers its own page; the one-slot layout's bounds are 0..99.
  ASSERT_TRUE(driver.Open("StoreScene", 1));
  EXPECT_EQ(engine::Prefs::GetInt("CurrentPage-mac", -1), 10);
  EXPECT_EQ(engine::Prefs::GetInt("CurrentPage", -1), 2);
  engine::Screen::SetSize(720, 1280);
  for (const auto& [stored, page] : {std::pair{99, 99}, std::pair{100, 0}, std::pair{-1, 0}}) {
    LoadingScene* tall = OpenRemembering("CurrentPage-mac", stored);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->slotsPerPage(), 1);
    EXPECT_EQ(tall->pageIndex(), page) << stored;
    EXPECT_EQ(Shown(tall->pageButton[1]), page != 99);
  }
}

TEST_F(LoadSceneTest, TheDesignHeightFollowsTheWindowShape) {
  struct Case {
    int w, h, height, boxes;
  };
  for (const Case c : {Case{1280, 720, 800, 4}, Case{1280, 800, 800, 4}, Case{1024, 768, 1000, 4},
                       Case{1000, 800, 1000, 1}, Case{720, 1280, 1000, 1}}) {
    engine::Screen::SetSize(c.w, c.h);
    LoadingScene* control = Open();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->root->manualHeight, c.height) << c.w << "x" << c.h;
    EXPECT_EQ(control->slotsPerPage(), c.boxes) << c.w << "x" << c.h;
  }
}

} // namespace
