#pragma once
// Image files the game reads and writes: PNG for screenshots and generated pictures, JPEG for the photos the player
// takes of a system and the promotion pictures it downloads. Pixels are RGBA8; rows are kept bottom row first, the
// way textures and screen read-backs hold them, and flipped to the files' top-down order here.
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

class ImageCodec {
public:
  // Encodes to PNG bytes; false (with a log line) when the pixel count does not match the size.
  static bool EncodePng(const Image& image, std::string& out);
  // Encodes to JPEG bytes at quality 1-100 (alpha is dropped).
  static bool EncodeJpeg(const Image& image, int quality, std::string& out);
  // Decodes PNG or JPEG bytes (told apart by their signature). On failure returns false and sets error to what
  // went wrong; `what` names the source (a file name) in the message.
  static bool Decode(std::string_view bytes, Image& out, std::string& error, std::string_view what = "image");
  // Encodes by extension (.png, .jpg, .jpeg) and writes the file atomically; false with a log line on failure.
  static bool Save(const std::string& path, const Image& image, int jpegQuality = 90);
  // Reads and decodes a file; false with a log line naming the file on failure.
  static bool Load(const std::string& path, Image& out);
};

} // namespace engine
