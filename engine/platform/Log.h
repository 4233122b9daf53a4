#pragma once
// The developer log: where the game reports what went wrong (a damaged save, a bad preference file, a failed
// download) without bothering the player. Lines go to standard error by default; tests and tools can capture them.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view line);
  // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped (Info by default; the host raises it for quiet runs).
  static void SetMinimumLevel(LogLevel level);
};

// Captures every log line while alive (for tests): lines() holds them in order.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  // How many captured lines contain the text.
  int Count(std::string_view text) const;

private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

} // namespace engine
