// The desktop executable: parses the command line and runs the host.
#include "app/Host.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App cli{"Orbalune: build and evolve a solar system of your own"};
  app::HostOptions options;
  uint32_t seed = 0;
  cli.add_option("--data-dir", options.dataDir, "Keep every file and the preferences under DIR");
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator");
  cli.add_option("--scene", options.scene, "Start in the scene NAME");
  cli.add_option("--frames", options.frames, "Quit after N frames of a fixed 1/60 s")->check(CLI::NonNegativeNumber);
  cli.add_flag("--headless", options.headless, "No window, nothing drawn");
  CLI11_PARSE(cli, argc, argv);
  if (*seedOption) options.seed = seed;
  return app::RunHost(options);
}
