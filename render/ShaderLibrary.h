#pragma once
// The renderer's GLSL programs, one file per shader in assets/shaders (NAME.glsl holding a VERTEX and a FRAGMENT
// section), compiled on first use. Each program knows its material uniforms (those whose names start with '_'),
// so a draw sets every one of them from the material or from the shader's default: a material that never set
// "_Brightness" draws at brightness 1, not at whatever the previous body used. Compile and link errors are logged
// with the file name and line.
#include "render/GL.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace render {

struct MaterialUniform {
  int property = -1; // engine::ShaderProperty id of the name
  GLint location = -1;
  GLenum type = 0;
  int textureUnit = -1;     // samplers only
  int stProperty = -1;      // for "_X_ST": the texture slot X whose scale and offset it carries
  glm::vec4 fallback{0.0f}; // the value when the material does not set it
  bool whiteTexture = true; // samplers: what an unset texture reads as (white, else black)
};

struct ShaderProgram {
  std::string name;
  GLuint id = 0;
  std::vector<MaterialUniform> material;
  // Engine-side uniforms (u_*), looked up once.
  std::map<std::string, GLint, std::less<>> builtin;
  GLint Uniform(std::string_view n) const {
    auto it = builtin.find(n);
    return it == builtin.end() ? -1 : it->second;
  }
};

class ShaderLibrary {
public:
  explicit ShaderLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~ShaderLibrary();
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;

  // The program of a shader name; a name without a file (or that fails to build) falls back on "Standard", with
  // one log line per name. nullptr only when even "Standard" cannot be built.
  const ShaderProgram* Get(const std::string& name);
  // Builds a program from source text; false with log lines naming `file` and the lines of any errors.
  static bool Build(const std::string& file, const std::string& source, ShaderProgram& out);
  const std::filesystem::path& dir() const { return dir_; }

private:
  std::filesystem::path dir_;
  std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> programs_;
};

// The value a material uniform has when the material does not set it.
glm::vec4 DefaultUniformValue(const std::string& name);

} // namespace render
