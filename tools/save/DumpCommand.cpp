/*
 * Registers the dump subcommand and hands back the code that runs it: read the file within the
 * save format's size limit, decode it, print the tree as JSON.
 */
#include "game/core/SaveFormat.h"
#include "game/core/SolarDataJson.h"
#include "tools/save/Commands.h"

#include <cstdio>
#include <memory>

namespace savetool {

Run AddDump(CLI::App& app) {
  // Shared with the returned lambda, because parsing fills the path after this function has
  // returned.
  auto file = std::make_shared<std::string>();
  CLI::App* sub = app.add_subcommand("dump", "Print the record tree of a save file as JSON");
  sub->add_option("FILE", *file, "save file")->required();
  return [file] {
    std::string bytes;
    if (!ReadAll(*file, game::SaveFormat::kMaxFileBytes, bytes)) return 1;
    std::string why;
    const std::optional<game::SolarData> data = game::SaveFormat::Read(bytes, &why);
    if (!data) return Failure(*file + ": not a save file: " + why);
    const std::string json = game::SolarDataJson::Dump(*data);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
  };
}

} // namespace savetool
