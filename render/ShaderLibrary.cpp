/*
 * Turns the files of a shaders folder into linked GL programs and keeps them by name. A first
 * request reads the file, pastes its includes in while noting where each line came from, gathers
 * the @default values, compiles both stages from that one text and sorts the active uniforms by
 * their names. A shader that says @instanced gets a second program, rewritten from the same
 * expanded source. The line record runs through all these steps, so driver messages and refusals
 * can name the file and line to edit. The text steps make no GL calls; building and destroying
 * need the current context.
 */
#include "render/ShaderLibrary.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <regex>
#include <set>
#include <sstream>

namespace render {
namespace {

// Mesa and most drivers write "0:LINE(COL): message"; NVIDIA writes "0(LINE) : message"; ANGLE (the browsers'
// WebGL) writes "ERROR: 0:LINE: message". All become FILE:LINE of the file the line came from.
std::string NameLines(const ShaderSource& source, const std::string& log) {
  static const std::regex mesa(R"(^\s*0:(\d+)\((\d+)\):?\s*(.*)$)");
  static const std::regex nvidia(R"(^\s*0\((\d+)\)\s*:?\s*(.*)$)");
  static const std::regex angle(R"(^\s*(ERROR|WARNING):\s*0:(\d+):\s*(.*)$)");
  std::istringstream in(log);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::smatch m;
    if (std::regex_match(line, m, mesa))
      out += fmt::format("{}:{}: {}\n", source.Where(std::stoi(m[1].str())), m[2].str(), m[3].str());
    else if (std::regex_match(line, m, nvidia))
      out += fmt::format("{}: {}\n", source.Where(std::stoi(m[1].str())), m[2].str());
    else if (std::regex_match(line, m, angle))
      out += fmt::format("{}: {}: {}\n", source.Where(std::stoi(m[2].str())), m[1].str(), m[3].str());
    else
      out += fmt::format("{}: {}\n", source.files.empty() ? std::string() : source.files.front(), line);
  }
  // Each branch ends its line with a newline; the last one goes, so that the text closes a log
  // message without a blank line.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Hands back the shader object even when it does not compile, so the caller can delete both. `ok`
// is only ever lowered here, so one flag serves both stages and each stage gets to log its errors
// before Build gives up.
GLuint Compile(const ShaderSource& source, GLenum stage, ShaderTarget target, bool& ok) {
  const std::string text = ShaderLibrary::StageText(source, stage, target);
  const char* src = text.c_str();
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint status = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &status);
  if (!status) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing NUL and is 0 when there is no log; at least one
    // byte keeps the buffer usable. Passing c_str() on then cuts the text at the first NUL.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    engine::Log::Error("shader {} ({} stage) does not compile:\n{}", source.files.front(),
                       stage == GL_VERTEX_SHADER ? "vertex" : "fragment", NameLines(source, log.c_str()));
    ok = false;
  }
  return s;
}

// A broken #include is told apart from an ordinary line so that expansion can stop with its place,
// rather than hand the line to the GLSL compiler.
enum class IncludeLine { kNone, kInclude, kMalformed };

// Whether a line is an #include and, when it is a well-formed one, the quoted path. A comment may follow it.
IncludeLine ParseInclude(std::string_view line, std::string& path) {
  // Eats blanks from the front of `line` itself, as each later step does with what it has
  // recognised. Thus "  # include "a.glsl" // noise" leaves the path a.glsl and a rest that starts
  // with "//", which is accepted.
  auto skipSpace = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipSpace();
  if (!line.starts_with('#')) return IncludeLine::kNone;
  line.remove_prefix(1);
  skipSpace();
  if (!line.starts_with("include")) return IncludeLine::kNone;
  line.remove_prefix(7);
  if (!line.empty() && line.front() != ' ' && line.front() != '\t' && line.front() != '"')
    return IncludeLine::kNone; // another directive that starts alike, say "#includes"
  skipSpace();
  if (!line.starts_with('"')) return IncludeLine::kMalformed;
  const size_t close = line.find('"', 1);
  if (close == std::string_view::npos) return IncludeLine::kMalformed;
  path = std::string(line.substr(1, close - 1));
  line.remove_prefix(close + 1);
  skipSpace();
  // A file with CRLF line ends still has the \r here, since getline cuts only at \n; without this
  // step its plain includes would count as malformed.
  if (!line.empty() && line.front() == '\r') line.remove_prefix(1);
  if (!line.empty() && !line.starts_with("//")) return IncludeLine::kMalformed;
  return IncludeLine::kInclude;
}

// Why an include path may not be used, or empty when it may: it must name a file below the shaders folder.
std::string RefusePath(const std::filesystem::path& dir, const std::filesystem::path& path) {
  if (path.empty()) return "an empty path";
  if (path.has_root_path()) return "an absolute path";
  for (const auto& part : path)
    if (part == "..") return "a path with \"..\"";
  // A link inside the folder may still lead out of it.
  std::error_code ec;
  // weakly_canonical follows links in the part of the path that exists and only normalises the
  // rest, so a file that does not exist gets through here and is reported as missing by the
  // Expander.
  const auto root = std::filesystem::weakly_canonical(dir, ec);
  const auto target = std::filesystem::weakly_canonical(dir / path, ec);
  if (ec) return {};
  // With root /game/shaders and a link to /game/other/a.glsl the relative path is ../other/a.glsl,
  // whose first part gives it away. It is empty when the two share no root, such as two drives.
  const auto rel = target.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return "a path that leads out of the shaders folder";
  return {};
}

// The state of one expansion, shared by all levels of the recursion. It holds references, so it
// must not outlive the call that made it. The rule it keeps is one entry of out.lines for each
// line of out.text, in the same order; Where() counts on that. After a failure `out` holds only
// part of the text.
struct Expander {
  const std::filesystem::path& dir;
  ShaderSource& out;
  std::string& error;
  std::set<std::string> seen; // paths relative to dir, normalised

  bool File(const std::string& shown, const std::string& text, int depth) {
    // Taken before the push and kept, because nested includes add more files before this one is
    // finished. The shader's own file gets index 0, which the log messages use as files.front().
    const int index = static_cast<int>(out.files.size());
    out.files.push_back(shown);
    std::istringstream in(text);
    std::string line, path;
    for (int number = 1; std::getline(in, line); ++number) {
      const IncludeLine kind = ParseInclude(line, path);
      if (kind == IncludeLine::kNone) {
        out.text += line;
        out.text += '\n';
        out.lines.push_back({index, number});
        continue;
      }
      const std::string at = fmt::format("{}:{}", shown, number);
      if (kind == IncludeLine::kMalformed) {
        error = fmt::format("{}: expected #include \"PATH\"", at);
        return false;
      }
      const std::filesystem::path relative(path);
      if (const std::string why = RefusePath(dir, relative); !why.empty()) {
        error = fmt::format("{}: include \"{}\" refused: {} (includes stay in {})", at, path, why, dir.string());
        return false;
      }
      // Normalised so that "a.glsl" and "./a.glsl" count as one file.
      const std::string key = relative.lexically_normal().generic_string();
      // A file is pasted once, where it is first included; later includes are dropped without a
      // message. Since the name is noted before the file is read, a circle of includes ends here
      // too. Testing this before the depth lets a repeat at the deepest level pass.
      if (!seen.insert(key).second) continue;
      // The shader itself is depth 0, so a chain may hold kMaxIncludeDepth includes; a file at
      // that depth may only include files already seen.
      if (depth >= ShaderLibrary::kMaxIncludeDepth) {
        error = fmt::format("{}: include \"{}\" refused: includes nest more than {} deep", at, path,
                            ShaderLibrary::kMaxIncludeDepth);
        return false;
      }
      const std::filesystem::path file = dir / relative;
      std::string included;
      if (!std::filesystem::is_regular_file(file) || !engine::Paths::ReadFile(file, included)) {
        error = fmt::format("{}: no shader include \"{}\" ({})", at, path, file.string());
        return false;
      }
      if (!File(file.string(), included, depth + 1)) return false;
    }
    return true;
  }
};

// The naming rule by which Build picks out presence uniforms. The bare prefix with nothing after
// it counts as an ordinary built-in.
constexpr std::string_view kPresencePrefix = "u_Has";

// The result points into the caller's characters, so it must not outlive them. A \r goes only from
// the end, where CRLF files leave one.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A decimal number as GLSL writes one ("0.8", "1", "-2.5e-1"), whatever the process's locale.
bool ParseNumber(std::string_view text, float& out) {
  text = Trim(text);
  if (text.empty() || text.front() == '+') return false;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  float v = 0.0f;
  in >> v;
  // The whole text has to be used up: "1.0 2.0" reads 1.0, finds a blank next and is refused.
  // `out` is written only on success.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  out = v;
  return true;
}

// The value a `@default` gives a uniform of `type`, written as the GLSL initializer would be: a number for a float
// or an int (a whole one), "vecN(x)" or "vecN(x, y, ...)" with N numbers for a vector. False when it is none of
// these.
bool ParseDefault(std::string_view type, std::string_view text, glm::vec4& out) {
  text = Trim(text);
  out = glm::vec4(0.0f);
  if (type == "float") return ParseNumber(text, out.x);
  // Whole numbers only: for "1.0" from_chars stops at the point, short of the end, and the value
  // is refused. `out` has been written by then, so it means something only when the result is
  // true.
  if (type == "int") {
    int i = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    out.x = static_cast<float>(i);
    return ec == std::errc() && end == text.data() + text.size();
  }
  const int n = type == "vec2" ? 2 : type == "vec3" ? 3 : type == "vec4" ? 4 : 0;
  if (n == 0 || !text.starts_with(type)) return false;
  text = Trim(text.substr(type.size()));
  // With both brackets found, the text has at least two characters, so size() - 2 cannot wrap.
  // This also refuses "vec34(1)" for a vec3, as what follows the type name is then "4(1)".
  if (!text.starts_with('(') || !text.ends_with(')')) return false;
  text = text.substr(1, text.size() - 2);
  std::vector<float> values;
  // Cuts at the commas. An empty piece, as in "()" or after a trailing comma, is passed to
  // ParseNumber as well and refused there.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    float v = 0.0f;
    if (!ParseNumber(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start), v))
      return false;
    values.push_back(v);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // One number fills all N components, otherwise there must be exactly N: vec2(3) gives (3, 3, 0,
  // 0), vec2(3, 4) gives (3, 4, 0, 0), and vec3(1, 2) is refused.
  if (values.size() != 1 && values.size() != static_cast<size_t>(n)) return false;
  for (int i = 0; i < n; ++i) out[i] = values[values.size() == 1 ? 0 : static_cast<size_t>(i)];
  return true;
}

// A uniform declaration of one line: type, name, an initializer (refused) and a trailing comment.
const std::regex& Declaration() {
  // The groups are type, name, initializer and comment with its slashes. ReadDefaults and
  // MakeInstanced share this, so they agree on what a declaration is. One with an array size, a
  // precision word or several names does not match and is treated as ordinary text.
  static const std::regex declaration(R"(^\s*uniform\s+(\w+)\s+(\w+)\s*(=[^;]*)?;\s*(//.*)?$)");
  return declaration;
}

// Fills source.defaults from the `// @default VALUE` comments of its uniform declarations.
bool ReadDefaults(ShaderSource& source, std::string& error) {
  // Works on the expanded text, so uniforms declared in includes can have defaults too, and
  // `number` is the line that Where() maps back to its file.
  std::istringstream in(source.text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // A cheap test that spares the regex on lines that cannot match.
    if (line.find("uniform") == std::string::npos) continue;
    // The dot in the pattern does not match \r, so a declaration with a trailing comment would
    // otherwise be missed in a CRLF file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, Declaration())) continue;
    const std::string type = m[1].str(), name = m[2].str();
    if (m[3].matched) {
      error = fmt::format("{}: uniform {} has an initializer, which OpenGL ES does not allow; declare it without and "
                          "give the value as a comment: \"uniform {} {}; // @default VALUE\"",
                          source.Where(number), name, type, name);
      return false;
    }
    // Cut from `line` rather than from m[4].str(), because the view needs characters that last
    // through the iteration. The 2 skips the slashes.
    std::string_view comment =
        m[4].matched ? Trim(std::string_view(line).substr(static_cast<size_t>(m.position(4)) + 2)) : std::string_view();
    if (!comment.starts_with("@default")) continue;
    // The blank after the word stays in `value`: ParseDefault trims it, and the error message
    // below can repeat the comment as it was written.
    const std::string_view value = comment.substr(8);
    glm::vec4 v;
    if (type != "float" && type != "int" && type != "vec2" && type != "vec3" && type != "vec4") {
      error = fmt::format("{}: uniform {} is a {}; only float, int and vec2-4 uniforms take a @default",
                          source.Where(number), name, type);
      return false;
    }
    if (!ParseDefault(type, value, v)) {
      error = fmt::format("{}: \"@default{}\" is not a value of type {}: write it as its initializer would be (1.0, "
                          "vec4(1.0), vec4(0.5, 0.5, 0.5, 1.0))",
                          source.Where(number), value, type);
      return false;
    }
    source.defaults[name] = v;
  }
  return true;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

} // namespace

// Reads directives from comment lines that start with "@". A directive it cannot use is skipped
// and the rest are still read; if one is repeated, the last valid one holds. `problems` may be
// null, and then refusals go unreported.
ShaderTraits ShaderLibrary::ParseTraits(const std::string& file, const std::string& text,
                                        std::vector<std::string>* problems) {
  ShaderTraits traits;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string_view line = Trim(raw);
    // The line has to begin with the comment, so the "// @default 1.0" behind a uniform
    // declaration is not taken for a trait.
    if (!line.starts_with("//")) continue;
    line = Trim(line.substr(2));
    if (!line.starts_with('@')) continue;
    const std::vector<std::string> words = Words(line.substr(1));
    const std::string key = words.empty() ? std::string() : words.front();
    auto refuse = [&](std::string_view why) {
      if (problems) problems->push_back(fmt::format("{}:{}: \"{}\" ignored: {}", file, number, line, why));
    };
    if (key == "cull" && words.size() == 2) {
      if (words[1] == "off")
        traits.cull = engine::CullMode::Off;
      else if (words[1] == "back")
        traits.cull = engine::CullMode::Back;
      else if (words[1] == "front")
        traits.cull = engine::CullMode::Front;
      else
        refuse("expected @cull off, back or front");
    } else if (key == "halo" && words.size() == 3) {
      float size = 0.0f;
      if (!ParseNumber(words[2], size) || !(size > 0.0f))
        refuse("expected @halo SHADER SIZE with a size above zero");
      else
        traits.halo = words[1], traits.haloSize = size;
    } else if (key == "texture" && words.size() == 2) {
      traits.texture = words[1];
    } else if (key == "background" && words.size() == 1) {
      traits.background = true;
    } else if (key == "instanced") {
      // The words after it name the uniforms that differ from copy to copy. None at all is valid:
      // then only the model matrix does.
      traits.instanced = true;
      traits.instancedParams.assign(words.begin() + 1, words.end());
    } else {
      refuse("expected @cull off|back|front, @halo SHADER SIZE, @texture NAME, @background or @instanced [PARAM...]");
    }
  }
  return traits;
}

const std::string& ShaderLibrary::BackgroundName() {
  // The folder is searched once. An empty string is an answer too, meaning that no shader says
  // @background, and is kept apart from not having looked yet; a file added after the search is
  // not noticed while the answer is held.
  if (background_) return *background_;
  std::vector<std::string> names;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    if (entry.path().extension() != ".glsl" || !entry.is_regular_file()) continue;
    std::string text;
    if (!engine::Paths::ReadFile(entry.path(), text)) continue;
    // Only whether it says @background matters here; its other lines are checked when it is built.
    if (text.find("@background") == std::string::npos) continue;
    if (ParseTraits(entry.path().string(), text).background) names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting makes the choice among several the same on every
  // machine.
  std::sort(names.begin(), names.end());
  if (names.size() > 1)
    engine::Log::Warning("shaders: {} and {} more say @background; {} is drawn", names.front(), names.size() - 1,
                         names.front());
  background_ = names.empty() ? std::string() : names.front();
  return *background_;
}

// Null entries are shaders that failed to build. The instanced form is a GL program of its own and
// has to be deleted beside the plain one.
ShaderLibrary::~ShaderLibrary() {
  for (auto& [name, p] : programs_) {
    if (p && p->id) glDeleteProgram(p->id);
    if (p && p->instanced && p->instanced->id) glDeleteProgram(p->instanced->id);
  }
}

std::string ShaderSource::Where(int line) const {
  if (lines.empty()) return fmt::format("{}:{}", files.empty() ? std::string() : files.front(), line);
  const Origin& o = lines[static_cast<size_t>(std::clamp(line, 1, static_cast<int>(lines.size())) - 1)];
  return fmt::format("{}:{}", files[static_cast<size_t>(o.file)], o.line);
}

bool ShaderLibrary::Expand(const std::filesystem::path& dir, const std::string& name, const std::string& source,
                           ShaderSource& out, std::string& error) {
  out = {};
  Expander expander{dir, out, error, {}};
  // The shader counts as seen from the start, so an include that leads back to it is dropped.
  // `name` must therefore carry its extension, as an include path would. Defaults are read last
  // because they need the pasted text and its line record.
  expander.seen.insert(std::filesystem::path(name).lexically_normal().generic_string());
  return expander.File((dir / name).string(), source, 0) && ReadDefaults(out, error);
}

std::string ShaderLibrary::StageText(const ShaderSource& source, GLenum stage, ShaderTarget target) {
  // GLSL ES has no default precision for floats in the fragment stage; highp everywhere keeps the desktop's
  // arithmetic (and texture reads, which would otherwise be lowp) on phones too.
  const char* version = target == ShaderTarget::Web ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                      "precision highp sampler2D;\n"
                                                    : "#version 330 core\n";
  // The order of the parts matters: GLSL wants #version before anything else, and the preludes
  // must come before #line to leave the numbering alone. The newline before the epilogue is needed
  // because the text of an instanced form has lost its last one.
  const bool vertex = stage == GL_VERTEX_SHADER;
  // #line 1 makes the driver's line numbers those of the expanded text, which source.lines maps to the files.
  return std::string(version) + (vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n") +
         (vertex ? source.vertexPrelude : source.fragmentPrelude) + "#line 1\n" + source.text +
         (vertex ? "\n" + source.vertexEpilogue : std::string());
}

std::vector<std::pair<std::string, GLuint>> ShaderLibrary::AttributeLocations() {
  // Fixed numbers, so that one vertex layout fits every program built here. A mat4 attribute takes
  // four locations in a row, so kInstanceModelAttribute and the three after it must stay clear of
  // the others.
  std::vector<std::pair<std::string, GLuint>> at = {
      {"a_Position", 0}, {"a_Normal", 1}, {"a_UV", 2}, {"a_Color", 3}, {"a_InstanceModel", kInstanceModelAttribute}};
  for (GLuint i = 0; i < static_cast<GLuint>(kMaxInstancedSlots); ++i)
    at.emplace_back(fmt::format("a_InstanceParam{}", i), kInstanceParamAttribute + i);
  return at;
}

// Acts on the program in use. The vec4 carries a value of any of these types; for int and bool the
// fraction is cut off, so 0.5 sets 0. Other types, such as matrices and samplers, are left as they
// are.
void SetUniform(GLint location, GLenum type, const glm::vec4& v) {
  switch (type) {
  case GL_FLOAT:
    glUniform1f(location, v.x);
    break;
  case GL_FLOAT_VEC2:
    glUniform2f(location, v.x, v.y);
    break;
  case GL_FLOAT_VEC3:
    glUniform3f(location, v.x, v.y, v.z);
    break;
  case GL_FLOAT_VEC4:
    glUniform4f(location, v.x, v.y, v.z, v.w);
    break;
  case GL_INT:
  case GL_BOOL:
    glUniform1i(location, static_cast<int>(v.x));
    break;
  default:
    break;
  }
}

// Touches `out` only once linking has succeeded; on failure it deletes what it made and returns
// false. Both stages are compiled before the check, so one attempt shows the errors of both.
bool ShaderLibrary::Build(const ShaderSource& source, ShaderProgram& out, ShaderTarget target) {
  bool ok = true;
  GLuint vs = Compile(source, GL_VERTEX_SHADER, target, ok);
  GLuint fs = Compile(source, GL_FRAGMENT_SHADER, target, ok);
  if (!ok) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Unused names (the instanced form's, in a plain program) are ignored.
  for (const auto& [attribute, location] : AttributeLocations()) glBindAttribLocation(p, location, attribute.c_str());
  // The attribute locations bound above take effect at this link; binding them later would change
  // nothing until the next one.
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint status = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &status);
  if (!status) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(p, length, nullptr, log.data());
    engine::Log::Error("shader {} does not link:\n{}", source.files.front(), NameLines(source, log.c_str()));
    glDeleteProgram(p);
    return false;
  }
  out.id = p;
  out.material.clear();
  out.builtin.clear();
  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  // The uniform calls in the loop act on the program in use, so it stays bound until the loop
  // ends. GL lists only uniforms that the linked code uses, so a declared but unread one gets no
  // entry.
  glUseProgram(p);
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
    std::string name(buffer, static_cast<size_t>(length));
    // GL reports an array as "u_PointPos[0]" with its length in `size`; the bare name finds the
    // same location.
    if (const auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
    const GLint location = glGetUniformLocation(p, name.c_str());
    const auto given = source.defaults.find(name);
    const glm::vec4 initial = given != source.defaults.end() ? given->second : glm::vec4(0.0f);
    // After linking, uniforms are zero already, so only given defaults need setting. The same
    // value is kept as the material uniform's fallback.
    if (given != source.defaults.end()) SetUniform(location, type, initial);
    if (name.starts_with("_")) {
      MaterialUniform u;
      u.location = location;
      u.type = type;
      u.fallback = initial;
      // For "_MainTex_ST" stProperty is the ID of "_MainTex", the texture it belongs to, while
      // `property` keeps the full name.
      if (name.ends_with("_ST")) {
        u.stProperty = engine::ShaderProperty::ID(name.substr(0, name.size() - 3));
        u.property = engine::ShaderProperty::ID(name);
      } else {
        u.property = engine::ShaderProperty::ID(name);
      }
      // Units are dealt out 0, 1, 2 in the order GL lists the samplers and written into the
      // program here, so drawing only has to bind each texture to its unit.
      if (type == GL_SAMPLER_2D) {
        u.textureUnit = unit++;
        glUniform1i(location, u.textureUnit);
      }
      out.material.push_back(u);
    } else if (name.starts_with(kPresencePrefix) && name.size() > kPresencePrefix.size()) {
      // "u_HasX" stands for the material parameter "_X". Built by appending: GCC 12 at -O3 takes
      // "_" + name.substr(n) for an overlapping copy (a false -Wrestrict).
      std::string property(1, '_');
      property.append(name, kPresencePrefix.size(), std::string::npos);
      out.presence.push_back({location, engine::ShaderProperty::ID(property)});
    } else {
      out.builtin.emplace(name, location);
      // The length of the shader's own array tells how many point lights it can take.
      if (name == "u_PointPos") out.pointLights = size;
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
  std::string text, error;
  ShaderSource source;
  bool ok = engine::Paths::ReadFile(file, text);
  if (!ok) engine::Log::Warning("shader \"{}\": no file {}; drawn with Standard", name, file.string());
  if (ok && !(ok = Expand(dir_, name + ".glsl", text, source, error)))
    engine::Log::Error("shader \"{}\" does not build: {}", name, error);
  if (ok) ok = Build(source, *program, target_);
  if (ok) {
    std::vector<std::string> problems;
    // Reads the file's own text, not the expanded one, so directives in included files have no
    // effect on the shader.
    program->traits = ParseTraits(file.string(), text, &problems);
    for (const std::string& problem : problems) engine::Log::Warning("shader {}", problem);
    if (!program->traits.texture.empty())
      program->texture = engine::TextureLibrary::Shared().Get(program->traits.texture);
  }
  if (!ok) {
    // The failure is remembered, so later requests for this name neither read the file nor log the
    // message again.
    programs_.emplace(name, nullptr);
    return name == "Standard" ? nullptr : Get("Standard");
  }
  // Has to follow Build, the traits and the texture, since it copies from all three. If it fails,
  // the plain program is still good for drawing.
  if (program->traits.instanced) BuildInstanced(*program, source);
  // Taken before the move empties `program`. The map holds the program by pointer, so this address
  // stays valid as more shaders are added.
  const ShaderProgram* p = program.get();
  programs_.emplace(name, std::move(program));
  return p;
}

// Rewrites the text only, without GL: parameters that were uniforms become per-copy vertex
// attributes, and the shader's body stays as it is because macros give the old names their new
// meaning. `packing` follows the order of `params`.
bool ShaderLibrary::MakeInstanced(const ShaderSource& source, const std::vector<std::string>& params, ShaderSource& out,
                                  std::vector<InstancedParam>& packing, int& slots, std::string& error) {
  out = source;
  packing.assign(params.size(), {});
  std::vector<int> components(params.size(), 0);
  // Declarations are blanked rather than removed, so the lines keep their numbers (and error messages their
  // places).
  const std::regex& declaration = Declaration();
  std::string text;
  std::istringstream in(source.text);
  bool hasModel = false;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, declaration)) {
      const std::string type = m[1].str(), name = m[2].str();
      // The declaration has to go because the preludes give these names their meaning: the vertex
      // macro would turn it into a uniform named a_InstanceModel, which clashes with the
      // attribute.
      if (name == "u_Model" || name == "u_NormalMatrix") {
        hasModel = hasModel || name == "u_Model";
        line.clear();
      }
      for (size_t i = 0; i < params.size(); ++i) {
        if (name != params[i]) continue;
        const int n = type == "float" ? 1 : type == "vec2" ? 2 : type == "vec3" ? 3 : type == "vec4" ? 4 : 0;
        if (n == 0) {
          error = fmt::format("per-copy parameter {} is a {}; only float and vec2-4 can be", name, type);
          return false;
        }
        // A count still at 0 after the loop marks a parameter that no declaration matched; the
        // packing below refuses it.
        components[i] = n;
        line.clear();
      }
    }
    text += line;
    text += '\n';
  }
  if (!hasModel) {
    error = "it does not declare u_Model";
    return false;
  }
  // Vectors of three or four take a slot each; pairs and single floats share slots.
  slots = 0;
  // Both kinds start out as full, so the first pair and the first float each open a slot. The
  // types float, vec2, vec3, float, vec2 land at slot 0 offset 0, slot 1 offset 0, slot 2, slot 0
  // offset 1 and slot 1 offset 2: three slots in all.
  int pairSlot = -1, pairUsed = 2, floatSlot = -1, floatUsed = 4;
  for (size_t i = 0; i < params.size(); ++i) {
    InstancedParam& q = packing[i];
    q.components = components[i];
    if (q.components == 0) {
      error = fmt::format("per-copy parameter {} is not declared as a uniform", params[i]);
      return false;
    }
    if (q.components >= 3) {
      q.slot = slots++, q.offset = 0;
    } else if (q.components == 2) {
      if (pairUsed == 2) pairSlot = slots++, pairUsed = 0;
      q.slot = pairSlot, q.offset = 2 * pairUsed++;
    } else {
      if (floatUsed == 4) floatSlot = slots++, floatUsed = 0;
      q.slot = floatSlot, q.offset = floatUsed++;
    }
  }
  if (slots > kMaxInstancedSlots) {
    error = fmt::format("its per-copy parameters need {} vectors, at most {}", slots, kMaxInstancedSlots);
    return false;
  }
  if (!text.empty()) text.pop_back();
  out.text = std::move(text);
  // Vertex stage: the attributes stand in for the uniforms, and each slot is handed on to the fragment stage by a
  // flat output written after the shader's own main().
  std::string vs = "#define INSTANCED 1\nin mat4 a_InstanceModel;\n#define u_Model a_InstanceModel\n"
                   "#define u_NormalMatrix transpose(inverse(mat3(a_InstanceModel)))\n";
  // The fragment stage has no per-copy matrix, yet the names stay declared so that a shader which
  // mentions them compiles. If it really reads them they show up as active uniforms, and
  // BuildInstanced rejects the form.
  std::string fs = "#define INSTANCED 1\nuniform mat4 u_Model;\nuniform mat3 u_NormalMatrix;\n";
  std::string copy;
  for (int i = 0; i < slots; ++i) {
    vs += fmt::format("in vec4 a_InstanceParam{0};\nflat out vec4 v_InstanceParam{0};\n", i);
    fs += fmt::format("flat in vec4 v_InstanceParam{0};\n", i);
    copy += fmt::format(" v_InstanceParam{0} = a_InstanceParam{0};", i);
  }
  // Indexed by component count, then offset: a float at offset 1 is ".y", a pair at offset 2 is
  // ".zw", and a vec4 takes the whole slot and needs none. The packing never yields the other
  // places.
  static constexpr const char* kSwizzles[5][4] = {{}, {".x", ".y", ".z", ".w"}, {".xy", "", ".zw", ""}, {".xyz"}, {""}};
  for (size_t i = 0; i < params.size(); ++i) {
    const InstancedParam& q = packing[i];
    const char* swizzle = kSwizzles[q.components][q.offset];
    // A float _Size at slot 0, offset 1 reads a_InstanceParam0.y in the vertex stage and
    // v_InstanceParam0.y in the fragment stage.
    vs += fmt::format("#define {} a_InstanceParam{}{}\n", params[i], q.slot, swizzle);
    fs += fmt::format("#define {} v_InstanceParam{}{}\n", params[i], q.slot, swizzle);
  }
  // Renames the shader's main so that the epilogue can add the real one, which calls it and then
  // copies the slots. An early return in the shader's own code therefore cannot skip the copies.
  vs += "#define main InstancedShaderMain\n";
  out.vertexPrelude = vs;
  out.fragmentPrelude = fs;
  out.vertexEpilogue = "#undef main\nvoid main() { InstancedShaderMain();" + copy + " }\n";
  return true;
}

// Sets program.instanced only when everything has worked; each failure logs why and returns with
// it untouched. program.material must be filled already, as the fallbacks come from there.
void ShaderLibrary::BuildInstanced(ShaderProgram& program, const ShaderSource& source) const {
  ShaderSource instancedSource;
  std::vector<InstancedParam> packing;
  int slots = 0;
  std::string error;
  auto instanced = std::make_shared<ShaderProgram>();
  instanced->name = program.name + " (instanced)";
  if (!MakeInstanced(source, program.traits.instancedParams, instancedSource, packing, slots, error)) {
    engine::Log::Warning("shader \"{}\": no instanced form ({}); each object is drawn alone", program.name, error);
    return;
  }
  if (!Build(instancedSource, *instanced, target_)) {
    engine::Log::Warning("shader \"{}\": the instanced form does not build; each object is drawn alone", program.name);
    return;
  }
  // The fragment stage must not read the model matrix: it is per copy and only the vertex stage has it.
  if (instanced->Uniform("u_Model") >= 0 || instanced->Uniform("u_NormalMatrix") >= 0) {
    engine::Log::Warning("shader \"{}\": its fragment stage reads u_Model; each object is drawn alone", program.name);
    // This program did link, and its id is known only to the local object, so it has to be deleted
    // here.
    glDeleteProgram(instanced->id);
    return;
  }
  const auto& params = program.traits.instancedParams;
  for (size_t i = 0; i < params.size(); ++i) {
    InstancedParam q = packing[i];
    q.property = engine::ShaderProperty::ID(params[i]);
    // A per-copy parameter is no longer a uniform in the instanced program, so its @default is
    // taken from the plain one.
    for (const MaterialUniform& u : program.material)
      if (u.property == q.property) q.fallback = u.fallback;
    instanced->perCopy.push_back(q);
  }
  instanced->slots = slots;
  instanced->traits = program.traits;
  instanced->texture = program.texture;
  program.instanced = std::move(instanced);
}

} // namespace render
