#pragma once
// The data a test of the game's real scenes starts from: an empty data folder of the test's own under the test temp
// folder, the default preference file in it, and the game's sprites and scenes registered (as the host starts the
// game). Close() puts the data root and the
// language back; call it once the test's engine has shut down.
#include <filesystem>
#include <string>

namespace testsupport {

class GameDataFolder {
public:
  // Empties and uses "<test temp folder>/<prefix>-<pid>-<test name>" as the data root.
  void Open(const std::string& prefix);
  void Close();
  const std::filesystem::path& dir() const { return dir_; }

private:
  std::filesystem::path dir_;
};

} // namespace testsupport
