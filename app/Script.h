#pragma once
// Replay scripts (--script FILE): plain text, one command a line, that play input into the game the way a player
// would, for tests and for pictures. See README.md, "Replay scripts", for the syntax. The parser reports the file
// and line of anything it cannot read; the runner feeds the commands into the engine's input frame by frame.
#include "engine/input/KeyCode.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct ScriptCommand {
  enum class Kind { WaitSeconds, WaitFrames, Tap, Drag, Click, Key, KeyDown, KeyUp, Wheel, Screenshot, Quit };
  Kind kind = Kind::WaitFrames;
  bool ui = false;      // tap/drag positions in UI units from the centre of the UI root, not screen pixels
  glm::vec2 from{0.0f}; // tap and drag start
  glm::vec2 to{0.0f};   // drag end
  float value = 0.0f;   // seconds or frames to wait, drag duration in seconds, wheel notches
  std::string text;     // click: object path; screenshot: file
  engine::KeyCode key = engine::KeyCode::None;
  int line = 0;
};

// Parses one line (comments after '#' and blank lines give no command: false with an empty error). On a bad line
// returns false with error saying what is wrong.
bool ParseScriptLine(std::string_view line, ScriptCommand& out, std::string& error);
// Parses a whole script; on the first bad line returns false with error "FILE:LINE: what".
bool ParseScript(std::string_view text, const std::string& file, std::vector<ScriptCommand>& out, std::string& error);
bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

// Plays a parsed script. Call BeforeFrame before each engine frame with that frame's length.
class ScriptRunner {
public:
  using ScreenshotFn = std::function<void(const std::string& file)>;
  ScriptRunner(std::vector<ScriptCommand> commands, std::string file, ScreenshotFn screenshot);
  void BeforeFrame(engine::Engine& engine, float dt);
  bool finished() const { return next_ >= commands_.size() && !busy_; }
  // Commands that could not be carried out (a click on a missing object).
  int failures() const { return failures_; }

private:
  bool Step(engine::Engine& engine, float dt); // false: wait for the next frame
  glm::vec2 ToScreen(engine::Engine& engine, const ScriptCommand& c, glm::vec2 p);
  std::vector<ScriptCommand> commands_;
  std::string file_;
  ScreenshotFn screenshot_;
  size_t next_ = 0;
  bool busy_ = false; // a multi-frame command is running
  float waitLeft_ = 0.0f;
  int framesLeft_ = 0;
  float dragTime_ = 0.0f;
  glm::vec2 dragFrom_{0.0f}, dragTo_{0.0f};
  int releaseMouse_ = 0; // frames until a tap's button goes up
  engine::KeyCode releaseKey_ = engine::KeyCode::None;
  int failures_ = 0;
};

} // namespace app
