// The editor camera's square capture through the real renderer: "CapturedSolar.jpg" decodes to a square of the
// screen height taken from the middle of the screen, the right way up; in the real editor scene the photo is the
// picture that was drawn.
#include "engine/core/Layers.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenReadback.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/editor/CamZoom.h"
#include "game/scenes/MainUIControl.h"
#include "render/Readback.h"
#include "render/support/RenderFixture.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"

#include <algorithm>

namespace rendertest {
namespace {

class CaptureTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    data.Open("render-capture");
    // Drawn and answered the way the host does it.
    engine.onRender = [this] {
      render::OffscreenContext* c = SharedContext();
      const bool asked = engine::ScreenReadback::waiting() > 0;
      renderer->Render(c->width(), c->height(), c->framebuffer());
      render::AnswerScreenReadbacks(*renderer);
      // The square of the frame the photo was taken of, read straight from the renderer.
      if (asked && readSquareToo) drawn = renderer->ReadPixels(square.x, square.y, square.z, square.w);
    };
  }
  void TearDown() override {
    engine.Shutdown();
    data.Close();
  }
  void Size(int w, int h) {
    engine::Screen::SetSize(w, h);
    SharedContext()->Resize(w, h);
  }
  // Runs the capture routine to its end; the photo file decoded.
  engine::Image Capture(game::CamZoom& zoom) {
    const engine::RoutineHandle run = zoom.StartRoutine(zoom.CaptureSeqence());
    for (int i = 0; i < 30 && run.running(); ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(run.running());
    engine::Image photo;
    EXPECT_TRUE(engine::ImageCodec::Load((engine::Paths::PersistentDataPath() / "CapturedSolar.jpg").string(), photo));
    return photo;
  }
  engine::Camera* ClearCamera(glm::vec4 rect, glm::vec4 colour, float depth) {
    auto* cam = engine::CreateObject("Cam")->AddComponent<engine::Camera>();
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(colour);
    cam->SetCullingMask(0);
    cam->SetRect(rect);
    cam->SetDepth(depth);
    return cam;
  }
  testsupport::GameDataFolder data;
  testsupport::SceneDriver driver{engine};
  bool readSquareToo = false;
  glm::ivec4 square{0};
  engine::Image drawn;
};

TEST_F(CaptureTest, SquareOfTheScreenHeightFromTheMiddleTheRightWayUp) {
  Size(320, 180);
  // Blue everywhere; the middle square (x 70 to 250) red above and green below: the photo must hold no blue and
  // have its green at the bottom.
  ClearCamera({0, 0, 1, 1}, {0, 0, 1, 1}, 0);
  ClearCamera({70.0f / 320, 0.5f, 180.0f / 320, 0.5f}, {1, 0, 0, 1}, 1);
  ClearCamera({70.0f / 320, 0.0f, 180.0f / 320, 0.5f}, {0, 1, 0, 1}, 2);
  auto* zoom = engine::CreateObject("CamRig")->AddComponent<game::CamZoom>();
  const engine::Image photo = Capture(*zoom);
  Keep(photo, "capture-square");
  ASSERT_EQ(photo.width, 180);
  ASSERT_EQ(photo.height, 180);
  ASSERT_TRUE(zoom->capturedImage);
  EXPECT_EQ(zoom->capturedImage->width(), 180);
  struct Region {
    const char* name;
    int x, y, w, h;
    glm::vec3 colour;
  } regions[] = {
      {"bottom half", 0, 0, 180, 88, {0, 1, 0}},     {"top half", 0, 92, 180, 88, {1, 0, 0}},
      {"left edge, low", 0, 10, 3, 70, {0, 1, 0}},   {"right edge, low", 177, 10, 3, 70, {0, 1, 0}},
      {"left edge, high", 0, 100, 3, 70, {1, 0, 0}}, {"right edge, high", 177, 100, 3, 70, {1, 0, 0}},
  };
  for (const Region& r : regions) {
    const glm::vec3 mean = Mean(photo, r.x, r.y, r.w, r.h);
    EXPECT_NEAR(glm::distance(mean, r.colour), 0.0f, 0.1f)
        << r.name << ": " << mean.r << ", " << mean.g << ", " << mean.b;
    // The texture keeps the exact pixels the JPEG was made from.
    const glm::vec4 texel = zoom->capturedImage->GetPixel(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_NEAR(glm::distance(glm::vec3(texel), r.colour), 0.0f, 0.01f) << r.name;
  }
}

TEST_F(CaptureTest, ThePhotoOfTheEditorSceneIsThePictureDrawn) {
  Size(480, 270);
  ASSERT_TRUE(driver.Open("MainScene", 200)); // the slot loaded and the cover faded (it is drawn over the menus)
  auto* control = engine.activeScene().FindObjectOfType<game::MainUIControl>();
  ASSERT_NE(control, nullptr);
  auto* zoom = control->cam->GetComponent<game::CamZoom>();
  ASSERT_NE(zoom, nullptr);
  square = {105, 0, 270, 270}; // (480 - 270) / 2
  readSquareToo = true;
  const engine::Image photo = Capture(*zoom);
  Keep(photo, "capture-editor");
  ASSERT_EQ(photo.width, 270);
  ASSERT_EQ(photo.height, 270);
  ASSERT_EQ(drawn.width, 270);
  EXPECT_GT(Luma(Mean(drawn, 0, 0, 270, 270)), 0.01f) << "the scene was drawn";
  // Block by block (27 x 27 pixels), the photo is the drawn square within JPEG's loss.
  float worst = 0.0f;
  for (int by = 0; by < 10; ++by)
    for (int bx = 0; bx < 10; ++bx)
      worst =
          std::max(worst, glm::distance(Mean(photo, bx * 27, by * 27, 27, 27), Mean(drawn, bx * 27, by * 27, 27, 27)));
  EXPECT_LT(worst, 0.05f);
}

} // namespace
} // namespace rendertest
