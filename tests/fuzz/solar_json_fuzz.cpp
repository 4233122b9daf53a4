// libFuzzer target for the JSON that orbalune-save write reads: any text is refused or parsed without a crash, an
// overrun or undefined behaviour, and a tree it parses writes a save file the reader reads (the parser applies the
// reader's bounds), whose JSON parses to the same file again.
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<game::SolarData> tree = game::SolarDataJson::Parse(text);
  if (!tree) return 0;
  const std::string bytes = game::SaveFormat::Write(*tree);
  const std::optional<game::SolarData> read = game::SaveFormat::Read(bytes);
  if (!read) __builtin_trap();
  const std::optional<game::SolarData> again = game::SolarDataJson::Parse(game::SolarDataJson::Dump(*read));
  if (!again || game::SaveFormat::Write(*again) != bytes) __builtin_trap();
  return 0;
}
