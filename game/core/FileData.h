#pragma once
// Files of the game's records: save slots in the persistent data folder and presets packaged with the game, each one
// .NET binary serialization stream of a record graph. Every write is atomic (a crash leaves the old file or the new
// one), and a slot file that could not be read is kept aside under a name of its own before a save replaces it, so
// nothing the player made is silently destroyed. Failures go to the developer log; a file that cannot be read loads
// as nothing.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace game {

class FileData {
public:
  // The persistent data folder joined with file.
  static std::filesystem::path DocumentPath(const std::string& file);
  static std::filesystem::path AddPath(const std::filesystem::path& parentFolder, const std::string& file);
  // Whether DocumentPath(filename + ".bytes") exists.
  static bool IsFileExist(const std::string& filename);

  // Writes data to DocumentPath(filename) + ".bytes". Returns false (and logs why) when the file cannot be written;
  // the previous file is then unchanged. T is SolarData or SavedData.
  template <typename T> static bool Save(const std::string& filename, const T& data);
  // Reads DocumentPath(filename) + ".bytes" as a T. Nothing without a message when the file is missing; "Load Data
  // Error! Reset saved data" when it cannot be opened; "Data format changed!" when it does not decode as a T.
  template <typename T> static std::optional<T> Load(const std::string& filename);

  // Deletes the ".bytes" file of filename when it exists.
  static void DeleteFile(const std::string& filename);
  static void Delete(const std::filesystem::path& fullpath);

  // The folder of packaged resources ("Data/SolarData/..." live under it). Set by the host; "assets/Resources" under
  // the working folder by default.
  static std::filesystem::path ResourcePath();
  static void SetResourcePath(std::filesystem::path folder);
  // Reads the packaged resource filename (its ".bytes" file) as a T, or nothing.
  template <typename T> static std::optional<T> LoadResources(const std::string& filename);
  // Development aid: writes data as filename + ".bytes" under ResourcePath(), making it a packaged preset.
  template <typename T> static bool SaveResources(const std::string& filename, const T& data);

  // The steps of Save, for tests that stop a save part way: a hook runs before each step.
  enum class SaveStep { CheckOld, KeepAside, Write, Done };
  static void SetSaveStepHook(std::function<void(SaveStep)> hook);
};

} // namespace game
