#pragma once
// The renderer's GLSL programs, one file per shader in assets/shaders (NAME.glsl holding a VERTEX and a FRAGMENT
// section), compiled on first use. Each program knows its material uniforms (those whose names start with '_'),
// so a draw sets every one of them from the material or from the shader's default: a material that never set
// "_Brightness" draws at brightness 1, not at whatever the previous body used. A shader may take shared parts from
// other files of the folder with `#include "include/NAME.glsl"` lines. Compile and link errors are logged with the
// file name and line, in the included file where the error lies there.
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

// A shader's text with its #include lines replaced by the files they name, and where each line of it came from.
struct ShaderSource {
  struct Origin {
    int file = 0; // index in files
    int line = 1;
  };
  std::string text;
  std::vector<std::string> files; // the shader's own file first, then each file included, as logged
  std::vector<Origin> lines;      // per line of text
  // "FILE:LINE" of a line of text (from 1); lines past the end stand for the last one.
  std::string Where(int line) const;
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
  // Replaces every `#include "PATH"` line of `source` (the text of the file `name` in `dir`) by the text of the file
  // PATH in `dir`, nested includes too. PATH is relative to `dir` and stays inside it: no absolute paths, no "..",
  // at most kMaxIncludeDepth files deep. Each file comes in once; a later include of it adds nothing. False with
  // `error` naming the including file and line.
  static constexpr int kMaxIncludeDepth = 8;
  static bool Expand(const std::filesystem::path& dir, const std::string& name, const std::string& source,
                     ShaderSource& out, std::string& error);
  // Builds a program from expanded source text; false with log lines naming the files and lines of any errors.
  static bool Build(const ShaderSource& source, ShaderProgram& out);
  const std::filesystem::path& dir() const { return dir_; }

private:
  std::filesystem::path dir_;
  std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> programs_;
};

// The value a material uniform has when the material does not set it.
glm::vec4 DefaultUniformValue(const std::string& name);

} // namespace render
