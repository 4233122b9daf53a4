/*
 * Sends each log line to the installed sink, or to standard error when there is none. One mutex
 * guards the sink and the minimum level, which the whole process shares. LogCapture installs a
 * sink that stores lines and puts the previous one back when destroyed, so nested captures must
 * end in reverse order.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex logMutex;
Log::Sink currentSink;
LogLevel minimumLevel = LogLevel::Info;

const char* LevelName(LogLevel level) {
  switch (level) {
  case LogLevel::Info:
    return "info";
  case LogLevel::Warning:
    return "warning";
  case LogLevel::Error:
    return "error";
  }
  return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view line) {
  Sink sink;
  {
    std::lock_guard lock(logMutex);
    if (level < minimumLevel) return;
    // Copied so that it runs after the lock is released: a sink that logs or calls SetSink would
    // otherwise lock the mutex twice.
    sink = currentSink;
  }
  if (sink) {
    sink(level, line);
    return;
  }
  fmt::print(stderr, "[{}] {}\n", LevelName(level), line);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(logMutex);
  Sink previous = std::move(currentSink);
  currentSink = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(logMutex);
  minimumLevel = level;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

} // namespace engine
