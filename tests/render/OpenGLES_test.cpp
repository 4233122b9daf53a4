// The renderer on an OpenGL ES 3.0 context, which is what the browser's WebGL2 is: Mesa makes one beside the
// desktop's, the renderer builds the browser's form of every shader there (no uniform initializers, the text's
// coverage read from red), and the title, with its ringed planets, belt, star and lettering, draws the picture the
// desktop context draws, with no GL error (a call or an enum that OpenGL ES lacks raises one; Mesa's OpenGL ES is 3.2,
// more than WebGL2's 3.0, so tests/web/shaders.mjs holds the shaders to the browser's own compiler). The pictures are
// kept beside the test binary (render-es-title*.png).
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "render/support/RenderFixture.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"

#include <cstdlib>
#include <memory>

namespace rendertest {
namespace {

class OpenGLESTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    data.Open("opengl-es");
    engine::Random::InitState(1);
  }
  void TearDown() override {
    engine.Shutdown();
    data.Close();
    if (SharedContext()) SharedContext()->MakeCurrent();
  }
  testsupport::GameDataFolder data;
  testsupport::SceneDriver driver{engine};
};

TEST_F(OpenGLESTest, TheTitleDrawsAsOnTheDesktop) {
  constexpr int kWidth = 1280, kHeight = 720;
  render::OffscreenContext* desktopContext = SharedContext();
  render::OffscreenContext es;
  const bool made = es.Create(kWidth, kHeight, render::OffscreenContext::Api::ES3);
  desktopContext->MakeCurrent();
  ASSERT_TRUE(made) << es.error();

  es.MakeCurrent();
  auto web = std::make_unique<render::Renderer>();
  render::RendererOptions options;
  options.shaderDir = std::string(ORBALUNE_SOURCE_DIR) + "/assets/shaders";
  engine::LogCapture log;
  const bool started = web->Init(options);
  const GLenum initError = glGetError();
  desktopContext->MakeCurrent();
  ASSERT_TRUE(started) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(initError, static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(log.Count("OpenGL ES 3."), 1) << "not an OpenGL ES context: " << ::testing::PrintToString(log.lines());

  engine::Screen::SetSize(kWidth, kHeight);
  desktopContext->Resize(kWidth, kHeight);
  ASSERT_TRUE(driver.Open("StartScene", 600)); // the system formed, the lettering and the prompt shown
  engine::LogCapture drawLog;
  // One frame drawn by both: the desktop's as every rendered test draws, then the same scene on the ES context.
  engine::Image onDesktop, onES;
  GLenum drawError = GL_NO_ERROR;
  engine.onRender = [&] {
    renderer->Render(desktopContext->width(), desktopContext->height(), desktopContext->framebuffer());
    onDesktop = renderer->ReadScreen();
    es.MakeCurrent();
    web->Render(es.width(), es.height(), es.framebuffer());
    onES = web->ReadScreen();
    drawError = glGetError();
    desktopContext->MakeCurrent();
  };
  driver.Frames(1);
  es.MakeCurrent();
  web.reset(); // with its context current
  desktopContext->MakeCurrent();

  EXPECT_EQ(drawError, static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(drawLog.lines().empty()) << ::testing::PrintToString(drawLog.lines());
  ASSERT_EQ(onES.width, onDesktop.width);
  ASSERT_EQ(onES.height, onDesktop.height);
  Keep(onDesktop, "es-title-desktop");
  Keep(onES, "es-title");
  // Same driver, same arithmetic (highp is what the desktop computes in): the pictures agree but for rounding.
  int worst = 0, off = 0;
  for (size_t i = 0; i < onES.rgba.size(); ++i) {
    const int d = std::abs(static_cast<int>(onES.rgba[i]) - static_cast<int>(onDesktop.rgba[i]));
    worst = std::max(worst, d);
    off += d > 2;
  }
  EXPECT_LE(worst, 8);
  EXPECT_LT(off, kWidth * kHeight / 1000) << "values more than 2/255 apart";
  // Not a blank frame on both: the title's star is bright.
  EXPECT_GT(Luma(Mean(onES, kWidth / 2 - 10, kHeight / 2 - 10, 20, 20)), 0.5f);
}

} // namespace
} // namespace rendertest
