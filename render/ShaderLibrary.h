#pragma once
// The renderer's GLSL programs, one file per shader in assets/shaders (NAME.glsl holding a VERTEX and a FRAGMENT
// section), compiled on first use. One text serves both targets: the library puts "#version 330 core" in front on the
// desktop and "#version 300 es" with its precisions in the browser (WebGL2), so a shader uses only what both
// versions of GLSL have. Each program knows its material uniforms (those whose names start with '_'), so a draw sets
// every one of them from the material or from the shader's own default, else zero: a material that never set
// "_Brightness" draws at the shader's brightness, not at whatever the previous body used. GLSL ES has no uniform
// initializers, so a default is written in a comment on the declaration's line, as the initializer would be:
//   uniform vec4 _Color; // @default vec4(1.0)
//   uniform float _Brightness; // @default 1.0
// (float, int and vec2-4 uniforms; an initializer proper is refused). A shader may take shared parts from other
// files of the folder with `#include "include/NAME.glsl"` lines. Compile and link errors are logged with the file
// name and line, in the included file where the error lies there.
//
// Besides its uniforms, a shader file may say how it is drawn, in comment lines of its own file (not its includes)
// of the form `// @KEY VALUE...`; the renderer knows shaders only through these and the parameters they ask for:
//   // @cull off|back|front   faces culled whatever the material says (flat discs are seen from both sides)
//   // @halo SHADER SIZE      every mesh drawn with this shader also gets a camera-facing quad SIZE times the mesh's
//                             radius across, drawn additively among the blended things with SHADER (a flat pass)
//                             and the mesh's own material: a star's glow
//   // @texture NAME          in the flat passes, what u_Texture reads when the draw brings no texture of its own:
//                             the texture library's NAME (otherwise white)
//   // @background            the shader drawn behind sky clears and dark clears of the first screen camera (a
//                             full-screen triangle; one shader of the folder says it)
//   // @instanced [PARAM...]  many objects with one mesh and this shader may be drawn in one call (loose asteroids,
//                             the moons or the planets of a system): the renderer builds a second program in which
//                             u_Model (and u_NormalMatrix, worked out from it) come per copy from vertex attributes,
//                             and so do the listed material parameters (float or vec2-4, packed into at most
//                             kMaxInstancedSlots vectors); the shader's text stays the same. Objects whose other
//                             parameters, textures, lights and mesh agree share a call, in their drawing order.
#include "engine/render/Material.h"
#include "render/GL.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Texture;
}

namespace render {

struct MaterialUniform {
  int property = -1; // engine::ShaderProperty id of the name
  GLint location = -1;
  GLenum type = 0;
  int textureUnit = -1;     // samplers only (an unset one reads white)
  int stProperty = -1;      // for "_X_ST": the texture slot X whose scale and offset it carries
  glm::vec4 fallback{0.0f}; // the value when the material does not set it: the shader's @default, else zero
};

// Which GLSL a program is compiled as: OpenGL 3.3 core's, or OpenGL ES 3.0's (WebGL2 in the browser).
enum class ShaderTarget { Desktop, Web };
#ifdef __EMSCRIPTEN__
inline constexpr ShaderTarget kNativeShaderTarget = ShaderTarget::Web;
#else
inline constexpr ShaderTarget kNativeShaderTarget = ShaderTarget::Desktop;
#endif

// Sets a float, vec2-4 or int uniform of the program in use from the first components of `v`.
void SetUniform(GLint location, GLenum type, const glm::vec4& v);

// What a shader file says about how it is drawn (see above).
struct ShaderTraits {
  std::optional<engine::CullMode> cull;
  std::string halo; // the halo's shader, empty for none
  float haloSize = 0.0f;
  std::string texture; // the flat passes' texture when the draw has none
  bool background = false;
  bool instanced = false;
  std::vector<std::string> instancedParams; // material parameters that vary per copy in an instanced draw
};

// A material parameter that the instanced program reads per copy from a vertex attribute: `components` floats from
// `offset` of the vector in slot `slot` (attribute kInstanceParamAttribute + slot).
struct InstancedParam {
  int property = -1; // engine::ShaderProperty id
  int slot = 0, offset = 0, components = 4;
  glm::vec4 fallback{0.0f}; // the value when the material does not set it
};

struct ShaderProgram {
  std::string name;
  GLuint id = 0;
  std::vector<MaterialUniform> material;
  // "u_HasX" uniforms: 1 when the material sets the parameter "_X", else 0 (the shader's way to ask "is there a
  // light source?").
  struct Presence {
    GLint location = -1;
    int property = -1;
  };
  std::vector<Presence> presence;
  // Engine-side uniforms (u_*), looked up once.
  std::map<std::string, GLint, std::less<>> builtin;
  int pointLights = 0; // how many point lights the shader takes (the length of its u_PointPos array)
  ShaderTraits traits;
  std::shared_ptr<engine::Texture> texture; // the library's slot named by traits.texture, if any
  // The instanced form of this program (see @instanced), or nullptr. Its model matrix is read from attributes
  // kInstanceModelAttribute (four columns), its per-copy parameters as `perCopy` says, in `slots` vectors.
  std::shared_ptr<ShaderProgram> instanced;
  std::vector<InstancedParam> perCopy;
  int slots = 0;
  GLint Uniform(std::string_view n) const {
    auto it = builtin.find(n);
    return it == builtin.end() ? -1 : it->second;
  }
};

// A shader's text with its #include lines replaced by the files they name, and where each line of it came from.
struct ShaderSource {
  // Text put before the first line (after the version and the stage's define), and after the last; the instanced
  // form of a shader puts its declarations there. The stage's name is in the macro VERTEX or FRAGMENT.
  std::string vertexPrelude, fragmentPrelude, vertexEpilogue;
  struct Origin {
    int file = 0; // index in files
    int line = 1;
  };
  std::string text;
  std::vector<std::string> files; // the shader's own file first, then each file included, as logged
  std::vector<Origin> lines;      // per line of text
  // The uniforms' `// @default` values by name, as GL would report them: components past the type's are zero.
  std::map<std::string, glm::vec4, std::less<>> defaults;
  // "FILE:LINE" of a line of text (from 1); lines past the end stand for the last one.
  std::string Where(int line) const;
};

class ShaderLibrary {
public:
  // Programs of the shader files in `dir`, compiled for `target` (the desktop can build the browser's form too, where
  // its driver takes GLSL ES: that is how the tests check it).
  explicit ShaderLibrary(std::filesystem::path dir, ShaderTarget target = kNativeShaderTarget)
      : dir_(std::move(dir)), target_(target) {}
  ~ShaderLibrary();
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;

  // The program of a shader name; a name without a file (or that fails to build) falls back on "Standard", with
  // one log line per name. nullptr only when even "Standard" cannot be built.
  const ShaderProgram* Get(const std::string& name);
  // The name of the shader of the folder that says `// @background`, or empty when none does (with a log line when
  // several do: the first by name is taken). Reads the files once.
  const std::string& BackgroundName();
  // The traits of a shader file's text. Each `// @` line it cannot read is left out and, when `problems` is given,
  // described there as "FILE:LINE: ..." (Get logs them).
  static ShaderTraits ParseTraits(const std::string& file, const std::string& text,
                                  std::vector<std::string>* problems = nullptr);
  // Replaces every `#include "PATH"` line of `source` (the text of the file `name` in `dir`) by the text of the file
  // PATH in `dir`, nested includes too. PATH is relative to `dir` and stays inside it: no absolute paths, no "..",
  // at most kMaxIncludeDepth files deep. Each file comes in once; a later include of it adds nothing. Also reads the
  // uniforms' `// @default` values into out.defaults. False with `error` naming the file and line: of the include,
  // of an unreadable default, or of a uniform initializer.
  static constexpr int kMaxIncludeDepth = 8;
  static bool Expand(const std::filesystem::path& dir, const std::string& name, const std::string& source,
                     ShaderSource& out, std::string& error);
  // The full text of one stage (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER) as it is compiled for `target`: the version
  // and precision lines, the stage's define, the source's prelude, its text from "#line 1" on, and its epilogue.
  static std::string StageText(const ShaderSource& source, GLenum stage, ShaderTarget target);
  // The attribute locations every program is linked with: the mesh's (a_Position 0, a_Normal 1, a_UV 2, a_Color 3)
  // and the instanced form's per-copy ones.
  static std::vector<std::pair<std::string, GLuint>> AttributeLocations();
  // Builds a program from expanded source text for `target`, its uniforms set to their defaults; false with log
  // lines naming the files and lines of any errors.
  static bool Build(const ShaderSource& source, ShaderProgram& out, ShaderTarget target = kNativeShaderTarget);
  // The instanced form of an expanded shader (see @instanced): the declarations of u_Model, u_NormalMatrix and of
  // each parameter are taken out of the text and given as per-copy attributes; `packing` gets where each parameter
  // lies (property and fallback left for the caller). False with `error` when a parameter is not declared as a
  // float or vector uniform, or they need more than kMaxInstancedSlots vectors.
  static constexpr int kMaxInstancedSlots = 8;
  static constexpr GLuint kInstanceModelAttribute = 4, kInstanceParamAttribute = 8;
  static bool MakeInstanced(const ShaderSource& source, const std::vector<std::string>& params, ShaderSource& out,
                            std::vector<InstancedParam>& packing, int& slots, std::string& error);
  const std::filesystem::path& dir() const { return dir_; }
  ShaderTarget target() const { return target_; }

private:
  void BuildInstanced(ShaderProgram& program, const ShaderSource& source) const;
  std::filesystem::path dir_;
  ShaderTarget target_;
  std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> programs_;
  std::optional<std::string> background_;
};

} // namespace render
