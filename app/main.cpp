// The desktop executable: parses the command line and runs the host.
#include "engine/core/Engine.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Orbalune"};
  int frames = -1;
  bool headless = false;
  app.add_option("--frames", frames, "Quit after N frames of 1/60 s");
  app.add_flag("--headless", headless, "No window, nothing drawn");
  CLI11_PARSE(app, argc, argv);
  engine::Engine engine;
  engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
  engine.LoadSceneNow("Empty");
  engine.RunFrames(frames < 0 ? 1 : frames);
  return 0;
}
