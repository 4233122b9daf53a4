#pragma once
// Small hostile JPEG files made in code, as an attacker would shape them: a real picture whose frame header claims a
// size it has no data for, and a picture whose one scan is repeated many times (start-of-scan markers the decoder
// would walk one by one).
#include "engine/platform/ImageCodec.h"

#include <string>

namespace testing_support {

// A small grey JPEG.
inline std::string SmallJpeg() {
  engine::Image small{8, 8, std::vector<uint8_t>(8 * 8 * 4, 100)};
  std::string jpeg;
  engine::ImageCodec::EncodeJpeg(small, 75, jpeg);
  return jpeg;
}

// A small JPEG whose baseline frame header claims width x height (a few hundred bytes).
inline std::string JpegClaiming(int width, int height) {
  std::string jpeg = SmallJpeg();
  const size_t sof = jpeg.find("\xFF\xC0");
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xFF);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

// A JPEG of scans start-of-scan segments: the small picture's one scan repeated.
inline std::string JpegOfScans(int scans) {
  const std::string jpeg = SmallJpeg();
  const size_t sos = jpeg.find("\xFF\xDA");
  const std::string scan = jpeg.substr(sos, jpeg.size() - 2 - sos);
  std::string out = jpeg.substr(0, sos);
  for (int i = 0; i < scans; ++i) out += scan;
  return out + "\xFF\xD9";
}

} // namespace testing_support
