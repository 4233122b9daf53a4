// What a shader file tells the renderer about itself: `// @` lines for culling, a halo, the flat passes' texture and
// the background, each checked and refused with its file and line; the uniforms' `// @default` comments as the
// values of parameters a material leaves unset (and initializers, which GLSL ES lacks, refused); "u_HasX" as the
// question whether the material sets "_X"; and a halo drawn around every mesh of a shader that asks for one.
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "render/ShaderLibrary.h"
#include "render/support/RenderFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace rendertest {
namespace {
namespace fs = std::filesystem;
using render::ShaderLibrary;
using render::ShaderTraits;

// ParseTraits works on text alone: the file name is passed only to be named in messages, and
// nothing is read from disk. The sample mixes the spellings that must be accepted, with no space
// after the slashes, indentation, trailing spaces and a carriage return before the newline.
TEST(ShaderTraits, LinesOfTheFileSayHowItIsDrawn) {
  const ShaderTraits t =
      ShaderLibrary::ParseTraits("Star.glsl", "// A star.\n"
                                              "// @halo StarHalo 6\n"
                                              "  //@cull off  \n"
                                              "// @texture StarGlow\r\n"
                                              "uniform vec4 _Color; // @background is not a trait here\n");
  ASSERT_TRUE(t.cull.has_value());
  EXPECT_EQ(*t.cull, engine::CullMode::Off);
  EXPECT_EQ(t.halo, "StarHalo");
  EXPECT_FLOAT_EQ(t.haloSize, 6.0f);
  // The line ends in a carriage return, which must not become part of the name.
  EXPECT_EQ(t.texture, "StarGlow");
  EXPECT_FALSE(t.background) << "only whole comment lines are traits";
  EXPECT_TRUE(ShaderLibrary::ParseTraits("Sky.glsl", "// @background\n").background);
  EXPECT_EQ(*ShaderLibrary::ParseTraits("A.glsl", "// @cull front\n").cull, engine::CullMode::Front);

  // An @ in the middle of a comment is ordinary text. A trait has to be the first thing after the
  // slashes.
  const ShaderTraits none = ShaderLibrary::ParseTraits("Plain.glsl", "// A plain shader with an e-mail@address.\n");
  EXPECT_FALSE(none.cull.has_value());
  EXPECT_TRUE(none.halo.empty());
  EXPECT_TRUE(none.texture.empty());
  EXPECT_FALSE(none.background);
}

TEST(ShaderTraits, UnreadableLinesAreLeftOutWithTheirFileAndLine) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"// @cull sideways", "@cull off, back or front"},
      {"// @halo StarHalo", "@halo SHADER SIZE"},
      {"// @halo StarHalo big", "above zero"},
      {"// @halo StarHalo -2", "above zero"},
      {"// @halo StarHalo 0", "above zero"},
      {"// @texture", "@texture NAME"},
      {"// @background now", "@background"},
      {"// @glitter on", "expected @cull"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const ShaderTraits t = ShaderLibrary::ParseTraits("Odd.glsl", std::string("// first\n") + c.line + "\n", &problems);
    // Exactly one problem for each bad line. This is an ASSERT because the checks below index the
    // first entry.
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_NE(problems[0].find("Odd.glsl:2:"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.why), std::string::npos) << problems[0];
    // A refused line sets nothing, not even the part that could be read: "@halo StarHalo big"
    // leaves the halo's name empty as well.
    EXPECT_FALSE(t.cull.has_value() || !t.halo.empty() || !t.texture.empty() || t.background) << c.line;
  }
}

// MakeInstanced turns a shader that draws one object into one that draws many copies. The listed
// uniforms move into numbered slots of per-copy data, packing tells where each one landed, and the
// two preludes define the old names so that the body of the shader can stay as it is.
TEST(ShaderTraits, TheInstancedFormTakesTheModelAndTheNamedParametersPerCopy) {
  EXPECT_FALSE(ShaderLibrary::ParseTraits("A.glsl", "// plain\n").instanced);
  const ShaderTraits t = ShaderLibrary::ParseTraits("Moon.glsl", "// @instanced _Color _Sun\n");
  EXPECT_TRUE(t.instanced);
  EXPECT_EQ(t.instancedParams, (std::vector<std::string>{"_Color", "_Sun"}));

  render::ShaderSource source;
  // Filled in by hand, since the source does not come from Expand here.
  source.files = {"Moon.glsl"};
  source.text = "uniform mat4 u_Model;\nuniform mat3 u_NormalMatrix;\nuniform vec4 _Color; // @default vec4(1.0)\n"
                "uniform float _Brightness; // how bright\nuniform float _Glow;\nuniform vec2 _Size;\n"
                "uniform sampler2D _MainTex;\nvoid main() {}";
  struct Case {
    std::vector<std::string> params;
    const char* error; // nullptr: builds
  };
  // The last case lists nine entries, one above the limit. Each is a vec4, which takes a whole
  // slot, so the case is over eight whether names or slots are counted. A sampler is refused
  // because a texture cannot be passed as per-copy numbers.
  const Case cases[] = {
      {{"_Color", "_Brightness", "_Glow", "_Size"}, nullptr},
      {{}, nullptr},
      {{"_MainTex"}, "only float and vec2-4"},
      {{"_Missing"}, "not declared"},
      {{"_Color", "_Color", "_Color", "_Color", "_Color", "_Color", "_Color", "_Color", "_Color"}, "at most 8"},
  };
  for (const Case& c : cases) {
    render::ShaderSource out;
    std::vector<render::InstancedParam> packing;
    int slots = 0;
    std::string error;
    const bool ok = ShaderLibrary::MakeInstanced(source, c.params, out, packing, slots, error);
    // A null error marks a case that must build. The others end here, as their output is not
    // looked at.
    if (c.error) {
      EXPECT_FALSE(ok) << c.error;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
    // The declarations taken out are blanked, so the text keeps its lines (and errors their places).
    EXPECT_EQ(std::count(out.text.begin(), out.text.end(), '\n'),
              std::count(source.text.begin(), source.text.end(), '\n'));
    // The single model matrix must be gone, as each copy brings its own, while the texture stays
    // an ordinary uniform shared by all copies.
    EXPECT_EQ(out.text.find("uniform mat4 u_Model"), std::string::npos);
    EXPECT_NE(out.text.find("uniform sampler2D _MainTex"), std::string::npos);
    // One entry for each parameter, in the order they were listed, which the indices below rely
    // on.
    ASSERT_EQ(packing.size(), c.params.size());
    if (c.params.empty()) continue;
    // A vector of four has a slot of its own; the two floats share one and the pair takes another.
    EXPECT_EQ(slots, 3);
    // In order the entries are _Color, _Brightness, _Glow and _Size. _Color fills slot 0 with its
    // four components. The two floats sit in one slot and must differ in offset, or one would
    // overwrite the other.
    EXPECT_EQ(packing[0].slot, 0);
    EXPECT_EQ(packing[1].slot, packing[2].slot);
    EXPECT_NE(packing[1].offset, packing[2].offset);
    EXPECT_EQ(packing[3].components, 2);
    // The vertex stage reads the copy's attribute and the fragment stage reads what the vertex
    // stage hands on, so the same name is defined differently in each. The newline in the second
    // search shows that a vec4 is used whole, with no component selection after it.
    EXPECT_NE(out.vertexPrelude.find("#define _Brightness a_InstanceParam"), std::string::npos);
    EXPECT_NE(out.fragmentPrelude.find("#define _Color v_InstanceParam0\n"), std::string::npos);
  }
  render::ShaderSource noModel;
  noModel.text = "uniform vec4 _Color;\n";
  render::ShaderSource out;
  std::vector<render::InstancedParam> packing;
  int slots = 0;
  std::string error;
  // Without u_Model there is no matrix to replace for each copy, so the request is refused
  // although _Color itself could be packed.
  EXPECT_FALSE(ShaderLibrary::MakeInstanced(noModel, {"_Color"}, out, packing, slots, error));
  EXPECT_NE(error.find("u_Model"), std::string::npos) << error;
}

TEST(ShaderTraits, TheBackgroundIsTheShaderThatSaysSo) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("shader-traits-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto put = [&](const char* file, const char* text) { std::ofstream(dir / file) << text; };
  put("Plain.glsl", "// mentions @background in passing\n");
  {
    // Each library lives in its own scope and is made after its files are written, so no answer
    // can come from an earlier look at the folder.
    ShaderLibrary library(dir);
    EXPECT_EQ(library.BackgroundName(), "") << "no shader says it";
  }
  // Space is written before Deep, so that the order of creation cannot pass for the order of
  // names.
  put("Space.glsl", "// Space.\n// @background\n");
  put("Deep.glsl", "// @background\n");
  {
    ShaderLibrary library(dir);
    // Capturing starts after the library is made, so the message counted below comes from asking
    // for the background. Two candidates give one warning and still a usable answer.
    engine::LogCapture log;
    EXPECT_EQ(library.BackgroundName(), "Deep") << "the first by name";
    EXPECT_EQ(log.Count("say @background"), 1);
  }
  // The game's own folder has exactly one.
  ShaderLibrary game(fs::path(ORBALUNE_SOURCE_DIR) / "assets/shaders");
  engine::LogCapture log;
  EXPECT_EQ(game.BackgroundName(), "Sky");
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
  fs::remove_all(dir);
}

TEST(ShaderDefaults, CommentsGiveTheValuesAndInitializersAreRefused) {
  const fs::path dir = fs::path(::testing::TempDir()); // nothing is included, so nothing is read
  // Clears the error first, because one string serves all the cases below.
  auto expand = [&](const std::string& text, render::ShaderSource& out, std::string& error) {
    error.clear();
    return ShaderLibrary::Expand(dir, "Main.glsl", text, out, error);
  };
  render::ShaderSource out;
  std::string error;
  // The accepted forms: a full constructor, one with a single value and inner spaces, a bare
  // number with an exponent, and an int. The last line looks like a declaration with an
  // initializer but is commented out, so it must neither fail nor add a default.
  ASSERT_TRUE(expand("uniform vec4 _Tint; // @default vec4(0.25, 0.5, 0.75, 1.0)\n"
                     "  uniform vec3 _Grey;   //@default vec3( 0.5 )\r\n"
                     "uniform float _Level; // @default -2.5e-1\n"
                     "uniform int u_Steps; // @default 3\n"
                     "uniform float _Plain; // how bright: no default\n"
                     "// uniform float _Commented = 1.0; is no declaration\n",
                     out, error))
      << error;
  // As GL reports a uniform: the components past the type's are zero; a single value fills a vector.
  EXPECT_EQ(out.defaults.at("_Tint"), glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
  // vec3(0.5) spreads to three components, and the fourth stays zero because a vec3 has none.
  EXPECT_EQ(out.defaults.at("_Grey"), glm::vec4(0.5f, 0.5f, 0.5f, 0.0f));
  // Exact comparison works because -2.5e-1 is -0.25, which a float holds exactly.
  EXPECT_EQ(out.defaults.at("_Level"), glm::vec4(-0.25f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(out.defaults.at("u_Steps"), glm::vec4(3.0f, 0.0f, 0.0f, 0.0f));
  // A uniform without a default has no entry at all, as opposed to an entry of zero.
  EXPECT_EQ(out.defaults.count("_Plain"), 0u);
  EXPECT_EQ(out.defaults.size(), 4u);

  struct Case {
    const char* line;
    const char* why;
  };
  // The default has to be written in the uniform's own type. A bare 1.0 does not fill a vec4, a
  // vec4 is not cut down to a vec3, and 1.5 is not rounded for an int. An initializer is refused
  // even when a proper default stands beside it.
  const Case cases[] = {
      {"uniform float _Level = 0.8;", "has an initializer, which OpenGL ES does not allow"},
      {"uniform vec4 _Color = vec4(1.0); // @default vec4(1.0)", "has an initializer"},
      {"uniform float _Level; // @default high", "not a value of type float"},
      {"uniform float _Level; // @default", "not a value of type float"},
      {"uniform float _Level; // @default 1.0 1.0", "not a value of type float"},
      {"uniform vec4 _Color; // @default vec4(1.0, 2.0)", "not a value of type vec4"},
      {"uniform vec3 _Color; // @default vec4(1.0)", "not a value of type vec3"},
      {"uniform vec2 _Size; // @default vec2(1.0,)", "not a value of type vec2"},
      {"uniform vec4 _Color; // @default 1.0", "not a value of type vec4"},
      {"uniform int _Count; // @default 1.5", "not a value of type int"},
      {"uniform sampler2D _MainTex; // @default 1.0", "only float, int and vec2-4"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(expand(std::string("// first\n") + c.line + "\n", out, error)) << c.line;
    EXPECT_EQ(error.rfind((dir / "Main.glsl").string() + ":2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

class ShaderDefaultsTest : public RenderTest {};

TEST_F(ShaderDefaultsTest, DefaultsAreTheUnsetValuesAndHasAsksForAParameter) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("shader-defaults-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The fragment stage uses every uniform in its result. A linker may drop those that do not
  // affect the output, and they would then have no location to ask about.
  std::ofstream(dir / "Tinted.glsl") << "uniform vec4 _Tint; // @default vec4(0.25, 0.5, 0.75, 1.0)\n"
                                        "uniform float _Level; // @default 0.8\nuniform float _Plain;\n"
                                        "uniform float u_Gain; // @default 2.0\nuniform int u_HasLight;\n"
                                        "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
                                        "#ifdef FRAGMENT\nout vec4 o_Color;\n"
                                        "void main() { o_Color = _Tint * (_Level + _Plain + u_Gain + "
                                        "float(u_HasLight)); }\n#endif\n";
  ShaderLibrary library(dir);
  const render::ShaderProgram* p = library.Get("Tinted");
  ASSERT_NE(p, nullptr);
  // Get may hand back another shader's program when the build fails, and everything below would
  // then examine the wrong one.
  ASSERT_EQ(p->name, "Tinted");
  // Looks a uniform up by its property id. A missing one fails the test, and the value of -1
  // returned then matches none of the expected defaults.
  auto fallback = [&](const char* name) {
    for (const auto& u : p->material)
      if (u.property == engine::ShaderProperty::ID(name)) return u.fallback;
    ADD_FAILURE() << "no material uniform " << name;
    return glm::vec4(-1.0f);
  };
  EXPECT_EQ(fallback("_Tint"), glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_FLOAT_EQ(fallback("_Level").x, 0.8f);
  EXPECT_EQ(fallback("_Plain"), glm::vec4(0.0f)) << "without a default: zero";
  // The program holds its defaults from the link on, also those of uniforms the renderer never sets.
  GLfloat gain = 0.0f, level = 0.0f;
  // Reads the value stored in the program object itself. Nothing has been drawn and no material
  // applied, so only the link step can have put 2.0 there.
  glGetUniformfv(p->id, p->Uniform("u_Gain"), &gain);
  for (const auto& u : p->material)
    if (u.property == engine::ShaderProperty::ID("_Level")) glGetUniformfv(p->id, u.location, &level);
  EXPECT_FLOAT_EQ(gain, 2.0f);
  EXPECT_FLOAT_EQ(level, 0.8f);
  ASSERT_EQ(p->presence.size(), 1u);
  // The name follows from the uniform: "u_Has" is taken off "u_HasLight" and an underscore put
  // before the rest, giving "_Light".
  EXPECT_EQ(p->presence[0].property, engine::ShaderProperty::ID("_Light"));
  EXPECT_EQ(p->Uniform("u_HasLight"), -1) << "answered from the material, not as an engine value";
  fs::remove_all(dir);
}

class HaloTest : public RenderTest {};

TEST_F(HaloTest, AShaderThatAsksForAHaloShinesAroundItsMeshes) {
  engine::Object* camObject = engine::CreateObject("Camera");
  camObject->transform().SetPosition({0, 0, -6});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetFieldOfView(40.0f);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // Black, so that any brightness beside a disc comes from something drawn there.
  cam->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
  // The shader's name doubles as the object's name. The radius of 0.5 is what the pixel sizes
  // below are worked out from.
  auto sphere = [](const std::string& shader, float x) {
    engine::Object* o = engine::CreateObject(shader);
    o->transform().SetPosition({x, 0, 0});
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshGen::Sphere(0.5f, 32, 16));
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(shader));
  };
  sphere("Sun", -1.6f);     // asks for a halo six radii across
  sphere("Standard", 1.6f); // does not
  const engine::Image image = Draw(640, 360);
  Keep(image, "halo");
  // Each disc is 0.5 / (6 tan 20°) of the half height across: about 41 px in radius at 360 px; 1.6 units are ~132 px.
  // Just outside each disc, above it, on the dark background:
  const float aroundSun = Luma(Mean(image, 320 - 132 - 5, 180 + 55, 10, 10));
  const float aroundPlain = Luma(Mean(image, 320 + 132 - 5, 180 + 55, 10, 10));
  EXPECT_GT(aroundSun, 0.15f) << "the star's halo";
  // The bounds leave a gap: above 0.15 is clearly lit, and below 0.05 still allows for slight
  // differences from pure black.
  EXPECT_LT(aroundPlain, 0.05f) << "no halo around a plain mesh";
}

} // namespace
} // namespace rendertest
