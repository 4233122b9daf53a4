// The GP menu and the photo menu as a player sees them, drawn through the real renderer: the GP menu with its free
// packs, a photo taken from the drawn screen, the gallery, the full-size photo and the share confirmation, in
// English and in Traditional Chinese; and every button of both menus on screen at 16:9, 16:10, 4:3 and in a tall
// window. The pictures are kept beside the test binary (render-gp-*.png, render-photo-*.png) for people to look at.
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenReadback.h"
#include "engine/render/Camera.h"
#include "game/editor/CaptureMenu.h"
#include "game/editor/GPMenu.h"
#include "game/editor/PhotoButton.h"
#include "game/scenes/MainUIControl.h"
#include "game/services/RewardOffer.h"
#include "render/Readback.h"
#include "render/support/RenderFixture.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"
#include "uikit/Localization.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIRoot.h"
#include "uikit/UIWidget.h"

namespace {
using namespace game;
using rendertest::Keep;
using rendertest::Luma;
using rendertest::Mean;

// Drives the main scene as a player would: the tests tap buttons by their path in the scene, let
// frames run, then judge labels, patches of pixels and button corners. GPPhotoScreens holds the
// shared steps, and its render hook draws each frame and then answers the screen readbacks. A test
// opens the scene once and walks through the menus in order, so a tap relies on the screen the
// previous one left. Where more photos are needed than a test takes, their files and the stored
// count are written directly.
const std::string kPhoto = "UI Root/CaptureMenu/";

// Base of both parameterised suites: one varies the language at a fixed size, the other the window
// size in English.
class GPPhotoScreens : public rendertest::RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    data.Open("gp-photo-screens");
    // Readbacks are answered after Render, so they get the picture just drawn. The size is read
    // from the context at each call, so a Resize in Open takes effect without setting the hook
    // again.
    engine.onRender = [this] {
      render::OffscreenContext* c = rendertest::SharedContext();
      renderer->Render(c->width(), c->height(), c->framebuffer());
      render::AnswerScreenReadbacks(*renderer);
    };
  }
  void TearDown() override {
    engine.Shutdown();
    data.Close();
    // The native is held statically, so without this a TrackingAllowed set by one test would still
    // answer in the next.
    RewardOffer::SetNative(nullptr);
  }
  // Gives null when the scene does not open or holds no MainUIControl, so callers assert on the
  // result before using it. Language 0 is English, any other value Traditional Chinese.
  MainUIControl* Open(int w, int h, int language) {
    // The engine's screen and the drawing context must have the same size, because positions from
    // ScreenOf are used as pixel places in the drawn picture.
    engine::Screen::SetSize(w, h);
    rendertest::SharedContext()->Resize(w, h);
    if (!driver.Open("MainScene")) return nullptr;
    driver.Frames(200); // the cover gone
    auto* control = engine.activeScene().FindObjectOfType<MainUIControl>();
    if (control) control->object().SendMessage(language == 0 ? "ChangeLanguageEng" : "ChangeLanguageTri");
    if (control) control->LoadMainMenu();
    return control;
  }
  // A flat photo file of number n.
  static void WritePhoto(int n, glm::u8vec3 c) {
    engine::Image image{64, 64, {}};
    for (int i = 0; i < 64 * 64; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, 255});
    // A fatal assertion returns only from this helper, so the calling test runs on after a failed
    // save.
    ASSERT_TRUE(engine::ImageCodec::Save(CaptureMenu::FilenameOf(n), image, 90));
  }
  // Every active button under menu lies on the screen.
  void ExpectButtonsOnScreen(MainUIControl& control, engine::Object& menu, const std::string& what, glm::ivec2 size) {
    // Counts the buttons compared, so that a menu with none active fails instead of passing
    // unchecked.
    int seen = 0;
    for (uikit::UIButton* b : menu.GetComponentsInChildren<uikit::UIButton>()) {
      auto* w = b->object().GetComponent<uikit::UIWidget>();
      // Buttons on hidden pages are skipped, which lets one menu object be checked again in each
      // of its states.
      if (!w || !b->object().activeInHierarchy()) continue;
      ++seen;
      for (const glm::vec3& corner : w->worldCorners()) {
        const glm::vec3 p = control.uiCam->WorldToScreenPoint(corner);
        const std::string at =
            what + " " + b->object().name() + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
        // Half a pixel of slack on each side allows for rounding: at 1280 wide, x may run from
        // -0.5 to 1280.5.
        EXPECT_GE(p.x, -0.5f) << at;
        EXPECT_LE(p.x, static_cast<float>(size.x) + 0.5f) << at;
        EXPECT_GE(p.y, -0.5f) << at;
        EXPECT_LE(p.y, static_cast<float>(size.y) + 0.5f) << at;
      }
    }
    EXPECT_GT(seen, 0) << what << " shows buttons";
  }
  testsupport::GameDataFolder data;
  testsupport::SceneDriver driver{engine};
};

class GPPhotoLanguages : public GPPhotoScreens, public ::testing::WithParamInterface<int> {};

TEST_P(GPPhotoLanguages, TheGPMenuAndTheGalleryAsAPlayerSeesThem) {
  const int language = GetParam();
  const std::string tag = language == 0 ? "en" : "zh-Hant";
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  MainUIControl* control = Open(1280, 720, language);
  ASSERT_NE(control, nullptr);
  // Drawn before the menu opens, as the baseline for the brightness of the packs.
  const engine::Image before = Draw(1280, 720, 2);

  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Left/GPButton"));
  driver.Frames(40); // the prices are in
  auto* gp = control->gpMenu->GetComponent<GPMenu>();
  ASSERT_TRUE(gp->priceLoaded);
  // The wanted text is looked up in the current language, so one line serves both runs.
  EXPECT_EQ(gp->priceLabel[2]->text(), uikit::Localization::Get("Free"));
  EXPECT_EQ(gp->priceLabel[2]->MissingGlyphs(), 0);
  const engine::Image menu = Draw(1280, 720, 3);
  Keep(menu, "gp-menu-" + tag);
  // The five packs stand in a row across the middle: brighter than the sky was there.
  for (int i = 0; i < GPMenu::kPacks; ++i) {
    const glm::vec2 at = driver.ScreenOf(*gp->packButton[i]);
    // Compares an 80 x 80 patch centred on the pack with the same patch of the earlier picture;
    // the margin of 0.05 keeps a slight change of the sky from counting as a pack.
    EXPECT_GT(Luma(Mean(menu, static_cast<int>(at.x) - 40, static_cast<int>(at.y) - 40, 80, 80)),
              Luma(Mean(before, static_cast<int>(at.x) - 40, static_cast<int>(at.y) - 40, 80, 80)) + 0.05f)
        << "pack " << i;
  }
  // Returns to the main menu, which holds the CaptureButton tapped next.
  driver.Tap("UI Root/GPMenu/Content/BackButton");

  // One photo taken of the drawn screen, then four flat ones beside it.
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Top/CaptureButton"));
  auto* photos = control->captureMenu->GetComponent<CaptureMenu>();
  Keep(Draw(1280, 720, 2), "photo-capture-" + tag);
  ASSERT_TRUE(driver.Tap(kPhoto + "MainMenu/CaptureButton"));
  // A capture may last several frames, and photo 0 is read from its file only once it has ended.
  ASSERT_TRUE(driver.RunUntil([&] { return !photos->isCapturing; }, 60, "the capture ends"));
  engine::Image taken;
  ASSERT_TRUE(engine::ImageCodec::Load(CaptureMenu::FilenameOf(0), taken));
  // The photo is square, its side the 720 pixel height of the 1280 x 720 screen.
  EXPECT_EQ(taken.width, 720);
  EXPECT_EQ(taken.height, 720);
  // Photo n has colours[n - 1], since photo 0 is the captured one and has no single colour to
  // compare.
  const glm::u8vec3 colours[] = {{220, 60, 60}, {60, 200, 80}, {70, 90, 230}, {230, 230, 230}};
  for (int n = 1; n <= 4; ++n) WritePhoto(n, colours[n - 1]);
  // Files 0 to 4 now exist, so the count is 5. It is set before the gallery opens.
  engine::Prefs::SetInt(CaptureMenu::kCountKey, 5);

  ASSERT_TRUE(driver.Tap(kPhoto + "MainMenu/GalleryButton"));
  const engine::Image gallery = Draw(1280, 720, 3);
  Keep(gallery, "photo-gallery-" + tag);
  // Photos 1 to 3 are on the first page in their places: top right, bottom left, bottom right.
  for (int k = 1; k < 4; ++k) {
    const glm::vec2 at = driver.ScreenOf(photos->photoButtons[k]->object());
    // The patch is centred across but reaches from 10 pixels below the button's centre to 50 above
    // it, as rows count from the bottom.
    const glm::vec3 c = Mean(gallery, static_cast<int>(at.x) - 30, static_cast<int>(at.y) - 10, 60, 60);
    const glm::vec3 want = glm::vec3(colours[k - 1]) / 255.0f;
    // The distance between two colours with channels from 0 to 1, so 0.12 is about 30 steps of 255
    // in a single channel. Photo 1 should be near (0.86, 0.24, 0.24).
    EXPECT_LT(glm::length(c - want), 0.12f) << "photo " << k;
  }
  EXPECT_TRUE(photos->nextButton->activeInHierarchy()) << "photo 4 is on the next page";

  ASSERT_TRUE(driver.Tap(kPhoto + "GalleryMenu/AllPhotoButton/Photo2"));
  const engine::Image full = Draw(1280, 720, 2);
  Keep(full, "photo-full-" + tag);
  // The patch is 280 pixels square around the screen's centre (640, 360); a picture smaller than
  // that would mix its surroundings into the mean. Photo 2 has colours[1], the green.
  EXPECT_LT(glm::length(Mean(full, 500, 220, 280, 280) - glm::vec3(colours[1]) / 255.0f), 0.12f)
      << "the photo fills the frame";
  ASSERT_TRUE(driver.Tap(kPhoto + "GalleryMenu/ShareButton"));
  // The wording is spelled out for both languages rather than looked up, so a wrong translation
  // fails here.
  EXPECT_EQ(photos->shareTitle->text(), language == 0 ? "Share Image" : "分享圖片");
  EXPECT_EQ(photos->shareTitle->MissingGlyphs(), 0);
  Keep(Draw(1280, 720, 2), "photo-share-" + tag);
  // Declining closes the confirmation, so that the DeleteButton of the same photo can be tapped
  // next.
  ASSERT_TRUE(driver.Tap(kPhoto + "ShareMenu/Content/NotShareButton"));
  ASSERT_TRUE(driver.Tap(kPhoto + "GalleryMenu/DeleteButton"));
  EXPECT_EQ(photos->deleteTitle->text(), uikit::Localization::Get("Delete this photo?"));
  Keep(Draw(1280, 720, 2), "photo-delete-" + tag);
}

// A device that may offer the sponsor wall: the video and sponsor blocks side by side, and the sponsor menu.
struct TrackingAllowed : RewardOffer::Native {
  bool IsAllowTracking() override { return true; }
};

TEST_P(GPPhotoLanguages, TheSponsorBlockAndMenuWhereOffersMayBeShown) {
  const int language = GetParam();
  const std::string tag = language == 0 ? "en" : "zh-Hant";
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  // Installed before the scene opens, so the answer is already in place when the menus are set up.
  // TearDown removes it.
  RewardOffer::SetNative(std::make_unique<TrackingAllowed>());
  MainUIControl* control = Open(1280, 720, language);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Left/GPButton"));
  driver.Frames(40);
  const engine::Image blocks = Draw(1280, 720, 3);
  Keep(blocks, "gp-sponsor-block-" + tag);
  auto* gp = control->gpMenu->GetComponent<GPMenu>();
  const glm::vec2 video = driver.ScreenOf(*gp->rewardMenu), sponsor = driver.ScreenOf(*gp->sponsorMenu);
  // 640 is the middle of the 1280 pixel screen: the video block's position must be left of it and
  // the sponsor block's right.
  EXPECT_LT(video.x, 640.0f);
  EXPECT_GT(sponsor.x, 640.0f);
  ASSERT_TRUE(driver.Tap("UI Root/GPMenu/Content/SponsorBlock/SponsorButton"));
  Keep(Draw(1280, 720, 3), "gp-sponsor-menu-" + tag);
  ExpectButtonsOnScreen(*control, *control->sponsorMenu, "sponsor menu", {1280, 720});
  ASSERT_TRUE(driver.Tap("UI Root/SponsorMenu/Content/All/ClaimButton")); // the desktop's wall answers "nothing"
  Keep(Draw(1280, 720, 3), "gp-sponsor-claimed-" + tag);
}

// GoogleTest takes only letters, digits and underscores in these names, so the tag "zh-Hant" could
// not serve as one.
INSTANTIATE_TEST_SUITE_P(Languages, GPPhotoLanguages, ::testing::Values(0, 1),
                         [](const auto& param) { return param.param == 0 ? "English" : "TraditionalChinese"; });

class GPPhotoShapes : public GPPhotoScreens, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(GPPhotoShapes, EveryButtonOfBothMenusIsOnScreen) {
  const glm::ivec2 size = GetParam();
  const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
  MainUIControl* control = Open(size.x, size.y, 0);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Left/GPButton"));
  driver.Frames(40);
  Keep(Draw(size.x, size.y, 3), "gp-menu-" + tag);
  ExpectButtonsOnScreen(*control, *control->gpMenu, "GP menu", size);
  driver.Tap("UI Root/GPMenu/Content/BackButton");

  // Red climbs from 60 to 220 in steps of 40, which tells the five photos apart and fits a byte.
  // The cast is needed because braces refuse a narrowing from int.
  for (int n = 0; n < 5; ++n) WritePhoto(n, {static_cast<uint8_t>(60 + 40 * n), 120, 160});
  engine::Prefs::SetInt(CaptureMenu::kCountKey, 5);
  ASSERT_TRUE(driver.Tap("UI Root/MainMenu/Top/CaptureButton"));
  Keep(Draw(size.x, size.y, 2), "photo-capture-" + tag);
  // The same captureMenu object is checked four times; each tap changes which of its buttons are
  // active, and so which are measured.
  ExpectButtonsOnScreen(*control, *control->captureMenu, "capture view", size);
  ASSERT_TRUE(driver.Tap(kPhoto + "MainMenu/GalleryButton"));
  Keep(Draw(size.x, size.y, 2), "photo-gallery-" + tag);
  ExpectButtonsOnScreen(*control, *control->captureMenu, "gallery", size);
  ASSERT_TRUE(driver.Tap(kPhoto + "GalleryMenu/AllPhotoButton/Photo0"));
  Keep(Draw(size.x, size.y, 2), "photo-full-" + tag);
  ExpectButtonsOnScreen(*control, *control->captureMenu, "full-size photo", size);
  ASSERT_TRUE(driver.Tap(kPhoto + "GalleryMenu/ShareButton"));
  ExpectButtonsOnScreen(*control, *control->captureMenu, "share confirmation", size);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GPPhotoShapes,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1280, 800), glm::ivec2(1024, 768),
                                           glm::ivec2(720, 1280)),
                         [](const auto& param) {
                           return std::to_string(param.param.x) + "x" + std::to_string(param.param.y);
                         });

} // namespace
