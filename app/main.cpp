// The desktop executable: parses the command line and runs the host.
#include "app/HeapTuning.h"
#include "app/Host.h"
#ifndef __EMSCRIPTEN__
#include "app/QuietAlsa.h"
#endif

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string_view>

namespace {

// A wrong flag or value: one line naming it with the hint to the help, exit status 2.
int Refuse(std::string_view what) {
  std::fprintf(stderr, "orbalune: %.*s (see orbalune --help)\n", static_cast<int>(what.size()), what.data());
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  app::TuneHeapForFrames(); // before anything allocates much, before SDL starts a thread
  CLI::App cli{"Orbalune: build and evolve a solar system of your own"};
  app::HostOptions options;
  uint32_t seed = 0;
  std::string window, lang;
  auto* dataDirOption = cli.add_option("--data-dir", options.dataDir, "Keep every file and the preferences under DIR");
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator");
  cli.add_option("--scene", options.scene, "Start in the scene NAME");
  cli.add_option("--frames", options.frames, "Quit after N frames of a fixed 1/60 s")
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            const bool digits =
                !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
            return digits && std::stoll(text) <= 2147483647
                       ? std::string()
                       : "\"" + text + "\" is not a number of frames (0 to 2147483647)";
          },
          "N"));
  cli.add_flag("--headless", options.headless, "No window, nothing drawn");
  cli.add_option("--window", window, "Window size WxH in pixels (default 1280x720)");
  auto* langOption = cli.add_option("--lang", lang, "Language: en, zh-Hant or zh-Hans");
  cli.add_option("--script", options.script, "Replay the input in FILE (the script's commands: man 6 orbalune)");
  cli.add_option("--screenshot", options.screenshot, "Save the last frame drawn before quitting as a PNG");
  cli.set_version_flag("--version", "orbalune " ORBALUNE_VERSION);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& done) {
    return cli.exit(done); // --help or --version, printed on standard output
  } catch (const CLI::ParseError& e) {
    return Refuse(e.what());
  }
  // An empty folder would mean the player's own folders, an empty language the saved one: neither is what was asked.
  if (*dataDirOption && options.dataDir.empty()) return Refuse("--data-dir: the folder is empty; name a folder");
  if (*seedOption) options.seed = seed;
  if (!window.empty() && !app::ParseWindowSize(window, options.windowWidth, options.windowHeight)) {
    return Refuse("--window: \"" + window + "\" is not a size like 1280x720");
  }
  if (*langOption) {
    options.language = app::ParseLanguage(lang);
    if (!options.language) {
      return Refuse("--lang: \"" + lang + "\" is not one of en, zh-Hant, zh-Hans");
    }
  }
#ifndef __EMSCRIPTEN__
  app::QuietAlsaErrors();
#endif
  return app::RunHost(options);
}
