// The editor's photo menu in the real editor scene, with a host that answers screen read-backs with a flat picture:
// the capture's square and file, the counter, the gallery's pages over missing numbers, the full-size photo,
// sharing on the desktop (a copy in the pictures folder) and deleting, reached by taps and by Escape; and damaged
// photo files and preferences, which are logged and never cost the player a photo.
#include "engine/core/Time.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenReadback.h"
#include "game/core/GameState.h"
#include "game/editor/CaptureMenu.h"
#include "game/editor/PhotoButton.h"
#include "game/scenes/MainUIControl.h"
#include "game/services/DesktopShare.h"
#include "game/support/SceneFixture.h"
#include "support/HostileJpeg.h"
#include "support/ScopedEnv.h"
#include "uikit/UILabel.h"
#include "uikit/UISprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {
using namespace game;
namespace fs = std::filesystem;
using testing_support::ScopedEnv;

const std::string kMenu = "UI Root/CaptureMenu/";

std::string Bytes(const fs::path& p) {
  std::string b;
  engine::Paths::ReadFile(p, b);
  return b;
}

class CaptureMenuTest : public game::testing::SceneFixture {
protected:
  CaptureMenuTest() : SceneFixture("photos") {}

  void SetUp() override {
    SceneFixture::SetUp();
    // The desktop's pictures folder of this test: no user-dirs file, a home of its own.
    home.emplace("HOME", (dir / "home").string());
    configHome.emplace("XDG_CONFIG_HOME", (dir / "home-config").string());
    pictures.emplace("XDG_PICTURES_DIR", (dir / "My Pictures").string());
    // The host draws a flat grey frame and answers read-backs, noting the rectangles asked for.
    engine.onRender = [this] {
      engine::ScreenReadback::Answer([this](int x, int y, int w, int h, engine::Image& out, std::string&) {
        asked.push_back({x, y, w, h});
        out = {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 180)};
        return true;
      });
    };
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    SceneFixture::TearDown();
    pictures.reset();
    configHome.reset();
    home.reset();
  }

  // Opens the editor and the photo menu by its button.
  CaptureMenu* OpenMenu() {
    control = OpenMainScene();
    if (!control) return nullptr;
    driver.Frames(200); // the cover gone
    driver.Tap("UI Root/MainMenu/Top/CaptureButton");
    return control->captureMenu->GetComponent<CaptureMenu>();
  }
  // A real photo file of number n (a small grey JPEG).
  static void WritePhoto(int n, uint8_t grey = 90) {
    engine::Image image{8, 8, std::vector<uint8_t>(8 * 8 * 4, grey)};
    ASSERT_TRUE(engine::ImageCodec::Save(CaptureMenu::FilenameOf(n), image, 80));
  }
  // Taps a button that opens a page, then lets the gallery's decodes finish and reach their thumbnails.
  void TapAndDecode(const std::string& path) {
    driver.Tap(path);
    if (CaptureMenu* menu = CaptureMenu::share().get()) menu->decoder().Drain();
    driver.Frames(1);
  }
  // The only photo, number n, opened from the gallery and shared; the menu once it shows the result (nullptr when
  // it did not open).
  CaptureMenu* ShareOnePhoto(int n) {
    WritePhoto(n);
    engine::Prefs::SetInt(CaptureMenu::kCountKey, n + 1);
    CaptureMenu* menu = OpenMenu();
    if (!menu) return nullptr;
    TapAndDecode(kMenu + "MainMenu/GalleryButton");
    driver.Tap(kMenu + "GalleryMenu/AllPhotoButton/Photo0");
    driver.Tap(kMenu + "GalleryMenu/ShareButton");
    driver.Tap(kMenu + "ShareMenu/Content/ShareConfirmButton");
    driver.RunUntil([&] { return Shown(menu->resultLabel); }, 60, "the result");
    return menu;
  }
  // The photo numbers on the page (-1 for an empty thumbnail).
  std::vector<int> Page(CaptureMenu& menu) {
    std::vector<int> shown;
    for (auto& b : menu.photoButtons) shown.push_back(b->hasImage() ? b->index : -1);
    return shown;
  }
  static bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
  template <typename W> static bool Shown(const engine::Ref<W>& w) { return w && w->object().activeInHierarchy(); }

  struct Rect {
    int x, y, w, h;
  };
  std::vector<Rect> asked;
  MainUIControl* control = nullptr;
  std::optional<ScopedEnv> home, configHome, pictures;
};

TEST_F(CaptureMenuTest, TheGalleryPagesOverDeletedPhotos) {
  for (int n : {0, 1, 3, 5, 6, 7}) WritePhoto(n); // 2 and 4 were deleted
  engine::Prefs::SetInt(CaptureMenu::kCountKey, 8);
  CaptureMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  TapAndDecode(kMenu + "MainMenu/GalleryButton");

  struct Step {
    const char* button; // nullptr: the page as opened
    std::vector<int> page;
    bool prev, next;
  };
  const Step steps[] = {
      {nullptr, {0, 1, 3, 5}, false, true},
      {"NextButton", {6, 7, -1, -1}, true, false}, // 8 is past the last photo
      {"PrevButton", {0, 1, 3, 5}, false, true},   // back from 6 until four photos lie before it: 5, 3, 1, 0
      {"NextButton", {6, 7, -1, -1}, true, false},
  };
  for (const Step& s : steps) {
    if (s.button) TapAndDecode(kMenu + "GalleryMenu/AllPhotoButton/" + s.button);
    const std::string at = s.button ? s.button : "opened";
    EXPECT_EQ(Page(*menu), s.page) << at;
    EXPECT_EQ(Shown(menu->prevButton), s.prev) << at;
    EXPECT_EQ(Shown(menu->nextButton), s.next) << at;
  }
  // Closing the page keeps it; the gallery opens on it again.
  driver.Tap(kMenu + "GalleryMenu/PhotoCloseButton");
  EXPECT_EQ(engine::Prefs::GetInt(CaptureMenu::kGalleryKey), 6);
  EXPECT_TRUE(Shown(menu->mainMenu));
  TapAndDecode(kMenu + "MainMenu/GalleryButton");
  EXPECT_EQ(Page(*menu), (std::vector<int>{6, 7, -1, -1}));
}

// Regression: deleting a photo left its thumbnail empty until the gallery was opened again. The page closes up
// over the gap in order, and a page left without photos turns back to the one before.
TEST_F(CaptureMenuTest, DeletingAPhotoClosesThePageUpInOrder) {
  for (int n : {0, 1, 3, 5, 6, 7}) WritePhoto(n);
  engine::Prefs::SetInt(CaptureMenu::kCountKey, 8);
  CaptureMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  TapAndDecode(kMenu + "MainMenu/GalleryButton");
  struct Step {
    int cell; // the thumbnail opened and deleted
    std::vector<int> page;
    bool next; // a photo lies after the page
  };
  const Step steps[] = {
      {0, {1, 3, 5, 6}, true},   // photo 0, the first cell: the others move forward, 7 waits on the next page
      {2, {1, 3, 6, 7}, false},  // photo 5 in the third cell: 7 comes onto the page
      {3, {1, 3, 6, -1}, false}, // photo 7, the last one
  };
  for (const Step& s : steps) {
    TapAndDecode(kMenu + "GalleryMenu/AllPhotoButton/Photo" + std::to_string(s.cell));
    ASSERT_TRUE(menu->isFullImageShown()) << s.cell;
    TapAndDecode(kMenu + "GalleryMenu/DeleteButton");
    TapAndDecode(kMenu + "DeleteMenu/YesButton");
    EXPECT_EQ(Page(*menu), s.page) << "after deleting cell " << s.cell;
    EXPECT_EQ(Shown(menu->nextButton), s.next) << "after deleting cell " << s.cell;
  }
  // A second page emptied by deletion turns back to the first.
  WritePhoto(9);
  WritePhoto(10);
  engine::Prefs::SetInt(CaptureMenu::kCountKey, 11);
  TapAndDecode(kMenu + "GalleryMenu/PhotoCloseButton");
  TapAndDecode(kMenu + "MainMenu/GalleryButton");
  TapAndDecode(kMenu + "GalleryMenu/AllPhotoButton/NextButton");
  ASSERT_EQ(Page(*menu), (std::vector<int>{10, -1, -1, -1}));
  TapAndDecode(kMenu + "GalleryMenu/AllPhotoButton/Photo0");
  TapAndDecode(kMenu + "GalleryMenu/DeleteButton");
  TapAndDecode(kMenu + "DeleteMenu/YesButton");
  EXPECT_EQ(Page(*menu), (std::vector<int>{1, 3, 6, 9}));
}

TEST_F(CaptureMenuTest, ACaptureTakesTheCentredSquareAsTheNextNumber) {
  struct Case {
    int w, h;
    Rect square;
  };
  const Case cases[] = {
      {2400, 1080, {660, 0, 1080, 1080}}, // (2400 - 1080) / 2 = 660
      {1280, 720, {280, 0, 720, 720}},
      {720, 1280, {0, 280, 720, 720}}, // a tall window: its width, centred
  };
  int number = 0;
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    asked.clear();
    CaptureMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    driver.Tap(kMenu + "MainMenu/CaptureButton");
    ASSERT_TRUE(driver.RunUntil([&] { return !menu->isCapturing; }, 60, "the capture ends"));
    ASSERT_FALSE(asked.empty());
    const Rect r = asked.back();
    EXPECT_EQ(r.x, c.square.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.square.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.square.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.square.h) << c.w << "x" << c.h;
    // The first capture of a new installation is photo 0, and the counter is stored before it is taken.
    const fs::path file =
        engine::Paths::PersistentDataPath() / ("orbaluneImage-00000" + std::to_string(number) + ".jpg");
    EXPECT_EQ(menu->capturedImageFileName, file.string());
    engine::Image photo;
    ASSERT_TRUE(engine::ImageCodec::Load(file.string(), photo));
    EXPECT_EQ(photo.width, c.square.w);
    EXPECT_EQ(photo.height, c.square.h);
    ++number;
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(CaptureMenu::kCountKey), number) << "flushed at once";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the system moves again";
    EXPECT_TRUE(Shown(menu->mainMenu));
    EXPECT_FALSE(Shown(menu->whiteBackground));
  }
}

TEST_F(CaptureMenuTest, APhotoIsTakenOpenedSharedAndDeletedThroughTheWidgets) {
  const fs::path pictureDir = dir / "My Pictures";
  CaptureMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(CaptureMenu::PhotoNumbers().empty()) << "an empty data folder";

  // The white flash follows the capture.
  driver.Tap(kMenu + "MainMenu/CaptureButton");
  EXPECT_FALSE(Shown(menu->mainMenu)) << "the menu's own buttons are not in the photo";
  ASSERT_TRUE(driver.RunUntil([&] { return menu->whiteBackground->object().activeSelf(); }, 30, "the flash"));
  ASSERT_TRUE(driver.RunUntil([&] { return !menu->isCapturing; }, 30, "the capture ends"));
  const fs::path photo = CaptureMenu::FilenameOf(0);
  ASSERT_TRUE(fs::exists(photo));

  TapAndDecode(kMenu + "MainMenu/GalleryButton");
  EXPECT_EQ(Page(*menu), (std::vector<int>{0, -1, -1, -1}));
  EXPECT_EQ(menu->photoButtons[0]->indexlabel->text(), "0");
  driver.Tap(kMenu + "GalleryMenu/AllPhotoButton/Photo0");
  EXPECT_TRUE(menu->isFullImageShown());
  EXPECT_FALSE(Shown(menu->allPhotoButton));

  // Sharing: the confirmation, then the copy in the pictures folder and where it went.
  driver.Tap(kMenu + "GalleryMenu/ShareButton");
  EXPECT_TRUE(Shown(menu->shareMenu));
  EXPECT_EQ(menu->shareTitle->text(), "Share Image");
  driver.Tap(kMenu + "ShareMenu/Content/ShareConfirmButton");
  ASSERT_TRUE(driver.RunUntil([&] { return menu->isFullImageShown() && Shown(menu->deleteButton); }, 60,
                              "the photo is shown again"));
  const fs::path copy = pictureDir / "orbaluneImage-000000.jpg";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(Bytes(copy), Bytes(photo));
  EXPECT_NE(menu->resultLabel->text().find(copy.string()), std::string::npos) << menu->resultLabel->text();
  EXPECT_EQ(menu->lastShare.path, copy);

  // Deleting asks first; "No" keeps it, "Yes" removes the file, the copy stays.
  driver.Tap(kMenu + "GalleryMenu/DeleteButton");
  EXPECT_EQ(menu->deleteTitle->text(), "Delete this photo?");
  driver.Tap(kMenu + "DeleteMenu/NoButton");
  EXPECT_TRUE(fs::exists(photo));
  driver.Tap(kMenu + "GalleryMenu/DeleteButton");
  driver.Tap(kMenu + "DeleteMenu/YesButton");
  EXPECT_FALSE(fs::exists(photo));
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(Page(*menu), (std::vector<int>{-1, -1, -1, -1}));

  // Escape backs out: page -> capture view -> main menu; the counter never gives 0 out again.
  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Shown(menu->mainMenu));
  driver.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(control->mainMenu->activeSelf());
  EXPECT_FALSE(control->quitMenu->activeSelf());
  EXPECT_EQ(CaptureMenu::FileIndexCount(), 1);
}

TEST_F(CaptureMenuTest, EscapeStepsBackOneViewAtATime) {
  WritePhoto(0);
  engine::Prefs::SetInt(CaptureMenu::kCountKey, 1);
  CaptureMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  TapAndDecode(kMenu + "MainMenu/GalleryButton");
  driver.Tap(kMenu + "GalleryMenu/AllPhotoButton/Photo0");
  driver.Tap(kMenu + "GalleryMenu/DeleteButton");
  driver.Key(engine::KeyCode::Escape); // the confirmation
  EXPECT_FALSE(Shown(menu->deleteMenu));
  EXPECT_TRUE(menu->isFullImageShown());
  driver.Tap(kMenu + "GalleryMenu/ShareButton");
  driver.Key(engine::KeyCode::Escape); // the share confirmation
  EXPECT_FALSE(Shown(menu->shareMenu));
  EXPECT_TRUE(menu->isFullImageShown());
  driver.Key(engine::KeyCode::Escape); // the full-size photo
  EXPECT_TRUE(Shown(menu->allPhotoButton));
  driver.Key(engine::KeyCode::Escape); // the page
  EXPECT_TRUE(Shown(menu->mainMenu));
  EXPECT_TRUE(fs::exists(CaptureMenu::FilenameOf(0)));
}

TEST_F(CaptureMenuTest, WithoutAPicturesSettingTheCopyGoesToPicturesInTheHomeFolder) {
  pictures.reset();
  pictures.emplace("XDG_PICTURES_DIR", std::nullopt);
  CaptureMenu* menu = ShareOnePhoto(3);
  ASSERT_TRUE(menu && Shown(menu->resultLabel));
  EXPECT_TRUE(fs::exists(dir / "home" / "Pictures" / "orbaluneImage-000003.jpg"));
  EXPECT_EQ(menu->resultLabel->text(), "Saved to\n~/Pictures/orbaluneImage-000003.jpg") << "the home folder as ~";
}

// The browser build's share downloads the photo: the player is told the name it was downloaded under.
TEST_F(CaptureMenuTest, ADownloadedShareNamesTheDownloadedFile) {
  struct Browser : game::ShareManager::Native {
    std::string asked;
    game::ShareOutcome ShareImage(const std::string& filePath) override {
      asked = filePath;
      return {game::ShareOutcome::Kind::Downloaded, fs::path(filePath).filename(), {}};
    }
  };
  auto browser = std::make_unique<Browser>();
  Browser* seen = browser.get();
  game::ShareManager::SetNative(std::move(browser));
  CaptureMenu* menu = ShareOnePhoto(3);
  const bool shown = menu && Shown(menu->resultLabel);
  const std::string sharedFile = seen->asked;
  game::ShareManager::SetNative(nullptr);
  ASSERT_TRUE(shown);
  EXPECT_EQ(sharedFile, CaptureMenu::FilenameOf(3));
  EXPECT_EQ(menu->resultLabel->text(), "Downloaded\norbaluneImage-000003.jpg");
}

TEST_F(CaptureMenuTest, DamagedPhotoFilesAndPreferencesAreLoggedAndNoPhotoIsLost) {
  WritePhoto(0);
  std::string good = Bytes(CaptureMenu::FilenameOf(0));
  std::ofstream(CaptureMenu::FilenameOf(1), std::ios::binary) << good.substr(0, good.size() / 3); // truncated
  std::ofstream(CaptureMenu::FilenameOf(2), std::ios::binary) << "not a picture at all";          // wrong kind
  fs::create_directories(CaptureMenu::FilenameOf(3));                                             // a folder
  WritePhoto(4);
  const std::string truncated = Bytes(CaptureMenu::FilenameOf(1));

  struct Case {
    const char* what;
    std::function<void()> set;
    const char* logged;
    int next; // the number the next capture takes
  };
  const Case cases[] = {
      {"count as text", [] { engine::Prefs::SetString(CaptureMenu::kCountKey, "lots"); }, "is not a number", 5},
      {"negative count", [] { engine::Prefs::SetInt(CaptureMenu::kCountKey, -3); }, "is not a number", 5},
      {"count lost with the preferences", [] { engine::Prefs::DeleteKey(CaptureMenu::kCountKey); },
       "is behind the photos", 5},
      {"count behind the photos", [] { engine::Prefs::SetInt(CaptureMenu::kCountKey, 2); }, "is behind the photos", 5},
      {"count ahead (photos deleted)", [] { engine::Prefs::SetInt(CaptureMenu::kCountKey, 9); }, "", 9},
  };
  for (const Case& c : cases) {
    c.set();
    engine::LogCapture log;
    EXPECT_EQ(CaptureMenu::FileIndexCount(), c.next) << c.what;
    if (*c.logged) {
      EXPECT_GE(log.Count(c.logged), 1) << c.what;
    }
  }

  engine::Prefs::SetString(CaptureMenu::kCountKey, "lots");
  engine::Prefs::SetString(CaptureMenu::kGalleryKey, "page two");
  CaptureMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  engine::LogCapture log;
  TapAndDecode(kMenu + "MainMenu/GalleryButton");
  // The damaged files keep their places and can still be opened (and so deleted by the player); the folder is no
  // photo and is skipped.
  EXPECT_EQ(Page(*menu), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_FALSE(menu->photoButtons[0]->isDamaged);
  EXPECT_TRUE(menu->photoButtons[1]->isDamaged);
  EXPECT_TRUE(menu->photoButtons[2]->isDamaged);
  EXPECT_EQ(log.Count("shown as damaged"), 2);
  EXPECT_GE(log.Count(CaptureMenu::kGalleryKey), 1) << "the page that is no number is logged";
  driver.Tap(kMenu + "GalleryMenu/AllPhotoButton/Photo1");
  EXPECT_TRUE(menu->isFullImageShown());
  driver.Tap(kMenu + "GalleryMenu/PhotoCloseButton");
  driver.Tap(kMenu + "GalleryMenu/PhotoCloseButton");

  // A capture now takes 5: nothing is written over.
  driver.Tap(kMenu + "MainMenu/CaptureButton");
  ASSERT_TRUE(driver.RunUntil([&] { return !menu->isCapturing; }, 60, "the capture ends"));
  EXPECT_TRUE(fs::exists(CaptureMenu::FilenameOf(5)));
  EXPECT_EQ(Bytes(CaptureMenu::FilenameOf(0)), good);
  EXPECT_EQ(Bytes(CaptureMenu::FilenameOf(1)), truncated);
  EXPECT_EQ(Bytes(CaptureMenu::FilenameOf(2)), "not a picture at all");
  EXPECT_TRUE(fs::is_directory(CaptureMenu::FilenameOf(3)));
  EXPECT_EQ(engine::Prefs::GetInt(CaptureMenu::kCountKey), 6);
}

// The frame that opens a page decodes nothing (a hostile orbaluneImage-000000.jpg once made it 23 s long, a 16384 x
// 16384 photo 1.9 s and 2 GB): the thumbnails take their places at once and their pictures as the decodes come
// back. A photo whose header is beyond what the gallery shows is damaged, refused before its pixels exist.
TEST_F(CaptureMenuTest, APageOpensAtOnceAndAHostilePhotoShowsAsDamaged) {
  {
    std::ofstream(CaptureMenu::FilenameOf(0), std::ios::binary) << testing_support::JpegClaiming(16000, 16000);
    std::ofstream(CaptureMenu::FilenameOf(1), std::ios::binary) << testing_support::ProgressiveJpegOfScans(256, 119000);
  }
  WritePhoto(2);
  engine::Prefs::SetInt(CaptureMenu::kCountKey, 3);
  CaptureMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  engine::LogCapture log;
  menu->OnClickGalleryButton();
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(menu->photoButtons[static_cast<size_t>(k)]->isLoading()) << k << " waits for its decode";
    EXPECT_FALSE(menu->photoButtons[static_cast<size_t>(k)]->hasImage()) << k;
  }
  EXPECT_EQ(menu->photoButtons[0]->indexlabel->text(), "0") << "its place is taken at once";
  menu->photoButtons[2]->OnClickButton(); // pressed before its picture is there
  EXPECT_FALSE(menu->isFullImageShown());
  menu->decoder().Drain();
  driver.Frames(1);
  EXPECT_TRUE(menu->isFullImageShown()) << "the photo pressed while decoding opens when it is there";
  EXPECT_EQ(menu->currentButton.get(), menu->photoButtons[2].get());
  EXPECT_EQ(Page(*menu), (std::vector<int>{0, 1, 2, -1}));
  EXPECT_TRUE(menu->photoButtons[0]->isDamaged);
  EXPECT_TRUE(menu->photoButtons[1]->isDamaged);
  EXPECT_FALSE(menu->photoButtons[2]->isDamaged);
  EXPECT_EQ(log.Count("16000 x 16000, larger than 8192 x 8192; shown as damaged"), 1);
  EXPECT_EQ(log.Count("119000 scans, more than 100; shown as damaged"), 1);
  EXPECT_TRUE(fs::exists(CaptureMenu::FilenameOf(0))) << "the file is the player's to delete";

  // A page left before its decodes come back shows the new page's photos only.
  menu->OnClickPhotoCloseButton();
  menu->OnClickGalleryButton();
  menu->NextPage();
  menu->decoder().Drain();
  driver.Frames(1);
  EXPECT_EQ(Page(*menu), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(DesktopShareTest, OnlyAnAbsoluteFolderOtherThanHomeIsTakenFromXdgUserDir) {
  struct Case {
    const char* answer;
    const char* folder; // nullptr: refused
  };
  const Case cases[] = {
      {"/home/ann/Pictures\n", "/home/ann/Pictures"},
      {"/home/ann/Bilder/", "/home/ann/Bilder"},
      {"/home/ann/./x/../Pictures\n", "/home/ann/Pictures"},
      {"/home/ann\n", nullptr}, // the tool's answer when nothing is set
      {"Pictures\n", nullptr},
      {"", nullptr},
      {"/home/ann/Pictures\n/etc\n", nullptr},
      {"/home/ann/Pic\ttures", nullptr},
  };
  for (const Case& c : cases) {
    const auto folder = game::DesktopShare::CheckFolderAnswer(c.answer, "/home/ann");
    if (c.folder) {
      ASSERT_TRUE(folder.has_value()) << c.answer;
      EXPECT_EQ(folder->string(), c.folder) << c.answer;
    } else {
      EXPECT_FALSE(folder.has_value()) << c.answer;
    }
  }
}

TEST(DesktopShareTest, ACopyNeverReplacesADifferentFileOfTheSameName) {
  const fs::path root = fs::path(::testing::TempDir()) / ("desktop-share-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");
  ScopedEnv pictures("XDG_PICTURES_DIR", (root / "pics").string());
  ScopedEnv home("HOME", (root / "home").string());
  ScopedEnv config("XDG_CONFIG_HOME", (root / "config").string());
  std::vector<std::vector<std::string>> ran;
  game::DesktopShare::SetRunner([&](const std::vector<std::string>& argv) -> std::optional<std::string> {
    ran.push_back(argv);
    return std::nullopt; // no xdg-user-dir on this machine
  });
  const fs::path photo = root / "data" / "orbaluneImage-000007.jpg";
  std::ofstream(photo, std::ios::binary) << "photo seven";
  fs::create_directories(root / "pics");
  std::ofstream(root / "pics" / "orbaluneImage-000007.jpg", std::ios::binary) << "someone else's";

  const game::ShareOutcome first = game::DesktopShare::CopyToPictures(photo);
  EXPECT_EQ(first.kind, game::ShareOutcome::Kind::Copied);
  EXPECT_EQ(first.path, root / "pics" / "orbaluneImage-000007-1.jpg");
  EXPECT_EQ(Bytes(root / "pics" / "orbaluneImage-000007.jpg"), "someone else's");
  const game::ShareOutcome again = game::DesktopShare::CopyToPictures(photo);
  EXPECT_EQ(again.path, first.path) << "the same photo shared twice is one copy";
  EXPECT_FALSE(fs::exists(root / "pics" / "orbaluneImage-000007-2.jpg"));
  ASSERT_FALSE(ran.empty());
  EXPECT_EQ(ran[0], (std::vector<std::string>{"xdg-user-dir", "PICTURES"})) << "run directly, one argument";

  const game::ShareOutcome missing = game::DesktopShare::CopyToPictures(root / "data" / "orbaluneImage-000008.jpg");
  EXPECT_EQ(missing.kind, game::ShareOutcome::Kind::Failed);
  game::DesktopShare::SetRunner({});
  fs::remove_all(root);
}

} // namespace
