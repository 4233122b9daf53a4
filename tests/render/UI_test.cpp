// The UI drawn by the renderer: labels show their glyphs, a panel at alpha 0 draws nothing, and the layout keeps
// its proportions when the window changes shape.
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "render/support/RenderFixture.h"
#include "uikit/UICamera.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace rendertest {
namespace {

// MakeRoot has to run first in a test: root, ui and cam are null until then, and Add falls back on
// root as the parent.
class UiRenderTest : public RenderTest {
protected:
  void MakeRoot(int designHeight) {
    root = engine::CreateObject("UI Root");
    root->SetLayer(engine::Layers::kUI);
    ui = root->AddComponent<uikit::UIRoot>();
    ui->manualHeight = designHeight;
    engine::Object* camObject = engine::CreateObject("UICamera", &root->transform());
    camObject->SetLayer(engine::Layers::kUI);
    camObject->transform().SetLocalPosition({0, 0, -500});
    cam = camObject->AddComponent<engine::Camera>();
    // The camera draws the UI layer alone, which is why the root and whatever Add creates are put
    // on it. The black clear colour below is what lets the tests count bright pixels as drawn UI.
    cam->SetCullingMask(engine::Layers::Bit(engine::Layers::kUI));
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0, 0, 0, 1});
    cam->SetClipPlanes(1.0f, 1000.0f);
    camObject->AddComponent<uikit::UICamera>();
    // Refit comes after manualHeight is set and the camera exists, so the root is fitted to the
    // design height the test asked for.
    ui->Refit();
  }
  template <typename T> T* Add(const char* name, engine::Object* parent = nullptr) {
    engine::Object* o = engine::CreateObject(name, &(parent ? parent : root)->transform());
    o->SetLayer(engine::Layers::kUI);
    return o->AddComponent<T>();
  }
  // Bounding box (x0, y0, x1, y1) of pixels brighter than 0.5.
  static glm::ivec4 BrightBox(const engine::Image& image) {
    // Starts inside out, so the first bright pixel sets all four sides. With no bright pixel it
    // stays (width, height, -1, -1), and the width z - x + 1 comes out negative. Both corners are
    // inclusive, hence the + 1 in the callers' sums.
    glm::ivec4 box(image.width, image.height, -1, -1);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (Luma(Pixel(image, x, y)) > 0.5f)
          box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
    return box;
  }
  engine::Object* root = nullptr;
  uikit::UIRoot* ui = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(UiRenderTest, LabelDrawsItsGlyphs) {
  MakeRoot(800);
  auto* label = Add<uikit::UILabel>("Label");
  label->SetFontSize(60);
  label->SetText("Orbalune 123");
  label->SetSize(600, 80);
  // The first picture is taken with the label inactive, to show the area is dark without it; the
  // bright pixels counted later are then the label's own.
  label->object().SetActive(false);
  const engine::Image before = Draw(1280, 720);
  label->object().SetActive(true);
  const engine::Image after = Draw(1280, 720);
  Keep(after, "label");
  // The label's rect: 600 x 80 UI units at 0.9 px per unit around the centre.
  const int x = 640 - 270, y = 360 - 36, w = 540, h = 72;
  int lightBefore = 0, lightAfter = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      lightBefore += Luma(Pixel(before, xx, yy)) > 0.6f;
      lightAfter += Luma(Pixel(after, xx, yy)) > 0.6f;
    }
  EXPECT_EQ(lightBefore, 0);
  EXPECT_GT(lightAfter, 1500) << "glyph pixels";
  // Half the rect is 540 * 72 / 2 = 19440 pixels; a solid block in place of letters would exceed
  // it.
  EXPECT_LT(lightAfter, w * h / 2) << "glyphs, not a filled box";
}

TEST_F(UiRenderTest, PanelAtAlphaZeroDrawsNothing) {
  MakeRoot(800);
  auto* panel = Add<uikit::UIPanel>("Panel");
  auto* sprite = Add<uikit::UISprite>("Back", &panel->object());
  sprite->SetSprite("panel");
  sprite->SetType(uikit::UISprite::Type::Sliced);
  sprite->SetSize(400, 300);
  const engine::Image shown = Draw(1280, 720);
  // At 720 / 800 = 0.9 px per unit the sprite covers 360 x 270 px, x 460 to 820 and y 225 to 495,
  // so this 80 x 80 sample lies well inside its edges.
  EXPECT_GT(Luma(Mean(shown, 600, 320, 80, 80)), 0.7f) << "the panel is drawn at alpha 1";
  panel->SetAlpha(0.0f);
  const engine::Image hidden = Draw(1280, 720);
  Keep(hidden, "panel-alpha0");
  EXPECT_LT(Luma(Mean(hidden, 0, 0, 1280, 720)), 0.001f);
  panel->SetAlpha(0.5f);
  const float half = Luma(Mean(Draw(1280, 720), 600, 320, 80, 80));
  // Over black, half the alpha gives about half the luma. The range 0.33 to 0.57 stays below the
  // 0.7 required at full alpha and well above the hidden panel's 0.
  EXPECT_NEAR(half, 0.45f, 0.12f) << "alpha multiplies through the panel";
}

// width and height are the window in pixels; designHeight is the height in UI units that the root
// fits to it.
struct LayoutCase {
  int width, height, designHeight;
};

class UiLayoutTest : public UiRenderTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTest, WidgetKeepsItsShapeAndPlace) {
  const LayoutCase c = GetParam();
  MakeRoot(c.designHeight);
  auto* square = Add<uikit::UISprite>("Square");
  square->SetSprite("white");
  square->SetSize(200, 200);
  square->transform().SetLocalPosition({100, 50, 0}); // right of and above the centre
  // Start at another shape, then change: the layout must follow the new window.
  Draw(800, 800);
  // Two frames run at the new size and only the second is read back.
  const engine::Image image = Draw(c.width, c.height, 2);
  Keep(image, "layout-" + std::to_string(c.width) + "x" + std::to_string(c.height));
  const glm::ivec4 box = BrightBox(image);
  // The scale follows the height alone; the width only moves the centre. For 1024 x 768 at design
  // height 1000 it is 0.768, so the square is 153.6 px wide and centred at (512 + 76.8, 384 +
  // 38.4) = (588.8, 422.4).
  const float px = static_cast<float>(c.height) / static_cast<float>(c.designHeight); // pixels per UI unit
  EXPECT_NEAR(box.z - box.x + 1, 200 * px, 2.0f) << "width";
  EXPECT_NEAR(box.w - box.y + 1, 200 * px, 2.0f) << "height";
  // The + 1 takes the far edge of the last bright pixel: columns 640 to 819 have their centre at
  // 730, which is 640 + 100 * 0.9 for the 1280 x 720 case.
  EXPECT_NEAR((box.x + box.z + 1) * 0.5f, c.width * 0.5f + 100 * px, 2.0f) << "centre x";
  EXPECT_NEAR((box.y + box.w + 1) * 0.5f, c.height * 0.5f + 50 * px, 2.0f) << "centre y";
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutTest,
                         ::testing::Values(LayoutCase{1280, 720, 800}, LayoutCase{1280, 800, 800},
                                           LayoutCase{1024, 768, 1000}, LayoutCase{960, 720, 800}),
                         [](const auto& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique in the suite.
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height) + "_" +
                                  std::to_string(param.param.designHeight);
                         });

} // namespace
} // namespace rendertest
