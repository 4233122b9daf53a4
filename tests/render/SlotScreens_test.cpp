// The save slots and the preset store as a player sees them, at 16:9, 16:10, 4:3 and a tall window, in English and
// Traditional Chinese: four slots holding large presets are drawn with their live previews inside their own boxes
// (one box a page on the tall window), every button lies on the screen, and the pictures are kept beside the test
// binary (render-slots-*.png, render-store-*.png) for people to look at.
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/generation/StoreSceneControl.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/CenterSelectBox.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "render/support/RenderFixture.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"
#include "uikit/UIButton.h"
#include "uikit/UIWidget.h"

#include <algorithm>

namespace {
using namespace game;
using rendertest::Keep;
using rendertest::Luma;
using rendertest::Mean;

struct Shape {
  int w, h;
  int language;
};

class SlotScreensTest : public rendertest::RenderTest, public ::testing::WithParamInterface<Shape> {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    data.Open("slot-screens");
    engine::Random::InitState(9);
    engine::Screen::SetSize(GetParam().w, GetParam().h);
  }
  void TearDown() override {
    engine.Shutdown();
    data.Close();
  }
  std::string Tag() const {
    return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) +
           (GetParam().language == 0 ? "-en" : "-zh-Hant");
  }
  // Every active button, wholly on the screen.
  void ExpectButtonsOnScreen(engine::Camera& uiCam, const char* what, int atLeast) {
    int seen = 0;
    for (uikit::UIButton* b : engine.activeScene().FindObjectsOfType<uikit::UIButton>()) {
      auto* w = b->object().GetComponent<uikit::UIWidget>();
      if (!w || !b->object().activeInHierarchy()) continue;
      ++seen;
      for (const glm::vec3& corner : w->worldCorners()) {
        const glm::vec3 p = uiCam.WorldToScreenPoint(corner);
        EXPECT_TRUE(p.x >= -0.5f && p.x <= GetParam().w + 0.5f && p.y >= -0.5f && p.y <= GetParam().h + 0.5f)
            << what << ": " << b->object().name() << " at (" << p.x << ", " << p.y << ")";
      }
    }
    EXPECT_GE(seen, atLeast) << what;
  }
  // The brightest pixel's luma in a rect (x, y, width, height; bottom-left origin).
  static float Brightest(const engine::Image& image, glm::ivec4 r) {
    float most = 0.0f;
    for (int y = r.y; y < r.y + r.w; y += 2)
      for (int x = r.x; x < r.x + r.z; x += 2) most = std::max(most, Luma(rendertest::Pixel(image, x, y)));
    return most;
  }
  // The pixel rect of a widget on the screen.
  static glm::ivec4 PixelRect(engine::Camera& uiCam, uikit::UIWidget& w) {
    const auto c = w.worldCorners();
    const glm::vec3 lo = uiCam.WorldToScreenPoint(c[0]), hi = uiCam.WorldToScreenPoint(c[2]);
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
            static_cast<int>(hi.y - lo.y)};
  }
  testsupport::GameDataFolder data;
  testsupport::SceneDriver driver{engine};
};

TEST_P(SlotScreensTest, SlotsShowTheirLivePreviewsInTheirBoxes) {
  GameState::share().SaveGameLanguage(GetParam().language);
  // Four large presets in slots 0 to 3, made by the store's own builders; slot 4 stays empty.
  ASSERT_TRUE(driver.Open("StoreScene", 1));
  auto* store = engine.activeScene().FindObjectOfType<StoreSceneControl>();
  ASSERT_NE(store, nullptr);
  SolarSystem* presets[] = {store->BuildPreset(StorePresets::Index("ComplexCentreStar4")),
                            store->BuildPreset(StorePresets::Index("SixRingStar")),
                            store->BuildPreset(StorePresets::Index("ComplexCentreStar2")),
                            store->BuildPreset(StorePresets::Index("ComplexCentreStar3"))};
  for (int slot = 0; slot < 4; ++slot) ASSERT_TRUE(presets[slot] && SolarLoader::Save(*presets[slot], slot));

  ASSERT_TRUE(driver.Open("LoadScene", 2));
  auto* sw = engine.activeScene().FindObjectOfType<SlotLayoutSwitch>();
  ASSERT_NE(sw, nullptr);
  LoadingScene& slots = *sw->active();
  slots.HiddenCover(); // as it is three seconds in
  const bool tall = GetParam().h > GetParam().w;
  EXPECT_EQ(slots.slotsPerPage(), tall ? 1 : 4);
  engine::Image page = Draw(GetParam().w, GetParam().h, 3);
  Keep(page, "slots-" + Tag());
  ExpectButtonsOnScreen(*slots.uiCam, "slots", 3 + static_cast<int>(slots.selectBox.size()));
  for (size_t box = 0; box < slots.selectBox.size(); ++box) {
    SCOPED_TRACE(box);
    ASSERT_TRUE(slots.mySolar[box]);
    const glm::ivec4 r = PixelRect(*slots.uiCam, *slots.selectBox[box]->previewArea);
    // The preview shows its system's bright star, and the camera draws a picture of exactly the box's area.
    EXPECT_GT(Brightest(page, r), 0.5f);
    const glm::vec4 rect = slots.cam[box]->pixelRect();
    EXPECT_NEAR(rect.z, r.z, 1.5f);
    EXPECT_NEAR(rect.w, r.w, 1.5f);
  }
  // Still, the page looks the same in every frame though only some of the previews are drawn again in each: a
  // preview not drawn shows its last picture (not a blank, not the screen's background).
  engine::Time::SetTimeScale(0.0f);
  const engine::Image still = Draw(GetParam().w, GetParam().h, 1);
  for (int frame = 0; frame < 3; ++frame) {
    const engine::Image next = Draw(GetParam().w, GetParam().h, 1);
    for (size_t box = 0; box < slots.selectBox.size(); ++box) {
      SCOPED_TRACE(box);
      const glm::ivec4 r = PixelRect(*slots.uiCam, *slots.selectBox[box]->previewArea);
      const glm::vec3 a = Mean(still, r.x, r.y, r.z, r.w), b = Mean(next, r.x, r.y, r.z, r.w);
      EXPECT_NEAR(a.r, b.r, 1e-3f);
      EXPECT_NEAR(a.g, b.g, 1e-3f);
      EXPECT_NEAR(a.b, b.b, 1e-3f);
      EXPECT_GT(Brightest(next, r), 0.5f);
    }
  }
  engine::Time::SetTimeScale(1.0f);
  // An empty slot's box shows the space only.
  slots.ShowSlot(4);
  const engine::Image empty = Draw(GetParam().w, GetParam().h, 3);
  const glm::ivec4 r = PixelRect(*slots.uiCam, *slots.selectBox[0]->previewArea);
  EXPECT_LT(Brightest(empty, {r.x + 4, r.y + r.w * 2 / 3, r.z - 8, r.w / 3 - 4}), 0.3f); // above "Empty Space"
  EXPECT_FALSE(slots.mySolar[0]);

  // Delete mode's question.
  slots.ShowSlot(0);
  slots.OnClickOptionButton();
  slots.OnDeleteFile(0);
  Keep(Draw(GetParam().w, GetParam().h, 3), "slots-delete-" + Tag());
  ExpectButtonsOnScreen(*slots.uiCam, "delete question", 2);
}

TEST_P(SlotScreensTest, TheStoreShowsThePresetAndItsPrice) {
  GameState::share().SaveGameLanguage(GetParam().language);
  GameState::share().storeFileIndex = 8;
  GameState::share().GP = 20000;
  ASSERT_TRUE(driver.Open("StoreScene", 2));
  auto* store = engine.activeScene().FindObjectOfType<StoreSceneControl>();
  ASSERT_NE(store, nullptr);
  store->OnClickPrevButton(); // the largest, index 11
  const engine::Image shot = Draw(GetParam().w, GetParam().h, 3);
  Keep(shot, "store-" + Tag());
  auto* uiCam = engine::Camera::allCameras().back();
  ExpectButtonsOnScreen(*uiCam, "store", 4);
  // The star at the centre is drawn bright.
  EXPECT_GT(Luma(Mean(shot, GetParam().w / 2 - 20, GetParam().h / 2 - 20, 40, 40)), 0.3f);
  store->OnClickConfirmButton();
  Keep(Draw(GetParam().w, GetParam().h, 3), "store-confirm-" + Tag());
  ExpectButtonsOnScreen(*uiCam, "store's confirmation", 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SlotScreensTest,
                         ::testing::Values(Shape{1280, 720, 0}, Shape{1280, 720, 1}, Shape{1280, 800, 0},
                                           Shape{1024, 768, 1}, Shape{540, 960, 0}, Shape{540, 960, 1}),
                         [](const auto& param) {
                           return std::to_string(param.param.w) + "x" + std::to_string(param.param.h) +
                                  (param.param.language == 0 ? "English" : "TraditionalChinese");
                         });

} // namespace
