// libFuzzer target for replay scripts (--script FILE): any text is parsed or refused with its line, without a crash,
// an overrun or undefined behaviour, and every command parsed is one the runner knows, on a line of the text.
#include "app/Script.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<app::ScriptCommand> commands;
  std::string error;
  const bool ok = app::ParseScript(text, "fuzz.txt", commands, error);
  if (!ok && error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const app::ScriptCommand& c : commands)
    if (c.line < 1 || c.line > lines || static_cast<int>(c.kind) < 0 || c.kind > app::ScriptCommand::Kind::Quit)
      __builtin_trap();
  return 0;
}
