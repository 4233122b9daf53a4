// The image codec behind screenshots and photos: PNG keeps every pixel, JPEG keeps the picture, rows stay bottom
// first, and damaged data is refused with a message naming its source.
#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>

namespace {

engine::Image Gradient(int w, int h) {
  engine::Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.rgba[static_cast<size_t>((y * w + x) * 4)];
      p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
      p[2] = 128;
      p[3] = static_cast<uint8_t>(y == 0 ? 255 : 200);
    }
  return image;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndRowOrder) {
  const engine::Image image = Gradient(37, 21);
  std::string bytes, error;
  ASSERT_TRUE(engine::ImageCodec::EncodePng(image, bytes));
  engine::Image back;
  ASSERT_TRUE(engine::ImageCodec::Decode(bytes, back, error)) << error;
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 21);
  EXPECT_EQ(back.rgba, image.rgba);
}

TEST(ImageCodec, JpegRoundTripIsClose) {
  const engine::Image image = Gradient(64, 48);
  std::string bytes, error;
  ASSERT_TRUE(engine::ImageCodec::EncodeJpeg(image, 95, bytes));
  engine::Image back;
  ASSERT_TRUE(engine::ImageCodec::Decode(bytes, back, error)) << error;
  ASSERT_EQ(back.rgba.size(), image.rgba.size());
  int worst = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(back.rgba[i + c] - image.rgba[i + c]));
  EXPECT_LT(worst, 24);
  EXPECT_EQ(back.rgba[3], 255) << "JPEG has no alpha";
}

TEST(ImageCodec, DamagedDataIsRefusedWithItsName) {
  std::string png;
  ASSERT_TRUE(engine::ImageCodec::EncodePng(Gradient(16, 16), png));
  engine::Image out;
  std::string error;
  EXPECT_FALSE(engine::ImageCodec::Decode(png.substr(0, png.size() / 2), out, error, "photo-3.png"));
  EXPECT_NE(error.find("photo-3.png"), std::string::npos) << error;
  EXPECT_FALSE(engine::ImageCodec::Decode("GIF89a....", out, error, "x.gif"));
  EXPECT_NE(error.find("neither PNG nor JPEG"), std::string::npos) << error;
  EXPECT_FALSE(engine::ImageCodec::Decode(std::string("\xFF\xD8\xFF\x00garbage", 11), out, error, "bad.jpg"));
  // A size that does not match the pixels is refused before anything is written.
  engine::Image wrong{4, 4, std::vector<uint8_t>(10)};
  std::string bytes;
  EXPECT_FALSE(engine::ImageCodec::EncodePng(wrong, bytes));
  EXPECT_FALSE(engine::ImageCodec::Save(::testing::TempDir() + "/x.bmp", Gradient(4, 4)));
}

} // namespace
