#pragma once
// Image files the game reads and writes: PNG for screenshots and generated pictures, JPEG for the photos the player
// takes of a system and the promotion pictures it downloads. Pixels are RGBA8; rows are kept bottom row first, the
// way textures and screen read-backs hold them, and flipped to the files' top-down order here.
//
// Pictures from outside (downloads, files in the data folder) are hostile: a decode reads the header first and
// refuses a size beyond its limits before any pixel buffer exists, stops a progressive JPEG at more scans than a
// real picture has, treats a warning of the JPEG decoder as damage, and can be cancelled from another thread.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba; // width * height * 4 bytes, bottom row first
  bool empty() const { return width <= 0 || height <= 0; }
};

// What a decode may cost. The defaults suit the game's own files; callers of outside data set tighter ones.
struct DecodeLimits {
  // A picture whose header claims a longer side (pixels) is refused before anything is decoded.
  int maxSide = 16384;
  // A JPEG with a longer side than this (when > 0) is decoded scaled down by 1/2, 1/4 or 1/8, the least that fits.
  int fitSide = 0;
  // The most scans a progressive JPEG may have (a real picture has about ten; a hostile one a hundred thousand).
  int maxScans = 100;
  // The most memory (bytes) the JPEG decoder may take for itself (a progressive picture keeps all of its
  // coefficients, two bytes a sample), beside the pixels.
  long maxDecoderBytes = 256L << 20;
  // Set from another thread to stop a decode at its next row or scan (it then fails with "cancelled").
  const std::atomic<bool>* cancel = nullptr;
};

// What a picture's header says, read without decoding any pixel.
struct ImageHeader {
  enum class Kind { Png, Jpeg };
  Kind kind = Kind::Jpeg;
  int width = 0;
  int height = 0;
  int scans = 0; // start-of-scan markers of a JPEG (1 for a baseline one); 0 for PNG
  // The bytes there are, and the fewest a picture of this size can be made of (a Huffman-coded JPEG spends at least
  // a bit on every 8 x 8 block; 0 when there is no such floor): a header claiming more than its data can hold is a
  // bomb, refused before its pixels are allocated.
  size_t bytes = 0;
  size_t minBytes = 0;
};

class ImageCodec {
public:
  // Encodes to PNG bytes; false (with a log line) when the pixel count does not match the size.
  static bool EncodePng(const Image& image, std::string& out);
  // Encodes to JPEG bytes at quality 1-100 (alpha is dropped).
  static bool EncodeJpeg(const Image& image, int quality, std::string& out);
  // Decodes PNG or JPEG bytes (told apart by their signature) within limits. On failure returns false and sets
  // error to what went wrong; `what` names the source (a file name) in the message. Cost: the header check first
  // (a pass over the bytes), then the decode; nothing beyond the header is allocated for a refused picture.
  static bool Decode(std::string_view bytes, Image& out, std::string& error, std::string_view what = "image",
                     const DecodeLimits& limits = {});
  // Reads the header of PNG or JPEG bytes and counts a JPEG's scans, decoding nothing; false (with error) for data
  // that is neither or whose header is damaged.
  static bool ReadHeader(std::string_view bytes, ImageHeader& out, std::string& error);
  // Whether a header is within limits (the size, the scans); false with error saying which is not.
  static bool WithinLimits(const ImageHeader& header, const DecodeLimits& limits, std::string& error);
  // Encodes by extension (.png, .jpg, .jpeg) and writes the file atomically; false with a log line on failure.
  static bool Save(const std::string& path, const Image& image, int jpegQuality = 90);
  // Reads and decodes a file; false with a log line naming the file on failure.
  static bool Load(const std::string& path, Image& out);
};

} // namespace engine
