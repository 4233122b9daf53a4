// orbalune-shaders: writes every program the renderer builds from a shaders folder (each shader, its instanced form
// when it says @instanced, and the renderer's own background copy) as the GL compiles it for a target: both stages'
// full text, the attribute locations it is linked with, and which file and line each line of text came from. As
// JSON, for a check in a real WebGL2 (tests/web/shaders.mjs), which the desktop has not. Needs no GL context.
#include "engine/platform/Paths.h"
#include "render/Renderer.h"
#include "render/ShaderLibrary.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

nlohmann::json Program(const std::string& name, const render::ShaderSource& source, render::ShaderTarget target) {
  nlohmann::json lines = nlohmann::json::array();
  for (const auto& origin : source.lines) lines.push_back({origin.file, origin.line});
  return {{"name", name},
          {"vertex", render::ShaderLibrary::StageText(source, GL_VERTEX_SHADER, target)},
          {"fragment", render::ShaderLibrary::StageText(source, GL_FRAGMENT_SHADER, target)},
          {"files", source.files},
          {"lines", lines}};
}

} // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes the renderer's programs, as compiled for a target, as JSON"};
  std::string dir, out = "-", target = "web";
  cli.add_option("shaders", dir, "The shaders folder (assets/shaders)")->required()->check(CLI::ExistingDirectory);
  cli.add_option("--target", target, "web (GLSL ES 3.00) or desktop (GLSL 3.30)")
      ->check(CLI::IsMember({"web", "desktop"}));
  cli.add_option("--out", out, "The JSON file to write; - for standard output");
  CLI11_PARSE(cli, argc, argv);
  const auto glsl = target == "web" ? render::ShaderTarget::Web : render::ShaderTarget::Desktop;

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".glsl" && entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  nlohmann::json programs = nlohmann::json::array();
  int failures = 0;
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    std::string text, error;
    render::ShaderSource source;
    if (!engine::Paths::ReadFile(file, text) ||
        !render::ShaderLibrary::Expand(dir, file.filename().string(), text, source, error)) {
      std::fprintf(stderr, "orbalune-shaders: %s: %s\n", file.string().c_str(),
                   error.empty() ? "cannot be read" : error.c_str());
      ++failures;
      continue;
    }
    std::vector<std::string> problems;
    const render::ShaderTraits traits = render::ShaderLibrary::ParseTraits(file.string(), text, &problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "orbalune-shaders: %s\n", problem.c_str());
    failures += static_cast<int>(problems.size());
    programs.push_back(Program(name, source, glsl));
    if (!traits.instanced) continue;
    render::ShaderSource instanced;
    std::vector<render::InstancedParam> packing;
    int slots = 0;
    if (!render::ShaderLibrary::MakeInstanced(source, traits.instancedParams, instanced, packing, slots, error)) {
      std::fprintf(stderr, "orbalune-shaders: %s: no instanced form: %s\n", file.string().c_str(), error.c_str());
      ++failures;
      continue;
    }
    programs.push_back(Program(name + " (instanced)", instanced, glsl));
  }
  programs.push_back(Program("(background copy)", render::Renderer::BackdropCopySource(), glsl));

  nlohmann::json attributes = nlohmann::json::object();
  for (const auto& [attribute, location] : render::ShaderLibrary::AttributeLocations())
    attributes[attribute] = location;
  const nlohmann::json doc = {{"target", target}, {"attributes", attributes}, {"programs", programs}};
  if (out == "-") {
    std::cout << doc.dump(1) << '\n';
  } else {
    std::ofstream stream(out, std::ios::binary);
    stream << doc.dump(1) << '\n';
    if (!stream) {
      std::fprintf(stderr, "orbalune-shaders: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return failures ? 1 : 0;
}
