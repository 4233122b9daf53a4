#pragma once
// Settings of the build: the addresses the game opens or downloads from, the store links, the application
// identifier, the library name written into save files, the ad timer lengths. The shipped defaults are the text
// file assets/settings/defaults.json; a user file "settings.json" in Paths::ConfigPath() may override any of them
// (its objects are merged into the defaults key by key). Keys are dotted paths through the JSON objects, for
// example "links.privacyPolicy". A missing, damaged or mistyped user file or value is logged and the default used.
// Both files are read on the first access; Reload reads them again.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
  // The text under key (user file first, then the defaults); fallback when neither has text there.
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  // The integer under key; fallback when neither file has an integer there that fits 32 bits.
  static int GetInt(std::string_view key, int fallback = 0);
  // The number under key; fallback when neither file has a number there that a float holds.
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static bool Has(std::string_view key);
  // The shipped default only, never the user's override: for values that stored data depends on (the application
  // identifier keys the checksums of guarded preferences, so a user override must not change it).
  static std::string GetDefaultString(std::string_view key, std::string_view fallback = {});

  // The folder of the game's text assets (shaders, localisation, settings). Found by SetAssetsDir, else the
  // environment variable ORBALUNE_ASSETS_DIR, else the installed share/orbalune beside the executable's bin/, else
  // the first "assets" folder holding settings/defaults.json upward from the executable, else (for an executable
  // inside its build folder) the source tree it was built from, else upward from the working directory. Empty (and
  // logged once) when none is found.
  static std::filesystem::path AssetsDir();
  // Whether AssetsDir holds the shipped settings (settings/defaults.json). When it does not, the search has logged
  // why (no folder found, or ORBALUNE_ASSETS_DIR naming a folder without them); the game cannot run as built.
  static bool HasAssets();
  // Uses this assets folder from now on and reloads; an empty path returns to the search.
  static void SetAssetsDir(const std::filesystem::path& dir);
  // Reads both files again on the next access (after the config folder or a file changed).
  static void Reload();
};

} // namespace engine
