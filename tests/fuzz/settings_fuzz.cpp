// libFuzzer target for the user's settings file (settings.json in the config folder): any bytes there give the
// shipped values or the user's own, each of the kind asked for, without a crash, an overrun or undefined behaviour.
// The file is read through the real path (the shared reader, the JSON parser, the keep-aside of a damaged file).
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Root();
  fuzzsupport::PutOnly(engine::Paths::ConfigPath() / "settings.json",
                       std::string_view(reinterpret_cast<const char*>(data), size));
  engine::Settings::Reload();
  // Keys of every kind, nested and not, shipped and not.
  for (const char* key : {"libraryName", "links.privacyPolicy", "ads.fullscreenMinutes0", "ads", "x", "links.x.y"}) {
    (void)engine::Settings::GetString(key);
    (void)engine::Settings::GetInt(key, 7);
    if (!std::isfinite(engine::Settings::GetFloat(key))) __builtin_trap(); // a float setting is always a number
    (void)engine::Settings::Has(key);
  }
  return 0;
}
