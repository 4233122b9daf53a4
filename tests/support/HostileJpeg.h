#pragma once
// Small hostile JPEG files made in code, as an attacker would shape them: a real picture whose frame header claims a
// size it has no data for, a picture whose one scan is repeated many times (start-of-scan markers the decoder would
// walk one by one), and a progressive picture whose last scan is repeated (each repeat a pass over every block,
// which a decoder that goes on after a warning makes in full).
#include "engine/platform/ImageCodec.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// After <cstdio>: the JPEG library's header needs FILE and size_t declared first.
#include <jpeglib.h>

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

// A grey side x side progressive JPEG with its last scan repeated until it has scans scans.
inline std::string ProgressiveJpegOfScans(int side, int scans) {
  // Flat grey: every block's coefficients beyond DC are zero, so a scan of them is a few bytes of end-of-band runs.
  std::vector<unsigned char> grey(static_cast<size_t>(side) * static_cast<size_t>(side), 128);
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(side);
  c.image_height = static_cast<JDIMENSION>(side);
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = grey.data() + static_cast<size_t>(c.next_scanline) * static_cast<size_t>(side);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  const std::string jpeg(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  jpeg_destroy_compress(&c);
  const size_t last = jpeg.rfind("\xFF\xDA");
  const std::string scan = jpeg.substr(last, jpeg.size() - 2 - last);
  std::string out = jpeg.substr(0, jpeg.size() - 2);
  int made = 0; // start-of-scan markers: entropy-coded data never holds 0xFF 0xDA
  for (size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2)) ++made;
  for (int i = made; i < scans; ++i) out += scan;
  return out + "\xFF\xD9";
}

} // namespace testing_support
