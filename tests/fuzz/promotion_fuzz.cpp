// libFuzzer target for the promotion's outside data: the control file downloaded from the maker's site and the
// catalogue of titles (a file the player may point the settings at). The first byte picks which one the rest is.
// Any bytes give a control file or none and a catalogue of well-formed rows or none, without a crash, an overrun or
// undefined behaviour; what is kept obeys the rules that keep a file name or a store link safe.
#include "engine/platform/Paths.h"
#include "game/services/LinkOpener.h"
#include "game/services/Promotion.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Root();
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    std::string why;
    if (const auto file = game::ExternalFile::Parse(text, why)) {
      if (!file->promote.empty() && !game::PromoteLink::IsKey(file->promote)) __builtin_trap();
      for (const auto& key : file->remove)
        if (!game::PromoteLink::IsKey(key)) __builtin_trap();
    } else if (why.empty()) {
      __builtin_trap(); // a refusal always says why
    }
    return 0;
  }
  const auto file = engine::Paths::TemporaryCachePath() / "catalogue.json";
  fuzzsupport::PutOnly(file, text);
  game::PromoteLink::LoadCatalogue(file);
  for (const auto& [key, row] : game::PromoteLink::gameLink().rows) {
    // Every kept picture name stays inside the picture folder, every package id is a store id.
    if (!game::PromoteLink::IsKey(key) || !game::PromoteLink::IsPictureName(row[0])) __builtin_trap();
    if (!game::LinkOpener::IsSafePackageId(row[2])) __builtin_trap();
    if (game::Download::Filepath(game::PromoteLink::GetFullLargeImage(key)).empty()) __builtin_trap();
  }
  return 0;
}
