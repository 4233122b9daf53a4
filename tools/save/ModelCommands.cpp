// Placeholder until the live-model commands land (owned by the model engineer, who replaces this file).
#include "tools/save/ModelCommands.h"

namespace savetool {

Run AddNew(CLI::App& app) {
  auto* sub = app.add_subcommand("new", "Write the starter system of a new slot");
  auto file = std::make_shared<std::string>();
  sub->add_option("FILE", *file)->required();
  return [] { return Failure("new: not built yet"); };
}

Run AddInfo(CLI::App& app) {
  auto* sub = app.add_subcommand("info", "Load a slot into a live system and describe it as JSON");
  auto file = std::make_shared<std::string>();
  sub->add_option("FILE", *file)->required();
  return [] { return Failure("info: not built yet"); };
}

} // namespace savetool
