// orbalune-icon: paints the application icon at the given sizes into a hicolor icon tree, for the install step.
#include "engine/platform/ImageCodec.h"
#include "game/content/AppIcon.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  CLI::App cli{"Paints the application icon as PNG files: OUT/<size>x<size>/apps/NAME.png"};
  std::string out, name = "orbalune";
  std::vector<int> sizes;
  cli.add_option("--out", out, "Root of the icon tree (hicolor)")->required();
  cli.add_option("--name", name, "File name of the icon, without .png");
  cli.add_option("--sizes", sizes, "Sizes in pixels")->required()->check(CLI::Range(8, 1024));
  // Returns from main by itself on --help or a bad argument, so the loop only meets sizes from 8
  // to 1024.
  CLI11_PARSE(cli, argc, argv);
  for (int size : sizes) {
    // Size 48 with the default name gives OUT/48x48/apps/orbalune.png.
    const std::filesystem::path dir =
        std::filesystem::path(out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / (name + ".png")).string();
    // ec is tested first, so nothing is painted when the folder could not be made. The first
    // failure ends the run and leaves the sizes already written in place.
    if (ec || !engine::ImageCodec::Save(file, game::PaintAppIcon(size))) {
      std::fprintf(stderr, "orbalune-icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
