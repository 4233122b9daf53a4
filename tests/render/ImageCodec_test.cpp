// The image codec behind screenshots and photos: PNG keeps every pixel, JPEG keeps the picture, rows stay bottom
// first, damaged data is refused with a message naming its source, and a hostile picture (a header claiming a size
// it has no data for, a hundred thousand scans) is refused by its header before anything is decoded.
#include "engine/platform/ImageCodec.h"
#include "support/HostileJpeg.h"

#include <gtest/gtest.h>

#include <atomic>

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

// Each once cost its decode in full: a 935-byte file claiming 16000 x 16000 allocated 1-2 GB before the side was
// checked, and 119,000 scans decoded for over ten minutes.
TEST(ImageCodec, HostileHeadersAreRefusedBeforeAnythingIsDecoded) {
  std::string png;
  ASSERT_TRUE(engine::ImageCodec::EncodePng(Gradient(4, 4), png));
  std::string bigPng = png;
  for (size_t at : {size_t{16}, size_t{20}}) { // IHDR width, height: 16000 = 0x3E80
    bigPng[at + 2] = '\x3E';
    bigPng[at + 3] = '\x80';
  }
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"a JPEG claiming 16000 x 16000", testing_support::JpegClaiming(16000, 16000),
       "the picture is 16000 x 16000, larger than 4096 x 4096"},
      {"a JPEG claiming 16000 x 8", testing_support::JpegClaiming(16000, 8), "16000 x 8, larger than"},
      {"a JPEG claiming no size", testing_support::JpegClaiming(0, 8), "has no size"},
      {"a JPEG of 119,000 scans", testing_support::JpegOfScans(119000), "has 119000 scans, more than 100"},
      {"a progressive JPEG of 119,000 scans", testing_support::ProgressiveJpegOfScans(256, 119000),
       "has 119000 scans, more than 100"},
      {"a JPEG of 101 scans", testing_support::JpegOfScans(101), "has 101 scans, more than 100"},
      {"a PNG claiming 16000 x 16000", bigPng, "16000 x 16000, larger than 4096 x 4096"},
  };
  engine::DecodeLimits limits;
  limits.maxSide = 4096;
  // Within the codec's own limits (16384 a side) the claim is refused by its data: 2000 x 2000 blocks of at least a
  // bit each need 500,000 bytes.
  engine::Image bomb;
  std::string why;
  EXPECT_FALSE(engine::ImageCodec::Decode(testing_support::JpegClaiming(16000, 16000), bomb, why, "bomb.jpg"));
  EXPECT_NE(why.find("claims 16000 x 16000 but has only"), std::string::npos) << why;
  EXPECT_NE(why.find("has 500000 at least"), std::string::npos) << why;
  for (const Case& c : cases) {
    engine::Image out;
    std::string error;
    EXPECT_FALSE(engine::ImageCodec::Decode(c.bytes, out, error, "hostile.jpg", limits)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.rfind("hostile.jpg: ", 0), 0u) << error;
    EXPECT_TRUE(out.empty()) << c.what;
    engine::ImageHeader header;
    EXPECT_TRUE(engine::ImageCodec::ReadHeader(c.bytes, header, error)) << c.what << ": " << error;
  }
  EXPECT_LT(testing_support::JpegClaiming(16000, 16000).size(), 1000u) << "the fixture is as small as the one found";
}

TEST(ImageCodec, TheHeaderGivesTheSizeAndTheScansOfARealPicture) {
  std::string jpeg, png, error;
  ASSERT_TRUE(engine::ImageCodec::EncodeJpeg(Gradient(37, 21), 80, jpeg));
  ASSERT_TRUE(engine::ImageCodec::EncodePng(Gradient(5, 3), png));
  engine::ImageHeader header;
  ASSERT_TRUE(engine::ImageCodec::ReadHeader(jpeg, header, error)) << error;
  EXPECT_EQ(header.kind, engine::ImageHeader::Kind::Jpeg);
  EXPECT_EQ(header.width, 37);
  EXPECT_EQ(header.height, 21);
  EXPECT_EQ(header.scans, 1);
  ASSERT_TRUE(engine::ImageCodec::ReadHeader(png, header, error)) << error;
  EXPECT_EQ(header.kind, engine::ImageHeader::Kind::Png);
  EXPECT_EQ(header.width, 5);
  EXPECT_EQ(header.height, 3);
  EXPECT_FALSE(engine::ImageCodec::ReadHeader(jpeg.substr(0, 12), header, error)) << "cut short before the frame";
  EXPECT_FALSE(engine::ImageCodec::ReadHeader("\xFF\xD8\x00\x00", header, error));
}

// A decode can be stopped from outside (the exit stops one that is running), and a warning of the decoder (data
// cut short, which the decoder would fill with grey) is damage.
TEST(ImageCodec, ADecodeStopsWhenCancelledAndAtDamage) {
  std::string jpeg;
  ASSERT_TRUE(engine::ImageCodec::EncodeJpeg(Gradient(64, 64), 80, jpeg));
  std::atomic<bool> cancel{true};
  engine::DecodeLimits limits;
  limits.cancel = &cancel;
  engine::Image out;
  std::string error;
  EXPECT_FALSE(engine::ImageCodec::Decode(jpeg, out, error, "photo", limits));
  EXPECT_NE(error.find("cancelled"), std::string::npos) << error;
  cancel = false;
  EXPECT_TRUE(engine::ImageCodec::Decode(jpeg, out, error, "photo", limits)) << error;
  EXPECT_FALSE(engine::ImageCodec::Decode(jpeg.substr(0, jpeg.size() * 2 / 3), out, error, "photo", limits));
  EXPECT_NE(error.find("Premature end"), std::string::npos) << error;
  // Within the scan limit, a repeated scan is a warning: the decode stops there rather than make the rest.
  EXPECT_FALSE(engine::ImageCodec::Decode(testing_support::ProgressiveJpegOfScans(64, 90), out, error, "photo"));
  EXPECT_NE(error.find("Inconsistent progression sequence"), std::string::npos) << error;
  EXPECT_TRUE(engine::ImageCodec::Decode(testing_support::ProgressiveJpegOfScans(64, 0), out, error, "photo")) << error;
  EXPECT_EQ(out.width, 64) << "a real progressive picture decodes";
}

// A picture beyond the side a caller shows is decoded scaled by the decoder (1/2, 1/4, 1/8), the least that fits.
TEST(ImageCodec, ALargeJpegIsDecodedScaledDownToFit) {
  std::string jpeg, error;
  ASSERT_TRUE(engine::ImageCodec::EncodeJpeg(Gradient(40, 24), 90, jpeg));
  struct Case {
    int fitSide, width, height;
  };
  for (const Case c : {Case{0, 40, 24}, Case{40, 40, 24}, Case{39, 20, 12}, Case{16, 10, 6}, Case{5, 5, 3}}) {
    engine::DecodeLimits limits;
    limits.fitSide = c.fitSide;
    engine::Image out;
    ASSERT_TRUE(engine::ImageCodec::Decode(jpeg, out, error, "photo", limits)) << error;
    EXPECT_EQ(out.width, c.width) << c.fitSide; // 40 / 2 = 20 > 16, 40 / 4 = 10
    EXPECT_EQ(out.height, c.height) << c.fitSide;
    EXPECT_EQ(out.rgba.size(), static_cast<size_t>(c.width * c.height * 4));
  }
  engine::DecodeLimits tooSmall;
  tooSmall.fitSide = 4; // 40 / 8 = 5 still does not fit
  engine::Image out;
  EXPECT_FALSE(engine::ImageCodec::Decode(jpeg, out, error, "photo", tooSmall));
}

} // namespace
