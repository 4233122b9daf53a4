// libFuzzer target for the preference file (prefs.json): any bytes there load without a crash, an overrun or
// undefined behaviour, what loads is saved as strict JSON, and that file loads again to the same values.
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstdint>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzzsupport::Root() / "prefs" / "prefs.json";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  fuzzsupport::PutOnly(file, std::string_view(reinterpret_cast<const char*>(data), size));
  engine::Prefs::SetFile(file);
  const int index = engine::Prefs::GetInt("FileIndex", -7);
  const std::string language = engine::Prefs::GetString("GameLanguage", "none");
  const float ratio = engine::Prefs::GetFloat("Ratio", -1.0f);
  if (!engine::Prefs::Save()) return 0; // a file that could not be kept aside is never written over
  std::string text;
  if (!engine::Paths::ReadFile(file, text) || nlohmann::json::parse(text, nullptr, false).is_discarded())
    __builtin_trap();
  engine::Prefs::Reload();
  if (engine::Prefs::GetInt("FileIndex", -7) != index || engine::Prefs::GetString("GameLanguage", "none") != language)
    __builtin_trap();
  const float again = engine::Prefs::GetFloat("Ratio", -1.0f);
  if (again != ratio && !(again != again && ratio != ratio)) __builtin_trap();
  return 0;
}
