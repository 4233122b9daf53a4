/*
 * Reads a replay script and plays it into the engine as input. Text passes from LoadScript through
 * ParseScript to ParseScriptLine, which turns a line into one ScriptCommand, so a syntax error
 * stops the load instead of the run. BeforeFrame then lets go of what the previous frame pressed
 * and repeats Step until a command has to wait for another frame. Step tracks its place in next_
 * and busy_, and leaves the release after a tap, click, drag or key command to a later
 * BeforeFrame.
 */
#include "app/Script.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "uikit/ScreenPoint.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {

// Splits at spaces, tabs and carriage returns outside quotes; the last matters because
// std::getline leaves the '\r' of a Windows line end in the line. Quotes only switch splitting off
// and on and are dropped, so a"b c"d is the one word ab cd, and a bare "" gives no word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::string current;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (!current.empty()) out.push_back(std::move(current)), current.clear();
      continue;
    }
    current += c;
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

// A finite decimal number, the whole word: an optional '-', digits with an optional point and exponent, as
// std::from_chars reads it (no space, '+', hexadecimal, infinity or NaN; a value that overflows or rounds to zero
// from a non-zero text is refused). Read with strtof, which both standard libraries the game builds with have for
// floats; the game never sets a locale, so the point is always '.'.
bool Number(const std::string& s, float& out) {
  const size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
  // strtof by itself skips leading space and takes '+', "inf" and "nan"; asking for a digit or
  // point first keeps them out.
  if (digits >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[digits])) || s[digits] == '.')) return false;
  if (s[digits] == '0' && digits + 1 < s.size() && (s[digits + 1] == 'x' || s[digits + 1] == 'X')) return false;
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(s.c_str(), &end);
  // end must reach the end of the word, so "2x" fails. A tiny value that is still non-zero passes
  // even when strtof reports ERANGE.
  if (end != s.c_str() + s.size() || !std::isfinite(value) || (errno == ERANGE && value == 0.0f)) return false;
  out = value;
  return true;
}

// A duration: "1.5" or "1.5s" seconds, "30f" frames.
bool Duration(const std::string& s, bool& frames, float& value) {
  std::string n = s;
  frames = false;
  if (n.ends_with("f"))
    frames = true, n.pop_back();
  else if (n.ends_with("s"))
    n.pop_back();
  // "30f" gives 30 with frames set; "1.5f" is refused because frames are whole, while "1.5" passes
  // as seconds.
  return Number(n, value) && value >= 0.0f && (!frames || value == std::floor(value));
}

} // namespace

// Arguments of a tap or drag are read through at, the index of the next unread word. For "drag ui
// 0 0 100 50 0.5" it goes from 1 to 2 after ui, to 4 and 6 after the two points and to 7 after the
// duration, which equals the word count, so nothing is left over.
bool ParseScriptLine(std::string_view rawLine, ScriptCommand& out, std::string& error) {
  error.clear();
  std::string_view line = rawLine;
  bool inQuote = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') inQuote = !inQuote;
    // A '#' inside quotes belongs to the word, so an object path may contain one.
    if (line[i] == '#' && !inQuote) {
      line = line.substr(0, i);
      break;
    }
  }
  std::vector<std::string> w = Words(line);
  if (w.empty()) return false;
  // A reused out must not keep fields of an earlier command.
  out = ScriptCommand{};
  const std::string& verb = w[0];
  size_t at = 1;
  auto expect = [&](size_t count, const char* usage) {
    if (w.size() != count) {
      error = fmt::format("\"{}\" takes {}", verb, usage);
      return false;
    }
    return true;
  };
  auto point = [&](glm::vec2& p) {
    if (at + 1 >= w.size() || !Number(w[at], p.x) || !Number(w[at + 1], p.y)) {
      error = fmt::format("\"{}\": expected two numbers for a position", verb);
      return false;
    }
    at += 2;
    return true;
  };
  if (verb == "wait") {
    if (!expect(2, "one duration (\"2s\", \"0.5\" or \"30f\")")) return false;
    bool frames = false;
    if (!Duration(w[1], frames, out.value)) {
      error = fmt::format("\"wait\": \"{}\" is not a duration (\"2s\", \"0.5\" or \"30f\")", w[1]);
      return false;
    }
    out.kind = frames ? ScriptCommand::Kind::WaitFrames : ScriptCommand::Kind::WaitSeconds;
    return true;
  }
  if (verb == "tap" || verb == "drag") {
    if (at < w.size() && w[at] == "ui") out.ui = true, ++at;
    if (!point(out.from)) return false;
    if (verb == "tap") {
      out.kind = ScriptCommand::Kind::Tap;
      if (at != w.size()) return error = "\"tap\" takes [ui] X Y", false;
      return true;
    }
    out.kind = ScriptCommand::Kind::Drag;
    if (!point(out.to)) return false;
    out.value = 0.3f;
    if (at < w.size()) {
      bool frames = false;
      if (!Duration(w[at], frames, out.value) || frames) {
        error = fmt::format("\"drag\": \"{}\" is not a duration in seconds", w[at]);
        return false;
      }
      ++at;
    }
    if (at != w.size()) return error = "\"drag\" takes [ui] X1 Y1 X2 Y2 [SECONDS]", false;
    return true;
  }
  if (verb == "click") {
    if (!expect(2, "one object path (quote it when it has spaces)")) return false;
    out.kind = ScriptCommand::Kind::Click;
    out.text = w[1];
    return true;
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (!expect(2, "one key name (Escape, Space, Return, A, F1 ...)")) return false;
    auto key = engine::KeyCodeFromName(w[1]);
    if (!key) return error = fmt::format("\"{}\" is not a key name", w[1]), false;
    out.key = *key;
    out.kind = verb == "key" ? ScriptCommand::Kind::Key
                             : (verb == "keydown" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp);
    return true;
  }
  if (verb == "wheel") {
    if (!expect(2, "one number of notches (positive: away from the player)")) return false;
    if (!Number(w[1], out.value)) return error = fmt::format("\"wheel\": \"{}\" is not a number", w[1]), false;
    out.kind = ScriptCommand::Kind::Wheel;
    return true;
  }
  if (verb == "screenshot") {
    if (!expect(2, "one file name (.png)")) return false;
    out.kind = ScriptCommand::Kind::Screenshot;
    out.text = w[1];
    return true;
  }
  if (verb == "quit") {
    if (!expect(1, "nothing")) return false;
    out.kind = ScriptCommand::Kind::Quit;
    return true;
  }
  error = fmt::format("unknown command \"{}\"", verb);
  return false;
}

// Blank and comment lines count towards number, so messages and ScriptCommand::line match the
// file. After a failure out still holds the commands read before the bad line.
bool ParseScript(std::string_view text, const std::string& file, std::vector<ScriptCommand>& out, std::string& error) {
  out.clear();
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    ScriptCommand c;
    std::string why;
    if (ParseScriptLine(line, c, why)) {
      c.line = number;
      out.push_back(std::move(c));
    } else if (!why.empty()) {
      error = fmt::format("{}:{}: {}", file, number, why);
      return false;
    }
  }
  return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
  std::string text, why;
  if (!engine::Paths::ReadFile(path, text, engine::Paths::kTextFileLimit, &why)) {
    error = fmt::format("{}: {}", path, why);
    return false;
  }
  return ParseScript(text, path, out, error);
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string file, ScreenshotFn screenshot)
    : commands_(std::move(commands)), file_(std::move(file)), screenshot_(std::move(screenshot)) {}

glm::vec2 ScriptRunner::ToScreen(engine::Engine& engine, const ScriptCommand& c, glm::vec2 p) {
  if (!c.ui) return p;
  glm::vec2 screen;
  std::string error;
  if (uikit::ScreenPointOfUI(engine, p, screen, error)) return screen;
  engine::Log::Error("script {}:{}: {}", file_, c.line, error);
  ++failures_;
  return p;
}

// Releases come first, so what the previous frame pressed has been down for one engine frame, and
// the next command starts with it up.
void ScriptRunner::BeforeFrame(engine::Engine& engine, float dt) {
  engine::Input& input = engine.input();
  if (releaseMouse_ > 0 && --releaseMouse_ == 0) input.FeedMouseButtonUp(0);
  if (releaseKey_ != engine::KeyCode::None) {
    input.FeedKeyUp(releaseKey_);
    releaseKey_ = engine::KeyCode::None;
  }
  while (Step(engine, dt)) {
  }
}

// Returns true when another command may run in the same frame. A busy command is carried on first;
// otherwise the next one starts, and its time counts only from the following frame's dt.
bool ScriptRunner::Step(engine::Engine& engine, float dt) {
  engine::Input& input = engine.input();
  if (releaseMouse_ > 0) return false; // a tap finishes before the next command
  if (busy_) {
    // next_ moved on when the command started, so the running one is just before it.
    const ScriptCommand& c = commands_[next_ - 1];
    switch (c.kind) {
    case ScriptCommand::Kind::WaitSeconds:
      waitLeft_ -= dt;
      // The margin absorbs rounding in the repeated subtraction, which could otherwise cost an
      // extra frame.
      if (waitLeft_ > 1e-6f) return false;
      break;
    case ScriptCommand::Kind::WaitFrames:
      // "wait 2f" started in frame 0 counts to 1 in frame 1 and to 0 in frame 2, where the next
      // command runs.
      if (--framesLeft_ > 0) return false;
      break;
    case ScriptCommand::Kind::Drag: {
      dragTime_ += dt;
      // A drag of 0.5 s with a dt of 0.25 is halfway after one frame and at its end after two; a
      // zero duration goes straight to the end without dividing.
      const float t = c.value > 0 ? std::min(dragTime_ / c.value, 1.0f) : 1.0f;
      input.FeedMouseMove(glm::mix(dragFrom_, dragTo_, t));
      if (t < 1.0f) return false;
      // The button stays down for this frame at the end point and goes up in the next BeforeFrame.
      releaseMouse_ = 1;
      break;
    }
    default:
      break;
    }
    busy_ = false;
    return releaseMouse_ == 0;
  }
  if (next_ >= commands_.size()) return false;
  const ScriptCommand& c = commands_[next_++];
  switch (c.kind) {
  case ScriptCommand::Kind::WaitSeconds:
    waitLeft_ = c.value;
    busy_ = c.value > 0.0f;
    return false;
  case ScriptCommand::Kind::WaitFrames:
    framesLeft_ = static_cast<int>(c.value);
    busy_ = framesLeft_ > 0;
    return !busy_;
  case ScriptCommand::Kind::Tap: {
    // The move precedes the press so that the press lands at p.
    const glm::vec2 p = ToScreen(engine, c, c.from);
    input.FeedMouseMove(p);
    input.FeedMouseButtonDown(0);
    releaseMouse_ = 1;
    return false;
  }
  case ScriptCommand::Kind::Drag:
    dragFrom_ = ToScreen(engine, c, c.from);
    dragTo_ = ToScreen(engine, c, c.to);
    dragTime_ = 0.0f;
    input.FeedMouseMove(dragFrom_);
    input.FeedMouseButtonDown(0);
    busy_ = true;
    return false;
  case ScriptCommand::Kind::Click: {
    glm::vec2 p;
    std::string error;
    // The path is looked up only when the line is reached, so the object may appear during the
    // run. If the lookup fails, the script goes on with the next command in the same frame.
    if (!uikit::ScreenPointOfPath(engine, c.text, p, error)) {
      engine::Log::Error("script {}:{}: click: {}", file_, c.line, error);
      ++failures_;
      return true;
    }
    input.FeedMouseMove(p);
    input.FeedMouseButtonDown(0);
    releaseMouse_ = 1;
    return false;
  }
  case ScriptCommand::Kind::Key:
    input.FeedKeyDown(c.key);
    releaseKey_ = c.key;
    return false;
  case ScriptCommand::Kind::KeyDown:
    input.FeedKeyDown(c.key);
    return true;
  case ScriptCommand::Kind::KeyUp:
    input.FeedKeyUp(c.key);
    return true;
  case ScriptCommand::Kind::Wheel:
    input.FeedWheel({0.0f, c.value * engine::Input::kWheelUnitsPerNotch});
    return true;
  case ScriptCommand::Kind::Screenshot:
    // The picture is of the game as it stands at this line: the frame about to be drawn gets no more input, and the
    // lines after it act from the next frame on.
    if (screenshot_) screenshot_(c.text);
    return false;
  case ScriptCommand::Kind::Quit:
    engine.RequestQuit();
    return false;
  }
  return true;
}

} // namespace app
