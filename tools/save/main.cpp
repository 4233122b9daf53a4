// orbalune-save: looks into and writes the game's save files.
#include "engine/platform/Paths.h"
#include "tools/save/Commands.h"
#include "tools/save/ModelCommands.h"

#include <cstdio>
#include <vector>

namespace savetool {

bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& out) {
  std::string why;
  // The reason is printed here, so a caller only has to return 1.
  if (!engine::Paths::ReadFile(path, out, maxBytes, &why)) {
    Failure(path + ": " + why);
    return false;
  }
  return true;
}

int Failure(const std::string& message) {
  std::fprintf(stderr, "orbalune-save: %s\n", message.c_str());
  return 1;
}

} // namespace savetool

int main(int argc, char** argv) {
  CLI::App app{"Looks into and writes Orbalune save files"};
  app.require_subcommand(1);
  // The command table: add a command by writing its Add function and listing it here.
  const std::vector<savetool::Run (*)(CLI::App&)> commands = {savetool::AddDump, savetool::AddWrite, savetool::AddNew,
                                                              savetool::AddInfo};
  std::vector<std::pair<CLI::App*, savetool::Run>> runs;
  for (auto add : commands) {
    // The count before the call is the index of the subcommand that add appends: with dump and
    // write registered it is 2, and new lands at [2]. Each Add function must therefore register
    // its subcommand directly on app.
    const std::size_t before = app.get_subcommands({}).size();
    savetool::Run run = add(app);
    runs.emplace_back(app.get_subcommands({})[before], std::move(run));
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help or the error. CLI11's various error codes are folded into 1, while
    // --help stays 0.
    const int code = app.exit(e);
    return code == 0 ? 0 : 1;
  }
  // Parsing demands exactly one subcommand, so the first match is the only one.
  for (auto& [sub, run] : runs)
    if (sub->parsed()) return run();
  return 1;
}
