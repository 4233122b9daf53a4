// libFuzzer target for the pictures the game reads from outside: a first byte of 0 makes the rest a photo file in
// the gallery (written to the data folder and read as the gallery reads it), 1 a downloaded promotion picture (the
// download's header check, then the decode when it is shown), anything else a picture decoded within the codec's
// own limits. Any bytes give a
// picture within the limits or a refusal, without a crash, an overrun or undefined behaviour.
#include "engine/platform/ImageCodec.h"
#include "game/editor/PhotoDecoder.h"
#include "game/services/Promotion.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/support/HostileJpeg.h"

#include <cstdint>
#include <fstream>
#include <string>

#ifndef PICTURE_FUZZ_SEEDS
namespace {

void Check(const engine::Image& image, const engine::DecodeLimits& limits) {
  if (image.empty()) return;
  const int side = limits.fitSide > 0 ? limits.fitSide : limits.maxSide;
  if (image.width > side || image.height > side ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u)
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::DecodeLimits limits;
  if (data[0] == 0) {
    const std::filesystem::path file = fuzzsupport::Root() / "data" / "orbaluneImage-000000.jpg";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    fuzzsupport::PutOnly(file, bytes);
    const game::PhotoDecoder::Result photo = game::PhotoDecoder::Decode(1, file.string());
    if (photo.image.empty() == photo.error.empty()) __builtin_trap(); // a picture, or a reason for the log
    Check(photo.image, game::PhotoDecoder::Limits());
    return 0;
  }
  if (data[0] == 1) {
    limits = game::PictureLimits();
    std::string why;
    if (!game::AcceptJpeg(bytes, why)) return 0;
  }
  engine::Image image;
  std::string error;
  if (engine::ImageCodec::Decode(bytes, image, error, "fuzz", limits)) Check(image, limits);
  return 0;
}
#else
// Writes the seed corpus into the folder given: real pictures and the hostile shapes the tests make.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string folder = argv[1];
  engine::Image small{16, 16, std::vector<uint8_t>(16 * 16 * 4, 120)};
  std::string jpeg, png;
  engine::ImageCodec::EncodeJpeg(small, 80, jpeg);
  engine::ImageCodec::EncodePng(small, png);
  const std::pair<const char*, std::string> seeds[] = {
      {"photo.jpg", std::string(1, '\0') + jpeg},
      {"download.jpg", std::string(1, '\1') + jpeg},
      {"picture.png", std::string(1, '\2') + png},
      {"claiming.jpg", std::string(1, '\0') + testing_support::JpegClaiming(16000, 16000)},
      {"scans.jpg", std::string(1, '\1') + testing_support::JpegOfScans(120)},
  };
  for (const auto& [name, bytes] : seeds) std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  return 0;
}
#endif
