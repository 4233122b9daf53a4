#include "render/ShaderLibrary.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"

#include <regex>
#include <sstream>

namespace render {
namespace {

// Mesa and most drivers write "0:LINE(COL): message"; NVIDIA writes "0(LINE) : message". Both become FILE:LINE.
std::string NameLines(const std::string& file, const std::string& log) {
  static const std::regex mesa(R"(^\s*0:(\d+)\((\d+)\):?\s*(.*)$)");
  static const std::regex nvidia(R"(^\s*0\((\d+)\)\s*:?\s*(.*)$)");
  std::istringstream in(log);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::smatch m;
    if (std::regex_match(line, m, mesa))
      out += fmt::format("{}:{}:{}: {}\n", file, m[1].str(), m[2].str(), m[3].str());
    else if (std::regex_match(line, m, nvidia))
      out += fmt::format("{}:{}: {}\n", file, m[1].str(), m[2].str());
    else
      out += fmt::format("{}: {}\n", file, line);
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

GLuint Compile(const std::string& file, GLenum stage, const std::string& source, bool& ok) {
  const char* define = stage == GL_VERTEX_SHADER ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
  // #line 1 makes the driver's line numbers those of the file.
  const std::string text = std::string("#version 330 core\n") + define + "#line 1\n" + source;
  const char* src = text.c_str();
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint status = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &status);
  if (!status) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    engine::Log::Error("shader {} ({} stage) does not compile:\n{}", file,
                       stage == GL_VERTEX_SHADER ? "vertex" : "fragment", NameLines(file, log.c_str()));
    ok = false;
  }
  return s;
}

} // namespace

glm::vec4 DefaultUniformValue(const std::string& name) {
  // Colours and multipliers that would blank a surface at zero start at one.
  static const std::map<std::string, glm::vec4, std::less<>> defaults = {
      {"_Color", glm::vec4(1.0f)},
      {"_Color1", glm::vec4(1.0f, 0.9f, 0.5f, 1.0f)},
      {"_Color2", glm::vec4(1.0f, 0.4f, 0.1f, 1.0f)},
      {"_GroundColor", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)},
      {"_MainColorScale", glm::vec4(1.0f)},
      {"_Brightness", glm::vec4(1.0f)},
      {"_MainSize", glm::vec4(0.8f)},
      {"_ColorShift", glm::vec4(0.5f)},
      {"_MainTex_ST", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f)},
      {"_TopMask_ST", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f)},
  };
  auto it = defaults.find(name);
  return it == defaults.end() ? glm::vec4(0.0f) : it->second;
}

ShaderLibrary::~ShaderLibrary() {
  for (auto& [name, p] : programs_)
    if (p && p->id) glDeleteProgram(p->id);
}

bool ShaderLibrary::Build(const std::string& file, const std::string& source, ShaderProgram& out) {
  bool ok = true;
  GLuint vs = Compile(file, GL_VERTEX_SHADER, source, ok);
  GLuint fs = Compile(file, GL_FRAGMENT_SHADER, source, ok);
  if (!ok) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glBindAttribLocation(p, 0, "a_Position");
  glBindAttribLocation(p, 1, "a_Normal");
  glBindAttribLocation(p, 2, "a_UV");
  glBindAttribLocation(p, 3, "a_Color");
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint status = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &status);
  if (!status) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(p, length, nullptr, log.data());
    engine::Log::Error("shader {} does not link:\n{}", file, NameLines(file, log.c_str()));
    glDeleteProgram(p);
    return false;
  }
  out.id = p;
  out.material.clear();
  out.builtin.clear();
  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  glUseProgram(p);
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
    std::string name(buffer, static_cast<size_t>(length));
    if (const auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
    const GLint location = glGetUniformLocation(p, name.c_str());
    if (name.starts_with("_")) {
      MaterialUniform u;
      u.location = location;
      u.type = type;
      u.fallback = DefaultUniformValue(name);
      u.whiteTexture = name != "_Emission" && name != "_EmissionTex";
      if (name.ends_with("_ST")) {
        u.stProperty = engine::ShaderProperty::ID(name.substr(0, name.size() - 3));
        u.property = engine::ShaderProperty::ID(name);
      } else {
        u.property = engine::ShaderProperty::ID(name);
      }
      if (type == GL_SAMPLER_2D) {
        u.textureUnit = unit++;
        glUniform1i(location, u.textureUnit);
      }
      out.material.push_back(u);
    } else {
      out.builtin.emplace(name, location);
    }
  }
  glUseProgram(0);
  return true;
}

const ShaderProgram* ShaderLibrary::Get(const std::string& name) {
  auto it = programs_.find(name);
  if (it != programs_.end()) return it->second ? it->second.get() : Get("Standard");
  auto program = std::make_unique<ShaderProgram>();
  program->name = name;
  const auto file = dir_ / (name + ".glsl");
  std::string source;
  bool ok = engine::Paths::ReadFile(file, source);
  if (!ok) engine::Log::Warning("shader \"{}\": no file {}; drawn with Standard", name, file.string());
  if (ok) ok = Build(file.string(), source, *program);
  if (!ok) {
    programs_.emplace(name, nullptr);
    return name == "Standard" ? nullptr : Get("Standard");
  }
  const ShaderProgram* p = program.get();
  programs_.emplace(name, std::move(program));
  return p;
}

} // namespace render
