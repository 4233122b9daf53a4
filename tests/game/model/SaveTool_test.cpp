// orbalune-save new, then info: the starter slot as the live model sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Runs a command, returns what it wrote to standard output and puts its final status in code. If
// the pipe cannot be opened, code keeps the caller's value.
std::string Shell(const std::string& command, int& code) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose waits for the command to end and returns a wait status, not the bare exit number, so
  // callers compare it only with zero.
  code = ::pclose(pipe);
  return out;
}

TEST(SaveTool, NewThenInfoShowsTheStarterSystem) {
  const std::filesystem::path tool = std::filesystem::path(ORBALUNE_BINARY_DIR) / "tools/save/orbalune-save";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "orbalune-save is not built";
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("m1-starter-" + std::to_string(::getpid()) + ".bytes");
  // A non-zero start makes the first check fail if the command never ran.
  int code = -1;
  Shell(tool.string() + " new " + file.string() + " 2>/dev/null", code);
  ASSERT_EQ(code, 0);
  const std::string out = Shell(tool.string() + " info " + file.string() + " 2>/dev/null", code);
  ASSERT_EQ(code, 0);
  const auto info = nlohmann::json::parse(out);
  EXPECT_TRUE(info["isInitialSolar"].get<bool>());
  ASSERT_EQ(info["orbits"].size(), 1u);
  EXPECT_EQ(info["orbits"][0]["radius"].get<float>(), 0.0f);
  ASSERT_EQ(info["orbits"][0]["bodies"].size(), 1u);
  const auto& body = info["orbits"][0]["bodies"][0];
  EXPECT_EQ(body["type"].get<int>(), 3);
  EXPECT_EQ(body["mass"].get<int>(), 10);
  EXPECT_FLOAT_EQ(body["size"].get<float>(), 0.5f);

  // A damaged file: exit 1 with the reason on standard error.
  std::filesystem::resize_file(file, 40);
  // Standard error is merged in here because the reason is printed there; the earlier calls drop
  // it to keep the JSON parseable.
  const std::string why = Shell(tool.string() + " info " + file.string() + " 2>&1", code);
  EXPECT_NE(code, 0);
  EXPECT_NE(why.find("not a save file"), std::string::npos) << why;
  std::filesystem::remove(file);
}

} // namespace
