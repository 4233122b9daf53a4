/*
 * Turns RGBA images into PNG or JPEG bytes and back through libpng and the JPEG library. A decode
 * runs in stages: the signature picks a header reader, the header is held against the limits, and
 * the matching decoder checks the size once more, as its library reads it, before it allocates
 * pixels. Both libraries report failure by a long jump to a setjmp in the running function, so
 * objects with destructors are declared ahead of that point. Decoders fill local buffers and hand
 * them over at the end, so a failed decode leaves the caller's image as it was.
 */
#include "engine/platform/ImageCodec.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// After <cstdio>: the JPEG library's header needs FILE and size_t declared first.
#include <jpeglib.h>

namespace engine {
namespace {

// The encoders find rows from width and height alone, so this check keeps them inside the buffer.
// The sides are tested first because a negative one would turn huge in the cast to size_t. A 2 x 3
// image needs exactly 24 bytes.
bool SizeMatches(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u;
}

// The files store the top row first; our images store the bottom row first.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<uint8_t> out(rgba.size());
  const size_t row = static_cast<size_t>(width) * 4u;
  // With height 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0. Flipping twice gives
  // the original back, so encoding and decoding share this function.
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + static_cast<size_t>(height - 1 - y) * row, rgba.data() + static_cast<size_t>(y) * row,
                row);
  return out;
}

struct PngWriteState {
  std::string* out;
};

// libpng delivers the file in pieces and each is appended, so the string must be empty when the
// encoding starts.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
  state->out->append(reinterpret_cast<const char*>(data), length);
}
// Does nothing, as the bytes go to memory, but it has to be passed: given a null flush function,
// libpng would use its default one, which takes the io pointer for a FILE.
void PngFlush(png_structp) {}

struct PngReadState {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void PngRead(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
  // libpng counts on getting all the bytes it asked for, so a short buffer must end the decode.
  // png_error does not return, which keeps the copy below within the data.
  if (state->at + length > state->size) png_error(png, "unexpected end of data");
  std::memcpy(data, state->data + state->at, length);
  state->at += length;
}

struct PngError {
  std::string message;
};
// libpng does not allow its error handler to return. The text is copied into the caller's PngError
// before the jump, because the jump abandons the frames in between.
void PngOnError(png_structp png, png_const_charp message) {
  if (auto* e = static_cast<PngError*>(png_get_error_ptr(png))) e->message = message;
  png_longjmp(png, 1);
}
// Warnings are dropped here, so a PNG that only draws warnings still decodes; without a handler
// libpng would print them to standard error itself.
void PngOnWarning(png_structp, png_const_charp) {}

bool DecodePng(std::string_view bytes, Image& out, std::string& error, const DecodeLimits& limits) {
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
  // Every png_error from here on, whether raised by libpng, by PngRead or by the size check below,
  // comes back to this branch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = err.message.empty() ? "corrupt PNG data" : err.message;
    return false;
  }
  png_set_read_fn(png, &state, PngRead);
  png_read_info(png, info);
  const auto w = static_cast<int>(png_get_image_width(png, info));
  const auto h = static_cast<int>(png_get_image_height(png, info));
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) png_error(png, "image size out of range");
  // These four settings bring every PNG to 8-bit RGBA: palettes, low bit depths and transparency
  // chunks are expanded, 16-bit samples cut to 8, gray spread to three channels, and opaque pixels
  // given alpha 0xFF. The buffer below counts on it, with exactly w * 4 bytes a row.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  rows.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * w * 4u;
  png_read_image(png, rows.data());
  // Reads on to the closing chunk, so a file cut off after its last row of pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  out.width = w;
  out.height = h;
  out.rgba = FlipRows(pixels, w, h);
  return true;
}

// The JPEG library reports errors through a callback that must not return: it jumps back into the decode or
// encode that is running, which then cleans up. A warning (damaged data the library would paper over) is an error
// here, and so is a scan past the limit or a cancel, seen by the progress callback at every row and scan.
struct JpegError {
  // Must stay the first member: the library only knows a pointer to mgr, and JpegFail casts that
  // back to the whole JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  std::string message;
};

[[noreturn]] void JpegFail(j_common_ptr c, const char* text) {
  auto* e = reinterpret_cast<JpegError*>(c->err);
  // Copied before the jump, since the text may sit in JpegOnError's stack frame, which the jump
  // discards.
  e->message = text;
  std::longjmp(e->jump, 1);
}

[[noreturn]] void JpegOnError(j_common_ptr c) {
  char text[JMSG_LENGTH_MAX];
  (*c->err->format_message)(c, text);
  JpegFail(c, text);
}

void JpegOnMessage(j_common_ptr c, int level) {
  if (level < 0) JpegOnError(c); // warnings; trace messages (0 and up) are not wanted
}

struct JpegProgress {
  // First for the same reason as in JpegError: JpegOnProgress casts the library's pointer back to
  // this struct.
  jpeg_progress_mgr mgr;
  const DecodeLimits* limits;
};

void JpegOnProgress(j_common_ptr c) {
  const DecodeLimits& limits = *reinterpret_cast<JpegProgress*>(c->progress)->limits;
  // Relaxed order is enough, because the flag carries no other data with it.
  if (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) JpegFail(c, "cancelled");
  if (c->is_decompressor && reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > limits.maxScans)
    JpegFail(c, "too many progressive scans");
}

void JpegErrors(JpegError& err) {
  // Has to come first: it fills in the whole table, including the format_message that JpegOnError
  // calls, and the two lines after it replace single entries.
  jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegOnError;
  err.mgr.emit_message = JpegOnMessage;
}

uint16_t BigEndian16(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Walks a JPEG's markers: the frame header's size and every start of scan, stepping over the entropy-coded data
// between them. Linear in the bytes; nothing is decoded.
bool ReadJpegHeader(std::string_view bytes, ImageHeader& out, std::string& error) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  out = {};
  out.kind = ImageHeader::Kind::Jpeg;
  bool frame = false;
  // Holds only for data that passed IsJpeg, which ReadHeader checks before calling.
  size_t at = 2; // after SOI
  while (at + 1 < n) {
    if (b[at] != 0xFF) {
      error = fmt::format("no marker at byte {}", at);
      return false;
    }
    while (at + 1 < n && b[at + 1] == 0xFF) ++at; // fill bytes
    if (at + 1 >= n) break;
    const unsigned char marker = b[at + 1];
    at += 2;
    if (marker == 0xD9) break;                                          // end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
    if (at + 2 > n) break;
    const size_t length = BigEndian16(b + at);
    // The length counts its own two bytes, so a value below 2 cannot be real.
    if (length < 2 || at + length > n) {
      if (frame && out.scans > 0) break; // cut short in the data: the decoder says what it makes of that
      error = fmt::format("a segment at byte {} runs past the end", at - 2);
      return false;
    }
    // 0xC4, 0xC8 and 0xCC lie in the range of the frame headers but are not frames: they are
    // Huffman tables, a reserved code and arithmetic coding settings.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (length < 8) {
        error = "the frame header is too short";
        return false;
      }
      // From the length field on, the segment holds two bytes of length, one of sample precision,
      // two of height and two of width.
      out.height = BigEndian16(b + at + 3);
      out.width = BigEndian16(b + at + 5);
      // Arithmetic coding (frame types 9 to 11 and 13 to 15) can spend less than a bit on a block: no floor then.
      const bool arithmetic = marker >= 0xC9 && marker != 0xCC;
      // Partial blocks at the edges count as whole ones. An 800 x 600 picture has 100 * 75 = 7500
      // blocks, so a Huffman-coded one needs at least 7500 / 8 = 937 bytes.
      const size_t blocks = (static_cast<size_t>(out.width) + 7) / 8 * ((static_cast<size_t>(out.height) + 7) / 8);
      out.minBytes = arithmetic ? 0 : blocks / 8;
      frame = true;
    }
    at += length;
    // Other segments end where their length says; only a start of scan is followed by data without
    // a length, which has to be searched for its end.
    if (marker != 0xDA) continue;
    ++out.scans;
    // The scan's data: up to the next marker that is neither a stuffed 0xFF 0x00 nor a restart marker.
    while (at + 1 < n && !(b[at] == 0xFF && b[at + 1] != 0x00 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7))) ++at;
  }
  if (!frame) {
    error = "no frame header";
    return false;
  }
  out.bytes = n;
  return true;
}

bool DecodeJpeg(std::string_view bytes, Image& out, std::string& error, const DecodeLimits& limits) {
  jpeg_decompress_struct d;
  JpegError err;
  JpegProgress progress{{}, &limits};
  progress.mgr.progress_monitor = JpegOnProgress;
  Image image;
  std::string refusal;
  d.err = &err.mgr;
  JpegErrors(err);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    error = err.message;
    return false;
  }
  // Clears the whole struct apart from the error manager, so err is set before this call, and the
  // progress callback and the memory cap after it.
  jpeg_create_decompress(&d);
  d.progress = &progress.mgr;
  d.mem->max_memory_to_use = limits.maxDecoderBytes;
  jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d, TRUE);
  ImageHeader header;
  header.width = static_cast<int>(std::min<JDIMENSION>(d.image_width, 1u << 30));
  header.height = static_cast<int>(std::min<JDIMENSION>(d.image_height, 1u << 30));
  // Only the size counts in this second check: bytes, minBytes and scans are all 0 in this header,
  // and Decode has already tested them on the one from ReadHeader.
  if (!ImageCodec::WithinLimits(header, limits, refusal)) JpegFail(reinterpret_cast<j_common_ptr>(&d), refusal.c_str());
  d.out_color_space = JCS_EXT_RGBA;
  d.dct_method = JDCT_ISLOW;
  const int side = std::max(header.width, header.height);
  if (limits.fitSide > 0 && side > limits.fitSide) {
    // For a side of 4000 and a fitSide of 600, 1/2 gives 2000 and 1/4 gives 1000, both too large,
    // so the loop ends at 1/8 with 500. Sizes round up. With a fitSide of 400 even 1/8 is too
    // large, and the check after the start refuses the picture.
    unsigned denom = 2;
    while (denom < 8 && (side + static_cast<int>(denom) - 1) / static_cast<int>(denom) > limits.fitSide) denom *= 2;
    d.scale_num = 1;
    d.scale_denom = denom;
  }
  jpeg_start_decompress(&d);
  // The output size is taken from the library after the start, when the scaling has been applied,
  // and the buffer is sized from it.
  image.width = static_cast<int>(d.output_width);
  image.height = static_cast<int>(d.output_height);
  if (d.output_components != 4 || (limits.fitSide > 0 && std::max(image.width, image.height) > limits.fitSide))
    JpegFail(reinterpret_cast<j_common_ptr>(&d), "the picture cannot be decoded to its size");
  const size_t row = static_cast<size_t>(image.width) * 4u;
  image.rgba.resize(row * static_cast<size_t>(image.height));
  // Rows arrive top first; ours are kept bottom first, so each goes straight to its place.
  while (d.output_scanline < d.output_height) {
    JSAMPROW target =
        image.rgba.data() + static_cast<size_t>(image.height - 1 - static_cast<int>(d.output_scanline)) * row;
    jpeg_read_scanlines(&d, &target, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  out = std::move(image);
  return true;
}

bool ReadPngHeader(std::string_view bytes, ImageHeader& out, std::string& error) {
  // The signature (8 bytes), then the IHDR chunk: length, type, width, height.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  // The height ends at byte 24. The signature itself was checked by IsPng.
  if (bytes.size() < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) {
    error = "no PNG header";
    return false;
  }
  auto be32 = [](const unsigned char* p) {
    // Each byte is widened to unsigned before the shift, as a high first byte shifted by 24 would
    // not fit an int.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
  };
  out = {};
  out.kind = ImageHeader::Kind::Png;
  // Capped so that a claim above the int range cannot turn negative; WithinLimits then sees it as
  // a very large side. Scans and both byte counts stay 0 for a PNG, which leaves only its size to
  // be tested.
  out.width = static_cast<int>(std::min<uint32_t>(be32(b + 16), 1u << 30));
  out.height = static_cast<int>(std::min<uint32_t>(be32(b + 20), 1u << 30));
  return true;
}

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
bool IsPng(std::string_view bytes) { return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0; }
bool IsJpeg(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8;
}

std::string Lower(std::string s) {
  // Takes unsigned char because tolower is undefined for negative values, which a plain char can
  // hold in a non-ASCII path.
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
  // PngWrite appends, so anything the caller left in the string would end up in front of the
  // signature.
  out.clear();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    Log::Error("png: encoding failed: {}", err.message);
    return false;
  }
  png_set_write_fn(png, &state, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Below zlib's usual level of 6: faster, for a somewhat larger file.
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
  jpeg_compress_struct c;
  JpegError err;
  c.err = &err.mgr;
  JpegErrors(err);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates the output buffer but leaves freeing it to the caller, so both this
  // branch and the normal end free it after destroying the compressor.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    std::free(buffer);
    Log::Error("jpeg: encoding failed: {}", err.message);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(image.width);
  c.image_height = static_cast<JDIMENSION>(image.height);
  c.input_components = 4;
  c.in_color_space = JCS_EXT_RGBA;
  // Picks its settings from the input color space, so that must be set before; quality and the DCT
  // method come after, or this call would overwrite them.
  jpeg_set_defaults(&c); // YCbCr with 4:2:0 chroma
  jpeg_set_quality(&c, std::clamp(quality, 1, 100), TRUE);
  c.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&c, TRUE);
  const size_t row = static_cast<size_t>(image.width) * 4u;
  while (c.next_scanline < c.image_height) {
    // The file's top row is our last one.
    auto* source = const_cast<JSAMPLE*>(
        image.rgba.data() + static_cast<size_t>(image.height - 1 - static_cast<int>(c.next_scanline)) * row);
    jpeg_write_scanlines(&c, &source, 1);
  }
  jpeg_finish_compress(&c);
  // Only after the finish call do buffer and size describe the complete file.
  out.assign(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&c);
  std::free(buffer);
  return true;
}

bool ImageCodec::ReadHeader(std::string_view bytes, ImageHeader& out, std::string& error) {
  if (IsPng(bytes)) return ReadPngHeader(bytes, out, error);
  if (IsJpeg(bytes)) return ReadJpegHeader(bytes, out, error);
  error = "neither PNG nor JPEG data";
  return false;
}

// Tests run from the size to the scans, and error names the first that fails. A side equal to
// maxSide, or exactly maxScans scans, still passes.
bool ImageCodec::WithinLimits(const ImageHeader& header, const DecodeLimits& limits, std::string& error) {
  if (header.width <= 0 || header.height <= 0) {
    error = "the picture has no size";
    return false;
  }
  if (header.width > limits.maxSide || header.height > limits.maxSide) {
    error = fmt::format("the picture is {} x {}, larger than {} x {}", header.width, header.height, limits.maxSide,
                        limits.maxSide);
    return false;
  }
  if (header.bytes < header.minBytes) {
    error = fmt::format("the picture claims {} x {} but has only {} bytes (a picture of that size has {} at least)",
                        header.width, header.height, header.bytes, header.minBytes);
    return false;
  }
  if (header.scans > limits.maxScans) {
    error = fmt::format("the picture has {} scans, more than {}", header.scans, limits.maxScans);
    return false;
  }
  return true;
}

bool ImageCodec::Decode(std::string_view bytes, Image& out, std::string& error, std::string_view what,
                        const DecodeLimits& limits) {
  ImageHeader header;
  // The order matters: the limits are tested only on a header that was read, and a decoder runs
  // only on one that passed.
  bool ok = ReadHeader(bytes, header, error) && WithinLimits(header, limits, error);
  if (ok)
    ok = header.kind == ImageHeader::Kind::Png ? DecodePng(bytes, out, error, limits)
                                               : DecodeJpeg(bytes, out, error, limits);
  if (!ok) error = fmt::format("{}: {}", what, error);
  return ok;
}

bool ImageCodec::Save(const std::string& path, const Image& image, int jpegQuality) {
  // Lowercased only to compare the ending, so "A.JPG" is written as JPEG under its name as given.
  const std::string lower = Lower(path);
  std::string bytes;
  const bool jpeg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
  if (!jpeg && !lower.ends_with(".png")) {
    Log::Error("{}: unknown image type (use .png, .jpg or .jpeg)", path);
    return false;
  }
  // The picture is encoded fully in memory first, so a failed encoding leaves a file already at
  // the path untouched.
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
  // The path goes in as the source's name, so the error already starts with it and is logged as it
  // is. The default limits apply.
  if (!Decode(bytes, out, error, path)) {
    Log::Error("{}", error);
    return false;
  }
  return true;
}

} // namespace engine
