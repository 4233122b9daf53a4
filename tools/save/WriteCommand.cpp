#include "engine/platform/Paths.h"
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"
#include "tools/save/Commands.h"

#include <memory>

namespace savetool {

Run AddWrite(CLI::App& app) {
  struct Args {
    std::string json, file, library;
  };
  auto args = std::make_shared<Args>();
  args->library = game::SaveFormat::LibraryName();
  CLI::App* sub = app.add_subcommand("write", "Write the save file of a JSON record tree (as dump prints it)");
  sub->add_option("JSON", args->json, "JSON record tree")->required();
  sub->add_option("FILE", args->file, "save file to write")->required();
  sub->add_option("--library", args->library, "short name of the code library written into the file")
      ->default_str(game::SaveFormat::LibraryName());
  return [args] {
    std::string why;
    // The rule the game applies to a library name in its settings.
    if (!game::SaveFormat::IsLibraryName(args->library, &why)) return Failure("--library: " + why);
    std::string text;
    if (!ReadAll(args->json, engine::Paths::kDefaultReadLimit, text)) return 1;
    const std::optional<game::SolarData> data = game::SolarDataJson::Parse(text, &why);
    if (!data) return Failure(args->json + ": " + why);
    // Only a file that reads back is written: nothing that a later dump or the game would refuse.
    const std::string bytes = game::SaveFormat::Write(*data, args->library);
    if (!game::SaveFormat::Read(bytes, &why)) return Failure(args->json + ": the save would not read back: " + why);
    if (!engine::Paths::WriteFileAtomic(args->file, bytes)) return Failure(args->file + ": cannot be written");
    return 0;
  };
}

} // namespace savetool
