#pragma once
// The save-file form of a solar system: the record tree as a .NET binary serialization stream, laid out as the .NET
// game lays it out (classes "SolarData" and "GameDefine+...", generic lists with their backing arrays), so that
// .NET's BinaryFormatter and this game read each other's slot files. Writing gives the bytes .NET writes for the same
// tree when its lists were built by appending. Reading accepts the record classes from a library of any name and
// nothing else, and checks every class layout, member type and count.
#include "game/core/SolarData.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class SaveFormat {
public:
  // The short name of the game's code library written into save files ("Orbalune" unless the settings say else).
  static std::string LibraryName();
  static void SetLibraryName(std::string name);

  // The save file bytes of data, naming the library libraryName (LibraryName() when empty).
  static std::string Write(const SolarData& data, std::string_view libraryName = {});

  // Reads save file bytes. On failure returns nothing and, when error is given, sets it to what was wrong and where
  // ("offset N: ..."). A loaded tree has no null records: every orbit, every list item and every parameter is set.
  static std::optional<SolarData> Read(std::string_view bytes, std::string* error = nullptr);
};

} // namespace game
