// The editor camera's square capture without a window: with a host that answers read-backs the square lands in the
// texture and in "CapturedSolar.jpg"; headless, or when a later capture fails, the routine still ends and the earlier
// photo and file stay whole. The pictures themselves are checked by the rendered capture test.
#include "engine/core/Engine.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenReadback.h"
#include "engine/render/Texture.h"
#include "game/editor/CamZoom.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace game::test {
namespace {

class CamZoomCaptureTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir =
        std::filesystem::path(::testing::TempDir()) / ("capture-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    engine::Screen::SetSize(64, 40);
    zoom = engine::CreateObject("CamRig")->AddComponent<CamZoom>();
    file = engine::Paths::PersistentDataPath() / CamZoom::kCapturedImageName;
  }
  void TearDown() override {
    engine.Shutdown();
    engine::Paths::SetRoot({});
  }
  // A host whose every pixel is a flat grey.
  void AnswerGrey(uint8_t grey) {
    engine.onRender = [grey] {
      engine::ScreenReadback::Answer([grey](int, int, int w, int h, engine::Image& out, std::string&) {
        out = {w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), grey)};
        return true;
      });
    };
  }
  // Runs the capture routine by its name and reports the frames it took to end.
  int RunCapture() {
    zoom->Call("CaptureSeqence");
    for (int frames = 1; frames <= 60; ++frames) {
      engine.Frame(1.0f / 60);
      if (engine.routines().count() == 0) return frames;
    }
    return -1;
  }
  std::string FileBytes() const {
    std::string bytes;
    engine::Paths::ReadFile(file, bytes);
    return bytes;
  }
  engine::Engine engine;
  engine::LogCapture log;
  std::filesystem::path dir, file;
  CamZoom* zoom = nullptr;
};

TEST_F(CamZoomCaptureTest, CapturesTheCentredSquareIntoTheTextureAndTheFile) {
  AnswerGrey(200);
  // End of frame 1 asks; frame 2 draws and answers; 0.1 s later (6 or 7 frames) the routine ends.
  const int frames = RunCapture();
  EXPECT_GT(frames, 6);
  EXPECT_LT(frames, 12);
  EXPECT_EQ(zoom->capturedImageFileName, file.string());
  ASSERT_TRUE(zoom->capturedImage);
  EXPECT_EQ(zoom->capturedImage->width(), 40) << "a square of the screen height";
  EXPECT_EQ(zoom->capturedImage->height(), 40);
  EXPECT_FALSE(zoom->capturedImage->mipmaps());
  engine::Image decoded;
  ASSERT_TRUE(engine::ImageCodec::Load(file.string(), decoded));
  EXPECT_EQ(decoded.width, 40);
  EXPECT_EQ(decoded.height, 40);
  EXPECT_NEAR(decoded.rgba[0], 200, 3);
}

TEST_F(CamZoomCaptureTest, HeadlessCaptureFailsCleanlyAndKeepsTheEarlierPhoto) {
  AnswerGrey(90);
  ASSERT_GT(RunCapture(), 0);
  const std::string earlier = FileBytes();
  ASSERT_FALSE(earlier.empty());
  const std::shared_ptr<engine::Texture> earlierTexture = zoom->capturedImage;

  engine.onRender = nullptr; // nothing is drawn from here on
  const int frames = RunCapture();
  EXPECT_GT(frames, 0) << "the routine ends without a picture";
  EXPECT_LT(frames, 12);
  EXPECT_EQ(zoom->capturedImage, earlierTexture);
  EXPECT_EQ(FileBytes(), earlier);
  EXPECT_EQ(log.Count("nothing was drawn"), 2) << "the read-back's reason, in its line and in the camera's";
  EXPECT_EQ(log.Count("CamZoom: no capture taken"), 1);
}

TEST_F(CamZoomCaptureTest, AnUnwritableFileIsLoggedAndTheCaptureKeptInTheTexture) {
  AnswerGrey(120);
  std::filesystem::create_directories(file / "in-the-way"); // a folder where the photo should go
  ASSERT_GT(RunCapture(), 0);
  EXPECT_TRUE(zoom->capturedImage);
  EXPECT_TRUE(std::filesystem::is_directory(file)) << "nothing that was there is removed";
  EXPECT_EQ(log.Count("the capture could not be written"), 1);
}

TEST_F(CamZoomCaptureTest, TheFileIsWrittenEvenWhenTheCameraIsGoneByThen) {
  AnswerGrey(60);
  zoom->capturedImageFileName = file.string();
  (void)zoom->CaptureImage();
  engine::Destroy(&zoom->object());
  engine.Frame(1.0f / 60); // answered after drawing; the rig goes at the end of the frame
  engine.Frame(1.0f / 60);
  engine::Image decoded;
  EXPECT_TRUE(engine::ImageCodec::Load(file.string(), decoded));
  EXPECT_EQ(decoded.width, 40);
}

} // namespace
} // namespace game::test
