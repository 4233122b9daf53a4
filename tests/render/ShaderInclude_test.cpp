// Shader includes: `#include "PATH"` brings in a file of the shaders folder once, errors name the including file
// and line, paths that leave the folder are refused, and compile errors point into the included file. Every shader
// of the game builds as itself, for the desktop and for the browser.
#include "engine/platform/Log.h"
#include "render/ShaderLibrary.h"
#include "render/support/RenderFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace rendertest {
namespace {
namespace fs = std::filesystem;

// Each test gets its own folder tree on disk and calls the static Expand on source text directly.
// No library object and no compiled program are involved, so this fixture derives from the plain
// test class and not from RenderTest.
class ShaderIncludeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test's name make the folder unique, so tests running side by side in
    // several processes never share files.
    root = fs::path(::testing::TempDir()) / ("shader-include-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave a folder behind, and process ids come round again.
    // A folder that does not exist is no error here.
    fs::remove_all(root);
    dir = root / "shaders";
    fs::create_directories(dir / "include");
    // This file really exists just beside the shaders folder, so a test that reaches for it is
    // refused for its path and not because nothing was found.
    Put(root / "Outside.glsl", "float Outside() { return 1.0; }\n");
  }
  void TearDown() override { fs::remove_all(root); }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // Expand reads it. Binary mode keeps the newlines as written. The folder must exist already,
  // since a stream creates none and reports nothing here when it fails to open.
  void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  bool Expand(const std::string& source) {
    // Cleared for each call, so that a message from an earlier case cannot satisfy the check of a
    // later one.
    error.clear();
    return render::ShaderLibrary::Expand(dir, "Main.glsl", source, expanded, error);
  }
  // Joins the path from dir as it stands, without resolving it, because the tests compare whole
  // strings with the places that Where and the errors name.
  std::string In(const std::string& file) const { return (dir / file).string(); }

  fs::path root, dir;
  render::ShaderSource expanded;
  std::string error;
};

TEST_F(ShaderIncludeTest, IncludesComeInOnceInPlaceAndLinesKeepTheirFiles) {
  Put(dir / "include/A.glsl", "float A() { return 1.0; }\n#include \"include/B.glsl\"\n");
  Put(dir / "include/B.glsl", "float B() { return 2.0; }\n");
  // The main text includes A, A includes B, and the main text then asks for B again. The repeat is
  // indented and has a comment after it, so it must still be recognised as an include, and it
  // leaves nothing behind, not even an empty line.
  ASSERT_TRUE(Expand("// main\n#include \"include/A.glsl\"\n  #include \"include/B.glsl\" // again\nvoid main() {}\n"))
      << error;
  EXPECT_EQ(expanded.text, "// main\nfloat A() { return 1.0; }\nfloat B() { return 2.0; }\nvoid main() {}\n");
  EXPECT_EQ(expanded.Where(1), In("Main.glsl") + ":1");
  EXPECT_EQ(expanded.Where(2), In("include/A.glsl") + ":1");
  EXPECT_EQ(expanded.Where(3), In("include/B.glsl") + ":1");
  EXPECT_EQ(expanded.Where(4), In("Main.glsl") + ":4");

  // A shader without includes is its own text, line for line.
  const std::string plain = "uniform vec4 _Color;\n#ifdef FRAGMENT\nout vec4 o_Color;\n#endif\n";
  ASSERT_TRUE(Expand(plain)) << error;
  EXPECT_EQ(expanded.text, plain);
  EXPECT_EQ(expanded.Where(3), In("Main.glsl") + ":3");
}

TEST_F(ShaderIncludeTest, BadIncludesAreRefusedWithTheIncludingFileAndLine) {
  // The link's own path lies inside the folder and has no "..", so only following it to its target
  // shows that it leads out.
  fs::create_symlink(root / "Outside.glsl", dir / "include/Link.glsl");
  struct Case {
    std::string line, why;
  };
  const Case cases[] = {
      {"#include \"include/Missing.glsl\"", "no shader include \"include/Missing.glsl\""},
      {"#include \"../Outside.glsl\"", "refused: a path with \"..\""},
      {"#include \"include/../../Outside.glsl\"", "refused: a path with \"..\""},
      {"#include \"" + (root / "Outside.glsl").string() + "\"", "refused: an absolute path"},
      {"#include \"include/Link.glsl\"", "refused: a path that leads out of the shaders folder"},
      {"#include \"\"", "refused: an empty path"},
      {"#include <include/A.glsl>", "expected #include \"PATH\""},
      {"#include \"include/A.glsl\" float x;", "expected #include \"PATH\""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Expand("// main\n" + c.line + "\nvoid main() {}\n")) << c.line;
    EXPECT_EQ(error.rfind(In("Main.glsl") + ":2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }

  // An error deeper down names the included file that holds the line.
  Put(dir / "include/C.glsl", "float C() { return 3.0; }\n#include \"include/Gone.glsl\"\n");
  EXPECT_FALSE(Expand("#include \"include/C.glsl\"\n"));
  EXPECT_EQ(error.rfind(In("include/C.glsl") + ":2: no shader include", 0), 0u) << error;
}

TEST_F(ShaderIncludeTest, IncludesNestUpToTheLimit) {
  // include/D1 includes D2, ... each a level deeper; the shader includes D1.
  const int limit = render::ShaderLibrary::kMaxIncludeDepth;
  for (int i = 1; i <= limit + 1; ++i)
    Put(dir / ("include/D" + std::to_string(i) + ".glsl"),
        "#include \"include/D" + std::to_string(i + 1) + ".glsl\"\n// D" + std::to_string(i) + "\n");
  Put(dir / ("include/D" + std::to_string(limit + 2) + ".glsl"), "");
  EXPECT_FALSE(Expand("#include \"include/D1.glsl\"\n"));
  EXPECT_NE(error.find(In("include/D" + std::to_string(limit) + ".glsl") + ":1: include"), std::string::npos) << error;
  EXPECT_NE(error.find("deep"), std::string::npos) << error;

  // One level less builds: the deepest file is empty.
  Put(dir / ("include/D" + std::to_string(limit) + ".glsl"), "// D" + std::to_string(limit) + "\n");
  // D at the limit now includes nothing, so the chain uses exactly the permitted number of levels.
  // Finding that file's comment in the text shows it was really read.
  ASSERT_TRUE(Expand("#include \"include/D1.glsl\"\n")) << error;
  EXPECT_NE(expanded.text.find("// D" + std::to_string(limit) + "\n"), std::string::npos);
}

class ShaderBuildTest : public RenderTest {};

TEST_F(ShaderBuildTest, CompileErrorsInAnIncludeNameItsFileAndLine) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("shader-build-" + std::to_string(::getpid()));
  fs::create_directories(dir / "include");
  // The syntax error is on the third line of the helper and inside FRAGMENT, so the vertex stage
  // still compiles and the fragment stage has to report it.
  std::ofstream(dir / "include/Bad.glsl") << "// a helper\n#ifdef FRAGMENT\nvec3 Broken() { return vec3(1.0) +; }\n"
                                             "#endif\n";
  const std::string shader =
      "#include \"include/Bad.glsl\"\n#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n"
      "#endif\n#ifdef FRAGMENT\nout vec4 o_Color;\nvoid main() { o_Color = vec4(1.0); }\n#endif\n";
  render::ShaderSource source;
  std::string error;
  // Expansion resolves includes without compiling, so it must succeed here and leave the error to
  // Build.
  ASSERT_TRUE(render::ShaderLibrary::Expand(dir, "Main.glsl", shader, source, error)) << error;
  engine::LogCapture log;
  render::ShaderProgram program;
  EXPECT_FALSE(render::ShaderLibrary::Build(source, program));
  // At least one and not exactly one, because a driver may report several errors for the same
  // line.
  EXPECT_GE(log.Count((dir / "include/Bad.glsl").string() + ":3:"), 1) << ::testing::PrintToString(log.lines());
  fs::remove_all(dir);
}

// On the desktop's GLSL and on the browser's (GLSL ES 3.00, which Mesa compiles in a desktop context that has
// ARB_ES3_compatibility: it refuses what WebGL2 refuses, such as uniform initializers), instanced forms included.
TEST_F(ShaderBuildTest, EveryShaderOfTheGameBuildsAsItselfOnBothTargets) {
  const fs::path dir = fs::path(ORBALUNE_SOURCE_DIR) / "assets/shaders";
  for (const render::ShaderTarget target : {render::ShaderTarget::Desktop, render::ShaderTarget::Web}) {
    const char* shown = target == render::ShaderTarget::Web ? "GLSL ES 3.00" : "GLSL 3.30";
    // Without the extension the test fails instead of passing quietly, and the loop still goes on.
    if (target == render::ShaderTarget::Web && !epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
      ADD_FAILURE() << "this context compiles no GLSL ES: the browser's form is left unchecked";
      continue;
    }
    // Library and log capture are made anew for each target, so neither programs nor messages
    // carry over from the desktop round to the web round.
    render::ShaderLibrary library(dir, target);
    engine::LogCapture log;
    int shaders = 0, instanced = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      // The iterator does not descend into subfolders, so the files under include are not built as
      // shaders of their own.
      if (entry.path().extension() != ".glsl") continue;
      const std::string name = entry.path().stem().string();
      const render::ShaderProgram* p = library.Get(name);
      ASSERT_NE(p, nullptr) << name << " in " << shown;
      // Get can answer with another shader's program when a build fails, so a non-null pointer
      // proves little and the name has to match too.
      EXPECT_EQ(p->name, name) << name << " fell back on another shader in " << shown;
      // Asking for the instanced form and having one must agree, so a shader whose instanced build
      // failed is caught even though its normal form works.
      EXPECT_EQ(p->traits.instanced, p->instanced != nullptr) << name << " in " << shown;
      ++shaders;
      instanced += p->instanced != nullptr;
    }
    // Without these two counts an empty or wrong folder would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(shaders, 0);
    EXPECT_GT(instanced, 0);
    EXPECT_TRUE(log.lines().empty()) << shown << ": " << ::testing::PrintToString(log.lines());
  }
}

} // namespace
} // namespace rendertest
