#include "engine/platform/ImageCodec.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

bool SizeMatches(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u;
}

// The files store the top row first; our images store the bottom row first.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<uint8_t> out(rgba.size());
  const size_t row = static_cast<size_t>(width) * 4u;
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + static_cast<size_t>(height - 1 - y) * row, rgba.data() + static_cast<size_t>(y) * row,
                row);
  return out;
}

struct PngWriteState {
  std::string* out;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
  state->out->append(reinterpret_cast<const char*>(data), length);
}
void PngFlush(png_structp) {}

struct PngReadState {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void PngRead(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (state->at + length > state->size) png_error(png, "unexpected end of data");
  std::memcpy(data, state->data + state->at, length);
  state->at += length;
}

struct PngError {
  std::string message;
};
void PngOnError(png_structp png, png_const_charp message) {
  if (auto* e = static_cast<PngError*>(png_get_error_ptr(png))) e->message = message;
  png_longjmp(png, 1);
}
void PngOnWarning(png_structp, png_const_charp) {}

// Keeps decoding from allocating absurd buffers for a hostile header.
constexpr int kMaxSide = 16384;

bool DecodePng(std::string_view bytes, Image& out, std::string& error) {
  PngError err;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, PngOnError, PngOnWarning);
  if (!png) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  PngReadState state{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0};
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = err.message.empty() ? "corrupt PNG data" : err.message;
    return false;
  }
  png_set_read_fn(png, &state, PngRead);
  png_read_info(png, info);
  const auto w = static_cast<int>(png_get_image_width(png, info));
  const auto h = static_cast<int>(png_get_image_height(png, info));
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) png_error(png, "image size out of range");
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  rows.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * w * 4u;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.width = w;
  out.height = h;
  out.rgba = FlipRows(pixels, w, h);
  return true;
}

bool DecodeJpeg(std::string_view bytes, Image& out, std::string& error) {
  tjhandle tj = tjInitDecompress();
  if (!tj) {
    error = "cannot start the JPEG decoder";
    return false;
  }
  int w = 0, h = 0, subsampling = 0, colorspace = 0;
  auto* src = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  const auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(tj, src, size, &w, &h, &subsampling, &colorspace) != 0) {
    error = tjGetErrorStr2(tj);
    tjDestroy(tj);
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "image size out of range";
    tjDestroy(tj);
    return false;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  if (tjDecompress2(tj, src, size, pixels.data(), w, 0, h, TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0) {
    error = tjGetErrorStr2(tj);
    tjDestroy(tj);
    return false;
  }
  tjDestroy(tj);
  out.width = w;
  out.height = h;
  out.rgba = FlipRows(pixels, w, h);
  return true;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

} // namespace

bool ImageCodec::EncodePng(const Image& image, std::string& out) {
  if (!SizeMatches(image)) {
    Log::Error("png: {} bytes do not make a {} x {} RGBA image", image.rgba.size(), image.width, image.height);
    return false;
  }
  PngError err;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, PngOnError, PngOnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const std::vector<uint8_t> top = FlipRows(image.rgba, image.width, image.height);
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(top.data() + static_cast<size_t>(y) * image.width * 4u);
  PngWriteState state{&out};
  out.clear();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    Log::Error("png: encoding failed: {}", err.message);
    return false;
  }
  png_set_write_fn(png, &state, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ImageCodec::EncodeJpeg(const Image& image, int quality, std::string& out) {
  if (!SizeMatches(image)) {
    Log::Error("jpeg: {} bytes do not make a {} x {} RGBA image", image.rgba.size(), image.width, image.height);
    return false;
  }
  tjhandle tj = tjInitCompress();
  if (!tj) return false;
  const std::vector<uint8_t> top = FlipRows(image.rgba, image.width, image.height);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int q = std::clamp(quality, 1, 100);
  const int rc = tjCompress2(tj, top.data(), image.width, 0, image.height, TJPF_RGBA, &buffer, &size, TJSAMP_420, q,
                             TJFLAG_ACCURATEDCT);
  if (rc != 0) {
    Log::Error("jpeg: encoding failed: {}", tjGetErrorStr2(tj));
    tjDestroy(tj);
    return false;
  }
  out.assign(reinterpret_cast<const char*>(buffer), size);
  tjFree(buffer);
  tjDestroy(tj);
  return true;
}

bool ImageCodec::Decode(std::string_view bytes, Image& out, std::string& error, std::string_view what) {
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  bool ok = false;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) {
    ok = DecodePng(bytes, out, error);
  } else if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
             static_cast<unsigned char>(bytes[1]) == 0xD8) {
    ok = DecodeJpeg(bytes, out, error);
  } else {
    error = "neither PNG nor JPEG data";
  }
  if (!ok) error = fmt::format("{}: {}", what, error);
  return ok;
}

bool ImageCodec::Save(const std::string& path, const Image& image, int jpegQuality) {
  const std::string lower = Lower(path);
  std::string bytes;
  const bool jpeg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
  if (!jpeg && !lower.ends_with(".png")) {
    Log::Error("{}: unknown image type (use .png, .jpg or .jpeg)", path);
    return false;
  }
  if (!(jpeg ? EncodeJpeg(image, jpegQuality, bytes) : EncodePng(image, bytes))) return false;
  return Paths::WriteFileAtomic(path, bytes);
}

bool ImageCodec::Load(const std::string& path, Image& out) {
  std::string bytes;
  if (!Paths::ReadFile(path, bytes)) {
    Log::Error("{}: cannot be read", path);
    return false;
  }
  std::string error;
  if (!Decode(bytes, out, error, path)) {
    Log::Error("{}", error);
    return false;
  }
  return true;
}

} // namespace engine
