// The replay-script parser: every command in its good forms, and bad lines rejected with what is wrong and where.
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {
using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

struct Good {
  const char* line;
  Kind kind;
  float value;
  bool ui;
  glm::vec2 from, to;
  const char* text;
};

TEST(ScriptParser, GoodLines) {
  const Good cases[] = {
      {"wait 2s", Kind::WaitSeconds, 2.0f, false, {}, {}, ""},
      {"wait 0.25", Kind::WaitSeconds, 0.25f, false, {}, {}, ""},
      {"  wait 30f   # half a second", Kind::WaitFrames, 30.0f, false, {}, {}, ""},
      {"tap 640 360", Kind::Tap, 0.0f, false, {640, 360}, {}, ""},
      {"tap ui -120.5 80", Kind::Tap, 0.0f, true, {-120.5f, 80}, {}, ""},
      {"drag 10 20 300 40", Kind::Drag, 0.3f, false, {10, 20}, {300, 40}, ""},
      {"drag ui 0 0 100 0 1.5s", Kind::Drag, 1.5f, true, {0, 0}, {100, 0}, ""},
      {"click \"UI Root/Menu/Start Button\"", Kind::Click, 0.0f, false, {}, {}, "UI Root/Menu/Start Button"},
      {"click Title/Prompt", Kind::Click, 0.0f, false, {}, {}, "Title/Prompt"},
      {"wheel -2", Kind::Wheel, -2.0f, false, {}, {}, ""},
      {"screenshot out/title.png", Kind::Screenshot, 0.0f, false, {}, {}, "out/title.png"},
      {"quit", Kind::Quit, 0.0f, false, {}, {}, ""},
  };
  for (const Good& g : cases) {
    ScriptCommand c;
    std::string error;
    ASSERT_TRUE(app::ParseScriptLine(g.line, c, error)) << g.line << ": " << error;
    EXPECT_EQ(c.kind, g.kind) << g.line;
    EXPECT_FLOAT_EQ(c.value, g.value) << g.line;
    EXPECT_EQ(c.ui, g.ui) << g.line;
    EXPECT_EQ(c.from, g.from) << g.line;
    EXPECT_EQ(c.to, g.to) << g.line;
    EXPECT_EQ(c.text, g.text) << g.line;
  }
  ScriptCommand c;
  std::string error;
  ASSERT_TRUE(app::ParseScriptLine("key Escape", c, error));
  EXPECT_EQ(c.kind, Kind::Key);
  EXPECT_EQ(c.key, engine::KeyCode::Escape);
  ASSERT_TRUE(app::ParseScriptLine("keydown Space", c, error));
  EXPECT_EQ(c.kind, Kind::KeyDown);
  EXPECT_EQ(c.key, engine::KeyCode::Space);
}

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump 3", "unknown command"},
      {"wait", "takes"},
      {"wait soon", "not a duration"},
      {"wait -1s", "not a duration"},
      {"wait 2.5f", "not a duration"},
      {"tap 10", "two numbers"},
      {"tap 10 abc", "two numbers"},
      {"tap 10 20 30", "takes"},
      {"drag 0 0 5", "two numbers"},
      {"drag 0 0 5 5 10f", "not a duration"},
      {"key NoSuchKey", "not a key name"},
      {"wheel up", "not a number"},
      {"screenshot", "takes"},
      {"click", "takes"},
      {"quit now", "takes"},
      {"tap nan 3", "two numbers"},
  };
  for (const auto& [line, what] : cases) {
    ScriptCommand c;
    std::string error;
    EXPECT_FALSE(app::ParseScriptLine(line, c, error)) << line;
    EXPECT_NE(error.find(what), std::string::npos) << line << " gave: " << error;
  }
  // Blank lines and comments are no commands and no errors.
  for (const char* line : {"", "   ", "# a comment", "\t# indented comment"}) {
    ScriptCommand c;
    std::string error;
    EXPECT_FALSE(app::ParseScriptLine(line, c, error));
    EXPECT_TRUE(error.empty()) << line;
  }
}

// Numbers are read as std::from_chars reads them on every build (the browser's standard library reads floats
// another way): plain decimals only, the whole word, finite.
TEST(ScriptParser, NumbersAreStrictDecimals) {
  const std::pair<const char*, float> good[] = {
      {"1e3", 1000.0f}, {"1E2", 100.0f},      {".5", 0.5f},  {"5.", 5.0f},      {"-0.25", -0.25f},
      {"00012", 12.0f}, {"-.5e-3", -0.0005f}, {"0e0", 0.0f}, {"2.5e+1", 25.0f},
  };
  for (const auto& [word, value] : good) {
    ScriptCommand c;
    std::string error;
    ASSERT_TRUE(app::ParseScriptLine(std::string("wheel ") + word, c, error)) << word << ": " << error;
    EXPECT_FLOAT_EQ(c.value, value) << word;
  }
  // A quoted word keeps its space: " 1" has a leading space, which from_chars refuses and strtof would skip.
  for (const char* word : {"+1", "0x10", "-0X1p3", "\" 1\"", "\"1 \"", "1e39", "-1e39", "1e-50", "inf", "-infinity",
                           "nan", "1_0", "5e", "--1", "-", ".", "1,5", "-+1", "e5"}) {
    ScriptCommand c;
    std::string error;
    EXPECT_FALSE(app::ParseScriptLine(std::string("wheel ") + word, c, error)) << word << " read as " << c.value;
  }
}

TEST(ScriptParser, WholeScriptNamesFileAndLine) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(app::ParseScript("# title\nwait 1s\n\ntap 1 2\nscreenshot a.png\n", "ok.txt", commands, error));
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[1].line, 4);
  EXPECT_FALSE(app::ParseScript("wait 1s\ntap 1 2\nfly away\n", "bad.txt", commands, error));
  EXPECT_EQ(error.rfind("bad.txt:3: ", 0), 0u) << error;
}

// Plays a script frame by frame the way the host does, noting on which frame each screenshot was asked for and what
// the game's input showed on every frame.
struct Played {
  std::vector<int> shotFrames;
  std::vector<bool> escapeDown; // per frame
  std::vector<float> wheel;     // per frame
};
Played Play(const std::string& text, int frames) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(app::ParseScript(text, "t.txt", commands, error)) << error;
  engine::Engine engine;
  Played out;
  int frame = 0;
  app::ScriptRunner runner(std::move(commands), "t.txt", [&](const std::string&) { out.shotFrames.push_back(frame); });
  for (frame = 0; frame < frames; ++frame) {
    runner.BeforeFrame(engine, 1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    out.escapeDown.push_back(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    out.wheel.push_back(engine::Input::mouseScrollDelta().y);
  }
  return out;
}

TEST(ScriptRunner, AScreenshotShowsTheGameAsItStandsAndTheNextLineActsAfter) {
  // Regression: the key on the line after the screenshot went down in the very frame that was pictured.
  const Played p = Play("wait 2f\nscreenshot a.png\nkey Escape\nwheel -1.5\nscreenshot b.png\n", 8);
  ASSERT_EQ(p.shotFrames, (std::vector<int>{2, 4}));
  EXPECT_FALSE(p.escapeDown[2]) << "the pictured frame has not seen the key";
  EXPECT_TRUE(p.escapeDown[3]) << "the key acts on the frame after the picture";
  // 1.5 notches at 12 units a notch, fed with the next line in the same frame as the key's release.
  EXPECT_FLOAT_EQ(p.wheel[4], -18.0f);
  EXPECT_FLOAT_EQ(p.wheel[3], 0.0f);
}

} // namespace
